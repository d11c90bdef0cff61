// The person panel («Расчёт по человеку»): why this person's payout in the open sheet is exactly
// this much. Top to bottom: the heading and the server's notes, the deduction cascade by steps with
// the total and the reason of a zero, the person's other sheets of the month, the payment block
// when there is a top-up to pay, a one-off deduction of a debt kind, a column amount with its
// basis, the payment block in every other case, and the person's sheets of the month by legal
// entity.
// Decisions:
// - The record is read from the open sheet's grid (see ./context); the panel computes no money of
//   its own (see ./человек) and redraws with every refresh of the grid. Both edits put the
//   returned person into the cached grid at once, so the cascade shows the new numbers without
//   waiting for the refresh; neither shows a toast, the panel writes its own line under the button.
//   The line draws the answer's total on its own, so a total it cannot read stands as the marker
//   while the line still says the edit was written.
// - The payment block stands right after the month's other sheets when a top-up is due (then it is
//   the panel's main action), else after the column block, so the amount is seen before it is
//   confirmed. It is given the right to mark, not the sheet's `can_edit`: the server closes
//   approved and paid sheets for edits, which is exactly where payouts are marked.
// - A sibling's row is a link to this same view with the address kept except the open sheet and
//   the stack, which becomes that sheet's person panel alone: one press checks that the uniform is
//   really withheld there.
// - The month summary by legal entity never adds entities into one total: a person in two legal
//   entities is paid by two separate routes, and one number would read as what is owed.
// - Both edits go through the action layer under the calculation's identity: a second press while
//   one travels, or after its success until the sheet is read again, is refused in words, and the
//   panel closed and opened again meanwhile says what became of the press. The server's texts for
//   the body's fields stand under those fields.
// - A person of another server version fails block by block: the heading, the notes, the cascade,
//   each sibling, the payment block, each edit block and each legal entity stand in their own
//   boundary and show the marker in place, the rest of the panel works (a person without
//   `review_notes` once took the whole panel down on `.length`). Names and notes from the server
//   are isolated for direction and wrap.
import { RiAlertFill, RiCalendarLine } from '@remixicon/react';
import { useState, type ReactNode } from 'react';
import { useLocation } from 'react-router';
import type { PanelContentProps } from '@/layout/panel-registry';
import type {
  EmployeeEntityOut,
  MonthSiblingOut,
  PayrollColumnOut,
  PayrollEmployeeOut,
  PayrollGridOut,
} from '@/shared/api/endpoints/payroll';
import { useAuthStore } from '@/shared/auth/store';
import { fieldError, RefusalLine, ServerRefusal, useOneAction, type ActionState } from '@/shared/forms';
import { formatKopecks, formatRubles } from '@/shared/money/format';
import { can } from '@/shared/rbac/permissions';
import { buildSearch, parseSearch } from '@/shared/routing/search';
import { isolate } from '@/shared/text/isolate';
import { countLabel } from '@/shared/text/plural';
import * as Alert from '@/shared/ui/alert';
import { Block } from '@/shared/ui/block';
import * as Button from '@/shared/ui/button';
import { FieldList, FieldRow } from '@/shared/ui/field-row';
import { ListRow } from '@/shared/ui/list-row';
import { КЕГЛЬ_ВЕЛИЧИНЫ } from '@/shared/ui/metric';
import { Skeleton } from '@/shared/ui/screen-state';
import { NO_VALUE, SelectField } from '@/shared/ui/select-field';
import { TextField } from '@/shared/ui/text-field';
import { cnExt } from '@/utils/cn';
import { FILTER_SHEET, PANEL_SHEET_PERSON } from '../../route';
import { АППАРАТ } from '../месяц';
import { useEmployeeCard, useSetCells, useSetDeductionOverride } from '../queries';
import { findEmployee, useSheetFromScreen } from './context';
import { PaidBlock } from './PaidBlock';
import { естьДоплата } from './выплата';
import {
  MARK_FACT_PERMISSION,
  вводимыеКолонки,
  видыРазовых,
  возвратПоГрафику,
  итогМесяца,
  каскад,
  названиеВида,
  почемуНоль,
  разовоеУдержание,
  составСоседа,
  суммаПоКолонке,
  суммаШагаСервера,
  ТЕКСТЫ_ЧЕЛОВЕКА,
  type Шаг,
  type РазовоеТело,
} from './человек';
import { ОткрытиеПанели } from './ОткрытиеПанели';
import {
  ВНЕШНИЙ_ТЕКСТ,
  Запись,
  idЗаписи,
  ключЗаписи,
  копейки,
  показать,
  список,
  текст,
  текстИлиНет,
} from '../чтение';

