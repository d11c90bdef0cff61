// The summary over a memory router and a scripted server: which requests each set of rights sends
// (and which blocks and selects it draws), the register of thirteen rows shown as twelve and a
// line, the debts and losses requests without the customer and site, a failed block that leaves
// the others standing, the tile that leads to the sheets with the month written in, and the one
// focus flash of the staffing block that a month change does not repeat, and the staffing export
// that asks for the month and scope the block shows.
// (Text queries compare against text whose spaces, the no-break ones included, are collapsed into
// plain spaces, so the expected sentences are written with plain spaces.)
import { act, fireEvent, render, screen, within } from '@testing-library/react';
import { createMemoryRouter, RouterProvider, useLocation } from 'react-router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { KpiOut } from '@/shared/api/endpoints/accountable';
import type { PayoutRegisterOut, PayrollSummaryOut, StaffingOut } from '@/shared/api/endpoints/reports';
import { kopecks } from '@/shared/api/types';
import { useAuthStore } from '@/shared/auth/store';
import type * as Desktop from '@/shared/desktop';
import { parseSearch } from '@/shared/routing/search';
import { list } from '@test/unit/answers';
import { type ScriptedServer, scriptedServer } from '@test/unit/fetch';
import { testQueryClient } from '@test/unit/render';
import { signIn } from '@test/unit/session';
import { SummaryScreen } from './SummaryScreen';

const сохранитьФайл = vi.hoisted(() => vi.fn(async (_blob: Blob, _имя: string) => true));
vi.mock('@/shared/desktop', async (importOriginal) => ({
  ...(await importOriginal<typeof Desktop>()),
  сохранитьФайл,
}));

const kpi = (amount: number): KpiOut => ({
  state: 'value',
  amount: kopecks(amount),
  count: null,
  reason: null,
  expected_from: null,
});
const count = (n: number): KpiOut => ({
  state: 'value',
  amount: null,
  count: n,
  reason: null,
  expected_from: null,
});

const DASHBOARD = {
  unconfirmed_total: kpi(1_200_000),
  people_with_balance: count(3),
  debts_total: kpi(800_000),
  debts_to_withhold: kpi(0),
  understaffed_sites: count(2),
  understaffed_hours: count(10),
  payable_total: kpi(9_600_000),
  unconfirmed_by_age: [],
  period_from: '2026-07-01',
  period_to: '2026-08-01',
  period_title: 'Июль 2026',
  generated_at: '2026-08-01T09:00:00Z',
};

const SUMMARY: PayrollSummaryOut = {
  period_year: 2026,
  period_month: 7,
  total_employees: 30,
  items: [
    {
      payroll_id: 'p1',
      site_name: 'Склад «Север»',
      legal_entity_id: 'le1',
      legal_entity_name: 'ООО «Щит»',
      status: 'approved',
      status_title: 'Утверждена',
      employees: 30,
      hours_fact: '3600',
      calculated: true,
      unknown_employees: 0,
      accrued: 10_000_000,
      official_total: 0,
      advance_total: 0,
      advance_withheld: 0,
      deductions_total: 0,
      total_payout: 9_600_000,
    },
  ],
  total_accrued: 10_000_000,
  total_official: 0,
  total_advance: 0,
  total_advance_withheld: 0,
  total_deductions: 0,
  total_payout: 9_600_000,
  generated_at: '2026-08-01T09:00:00Z',
} as PayrollSummaryOut;

const STAFFING: StaffingOut = {
  items: [
    {
      site_id: 's1',
      site_name: 'Склад «Север»',
      customer_name: 'Логистика',
      city: 'Пермь',
      legal_entity_id: 'le1',
      legal_entity_name: 'ООО «Щит»',
      required: 10,
      assigned: 6,
      deficit: 4,
    },
  ],
  total_required: 10,
  total_assigned: 6,
  total_deficit: 4,
  understaffed_sites: 1,
  generated_at: '2026-08-01T09:00:00Z',
} as StaffingOut;

const register = (n: number): PayoutRegisterOut => ({
  period_year: 2026,
  period_month: 7,
  items: Array.from({ length: n }, (_, i) => ({
    employee_id: `e${i}`,
    employee_name: `Сотрудник ${i + 1}`,
    legal_entity_id: 'le1',
    legal_entity_name: 'ООО «Щит»',
    total_payout: kopecks(3_000_000),
    payout_last4: i % 2 ? '4417' : null,
    is_paid: i === 0,
  })),
  total_employees: n,
  paid_employees: 1,
  total_payout: kopecks(n * 3_000_000),
  paid_total: kopecks(3_000_000),
  generated_at: '2026-08-01T09:00:00Z',
});

