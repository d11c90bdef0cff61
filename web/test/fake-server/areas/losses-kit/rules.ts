// The debts of the fake server as every area that makes or reads them builds them: the debt
// record, its types and schedule types, the schedule in words with the month's plan, and each
// person's `has_debt` flag kept in step with the debts.
// Decisions:
// - `schedule_note` and `month_plan` are built here from the schedule, as the server does: a
//   percentage of the payout has no month plan (null); a manual, closed or missing schedule plans 0.
// - A debt paid off to zero becomes repaid when it is refreshed, and only an active debt with an
//   outstanding sum blocks; a person's `has_debt` is true exactly when one of their debts blocks.
// - The money area's shortage becomes a debt through `buildDebt` here, so a debt it makes has the
//   same titles and schedule as one made in the losses area.
// - A travel ticket's debt is what is owed for it after the compensation, which never exceeds the
//   settings' limit (`ticketCompensationLimit`); a ticket's remainder withheld in one sum is its
//   debt's own schedule (`ticketWithheldAtOnce`). (A ticket once said «Удержится разом» while its
//   debt said «2 000 ₽ в месяц», and a 17 700 ₽ compensation ignored the 15 000 ₽ limit no area
//   read.)
import { kopecks } from '@/shared/api/types';
import type { DebtOut, DebtScheduleTypeOut, DebtTypeNameOut } from '@/shared/api/endpoints/losses';
import { rub } from '../../core/forms';
import type { FakeState } from '../../core/state';

export interface DebtRecord extends DebtOut {
  /** The migration that brought the debt, for cancelling opening balances. */
  opening_balance: boolean;
}

/** The kinds of debt, titled as the pay-sheet columns. */
export const DEBT_TYPES: DebtTypeNameOut[] = [
  { code: 'uniform', title: 'Форма', default_schedule_value: kopecks(100_000) },
  { code: 'advance', title: 'Аванс в счёт вахты', default_schedule_value: null },
  { code: 'ticket', title: 'Билеты', default_schedule_value: kopecks(200_000) },
  { code: 'training', title: 'Обучение', default_schedule_value: kopecks(150_000) },
  { code: 'fine', title: 'Штраф заказчика', default_schedule_value: null },
  { code: 'loan', title: 'Заём', default_schedule_value: null },
  { code: 'car_repair', title: 'Ремонт автомобиля', default_schedule_value: null },
  { code: 'shortage', title: 'Недостача подотчётных денег', default_schedule_value: null },
];

/** The ways a debt is withheld. */
export const SCHEDULE_TYPES: DebtScheduleTypeOut[] = [
  {
    code: 'per_payroll',
    title: 'Фиксированная сумма в месяц',
    value_kind: 'kopecks',
    value_label: 'Сумма в месяц',
    hint: 'Удерживается из каждой ведомости месяца, но не больше остатка',
  },
  {
    code: 'equal_parts',
    title: 'Равными долями',
    value_kind: 'months',
    value_label: 'Число месяцев',
    hint: 'Остаток делится поровну на указанное число месяцев',
  },
  {
    code: 'percent_of_payout',
    title: 'Процент от выплаты',
    value_kind: 'percent',
    value_label: 'Процент',
    hint: 'Сумму месяца заранее не назвать: она зависит от выплаты',
  },
  {
    code: 'full_at_once',
    title: 'Целиком сразу',
    value_kind: 'none',
    value_label: '',
    hint: 'Весь остаток удерживается из ближайшей ведомости',
  },
  {
    code: 'manual',
    title: 'Вручную',
    value_kind: 'none',
    value_label: '',
    hint: 'Расчёт не удерживает сам: удержание вносят вручную',
  },
];

/** The titles of a debt's states. */
export const STATUS_TITLES: Record<string, string> = {
  active: 'Действует',
  repaid: 'Погашен',
  written_off: 'Списан',
  collection: 'Передан на взыскание',
  annulled: 'Аннулирован',
};

