// Small builders of pay-sheet records for the sheets' tests: a person, a tariff row, a template
// column, a registry sheet, an assignment without its tariff, each with plain defaults and the fields a case changes; and the
// page set up for the grid over a scripted server. Imported only by tests.
import type {
  PayrollColumnOut,
  PayrollEmployeeOut,
  PayrollOut,
  PayrollRowOut,
  PayrollTotalsOut,
} from '@/shared/api/endpoints/payroll';
import type { IncompleteRateOut } from '@/shared/api/endpoints/people';
import { decimalString, type Kopecks } from '@/shared/api/types';
import { useAuthStore } from '@/shared/auth/store';
import { следитьЗаСредой } from '@/shared/среда';
import { afterAll, afterEach, beforeAll, beforeEach, vi } from 'vitest';
import { scriptedServer, type ScriptedServer } from '@test/unit/fetch';
import { giveGridABox } from '@test/unit/jsdom';
import { signIn } from '@test/unit/session';

export const k = (n: number) => n as Kopecks;

export const строка = (fields: Partial<PayrollRowOut> = {}): PayrollRowOut => ({
  id: 'r1',
  assignment_id: 'a1',
  post_name: 'Пост 1',
  row_type: 'hourly',
  row_type_title: 'Почасовая',
  hours: decimalString('100'),
  rate: decimalString('152.329749'),
  period_amount: k(8_500_000),
  norm_hours: decimalString('558'),
  accrued: k(1_523_297),
  rate_mode: 'by_period',
  is_excluded: false,
  exclusion_basis: null,
  sort_order: 1,
  version: 1,
  ...fields,
});

export const человек = (fields: Partial<PayrollEmployeeOut> = {}): PayrollEmployeeOut => ({
  id: 'pe1',
  employee_id: 'emp1',
  employee_name: 'Иванов Иван',
  employee_status: 'on_shift',
  accruals_total: k(0),
  official_paid: k(0),
  official_rest: k(0),
  unofficial_base: k(0),
  advance_total: k(0),
  after_advance: k(0),
  total_payout: k(0),
  flag_zeroed_by_cascade: false,
  no_official_row: false,
  flags: [],
  review_notes: [],
  amounts: {},
  rows: [строка()],
  calculated_at: '2026-08-01T10:00:00Z',
  payout_fact_id: null,
  payout_last4: null,
  payout_method: null,
  paid_at: null,
  paid_amount: null,
  paid_method: null,
  paid_total: k(0),
  version: 1,
  month_siblings: [],
  ...fields,
});

export const колонка = (
  fields: Partial<PayrollColumnOut> & Pick<PayrollColumnOut, 'code'>,
): PayrollColumnOut => ({
  title: fields.code,
  catalog_title: fields.code,
  is_overridden: false,
  title_override: null,
  kind: 'accrual',
  kind_title: 'Начисление',
  behaviour: 'computed',
  behaviour_hint: null,
  lock_reason: null,
  source_note: null,
  requires_basis: false,
  schedule_default: null,
  sort_order: 1,
  is_visible: true,
  ...fields,
});

export const итогиВедомости = (fields: Partial<PayrollTotalsOut> = {}): PayrollTotalsOut => ({
  employees_count: 1,
  rows_count: 1,
  excluded_rows: 0,
  accrued: k(0),
  total_payout: k(0),
  ...fields,
});

export const ведомость = (fields: Partial<PayrollOut> & Pick<PayrollOut, 'id'>): PayrollOut => ({
  site_id: `site-${fields.id}`,
  site_name: `Объект ${fields.id}`,
  site_city: null,
  legal_entity_id: 'le-1',
  legal_entity_name: 'ООО «Щит»',
  period_year: 2026,
  period_month: 7,
  period_title: 'июль 2026',
  number: null,
  status: 'draft',
  status_title: 'Черновик',
  is_administrative: false,
  template_id: null,
  template_title: null,
  totals: итогиВедомости({ employees_count: 3, accrued: k(300_000), total_payout: k(200_000) }),
  calculated_employees: 3,
  blocking_employees: 0,
  rows_without_hours: 0,
  rows_without_rate: 0,
  zero_reason: null,
  version: 1,
  can_edit: true,
  official_period_id: 'op-1',
  ...fields,
});

/** An assignment of the month's tariff worklist, by period and without its norm. */
export const безТарифа = (
  id: string,
  name: string,
  over: Partial<IncompleteRateOut> = {},
): IncompleteRateOut => ({
  assignment_id: id,
  employee_id: `e-${id}`,
  employee_name: name,
  site_id: 's1',
  site_name: 'Склад «Меридиан»',
  post_name: 'Пост 1',
  date_from: '2026-01-01',
  rate_mode: 'by_period',
  rate_mode_title: 'За период',
  missing: 'Не задана норма часов',
  hours_fact: decimalString('312'),
  ...over,
});

/** Sets a test file up for the grid: a quiet media query, the watched environment, a client box
 *  for the grid's root (jsdom lays nothing out, and the virtualiser draws rows only into a box), and
 *  for each test a fresh scripted server and a user with `grants`. Returns the running test's server. */
export function средаСетки(grants: readonly string[]): () => ScriptedServer {
  let stopWatching: () => void;
  let server: ScriptedServer | undefined;
  giveGridABox();
  beforeAll(() => {
    window.matchMedia = ((query: string) => ({
      matches: false,
      media: query,
      addEventListener() {},
      removeEventListener() {},
    })) as unknown as typeof window.matchMedia;
    stopWatching = следитьЗаСредой();
  });
  afterAll(() => {
    stopWatching();
  });
  beforeEach(() => {
    server = scriptedServer();
    signIn(grants);
  });
  afterEach(() => {
    useAuthStore.getState().setAnonymous();
    vi.unstubAllGlobals();
    localStorage.clear();
  });
  return () => {
    if (!server) throw new Error('the scripted server runs only inside a test');
    return server;
  };
}
