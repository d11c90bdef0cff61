// «Добавить в ведомость» (panel `sheet-add`, id the sheet): a person's tariff row added to a live
// sheet — a person who started on the fifth is not in a sheet assembled on the first and still
// has to be paid.
// Decisions:
// - The sheet is read by the panel's own id, always on, not through `f.sheet`: the panel is also
//   opened by an address from other screens. Until it is known whether the sheet is a site sheet
//   or the administrative one, no form is shown, since that decides what is asked.
// - No tariff field: the tariff is taken from the assignment, and lowering it is a separate action
//   with a basis; a rate typed here would bypass that basis. A salary row (the only kind the
//   administrative sheet knows) asks for the sum instead; the two exclude each other.
// - Typing in the search clears the chosen person and assignment, and choosing a person clears the
//   assignment, so a row is never added for someone no longer on screen.
// - The search covers everyone, the fired last with their date: a person fired mid-month is paid
//   for the last days.
// - The add goes through the action layer under the sheet's identity and carries the form's key:
//   a press while it travels, or after its success until the sheet is read again, is refused in
//   words and sends nothing, and a repeat after a lost answer adds no second row (the request has
//   no version to guard it). The button shows «Добавляем…» in its place.
// - The server's texts for the person, the sum and the assignment stand under those fields.
// - Rights and the sheet's state are checked by the work area's button before opening; opened by
//   an address, the server refuses and the refusal is shown with the entries kept.
import { useState } from 'react';
import type { PanelContentProps } from '@/layout/panel-registry';
import type { PayrollRowIn } from '@/shared/api/endpoints/payroll';
import { ApiError } from '@/shared/errors/api-error';
import { fieldError, PanelForm, useOneAction } from '@/shared/forms';
import { formatRubles } from '@/shared/money/format';
import { parseRublesToKopecks } from '@/shared/money/parse';
import { useЛюдиДляВыбора } from '@/shared/people/lookup';
import { formatDateOnly } from '@/shared/time/format';
import * as Button from '@/shared/ui/button';
import { ErrorAlert } from '@/shared/ui/error-alert';
import { Skeleton } from '@/shared/ui/screen-state';
import { NO_VALUE, SelectField } from '@/shared/ui/select-field';
import * as Switch from '@/shared/ui/switch';
import { TextField } from '@/shared/ui/text-field';
import { АППАРАТ } from '../месяц';
import { useAddRow, useAssignmentsForPayroll, useSheetGrid } from '../queries';

export const ОТКАЗЫ_ДОБАВЛЕНИЯ = {
  человек: 'Выберите человека: строка ведомости заводится на него.',
  сумма: 'У строки-оклада сумма вводится прямо: часов и тарифа у неё нет.',
  назначение: 'Выберите назначение: тариф снимается с него, и без назначения начисление считать не от чего.',
} as const;

/** The row to send, or the refusal. */
export function строкаДобавления(
  человек: string,
  оклад: boolean,
  сумма: string,
  назначение: string,
): { row: PayrollRowIn } | { отказ: string } {
  if (человек === NO_VALUE) return { отказ: ОТКАЗЫ_ДОБАВЛЕНИЯ.человек };
  if (оклад) {
    const деньги = parseRublesToKopecks(сумма);
    if (!деньги.ok || деньги.value <= 0) return { отказ: ОТКАЗЫ_ДОБАВЛЕНИЯ.сумма };
    return { row: { employee_id: человек, row_type: 'salary', accrued: деньги.value } };
  }
  if (назначение === NO_VALUE) return { отказ: ОТКАЗЫ_ДОБАВЛЕНИЯ.назначение };
  return { row: { employee_id: человек, assignment_id: назначение } };
}

export function AddPersonPanel({ id, onClose }: PanelContentProps) {
  const сетка = useSheetGrid(id);
  const лист = сетка.data && сетка.data.payroll.id === id ? сетка.data.payroll : undefined;
  if (!лист) {
    if (сетка.error && !сетка.isFetching) {
      return (
        <div className="flex flex-col items-start gap-3">
          <ErrorAlert error={сетка.error} />
          <Button.Root
            type="button"
            variant="neutral"
            mode="stroke"
            size="small"
            onClick={() => void сетка.refetch()}
          >
            Повторить
          </Button.Root>
        </div>
      );
    }
    return <Skeleton className="h-48 w-full" />;
  }
  return (
    <AddPersonForm
      sheetId={id}
      аппарат={лист.site_id === null}
      подпись={[лист.site_name ?? АППАРАТ, лист.status_title].join(' · ')}
      onClose={onClose}
    />
  );
}