export function PersonPanel({ id }: Pick<PanelContentProps, 'id'>) {
  const состояние = useSheetFromScreen();
  return (
    <ОткрытиеПанели состояние={состояние} предмет="расчёт по человеку" высокий>
      {(grid) => {
        const человек = findEmployee(grid, id);
        if (!человек) {
          return (
            <p className="text-paragraph-sm text-text-sub-600" data-панель-нет="">
              {ТЕКСТЫ_ЧЕЛОВЕКА.нетЧеловека}
            </p>
          );
        }
        return (
          <Запись запись={человек}>
            <PersonContent grid={grid} человек={человек} />
          </Запись>
        );
      }}
    </ОткрытиеПанели>
  );
}

function PersonContent({ grid, человек }: { grid: PayrollGridOut; человек: PayrollEmployeeOut }) {
  const права = useAuthStore((s) => s.permissions);
  const sheet = grid.payroll;
  const columns = grid.columns ?? [];
  const посчитан = человек.calculated_at != null;
  const выплачена = sheet.status === 'paid' || sheet.status === 'closed';
  const доплатаСверху = посчитан && естьДоплата(человек, выплачена);
  const выплата = посчитан ? (
    <PaidBlock
      человек={человек}
      можноПравить={can(права, MARK_FACT_PERMISSION)}
      ведомостьВыплачена={выплачена}
    />
  ) : null;
  return (
    <div className="flex min-w-0 flex-col gap-5" data-панель-человека={idЗаписи(человек)}>
      <div className="flex min-w-0 flex-col gap-1">
        <p className={cnExt('text-label-lg text-text-strong-950', ВНЕШНИЙ_ТЕКСТ)}>
          {показать(() => текст(человек.employee_name, 'employee_name'), 'employee_name', idЗаписи(человек))}
        </p>
        <p className="text-paragraph-sm text-text-sub-600 [overflow-wrap:anywhere]">
          {показать(
            () => isolate(текстИлиНет(sheet.site_name, 'site_name') ?? АППАРАТ),
            'site_name',
            idЗаписи(sheet),
          )}{' '}
          · {показать(() => текст(sheet.period_title, 'period_title'), 'period_title', idЗаписи(sheet))}
        </p>
      </div>

      <Запись запись={человек} field="review_notes">
        <ReviewNotes человек={человек} />
      </Запись>

      {посчитан ? (
        <section className="flex flex-col gap-3" aria-label="Каскад по шагам" data-каскад="">
          <h3 className="text-label-md text-text-strong-950">Каскад по шагам</h3>
          <Запись запись={человек}>
            <Cascade человек={человек} columns={columns} />
          </Запись>
        </section>
      ) : (
        <p className="text-paragraph-sm text-text-sub-600" data-не-посчитан="">
          {ТЕКСТЫ_ЧЕЛОВЕКА.неПосчитан}
        </p>
      )}

      <Запись запись={человек} field="month_siblings">
        <ДругиеВедомостиМесяца человек={человек} columns={columns} periodTitle={sheet.period_title} />
      </Запись>

      {доплатаСверху && выплата}

      <Запись запись={человек}>
        <РазовоеУдержание sheetId={sheet.id} canEdit={sheet.can_edit} человек={человек} columns={columns} />
      </Запись>
      <Запись запись={человек}>
        <ВводимыеКолонки sheetId={sheet.id} canEdit={sheet.can_edit} человек={человек} columns={columns} />
      </Запись>

      {!доплатаСверху && выплата}

      <MonthSummary employeeId={человек.employee_id} year={sheet.period_year} month={sheet.period_month} />
    </div>
  );
}

