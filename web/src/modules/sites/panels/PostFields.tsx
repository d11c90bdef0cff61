// The fields a new post and a post edit share: the site above the form, the hours with their
// warning, the schedule, the guard category and the simultaneous guards, with one check of them.
// Decisions:
// - Hours travel as decimal text (trimmed, first comma a point, the decimal pattern first) and are
//   above zero, since a zero post adds nothing to the norm and would divide a rate.
// - Guards are a whole number of at least one; "0", empty and "1.5" are refused alike. The new
//   post's guards field steps by whole guards from one, never offering 0 or 0.5.
// - The warning of hours beyond the guards follows the typed values and never stops the save.
// - A site name that failed to load says so with its id, never "загружаем название…" for ever.
// - Server words for a field stand under it, after the form's own check; the site's name is
//   isolated for direction and wraps in its box.
import { RiErrorWarningFill } from '@remixicon/react';
import type { ComponentType } from 'react';
import { decimalString, type DecimalString } from '@/shared/api/types';
import { fieldError } from '@/shared/forms';
import { moreHours } from '@/shared/hours/format';
import { useScheduleTypesQuery, useSiteQuery } from '@/shared/org/queries';
import type { ApiError } from '@/shared/errors/api-error';
import * as Alert from '@/shared/ui/alert';
import { NO_VALUE, SelectField } from '@/shared/ui/select-field';
import { TextField } from '@/shared/ui/text-field';
import { NAME_BOX, nameInText } from '@/shared/org/names';
import { cnExt } from '@/utils/cn';
import { охранниковИзВвода, часыКакЧисло, часыЧислом, лишниеЧасыПоста } from '../post-hours';

export const НЕТ_НАЗВАНИЯ_ПОСТА = 'Введите название поста — например «КПП» или «Периметр».';
export const ЧАСЫ_ЧИСЛОМ = 'Часы пишутся числом: 12, 18, 24 или 63.5.';
export const ЧАСЫ_БОЛЬШЕ_НУЛЯ = 'Часов в сутки должно быть больше нуля: пост без часов не входит в норматив.';
export const ХОТЯ_БЫ_ОДИН = 'Одновременно на посту стоит хотя бы один человек.';

export const РАЗРЯДЫ = [4, 5, 6] as const;

/** The body fields the post forms show the server's words under. */
export const ПОЛЯ_ПОСТА = [
  'name',
  'hours_per_day',
  'schedule_type',
  'required_guard_category',
  'simultaneous_guards',
];

export interface ПоляПоста {
  name: string;
  hours: string;
  schedule: string;
  category: string;
  guards: string;
}

export interface ОшибкиПоста {
  name?: string;
  hours?: string;
  guards?: string;
}

/** The hours and guards as they will be sent, or the errors under their fields. */
export function проверитьПост(
  поля: ПоляПоста,
  безНазвания: string,
): { ошибки: ОшибкиПоста; часы?: DecimalString; охранников?: number } {
  const ошибки: ОшибкиПоста = {};
  if (поля.name.trim() === '') ошибки.name = безНазвания;
  let часы: DecimalString | undefined;
  if (!часыЧислом(поля.hours)) ошибки.hours = ЧАСЫ_ЧИСЛОМ;
  else if (!moreHours(часыКакЧисло(поля.hours), '0')) ошибки.hours = ЧАСЫ_БОЛЬШЕ_НУЛЯ;
  else часы = decimalString(часыКакЧисло(поля.hours));
  const охранников = охранниковИзВвода(поля.guards) ?? undefined;
  if (охранников === undefined) ошибки.guards = ХОТЯ_БЫ_ОДИН;
  return { ошибки, часы, охранников };
}

export const разрядИлиНичего = (v: string): number | null => (v === NO_VALUE ? null : Number(v));
export const режимИлиНичего = (v: string): string | null => (v === NO_VALUE ? null : v);