function AddPersonForm({
  sheetId,
  аппарат,
  подпись,
  onClose,
}: {
  sheetId: string;
  аппарат: boolean;
  подпись: string;
  onClose: () => void;
}) {
  const [поиск, setПоиск] = useState('');
  const [человек, setЧеловек] = useState(NO_VALUE);
  const [назначение, setНазначение] = useState(NO_VALUE);
  const [окладВкл, setОкладВкл] = useState(false);
  const [сумма, setСумма] = useState('');
  const люди = useЛюдиДляВыбора(поиск === '' ? undefined : поиск);
  const выбран = человек === NO_VALUE ? null : человек;
  const назначения = useAssignmentsForPayroll(выбран);
  const добавление = useOneAction(useAddRow(sheetId), { remember: `payroll.add:${sheetId}` });
  const оклад = окладВкл || аппарат;
  const ошибка = (name: string) => fieldError(добавление.error, name);

  const добавить = () => {
    const итог = строкаДобавления(человек, оклад, сумма, назначение);
    if ('отказ' in итог) return добавление.refuse(итог.отказ);
    добавление.run((key) => ({ row: итог.row, idempotencyKey: key }), { onSuccess: () => onClose() });
  };

  return (
    <div className="flex flex-col gap-4" data-добавление={sheetId}>
      <PanelForm
        label="Добавить в ведомость"
        action={добавление}
        onSubmit={добавить}
        onCancel={onClose}
        submitText="Добавить в ведомость"
        busyText="Добавляем…"
        fields={['employee_id', оклад ? 'accrued' : 'assignment_id']}
        above={<p className="text-paragraph-sm text-text-sub-600">{подпись}</p>}
      >
        <TextField
          id="add-person-search"
          label="Поиск по фамилии"
          placeholder="начните вводить фамилию"
          hint="Список сужается по мере ввода. Человек может быть и не назначен на этот объект."
          value={поиск}
          onChange={(v) => {
            setПоиск(v);
            setЧеловек(NO_VALUE);
            setНазначение(NO_VALUE);
          }}
        />
        <SelectField
          id="add-person-employee"
          label="Человек"
          required
          value={человек}
          onChange={(v) => {
            setЧеловек(v);
            setНазначение(NO_VALUE);
          }}
          options={(люди.data ?? []).map((p) => ({ value: p.id, label: p.display_name }))}
          placeholder="выберите человека"
          pending={люди.isPending}
          failed={люди.isError && !люди.data}
          failedError={люди.error instanceof ApiError ? люди.error : null}
          emptyNote="По этой фамилии никого нет. Проверьте написание либо заведите человека в разделе «Люди»."
          error={ошибка('employee_id')}
        />
        {!аппарат && (
          <div className="flex items-center gap-3">
            <Switch.Root id="add-person-salary" checked={окладВкл} onCheckedChange={setОкладВкл} />
            <label htmlFor="add-person-salary" className="text-paragraph-sm text-text-strong-950">
              Строка-оклад: сумма без часов и тарифа
            </label>
          </div>
        )}
        {оклад ? (
          <TextField
            id="add-person-amount"
            label="Сумма начисления"
            required
            placeholder="30 000"
            inputMode="decimal"
            value={сумма}
            onChange={setСумма}
            hint={
              аппарат
                ? 'У ведомости аппарата управления объекта нет, значит нет и назначений: платят суммой.'
                : 'Оклад не делится на часы: сумма идёт в начисление как есть.'
            }
            error={ошибка('accrued')}
          />
        ) : (
          <SelectField
            id="add-person-assignment"
            label="Назначение"
            required
            value={назначение}
            onChange={setНазначение}
            options={(выбран ? (назначения.data?.items ?? []) : []).map((a) => ({
              value: a.id,
              label: `${a.site_name} · ${a.post_name} · с ${formatDateOnly(a.date_from)}${
                a.period_amount != null ? ` · ${formatRubles(a.period_amount)} за период` : ''
              }`,
            }))}
            placeholder={выбран ? 'выберите назначение' : 'сначала выберите человека'}
            pending={выбран !== null && назначения.isPending}
            failed={выбран !== null && назначения.isError}
            failedError={назначения.error instanceof ApiError ? назначения.error : null}
            emptyNote={
              выбран
                ? 'У человека нет ни одного назначения. Поставьте его на объект в разделе «Люди» либо заведите строку-оклад.'
                : undefined
            }
            hint="Тариф снимается с назначения. Понижают его отдельным действием, с основанием."
            error={ошибка('assignment_id')}
          />
        )}
      </PanelForm>
    </div>
  );
}
