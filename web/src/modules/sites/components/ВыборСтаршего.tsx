// The picker of a site's senior: the person who sees the site's data and receives its
// notifications (requests for money, decisions on claims, a missed patrol round).
// Decisions:
// - People come from the one picker list of the program (at most fifty by surname, the fired last
//   with their date). A search field is shown only when the list reached fifty or a search is
//   typed: a site with a dozen people needs no search above six names.
// - A chosen person who is not among the people listed stays chosen, under the name the site
//   record gave, and is sent back as he is.
import { useState } from 'react';
import type { ApiError } from '@/shared/errors/api-error';
import { useЛюдиДляВыбора, ПОТОЛОК } from '@/shared/people/lookup';
import { NO_VALUE, SelectField } from '@/shared/ui/select-field';
import { TextField } from '@/shared/ui/text-field';

export interface ВыборСтаршегоProps {
  id: string;
  значение: string | null;
  наВыбор: (employeeId: string | null) => void;
  /** The chosen person's name as the site record gives it. */
  имяВыбранного?: string | null;
  /** The server's words for the choice. */
  error?: string | null;
}

export function ВыборСтаршего({ id, значение, наВыбор, имяВыбранного, error }: ВыборСтаршегоProps) {
  const [поиск, setПоиск] = useState('');
  const люди = useЛюдиДляВыбора(поиск);
  const список = люди.data ?? [];
  const варианты = список.map((ч) => ({ value: ч.id, label: ч.display_name }));
  if (значение && !варианты.some((в) => в.value === значение)) {
    варианты.unshift({ value: значение, label: имяВыбранного || значение });
  }
  const сПоиском = список.length >= ПОТОЛОК || поиск !== '';
  return (
    <div className="flex flex-col gap-3">
      {сПоиском && (
        <TextField
          id={`${id}-search`}
          label="Найти человека"
          value={поиск}
          onChange={setПоиск}
          placeholder="Фамилия"
        />
      )}
      <SelectField
        id={`${id}-senior`}
        label="Старший объекта"
        value={значение ?? NO_VALUE}
        onChange={(v) => наВыбор(v === NO_VALUE ? null : v)}
        options={варианты}
        noneLabel="старший не назначен"
        placeholder="Выберите человека"
        pending={люди.isPending}
        failed={люди.isError}
        failedError={люди.error as ApiError | null}
        emptyNote="Людей в реестре нет. Заведите сотрудника в разделе «Люди»."
        hint="Он видит данные этого объекта и получает уведомления по нему: просьбы о деньгах, решения по заявкам, просроченный обход."
        error={error}
      />
    </div>
  );
}