// ── The notes ─────────────────────────────────────────────────────────────────────────────

/** The server's notes on the person; a list that did not come cannot be read, and says so. */
function ReviewNotes({ человек }: { человек: PayrollEmployeeOut }) {
  const notes = список(человек.review_notes, 'review_notes');
  if (notes.length === 0) return null;
  return (
    <section className="flex flex-col gap-1" aria-label="Требует разбора" data-требует-разбора="">
      <h3 className="flex items-center gap-1.5 text-label-md text-warning-base">
        <RiAlertFill className="size-4" aria-hidden />
        Требует разбора
      </h3>
      <ul className="list-disc pl-5 text-paragraph-sm text-text-strong-950">
        {notes.map((n, i) => (
          <li key={i} className={ВНЕШНИЙ_ТЕКСТ}>
            {показать(() => текст(n, 'review_notes'), 'review_notes', idЗаписи(человек))}
          </li>
        ))}
      </ul>
    </section>
  );
}

// ── The cascade ───────────────────────────────────────────────────────────────────────────

function StepView({ шаг }: { шаг: Шаг }) {
  return (
    <li
      className="flex flex-col gap-0.5 border-b border-stroke-soft-200 py-2 last:border-b-0"
      data-шаг={шаг.номер}
    >
      <div className="flex items-baseline justify-between gap-3">
        <span className="text-label-sm text-text-strong-950">
          Шаг {шаг.номер}. {шаг.подпись}
        </span>
        <span className="shrink-0 text-label-sm tabular-nums text-text-strong-950">
          {шаг.сумма === null ? '—' : formatRubles(шаг.сумма)}
        </span>
      </div>
      <span className="text-paragraph-xs text-text-sub-600">{шаг.пояснение}</span>
      {шаг.остаток && шаг.сумма !== null && шаг.сумма !== 0 && (
        <div
          className={cnExt(
            'flex items-baseline justify-between gap-3 text-paragraph-xs',
            шаг.остаток.тревога ? 'text-warning-base' : 'text-text-sub-600',
          )}
          data-остаток=""
        >
          <span>{шаг.остаток.подпись}</span>
          <span className="tabular-nums">{formatRubles(шаг.остаток.сумма)}</span>
        </div>
      )}
    </li>
  );
}