export function SiteAboveForm({ siteId }: { siteId: string }) {
  const объект = useSiteQuery(siteId);
  const имя =
    nameInText(объект.data?.name) ??
    (объект.error ? `название не загрузилось — объект ${siteId}` : 'загружаем название…');
  return <p className={cnExt('text-paragraph-sm text-text-sub-600', NAME_BOX)}>Объект: {имя}</p>;
}

export function PostFields({
  префикс,
  поля,
  ошибки,
  наПоле,
  часыЗначок,
  названиеЗначок,
  подсказкаЧасов,
  подсказкаРежима,
  охранникиЧислом,
  приписка,
  сервер,
}: {
  префикс: string;
  поля: ПоляПоста;
  ошибки: ОшибкиПоста;
  наПоле: (имя: keyof ПоляПоста) => (value: string) => void;
  часыЗначок?: ComponentType<{ className?: string }>;
  названиеЗначок?: ComponentType<{ className?: string }>;
  подсказкаЧасов: string;
  подсказкаРежима: string;
  /** The guards as a number input (the new post) or a text one with the numeric keyboard. */
  охранникиЧислом: boolean;
  /** What follows the warning about hours. */
  приписка: string;
  /** The failure of the form's last press. */
  сервер?: unknown;
}) {
  const графики = useScheduleTypesQuery();
  const отСервера = (имя: string) => fieldError(сервер, имя);
  const охранников = охранниковИзВвода(поля.guards);
  const лишние = охранников === null ? null : лишниеЧасыПоста(поля.hours, охранников);
  return (
    <>
      <TextField
        id={`${префикс}-name`}
        label="Название поста"
        required
        icon={названиеЗначок}
        value={поля.name}
        onChange={наПоле('name')}
        placeholder="Например: КПП"
        error={ошибки.name ?? отСервера('name')}
      />
      <TextField
        id={`${префикс}-hours`}
        label="Часов в сутки"
        required
        icon={часыЗначок}
        inputMode="decimal"
        value={поля.hours}
        onChange={наПоле('hours')}
        error={ошибки.hours ?? отСервера('hours_per_day')}
        hint={подсказкаЧасов}
      />
      {лишние && (
        <Alert.Root variant="lighter" status="warning" size="small" role="status">
          <Alert.Icon as={RiErrorWarningFill} />
          <p className="text-text-strong-950">
            {лишние} {приписка}
          </p>
        </Alert.Root>
      )}
      <SelectField
        id={`${префикс}-schedule`}
        label="Режим работы"
        value={поля.schedule}
        onChange={наПоле('schedule')}
        options={(графики.data?.items ?? []).map((g) => ({ value: g.code, label: g.title }))}
        noneLabel="Режим не задан"
        placeholder="Выберите режим"
        pending={графики.isPending}
        failed={графики.isError}
        failedError={графики.error as ApiError | null}
        hint={подсказкаРежима}
        error={отСервера('schedule_type')}
      />
      <SelectField
        id={`${префикс}-category`}
        label="Требуемый разряд"
        value={поля.category}
        onChange={наПоле('category')}
        options={РАЗРЯДЫ.map((r) => ({ value: String(r), label: `${r} разряд` }))}
        noneLabel="Разряд не важен"
        placeholder="Выберите разряд"
        hint="Разряд ограничивает, кого можно поставить на пост."
        error={отСервера('required_guard_category')}
      />
      <TextField
        id={`${префикс}-guards`}
        label="Одновременно охранников"
        required
        type={охранникиЧислом ? 'number' : 'text'}
        inputMode="numeric"
        {...(охранникиЧислом ? { min: 1, step: 1 } : {})}
        value={поля.guards}
        onChange={наПоле('guards')}
        error={ошибки.guards ?? отСервера('simultaneous_guards')}
        hint="Из этого числа складывается требуемая укомплектованность объекта."
      />
    </>
  );
}
