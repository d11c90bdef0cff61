// The chooser of an employee card for an account, in a row and in the new-account form: a search
// by surname and a select of the people found.
// Decisions:
// - The select has no item for "no card": unlinking is its own button in the row, and in the form
//   an unchosen select already means none; an item for it would sit among fifty surnames.
// - The people come from the program's one picker list (the first fifty by surname, the fired
//   last and marked), so the chooser finds what every other picker finds.
// - Loading, a failed request and "nobody matches" are three facts and read differently.
// - A person without an id cannot be chosen and is left out; one without a name reads as the dash.
import { useState, type ReactNode } from 'react';
import { readList } from '@/shared/api/types';
import { DASH } from '@/shared/money/decimal';
import type { ApiError } from '@/shared/errors/api-error';
import { useЛюдиДляВыбора } from '@/shared/people/lookup';
import { NO_VALUE, SelectField } from '@/shared/ui/select-field';
import { TextField } from '@/shared/ui/text-field';

export const НИКОГО_НЕ_НАШЛОСЬ =
  'По этой фамилии никого не нашлось. Проверьте написание либо очистите поиск.';

export interface ВыборКарточкиProps {
  id: string;
  значение: string | null;
  выбрать: (employeeId: string) => void;
  подсказка?: ReactNode;
  /** The server's text about the chosen card (`employee_id`), under the select. */
  ошибка?: string;
}

export function ВыборКарточки({ id, значение, выбрать, подсказка, ошибка }: ВыборКарточкиProps) {
  const [поиск, setПоиск] = useState('');
  const люди = useЛюдиДляВыбора(поиск);
  const варианты = readList(люди.data).flatMap((ч) =>
    typeof ч?.id === 'string'
      ? [{ value: ч.id, label: typeof ч.display_name === 'string' ? ч.display_name : DASH }]
      : [],
  );
  return (
    <div className="flex flex-col gap-3" data-выбор-карточки>
      <div className="grid grid-cols-1 gap-3 sm:grid-cols-2">
        <TextField
          id={`${id}-search`}
          label="Поиск по фамилии"
          placeholder="Седов"
          value={поиск}
          onChange={setПоиск}
          hint="Показываются первые пятьдесят по фамилии."
        />
        <SelectField
          id={`${id}-employee`}
          label="Карточка сотрудника"
          value={значение ?? NO_VALUE}
          onChange={(v) => v !== NO_VALUE && выбрать(v)}
          options={варианты}
          placeholder="без карточки"
          pending={люди.isPending}
          failed={люди.isError && !люди.data}
          failedError={люди.error as ApiError | null}
          emptyNote={НИКОГО_НЕ_НАШЛОСЬ}
          error={ошибка}
        />
      </div>
      {подсказка && <p className="text-paragraph-xs text-text-sub-600">{подсказка}</p>}
    </div>
  );
}