function Cascade({
  человек,
  columns,
}: {
  человек: PayrollEmployeeOut;
  columns: readonly PayrollColumnOut[];
}) {
  const { шаги, обнулено, необъяснено } = каскад(человек, columns);
  const ноль = почемуНоль(человек);
  const шагиСервера = человек.explain ?? [];
  return (
    <div className="flex flex-col gap-3">
      {шагиСервера.length > 0 && (
        <ol className="flex flex-col rounded-xl bg-bg-weak-50 px-4 py-1" data-шаги-сервера="">
          {шагиСервера.map((s) => (
            <li
              key={`${s.step}-${s.code}`}
              className="flex flex-col gap-0.5 border-b border-stroke-soft-200 py-2 last:border-b-0"
            >
              <div className="flex items-baseline justify-between gap-3">
                <span className={cnExt('min-w-0 text-label-sm text-text-strong-950', ВНЕШНИЙ_ТЕКСТ)}>
                  {текст(s.title, 'explain.title')}
                </span>
                {s.amount != null && (
                  <span className="shrink-0 text-label-sm tabular-nums text-text-strong-950">
                    {суммаШагаСервера(s.amount, s.direction)}
                  </span>
                )}
              </div>
              <span className={cnExt('text-paragraph-xs text-text-sub-600', ВНЕШНИЙ_ТЕКСТ)}>
                {текст(s.text, 'explain.text')}
              </span>
            </li>
          ))}
        </ol>
      )}
      <ol className="flex flex-col rounded-xl px-4 py-1 ring-1 ring-inset ring-stroke-soft-200">
        {шаги.map((шаг) => (
          <StepView key={шаг.номер} шаг={шаг} />
        ))}
      </ol>
      {обнулено && (
        <Alert.Root variant="lighter" status="warning" size="small" role="note" data-обнулено="">
          <Alert.Icon as={RiAlertFill} />
          <div className="flex flex-col gap-0.5">
            <p className="text-label-sm">Шаг 4: прочие удержания не проставлены</p>
            <p>
              Не удержано: не хватило начисленного. Итог обнулён, остаток аванса{' '}
              {formatRubles(обнулено.недостача)} перенесён в долг. Форма, билет, обучение и удостоверение в
              этом месяце не удерживаются вовсе — иначе человек ушёл бы в минус второй раз.
            </p>
          </div>
        </Alert.Root>
      )}
      {Number.isSafeInteger(необъяснено) && необъяснено !== 0 && (
        <Alert.Root variant="lighter" status="warning" size="small" role="alert" data-не-сходится="">
          <Alert.Icon as={RiAlertFill} />
          Шаги не сходятся с итогом на {formatRubles(Math.abs(необъяснено))}. Скорее всего, удержание прошло
          по колонке, которой нет в шаблоне этого объекта, — тогда его видно в ведомости другого шаблона.
          Покажите это финансовому отделу: считать по шагам, которые не сходятся, нельзя.
        </Alert.Root>
      )}
      <div className="flex flex-col gap-0.5" data-итог="">
        <span className="text-paragraph-xs text-text-sub-600">
          Всего к выплате{человек.flag_zeroed_by_cascade ? ' · обнулено каскадом' : ''}
        </span>
        <span
          className={cnExt(
            'tabular-nums',
            КЕГЛЬ_ВЕЛИЧИНЫ.важный,
            человек.flag_zeroed_by_cascade ? 'text-warning-base' : 'text-text-strong-950',
          )}
        >
          {formatRubles(копейки(человек.total_payout, 'total_payout'))}
        </span>
      </div>
      {ноль && (
        <p className="text-paragraph-sm text-text-sub-600" data-почему-ноль="">
          {ноль}
        </p>
      )}
    </div>
  );
}

// ── The month's other sheets ──────────────────────────────────────────────────────────────

export function ДругиеВедомостиМесяца({
  человек,
  columns,
  periodTitle,
}: {
  человек: PayrollEmployeeOut;
  columns: readonly PayrollColumnOut[];
  periodTitle: string;
}) {
  const { pathname, search } = useLocation();
  const siblings = человек.month_siblings ?? [];
  if (siblings.length === 0) return null;
  const текущее = parseSearch(search);
  const ссылка = (payrollId: string, recordId: string) =>
    `${pathname}${buildSearch({
      ...текущее,
      filters: { ...текущее.filters, [FILTER_SHEET]: payrollId },
      panels: [{ view: PANEL_SHEET_PERSON, id: recordId }],
    })}`;
  const итог = итогМесяца(человек, siblings);
  return (
    <Block
      title="Этот месяц в других ведомостях"
      icon={RiCalendarLine}
      note={`${periodTitle} · к выплате, ₽`}
      flush
    >
      <div data-соседи="">
        {siblings.map((s, i) => (
          <div
            key={ключЗаписи(s, i, 'payroll_employee_id')}
            className="[overflow-wrap:anywhere]"
            data-сосед=""
          >
            <Запись запись={s}>
              <Sibling s={s} columns={columns} ссылка={ссылка} />
            </Запись>
          </div>
        ))}
        <div className="flex items-baseline justify-between gap-3 px-4 py-2" data-итог-месяца="">
          <span className="text-label-sm text-text-strong-950">{итог.подпись}</span>
          <span className="shrink-0 text-label-sm tabular-nums text-text-strong-950">
            {итог.сумма === null ? '—' : показать(() => formatKopecks(итог.сумма), 'total_payout')}
          </span>
        </div>
      </div>
    </Block>
  );
}