const DEBTS = {
  period_from: '2026-07-01',
  period_to: '2026-07-31',
  items: [],
  total_outstanding: 0,
  total_repaid: 0,
  leaving_with_debt: [],
  generated_at: '2026-08-01T09:00:00Z',
};

const LOSSES = {
  period_from: '2026-07-01',
  period_to: '2026-07-31',
  items: [{ loss_type: 'uniform', title: 'Форма', cases: 7, people: 7, amount: 700_000 }],
  total_amount: 700_000,
  total_cases: 7,
  by_employee: Array.from({ length: 7 }, (_, i) => ({
    key: `e${i}`,
    title: `Сотрудник ${i + 1}`,
    cases: 1,
    amount: 100_000,
  })),
  by_decider: [],
  generated_at: '2026-08-01T09:00:00Z',
};

const ROUTES = {
  dashboard: 'GET /api/v1/accountable/dashboard',
  summary: 'GET /api/v1/reports/payroll-summary',
  trend: 'GET /api/v1/reports/payroll-trend',
  staffing: 'GET /api/v1/reports/staffing',
  register: 'GET /api/v1/reports/payouts',
  debts: 'GET /api/v1/reports/debts',
  carryOver: 'GET /api/v1/debts/opening-balances',
  losses: 'GET /api/v1/reports/losses',
  entities: 'GET /api/v1/legal-entities',
  customers: 'GET /api/v1/customers',
  sites: 'GET /api/v1/sites',
} as const;

let server: ScriptedServer;
beforeEach(() => {
  server = scriptedServer();
  server.on(ROUTES.dashboard, DASHBOARD);
  server.on(ROUTES.summary, SUMMARY);
  server.on(ROUTES.trend, { items: [], months: 12, generated_at: '2026-08-01T09:00:00Z' });
  server.on(ROUTES.staffing, STAFFING);
  server.on(ROUTES.register, register(3));
  server.on(ROUTES.debts, DEBTS);
  server.on(ROUTES.carryOver, { migrated: true });
  server.on(ROUTES.losses, LOSSES);
  server.on(ROUTES.entities, list([{ id: 'le1', name: 'ООО «Щит»', short_name: 'Щит' }]));
  server.on(ROUTES.customers, list([{ id: 'c1', name: 'Логистика' }]));
  server.on(ROUTES.sites, list([{ id: 's1', name: 'Склад «Север»', city: 'Пермь' }]));
});
afterEach(() => {
  useAuthStore.getState().setAnonymous();
  vi.unstubAllGlobals();
});

let адрес = '';
function Screen() {
  const { pathname, search } = useLocation();
  адрес = `${pathname}${search}`;
  return <SummaryScreen search={parseSearch(search)} />;
}

function открыть(path: string) {
  const router = createMemoryRouter([{ path: '/payroll/:view', element: <Screen /> }], {
    initialEntries: [path],
  });
  const { wrapper: Provider } = testQueryClient();
  render(
    <Provider>
      <RouterProvider router={router} />
    </Provider>,
  );
  return router;
}

const отправлено = (route: keyof typeof ROUTES) => server.callsTo(ROUTES[route]).length > 0;
const block = (name: string) => screen.queryByRole('heading', { name });
const ALL = [
  'core.dashboard.view',
  'core.payroll.view',
  'core.debt.view',
  'core.loss.view',
  'core.dictionary.view',
];

