// A kit, deliberately one file: the fields the new-site and the site-edit forms share, each with
// the words the form gives it: the site type, the city beside the region, and the time zone.
// Decisions:
// - The city and the region stand side by side: without a city a site falls out of the selection
//   of people by region and of the reports by city.
// - A stored zone outside the closed list is offered first under its identifier (`вариантыПоясов`),
//   so an untouched form sends it back unchanged.
// - Each field shows the server's words for its body field under it (`error`, or the failure of
//   the last press for the city and the region).
import type { ApiError } from '@/shared/errors/api-error';
import { fieldError } from '@/shared/forms';
import { useSiteTypesQuery } from '@/shared/org/queries';
import { SelectField } from '@/shared/ui/select-field';
import { TextField } from '@/shared/ui/text-field';
import { Рядом } from './поля';
import { вариантыПоясов } from './поля-объекта';

export function SiteTypeSelect({
  id,
  value,
  onChange,
  emptyNote,
  error,
}: {
  id: string;
  value: string;
  onChange: (value: string) => void;
  emptyNote: string;
  error?: string | null;
}) {
  const типы = useSiteTypesQuery();
  return (
    <SelectField
      id={id}
      label="Тип объекта"
      value={value}
      onChange={onChange}
      options={(типы.data?.items ?? []).map((t) => ({ value: t.id, label: t.title }))}
      noneLabel="Тип не задан"
      placeholder="Выберите тип объекта"
      pending={типы.isPending}
      failed={типы.isError}
      failedError={типы.error as ApiError | null}
      emptyNote={emptyNote}
      hint="От типа объект наследует шаблон ведомости, если своего у него нет."
      error={error}
    />
  );
}

export function ГородИРегион({
  префикс,
  город,
  регион,
  наГород,
  наРегион,
  ошибка,
}: {
  префикс: string;
  город: string;
  регион: string;
  наГород: (v: string) => void;
  наРегион: (v: string) => void;
  /** The failure of the form's last press. */
  ошибка?: unknown;
}) {
  return (
    <Рядом>
      <TextField
        id={`${префикс}-city`}
        label="Город"
        value={город}
        onChange={наГород}
        placeholder="Сургут"
        hint="По городу собираются отчёты и подбирается резерв."
        error={fieldError(ошибка, 'city')}
      />
      <TextField
        id={`${префикс}-region`}
        label="Регион"
        value={регион}
        onChange={наРегион}
        placeholder="ХМАО"
        error={fieldError(ошибка, 'region')}
      />
    </Рядом>
  );
}

export function ВыборПояса({
  id,
  value,
  onChange,
  hint,
  error,
}: {
  id: string;
  value: string;
  onChange: (value: string) => void;
  hint: string;
  error?: string | null;
}) {
  return (
    <SelectField
      id={id}
      label="Часовой пояс объекта"
      required
      value={value}
      onChange={onChange}
      options={вариантыПоясов(value)}
      placeholder="Выберите пояс"
      hint={hint}
      error={error}
    />
  );
}
