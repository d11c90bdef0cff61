// The calculation of the pay sheets, the one place the fake server computes what a person is paid:
// the sheet's records, each row's accrual from its tariff and hours, and the cascade from accruals
// through the official part, the advance and the deductions to the payout. The sheets, payout
// marks, payslips, settlement and reports all apply it; none keeps a sum of its own.
// Decisions:
// - Exact arithmetic (core/decimal): by period, amount × hours ÷ norm; direct, rate × hours; by
//   target, the target amount once hours are marked. A row without a tariff accrues nothing and
//   says so; an hourly row without hours says so too.
// - A total below zero is zeroed by the cascade and flagged, never shown as a debt.
// - A person not yet calculated answers zeros everywhere, not the sums the rows would give.
// - Marking a sheet paid marks everyone still without an active mark for their whole total, in
//   the payouts area's store; a person with a mark or a zero total is skipped with the reason.
import type { PayrollStatus, RateMode, RowType } from '@/shared/api/endpoints/payroll';
import { notFound, type FakeUser, type RequestContext } from '../../core/http';
import { accruedByPeriod, accruedByRate, rateOf, RATE_SCALE, text, units } from '../../core/decimal';
import type { FakeState } from '../../core/state';
import type { AssignmentRecord } from '../people-kit/rules';
import { activeApplication, activeFacts, payoutMark, payoutsStore } from './links';
import { orgView } from './org';

/** A row of a person's calculation: an hourly tariff row or a salary row. */
export interface PrRow {
  id: string;
  assignment_id: string | null;
  post_name: string | null;
  row_type: RowType;
  hours: string | null;
  rate_mode: RateMode | null;
  period_amount: number | null;
  norm_hours: string | null;
  hourly_rate: string | null;
  target_amount: number | null;
  /** The salary of a salary row. */
  salary: number | null;
  accrued_before_penalty: number | null;
  rate_change_basis: string | null;
  is_excluded: boolean;
  exclusion_basis: string | null;
  sort_order: number;
  version: number;
}

/** One person's calculation in a sheet: rows, typed values, withheld debts, official part, advance. */
export interface PrPerson {
  id: string;
  employee_id: string;
  rows: PrRow[];
  /** Typed values by column code (bonus, other bonuses, fine). */
  inputs: Record<string, { amount: number; basis: string | null }>;
  /** Debts withheld by their schedule, by column code. */
  schedule: Record<string, number>;
  overrides: Record<string, { amount: number; basis: string }>;
  official_paid: number;
  official_rest: number;
  advance: number;
  calculated_at: string | null;
  version: number;
}

/** A monthly pay sheet of a site (or the administrative one of a legal entity). */
export interface PrSheet {
  id: string;
  site_id: string | null;
  legal_entity_id: string;
  year: number;
  month: number;
  number: string | null;
  status: PayrollStatus;
  template_id: string;
  version: number;
  persons: PrPerson[];
  prepared_at: string | null;
  second_approved_at: string | null;
  approved_at: string | null;
  paid_at: string | null;
}

/** The titles of a sheet's states. */
export const STATUS_TITLES: Record<PayrollStatus, string> = {
  draft: 'Черновик',
  review: 'На согласовании',
  approved: 'Утверждена',
  paid: 'Выплачена',
  closed: 'Закрыта',
};

/** The columns of debts withheld by their schedule, and the accruals typed by hand. */
export const DEBT_COLUMNS = ['uniform', 'tickets', 'training'];

export const INPUT_ACCRUALS = ['bonus', 'other_bonus'];

/** A row with its accrual and rate as calculated. */
export interface RowCalc {
  row: PrRow;
  accrued: number;
  rate: string | null;
  rateMissing: boolean;
  hoursMissing: boolean;
}

/** A person's month through the cascade, with the notes and flags of what was missing. */
export interface PersonCalc {
  calculated: boolean;
  rows: RowCalc[];
  tariff_total: number;
  input_accruals: Record<string, number>;
  accruals_total: number;
  official_paid: number;
  official_rest: number;
  unofficial_base: number;
  advance: number;
  after_advance: number;
  deductions: Record<string, number>;
  total: number;
  zeroed: boolean;
  notes: string[];
  flags: string[];
}

/** A row's accrual and rate from its tariff and hours. */
export function rowCalc(row: PrRow): RowCalc {
  if (row.row_type === 'salary') {
    return { row, accrued: row.is_excluded ? 0 : row.salary ?? 0, rate: null, rateMissing: row.salary === null, hoursMissing: false };
  }
  const hours = row.hours;
  let rate: string | null = null;
  let accrued = 0;
  let rateMissing = false;
  if (row.rate_mode === 'by_period') {
    if (row.period_amount === null || !row.norm_hours || units(row.norm_hours, 2) === 0n) rateMissing = true;
    else {
      rate = rateOf(row.period_amount, row.norm_hours);
      if (hours) accrued = accruedByPeriod(row.period_amount, hours, row.norm_hours);
    }
  } else if (row.rate_mode === 'direct') {
    if (!row.hourly_rate) rateMissing = true;
    else {
      rate = text(units(row.hourly_rate, RATE_SCALE), RATE_SCALE);
      if (hours) accrued = accruedByRate(row.hourly_rate, hours);
    }
  } else if (row.rate_mode === 'by_target') {
    if (row.target_amount === null) rateMissing = true;
    else if (hours && units(hours, 2) > 0n) {
      rate = rateOf(row.target_amount, hours);
      accrued = row.target_amount;
    }
  } else rateMissing = true;
  if (row.is_excluded) accrued = 0;
  return { row, accrued, rate, rateMissing, hoursMissing: hours === null };
}