describe('each block only with its right, and its request only then', () => {
  it.each([
    [
      'dashboard only: tiles and staffing, no selects',
      ['core.dashboard.view'],
      ['dashboard', 'staffing'],
      ['Где не хватает людей'],
    ],
    [
      'pay sheets only: tiles, the month’s cost and whom to pay',
      ['core.payroll.view'],
      ['dashboard', 'summary', 'trend', 'register'],
      ['Сколько стоит месяц', 'Кому перевести'],
    ],
    [
      'debts only: tiles and the debts with the carry-over flag',
      ['core.debt.view'],
      ['dashboard', 'debts', 'carryOver'],
      ['Долги сотрудников'],
    ],
    ['losses only: no tiles', ['core.loss.view'], ['losses'], ['Невозвратные потери за месяц']],
    [
      'the director: everything',
      ALL,
      [
        'dashboard',
        'summary',
        'trend',
        'staffing',
        'register',
        'debts',
        'carryOver',
        'losses',
        'entities',
        'customers',
        'sites',
      ],
      [
        'Сколько стоит месяц',
        'Где не хватает людей',
        'Кому перевести',
        'Долги сотрудников',
        'Невозвратные потери за месяц',
      ],
    ],
  ] as const)('%s', async (_, права, запросы, блоки) => {
    signIn([...права]);
    открыть('/payroll/summary?f.period=2026-07');
    await vi.waitFor(() => {
      for (const r of запросы) expect(отправлено(r), r).toBe(true);
    });
    for (const r of Object.keys(ROUTES) as (keyof typeof ROUTES)[]) {
      expect(отправлено(r), r).toBe((запросы as readonly string[]).includes(r));
    }
    for (const name of [
      'Сколько стоит месяц',
      'Где не хватает людей',
      'Кому перевести',
      'Долги сотрудников',
      'Невозвратные потери за месяц',
    ]) {
      expect(block(name) !== null, name).toBe((блоки as readonly string[]).includes(name));
    }
    expect(screen.queryByText('Юрлицо') !== null).toBe(права.includes('core.dictionary.view' as never));
    expect(screen.getByRole('button', { name: /Напечатать/ })).toBeTruthy();
    if (запросы.includes('dashboard' as never)) {
      expect(await screen.findByRole('group', { name: 'К выплате за период' })).toBeTruthy();
    } else {
      expect(screen.queryByRole('group', { name: 'К выплате за период' })).toBeNull();
    }
  });

  it('without any block’s right the view refuses and asks nothing', () => {
    signIn(['core.dictionary.view', 'core.timesheet.view']);
    открыть('/payroll/summary');
    expect(screen.getByText('Сводка вам не показывается')).toBeTruthy();
    expect(server.calls).toHaveLength(0);
  });
});