/** One of the person's other sheets of the month, a link into it. */
function Sibling({
  s,
  columns,
  ссылка,
}: {
  s: MonthSiblingOut;
  columns: readonly PayrollColumnOut[];
  ссылка: (payrollId: string, recordId: string) => string;
}) {
  return (
    <ListRow
      to={ссылка(текст(s.payroll_id, 'payroll_id'), текст(s.payroll_employee_id, 'payroll_employee_id'))}
      selected={false}
      title={isolate(текстИлиНет(s.site_name, 'site_name') ?? АППАРАТ)}
      subtitle={составСоседа(s, columns)}
      value={s.calculated_at == null ? '—' : formatKopecks(копейки(s.total_payout, 'total_payout'))}
      wrapTitle
      wrapSubtitle
    />
  );
}

// ── The two edits ─────────────────────────────────────────────────────────────────────────

/** Under a block's button: its refusal, its success line and the server's refusal with the texts no field shows. */
function Lines({
  действие,
  успех,
  поля,
}: {
  действие: Pick<ActionState, 'refusal' | 'error'>;
  успех: ReactNode;
  поля: readonly string[];
}) {
  return (
    <>
      <RefusalLine text={действие.refusal} />
      {успех != null && (
        <p className="text-paragraph-sm text-text-strong-950" role="status" data-успех="">
          {успех}
        </p>
      )}
      <ServerRefusal error={действие.error} placed={поля} />
    </>
  );
}

const ПОЛЯ_РАЗОВОГО = ['column_code', 'amount', 'basis'] as const;
const ПОЛЯ_КОЛОНКИ = ['cells.0.column_code', 'cells.0.amount', 'cells.0.basis'] as const;

function EditBlock({
  заголовок,
  пояснение,
  children,
}: {
  заголовок: string;
  пояснение: string;
  children: ReactNode;
}) {
  return (
    <section className="flex flex-col gap-3" aria-label={заголовок}>
      <h3 className="text-label-md text-text-strong-950">{заголовок}</h3>
      <p className="text-paragraph-sm text-text-sub-600">{пояснение}</p>
      {children}
    </section>
  );
}

interface EditProps {
  sheetId: string;
  canEdit: boolean;
  человек: PayrollEmployeeOut;
  columns: readonly PayrollColumnOut[];
}