/** A person's month: accruals, official part, advance, deductions and the payout. */
export function calcPerson(person: PrPerson): PersonCalc {
  const rows = person.rows.map(rowCalc);
  const calculated = person.calculated_at !== null;
  const tariff_total = rows.reduce((s, r) => s + r.accrued, 0);
  const input_accruals: Record<string, number> = {};
  for (const code of INPUT_ACCRUALS) if (person.inputs[code]) input_accruals[code] = person.inputs[code]!.amount;
  const accruals_total = tariff_total + Object.values(input_accruals).reduce((s, v) => s + v, 0);
  const official_total = person.official_paid + person.official_rest;
  const unofficial_base = accruals_total - official_total;
  const after_advance = unofficial_base - person.advance;
  const deductions: Record<string, number> = {};
  for (const code of DEBT_COLUMNS) {
    const value = person.overrides[code]?.amount ?? person.schedule[code];
    if (value !== undefined && value > 0) deductions[code] = value;
  }
  if (person.inputs.fine && person.inputs.fine.amount > 0) deductions.fine = person.inputs.fine.amount;
  const raw = after_advance - Object.values(deductions).reduce((s, v) => s + v, 0);
  const zeroed = raw < 0;
  const notes: string[] = [];
  const flags: string[] = [];
  for (const r of rows) {
    if (r.rateMissing && !r.row.is_excluded) {
      notes.push(`Нет тарифа в строке «${r.row.post_name ?? 'оклад'}»: начислить не из чего`);
      flags.push('rate_missing');
    }
    if (r.hoursMissing && r.row.row_type === 'hourly' && !r.row.is_excluded) {
      notes.push(`Часы по посту «${r.row.post_name}» не проставлены в табеле`);
      flags.push('hours_missing');
    }
  }
  if (zeroed) {
    notes.push('Начисленного не хватило на аванс и удержания: к выплате ноль');
    flags.push('zeroed_by_cascade');
  }
  if (!calculated) {
    return {
      calculated,
      rows: rows.map((r) => ({ ...r, accrued: 0 })),
      tariff_total: 0,
      input_accruals: {},
      accruals_total: 0,
      official_paid: 0,
      official_rest: 0,
      unofficial_base: 0,
      advance: 0,
      after_advance: 0,
      deductions: {},
      total: 0,
      zeroed: false,
      notes: [],
      flags: [],
    };
  }
  return {
    calculated,
    rows,
    tariff_total,
    input_accruals,
    accruals_total,
    official_paid: person.official_paid,
    official_rest: person.official_rest,
    unofficial_base,
    advance: person.advance,
    after_advance,
    deductions,
    total: Math.max(0, raw),
    zeroed,
    notes: [...new Set(notes)],
    flags: [...new Set(flags)],
  };
}

/** Whether the person may see the official split of a calculation. */
export function officialVisible(user: FakeUser | null): boolean {
  return !!user && user.permissions.includes('core.official.view') && !user.hidden_fields.includes('official_paid');
}

/** A sheet by id; 404 when there is none. */
export function findSheet(state: FakeState, id: string): PrSheet {
  return state.store('payroll').sheets.find((s) => s.id === id) ?? notFound('Ведомость не найдена');
}

/** The calculation of a person in a sheet by its id, with its sheet. */
export function findPersonById(state: FakeState, payrollEmployeeId: string): { sheet: PrSheet; person: PrPerson } | null {
  for (const sheet of state.store('payroll').sheets) {
    const person = sheet.persons.find((p) => p.id === payrollEmployeeId);
    if (person) return { sheet, person };
  }
  return null;
}

/** Marks everyone of the sheet still without an active mark for their whole total. */
export function markRest(ctx: RequestContext, sheet: PrSheet, day: string, proof: string | null) {
  const facts = payoutsStore(ctx.state).facts;
  const rows: { person: PrPerson; amount: number; skipped: string | null }[] = [];
  for (const person of sheet.persons) {
    const c = calcPerson(person);
    const paid = activeFacts(ctx.state, person.id).reduce((s, f) => s + f.amount, 0);
    if (paid > 0) {
      rows.push({ person, amount: 0, skipped: 'Выплата уже отмечена' });
      continue;
    }
    if (c.total <= 0) {
      rows.push({ person, amount: 0, skipped: 'К выплате ноль' });
      continue;
    }
    facts.push(
      payoutMark(person, orgView(ctx.state).employee(person.employee_id)?.display_name, activeApplication(ctx.state, person.employee_id), {
        id: ctx.state.nextId('pf'),
        amount: c.total,
        paid_at: day,
        proof_file_id: proof,
      }),
    );
    rows.push({ person, amount: c.total, skipped: null });
  }
  return rows;
}

/** An hourly row from an assignment's tariff with the hours given (null: none in the timesheet). */
export function hourlyRow(id: string, a: AssignmentRecord, hours: string | null, sort: number): PrRow {
  return {
    id,
    assignment_id: a.id,
    post_name: a.post_name,
    row_type: 'hourly',
    hours,
    rate_mode: a.rate_mode,
    period_amount: a.period_amount,
    norm_hours: a.norm_hours,
    hourly_rate: a.rate_mode === 'direct' ? a.hourly_rate : null,
    target_amount: a.target_amount,
    salary: null,
    accrued_before_penalty: null,
    rate_change_basis: null,
    is_excluded: false,
    exclusion_basis: null,
    sort_order: sort,
    version: 1,
  };
}