describe('the blocks', () => {
  it('a register of 13 rows shows the first 12 and says so; the payout note counts the summary’s people', async () => {
    signIn(['core.payroll.view']);
    server.on(ROUTES.register, register(13));
    открыть('/payroll/summary?f.period=2026-07');
    const реестр = await screen.findByRole('list', { name: 'Реестр выплат' });
    expect(within(реестр).getAllByRole('listitem')).toHaveLength(12);
    expect(within(реестр).queryByText('Сотрудник 13')).toBeNull();
    expect(
      screen.getByText('Показаны первые двенадцать из 13 строк. Весь реестр — в выгрузке.'),
    ).toBeTruthy();
    expect(within(реестр).getAllByText('ООО «Щит» · •••• 4417')).toHaveLength(6);
    expect(within(реестр).getAllByText('ООО «Щит» · реквизитов нет')).toHaveLength(6);
    expect(within(реестр).getAllByText('Выплачено')).toHaveLength(1);
    expect(await screen.findByText('13 человек из 30: с нулём к выплате не переводят')).toBeTruthy();
    // The chain of 100 000 accrued and 96 000 to pay, with nothing withheld, names 4 000 less.
    expect(screen.getByText(/^Цепочка не сходится на 4 000 ₽: к выплате меньше/)).toBeTruthy();
  });

  it('debts carry the legal entity only and say the customer does not apply; losses carry the month alone', async () => {
    signIn(ALL);
    открыть('/payroll/summary?f.customer=c1&f.entity=le1&f.period=2026-07&f.site=s1');
    await vi.waitFor(() =>
      expect(отправлено('debts') && отправлено('losses') && отправлено('summary')).toBe(true),
    );
    expect(server.callsTo(ROUTES.debts)[0]!.query.toString()).toBe('year=2026&month=7&legal_entity_id=le1');
    expect(server.callsTo(ROUTES.losses)[0]!.query.toString()).toBe('year=2026&month=7');
    const сводка = server.callsTo(ROUTES.summary)[0]!.query;
    expect([сводка.get('legal_entity_id'), сводка.get('customer_id'), сводка.get('site_id')]).toEqual([
      'le1',
      'c1',
      's1',
    ]);
    expect(server.callsTo(ROUTES.dashboard)[0]!.query.toString()).toBe(
      'legal_entity_id=le1&year=2026&month=7',
    );
    expect(
      await screen.findByText(
        'Отбор по заказчику и объекту здесь не применяется: долг числится за человеком, а не за объектом',
      ),
    ).toBeTruthy();
    expect(await screen.findByText('Действующих долгов нет')).toBeTruthy();
    expect(await screen.findByText('Показаны первые 5 из 7 строк.')).toBeTruthy();
    expect(screen.getByText('Решений в этом месяце не принимали')).toBeTruthy();
  });

  it('empty debts before the carry-over do not read as if nobody owed anything', async () => {
    signIn(['core.debt.view']);
    server.on(ROUTES.carryOver, { migrated: false });
    открыть('/payroll/summary?f.period=2026-07');
    expect(await screen.findByText('В программе долгов пока нет')).toBeTruthy();
    expect(screen.queryByText('Действующих долгов нет')).toBeNull();
  });

  it('a failed block shows its own error and retries alone; the others stand', async () => {
    signIn(['core.payroll.view', 'core.dashboard.view']);
    server.on(ROUTES.summary, { code: 'boom', message: 'Сервер упал' }, 500);
    открыть('/payroll/summary?f.period=2026-07');
    expect(await screen.findByText('Не удалось загрузить: сводку по ведомостям')).toBeTruthy();
    expect(await screen.findByText('Склад «Север»', { selector: '[data-недобор] span' })).toBeTruthy();
    const staffing = server.callsTo(ROUTES.staffing).length;
    server.on(ROUTES.summary, SUMMARY);
    fireEvent.click(screen.getByRole('button', { name: 'Повторить' }));
    expect(await screen.findByText('= К выплате')).toBeTruthy();
    expect(server.callsTo(ROUTES.staffing)).toHaveLength(staffing);
  });

  it('the staffing export asks for the month and the scope the block shows', async () => {
    signIn(['core.dashboard.view', 'core.report.export']);
    server.on('GET /api/v1/reports/staffing/export', {});
    открыть('/payroll/summary?f.entity=le1&f.period=2026-07');
    await screen.findByText('Склад «Север»', { selector: '[data-недобор] span' });
    fireEvent.click(screen.getByRole('button', { name: 'Выгрузить недобор' }));
    await vi.waitFor(() => expect(сохранитьФайл).toHaveBeenCalled());
    const [выгрузка] = server.callsTo('GET /api/v1/reports/staffing/export');
    expect(выгрузка!.query.toString()).toBe(server.callsTo(ROUTES.staffing)[0]!.query.toString());
    expect([
      выгрузка!.query.get('year'),
      выгрузка!.query.get('month'),
      выгрузка!.query.get('legal_entity_id'),
    ]).toEqual(['2026', '7', 'le1']);
  });

  it('without a month the tile to the sheets writes the current month into its address', async () => {
    vi.useFakeTimers({ toFake: ['Date'] });
    vi.setSystemTime(new Date(2026, 7, 14, 12));
    try {
      signIn(['core.payroll.view']);
      открыть('/payroll/summary?f.entity=le1');
      const плитка = await screen.findByRole('group', { name: 'К выплате за период' });
      expect(within(плитка).getByRole('link').getAttribute('href')).toBe(
        '/payroll/sheets?f.entity=le1&f.period=2026-08',
      );
      expect(server.callsTo(ROUTES.summary)[0]!.query.toString()).toBe(
        'year=2026&month=8&legal_entity_id=le1',
      );
    } finally {
      vi.useRealTimers();
    }
  });
});

describe('the staffing focus', () => {
  it('scrolls to the block and outlines it once; another month keeps the key and does not flash again', async () => {
    const прокрутка = vi.fn();
    Element.prototype.scrollIntoView = прокрутка;
    vi.useFakeTimers({ shouldAdvanceTime: true });
    try {
      signIn(['core.dashboard.view']);
      открыть('/payroll/summary?f.focus=staffing&f.period=2026-07');
      await screen.findByText('Склад «Север»', { selector: '[data-недобор] span' });
      expect(прокрутка).toHaveBeenCalledTimes(1);
      expect(прокрутка).toHaveBeenCalledWith({ behavior: 'smooth', block: 'start' });
      const блок = () => screen.getByRole('heading', { name: 'Где не хватает людей' }).closest('section')!;
      expect(блок().className).toContain('ring-2');
      await act(() => vi.advanceTimersByTimeAsync(1500));
      expect(блок().className).not.toContain('ring-2');

      fireEvent.click(screen.getByRole('button', { name: 'Предыдущий месяц, сводки' }));
      await vi.waitFor(() => expect(адрес).toBe('/payroll/summary?f.focus=staffing&f.period=2026-06'));
      await vi.waitFor(() =>
        expect(server.callsTo(ROUTES.staffing).some((c) => c.query.get('month') === '6')).toBe(true),
      );
      expect(прокрутка).toHaveBeenCalledTimes(1);
      expect(блок().className).not.toContain('ring-2');
    } finally {
      vi.useRealTimers();
      delete (Element.prototype as { scrollIntoView?: unknown }).scrollIntoView;
    }
  });
});