export function РазовоеУдержание({ sheetId, canEdit, человек, columns }: EditProps) {
  const права = useAuthStore((s) => s.permissions);
  const записать = useOneAction(useSetDeductionOverride(sheetId), {
    remember: `payroll.deduction:${человек.id}`,
    pendingText: ТЕКСТЫ_ЧЕЛОВЕКА.вПути,
  });
  const [вид, setВид] = useState(NO_VALUE);
  const [сумма, setСумма] = useState('');
  const [основание, setОснование] = useState('');
  const [успех, setУспех] = useState<ReactNode>(null);
  const виды = видыРазовых(columns);
  if (виды.length === 0) return null;
  const разовые = Object.entries(человек.deduction_overrides ?? {});

  const отправить = (code: string, тело: РазовоеТело, возврат: boolean) => {
    const name = названиеВида(columns, code);
    записать.run(
      () => ({
        employeeId: человек.employee_id,
        columnCode: code,
        body: { amount: тело.amount, basis: тело.basis, version: человек.version },
      }),
      {
        onSuccess: (ответ) => {
          setСумма('');
          setОснование('');
          if (!ответ) return;
          setУспех(
            <>
              {возврат
                ? `«${name}» снова удерживается по графику.`
                : `«${name}» в этой ведомости: ${formatRubles(тело.amount ?? 0)}.`}{' '}
              Итог к выплате стал {показать(() => formatRubles(ответ.total_payout), 'total_payout')}.
            </>,
          );
        },
      },
    );
  };

  const удержать = () => {
    setУспех(null);
    const code = вид === NO_VALUE ? null : вид;
    const r = разовоеУдержание(
      права,
      canEdit,
      code,
      code ? названиеВида(columns, code) : '',
      сумма,
      основание,
    );
    if (!r.ok) return записать.refuse(r.error);
    отправить(code!, r.value, false);
  };
  const вернуть = (code: string) => {
    setУспех(null);
    const r = возвратПоГрафику(права, canEdit);
    if (!r.ok) return записать.refuse(r.error);
    отправить(code, r.value, true);
  };

  return (
    <EditBlock
      заголовок="Удержать по долгу другую сумму в этой ведомости"
      пояснение="Только в этом месяце: со следующего удержание снова пойдёт по графику долга. Ноль — в этом месяце не удерживать."
    >
      {разовые.length > 0 && (
        <ul className="flex flex-col gap-2" data-разовые="">
          {разовые.map(([code, o]) => (
            <li
              key={code}
              className="flex items-start justify-between gap-3 rounded-lg bg-bg-weak-50 px-3 py-2"
            >
              <div className="flex min-w-0 flex-col">
                <span className="text-paragraph-sm text-text-strong-950">
                  {названиеВида(columns, code)}: разово {formatRubles(o.amount)}
                </span>
                <span className={cnExt('text-paragraph-xs text-text-sub-600', ВНЕШНИЙ_ТЕКСТ)}>
                  {текст(o.basis, 'basis')}
                </span>
              </div>
              <Button.Root
                type="button"
                variant="neutral"
                mode="stroke"
                size="xxsmall"
                onClick={() => вернуть(code)}
              >
                Вернуть по графику
              </Button.Root>
            </li>
          ))}
        </ul>
      )}
      <SelectField
        id="sheet-person-debt-kind"
        label="Удержание"
        value={вид}
        onChange={setВид}
        options={виды.map((c) => ({
          value: c.code,
          label: `${c.title} · сейчас ${formatRubles(человек.amounts?.[c.code] ?? 0)}`,
        }))}
        placeholder="выберите удержание"
        error={fieldError(записать.error, 'column_code')}
      />
      <TextField
        id="sheet-person-debt-amount"
        label="Сумма в этой ведомости"
        value={сумма}
        onChange={setСумма}
        inputMode="decimal"
        hint="рублями: 2 000. Ноль — не удерживать в этом месяце"
        error={fieldError(записать.error, 'amount')}
      />
      <TextField
        id="sheet-person-debt-basis"
        label="Основание"
        value={основание}
        onChange={setОснование}
        hint="обязательно, например: удержано при выплате 11.10"
        error={fieldError(записать.error, 'basis')}
      />
      <Button.Root type="button" size="small" className="w-fit" onClick={удержать}>
        {записать.busy ? 'Записываем…' : 'Удержать в этой ведомости'}
      </Button.Root>
      <Lines действие={записать} успех={успех} поля={ПОЛЯ_РАЗОВОГО} />
    </EditBlock>
  );
}

export function ВводимыеКолонки({ sheetId, canEdit, человек, columns }: EditProps) {
  const права = useAuthStore((s) => s.permissions);
  const записать = useOneAction(useSetCells(sheetId), {
    remember: `payroll.column:${человек.id}`,
    pendingText: ТЕКСТЫ_ЧЕЛОВЕКА.вПути,
  });
  const [код, setКод] = useState(NO_VALUE);
  const [сумма, setСумма] = useState('');
  const [основание, setОснование] = useState('');
  const [успех, setУспех] = useState<ReactNode>(null);
  const колонки = вводимыеКолонки(columns);
  if (колонки.length === 0) return null;
  const колонка = колонки.find((c) => c.code === код) ?? null;

  const записатьСумму = () => {
    setУспех(null);
    const r = суммаПоКолонке(права, canEdit, колонка, сумма, основание);
    if (!r.ok) return записать.refuse(r.error);
    записать.run(
      () => ({ employeeId: человек.employee_id, body: { cells: [r.value], version: человек.version } }),
      {
        onSuccess: (ответ) => {
          setОснование('');
          if (ответ)
            setУспех(
              <>Записано. Итог к выплате стал {показать(() => formatRubles(ответ.total_payout), 'total_payout')}.</>,
            );
        },
      },
    );
  };

  return (
    <EditBlock
      заголовок="Проставить сумму по колонке"
      пояснение="Премии и прочие вводимые колонки правятся прямо в сетке. Здесь — то же самое плюс поле основания для колонок, которые его требуют."
    >
      <SelectField
        id="sheet-person-column"
        label="Колонка"
        value={код}
        onChange={setКод}
        options={колонки.map((c) => ({ value: c.code, label: c.title }))}
        placeholder="выберите колонку"
        error={fieldError(записать.error, 'cells.0.column_code')}
      />
      <TextField
        id="sheet-person-amount"
        label="Сумма"
        value={сумма}
        onChange={setСумма}
        inputMode="decimal"
        hint="рублями: 5 000 либо 5000,50. Пусто — убрать сумму"
        error={fieldError(записать.error, 'cells.0.amount')}
      />
      {колонка?.requires_basis && (
        <TextField
          id="sheet-person-basis"
          label="Основание"
          value={основание}
          onChange={setОснование}
          hint="обязательно для этой колонки"
          error={fieldError(записать.error, 'cells.0.basis')}
        />
      )}
      <Button.Root type="button" size="small" className="w-fit" onClick={записатьСумму}>
        {записать.busy ? 'Записываем…' : 'Записать и пересчитать человека'}
      </Button.Root>
      <Lines
        действие={записать}
        успех={успех}
        поля={колонка?.requires_basis ? ПОЛЯ_КОЛОНКИ : ПОЛЯ_КОЛОНКИ.slice(0, 2)}
      />
    </EditBlock>
  );
}