/** The schedule in words and the month plan, as the server builds them. */
export function scheduleOf(
  debt: Pick<DebtOut, 'schedule_type' | 'schedule_value' | 'outstanding' | 'initial_amount' | 'status'>,
) {
  const v = debt.schedule_value ?? null;
  const open = debt.status === 'active' && debt.outstanding > 0;
  switch (debt.schedule_type) {
    case 'per_payroll':
      return v === null
        ? { note: 'график не задан', plan: 0 }
        : { note: `${rub(v)} в месяц`, plan: open ? Math.min(v, debt.outstanding) : 0 };
    case 'equal_parts':
      return v
        ? {
            note: `равными долями за ${v} ${v % 10 === 1 && v % 100 !== 11 ? 'месяц' : v % 10 >= 2 && v % 10 <= 4 && (v % 100 < 12 || v % 100 > 14) ? 'месяца' : 'месяцев'}`,
            plan: open ? Math.min(Math.ceil(debt.initial_amount / v), debt.outstanding) : 0,
          }
        : { note: 'график не задан', plan: 0 };
    case 'percent_of_payout':
      return { note: `${v ?? 0} % от выплаты`, plan: open ? null : 0 };
    case 'full_at_once':
      return { note: 'целиком из ближайшей выплаты', plan: open ? debt.outstanding : 0 };
    default:
      return { note: 'удерживается вручную', plan: 0 };
  }
}

/** Brings a debt's derived fields (state, titles, schedule in words, plan, blocking) up to date. */
export function refreshDebt(debt: DebtRecord): void {
  if (debt.status === 'active' && debt.outstanding === 0) debt.status = 'repaid';
  debt.status_title = STATUS_TITLES[debt.status] ?? debt.status;
  debt.schedule_type_title =
    SCHEDULE_TYPES.find((t) => t.code === debt.schedule_type)?.title ?? debt.schedule_type;
  const { note, plan } = scheduleOf(debt);
  debt.schedule_note = note;
  debt.month_plan = plan === null ? null : kopecks(plan);
  debt.is_blocking = debt.status === 'active' && debt.outstanding > 0;
}

/** Sets `has_debt` of the people whose debts changed. */
export function refreshHasDebt(state: FakeState, employeeIds?: Iterable<string>): void {
  const store = state.store('losses');
  const people = state.store('people').employees;
  const ids = employeeIds ? new Set(employeeIds) : null;
  for (const e of people) {
    if (ids && !ids.has(e.id)) continue;
    e.has_debt = store.debts.some((d) => d.employee_id === e.id && d.is_blocking);
  }
}

/** A new debt record with its titles and schedule filled in as the server fills them. */
export function buildDebt(
  fields: Pick<
    DebtOut,
    'id' | 'employee_id' | 'employee_name' | 'legal_entity_id' | 'debt_type' | 'created_at'
  > & {
    initial_amount: number;
    outstanding?: number;
    schedule_type?: string;
    schedule_value?: number | null;
    status?: string;
    origin?: string;
    description?: string | null;
    basis?: string | null;
    opening_balance?: boolean;
  },
): DebtRecord {
  const type = DEBT_TYPES.find((t) => t.code === fields.debt_type);
  const scheduleType = fields.schedule_type ?? 'per_payroll';
  const debt: DebtRecord = {
    id: fields.id,
    employee_id: fields.employee_id,
    employee_name: fields.employee_name,
    legal_entity_id: fields.legal_entity_id,
    debt_type: fields.debt_type,
    debt_type_title: type?.title ?? fields.debt_type,
    description: fields.description ?? null,
    initial_amount: kopecks(fields.initial_amount),
    outstanding: kopecks(fields.outstanding ?? fields.initial_amount),
    schedule_type: scheduleType,
    schedule_type_title: '',
    schedule_value:
      fields.schedule_value === undefined
        ? scheduleType === 'per_payroll'
          ? (type?.default_schedule_value ?? null)
          : null
        : fields.schedule_value,
    schedule_note: '',
    month_plan: null,
    status: fields.status ?? 'active',
    status_title: '',
    origin: fields.origin ?? 'Вручную',
    basis: fields.basis ?? null,
    created_at: fields.created_at,
    is_blocking: false,
    opening_balance: fields.opening_balance ?? false,
  };
  refreshDebt(debt);
  return debt;
}

/** The settings' limit of the one-time ticket compensation; 15 000 ₽ where no settings are loaded. */
export function ticketCompensationLimit(state: FakeState): number {
  const value = state.find('settings')?.settings.find((x) => x.key === 'payroll.ticket_compensation')?.value;
  return value && /^\d+$/.test(value) ? Number(value) : 1_500_000;
}

/** The remainder of a person's ticket is withheld in one sum, and its debt says so. */
export function ticketWithheldAtOnce(state: FakeState, employeeId: string): void {
  const store = state.find('losses');
  const ticket = store?.tickets.find((t) => t.employee_id === employeeId);
  const debt = ticket?.debt_id ? store!.debts.find((d) => d.id === ticket.debt_id) : undefined;
  if (!debt || debt.status !== 'active') return;
  debt.schedule_type = 'full_at_once';
  debt.schedule_value = null;
  refreshDebt(debt);
}