// ── The month by legal entity ─────────────────────────────────────────────────────────────

const ВЕДОМОСТИ = ['ведомость', 'ведомости', 'ведомостей'] as const;

export function MonthSummary({
  employeeId,
  year,
  month,
}: {
  employeeId: string;
  year: number;
  month: number;
}) {
  const сводка = useEmployeeCard(employeeId, { year, month });
  const своя =
    сводка.data && сводка.data.employee_id === employeeId && !сводка.isPlaceholderData
      ? сводка.data
      : undefined;
  return (
    <section
      className="flex flex-col gap-3"
      aria-label="Расчёты этого человека за месяц"
      data-сводка-месяца=""
    >
      <h3 className="text-label-md text-text-strong-950">Расчёты этого человека за месяц</h3>
      {своя ? (
        <>
          <FieldList>
            {(Array.isArray(своя.entities) ? своя.entities : []).map((e, i) => (
              <Запись key={ключЗаписи(e, i, 'legal_entity_id')} запись={e}>
                <EntityRow e={e} />
              </Запись>
            ))}
          </FieldList>
          {typeof своя.note === 'string' && своя.note && (
            <p className={cnExt('text-paragraph-xs text-text-sub-600', ВНЕШНИЙ_ТЕКСТ)}>{своя.note}</p>
          )}
        </>
      ) : сводка.error ? (
        <div className="flex flex-col items-start gap-2">
          <p className="text-paragraph-sm text-text-sub-600">
            Сводный экран по человеку сейчас не приехал. Разбор каскада выше от этого не зависит: он собран из
            той же сетки, что и ведомость.
          </p>
          <Button.Root
            type="button"
            variant="neutral"
            mode="stroke"
            size="small"
            onClick={() => void сводка.refetch()}
          >
            Повторить
          </Button.Root>
        </div>
      ) : (
        <Skeleton className="h-24 w-full" />
      )}
    </section>
  );
}

/** One legal entity of the person's month: what it pays, what it accrued, in how many sheets. */
function EntityRow({ e }: { e: EmployeeEntityOut }) {
  const id = typeof e.legal_entity_id === 'string' ? e.legal_entity_id : undefined;
  return (
    <FieldRow
      label={isolate(текст(e.legal_entity_name, 'legal_entity_name'))}
      value={показать(
        () => `${formatRubles(копейки(e.total_payout, 'total_payout'))} к выплате`,
        'total_payout',
        id,
      )}
      note={
        <>
          {показать(() => `начислено ${formatRubles(копейки(e.accrued, 'accrued'))}`, 'accrued', id)} ·{' '}
          {показать(() => countLabel(список(e.payrolls, 'payrolls').length, ВЕДОМОСТИ), 'payrolls', id)}
        </>
      }
    />
  );
}
