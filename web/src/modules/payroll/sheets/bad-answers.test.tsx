// The pay sheets over answers one server version off: the month's registry, an open sheet in the
// grid, the person panel and the row panel, each drawn from a fixed sample with one field spoiled
// per row of a table (dropped, null, of another type, a float or an over-large kopeck amount, an
// unknown code, an absent list). The screen stays up, no "undefined", "null" or "NaN" reaches the
// page, the marker stands where the bad field was, and the record beside it reads as usual.
// Decision: the answers come through the scripted server and the endpoint functions, so each case
// is read exactly as a real answer is (lists repaired by the record's shape); the two cases that
// must bypass that reading (a grid already in the cache) say so.
import { render, screen, within } from '@testing-library/react';
import type { ReactNode } from 'react';
import { createMemoryRouter, MemoryRouter, RouterProvider, useLocation } from 'react-router';
import { describe, expect, it } from 'vitest';
import type { EmployeePayrollsOut, PayrollGridOut } from '@/shared/api/endpoints/payroll';
import { parseSearch } from '@/shared/routing/search';
import { list } from '@test/unit/answers';
import { testQueryClient } from '@test/unit/render';
import { PersonPanel } from './panels/PersonPanel';
import { RowPanel } from './panels/RowPanel';
import { payrollKeys } from './queries';
import { SheetsScreen } from './SheetsScreen';
import { k, ведомость, итогиВедомости, колонка, средаСетки, строка, человек } from './test-kit';

/* eslint-disable @typescript-eslint/no-explicit-any -- a spoiled answer is, by design, not its type */
type Порча = (answer: any) => void;

const ЗА_ПРЕДЕЛОМ = 2 ** 53 + 2;
const ПРАВА = ['core.payroll.view', 'core.payroll.edit', 'core.payout.mark_fact'];

const server = средаСетки(ПРАВА);

/** What no screen may ever print. */
function безСырогоТекста() {
  expect(document.body.textContent).not.toMatch(/undefined|null|NaN/);
}

/** The markers inside `где`, for `field` when given. */
const маркеры = (где: ParentNode, field?: string) =>
  Array.from(где.querySelectorAll<HTMLElement>(field ? `[data-unreadable="${field}"]` : '[data-unreadable]'));

function маркер(где: ParentNode | null, field?: string) {
  expect(где, 'the place of the marker').not.toBeNull();
  expect(маркеры(где!, field).length, `a marker${field ? ` for ${field}` : ''}`).toBeGreaterThan(0);
}

function испорчено<T>(хорошее: () => T, порча: Порча): T {
  const answer = structuredClone(хорошее());
  порча(answer);
  return answer;
}

const nb = (s: string | null | undefined) => (s ?? '').replace(/[\u00a0\u202f]/g, ' ');

// ── The sample ────────────────────────────────────────────────────────────────────────────

const реестр = () =>
  list([
    ведомость({ id: 'adm', site_id: null, site_name: null, status: 'approved', status_title: 'Утверждена' }),
    ведомость({
      id: 'pr-a',
      site_name: 'Склад «Север»',
      site_city: 'Пермь',
      status: 'review',
      status_title: 'На согласовании',
      totals: итогиВедомости({
        employees_count: 2,
        rows_count: 2,
        accrued: k(3_046_594),
        total_payout: k(1_500_000),
      }),
    }),
    ведомость({ id: 'pr-b', site_name: 'Склад «Юг»', site_city: 'Сургут' }),
  ]);

// Grid columns: 0 name, 1 post, 2 accrued, 3 official paid, 4 bonus, 5 total, 6 requisites.
const КОЛОНКИ = [
  колонка({ code: 'accrued', title: 'Начислено', kind: 'accrual' }),
  колонка({ code: 'official_paid', title: 'Официально', kind: 'official_split', sort_order: 2 }),
  колонка({ code: 'bonus', title: 'Премия', behaviour: 'input', sort_order: 3 }),
  колонка({ code: 'uniform', title: 'Форма', kind: 'deduction', sort_order: 4, is_visible: true }),
  колонка({ code: 'total', title: 'К выплате', kind: 'total', sort_order: 5 }),
  колонка({ code: 'payout_details', title: 'Реквизиты', kind: 'service', sort_order: 6 }),
];
const СТОЛБЕЦ = { имя: 0, пост: 1, начислено: 2, официально: 3, итог: 6, реквизиты: 7 } as const;

const иванов = () =>
  человек({
    id: 'pe1',
    employee_id: 'emp1',
    employee_name: 'Иванов Иван',
    accruals_total: k(1_523_297),
    unofficial_base: k(1_523_297),
    after_advance: k(1_523_297),
    total_payout: k(1_000_000),
    amounts: { uniform: k(523_297) },
    rows: [строка({ id: 'r1' })],
    payout_last4: '1234',
    payout_method: 'card',
    paid_at: '2026-08-10',
    paid_amount: k(1_000_000),
    paid_total: k(1_000_000),
    review_notes: ['Проверьте часы'],
    month_siblings: [
      {
        payroll_id: 'pr-b',
        payroll_employee_id: 'pe9',
        site_name: 'Склад «Юг»',
        status: 'draft',
        status_title: 'Черновик',
        accruals_total: k(100_000),
        official_paid: k(0),
        official_rest: k(0),
        advance_total: k(0),
        amounts: {},
        total_payout: k(100_000),
        calculated_at: '2026-08-01T10:00:00Z',
      },
    ],
  });
const петров = () =>
  человек({
    id: 'pe2',
    employee_id: 'emp2',
    employee_name: 'Петров Пётр',
    accruals_total: k(1_523_297),
    unofficial_base: k(1_523_297),
    after_advance: k(1_523_297),
    total_payout: k(500_000),
    amounts: { uniform: k(1_023_297) },
    rows: [строка({ id: 'r2', post_name: 'Пост 2' })],
  });

const сетка = (): PayrollGridOut => ({
  payroll: ведомость({
    id: 'pr-a',
    site_name: 'Склад «Север»',
    status: 'review',
    status_title: 'На согласовании',
  }),
  template: null,
  columns: КОЛОНКИ,
  employees: [иванов(), петров()],
  totals: итогиВедомости({
    employees_count: 2,
    rows_count: 2,
    accrued: k(3_046_594),
    total_payout: k(1_500_000),
  }),
  calculated: true,
  status_options: { draft: 'Черновик', review: 'На согласовании' },
});

const месяцЧеловека = (): EmployeePayrollsOut => ({
  employee_id: 'emp1',
  employee_name: 'Иванов Иван',
  employee_status: null,
  period_year: 2026,
  period_month: 7,
  entities: [
    {
      legal_entity_id: 'le-1',
      legal_entity_name: 'ООО «Щит»',
      accrued: k(1_523_297),
      total_payout: k(1_000_000),
      payrolls: [],
    },
    {
      legal_entity_id: 'le-2',
      legal_entity_name: 'ООО «Меч»',
      accrued: k(200_000),
      total_payout: k(150_000),
      payrolls: [],
    },
  ],
  entities_count: 2,
  note: null,
});

// ── Mounting ──────────────────────────────────────────────────────────────────────────────

function ScreenAtAddress() {
  const { search } = useLocation();
  return <SheetsScreen search={parseSearch(search)} />;
}

function экран(path: string) {
  const { wrapper: Provider } = testQueryClient();
  const router = createMemoryRouter([{ path: '/payroll/sheets', element: <ScreenAtAddress /> }], {
    initialEntries: [path],
  });
  render(
    <Provider>
      <RouterProvider router={router} />
    </Provider>,
  );
}

/** A panel over the open sheet; `вКэше`: the grid is already cached as it stands, read by no shape. */
function панель(node: ReactNode, panel: string, вКэше?: PayrollGridOut) {
  const q = testQueryClient();
  if (вКэше) {
    q.client.setQueryData(payrollKeys.сетка('pr-a'), вКэше);
    server().on('GET /api/v1/payroll/pr-a', new Promise(() => {}));
  }
  function Wrapper({ children }: { children: ReactNode }) {
    return (
      <q.wrapper>
        <MemoryRouter initialEntries={[`/payroll/sheets?f.sheet=pr-a&f.period=2026-07&p=${panel}`]}>
          {children}
        </MemoryRouter>
      </q.wrapper>
    );
  }
  render(node, { wrapper: Wrapper });
}

// ── The registry of a month ───────────────────────────────────────────────────────────────

describe('the registry of a month', () => {
  const ряд = (id: string) => document.querySelector<HTMLElement>(`li[data-ведомость="${id}"]`);
  const сводка = () => document.querySelector<HTMLElement>('[data-сводка-месяца]');
  const соседЦел = () => {
    expect(ряд('pr-b')).toHaveTextContent('Склад «Юг»');
    expect(nb(ряд('pr-b')!.textContent)).toContain('2 000 ₽');
    expect(ряд('adm')).toHaveTextContent('Аппарат управления');
  };

  it.each<[string, Порча, () => void]>([
    [
      'a float payout',
      (a) => (a.items[1].totals.total_payout = 1500.5),
      () => {
        маркер(ряд('pr-a'), 'totals.total_payout');
        маркер(сводка(), 'totals.total_payout');
      },
    ],
    [
      'a payout beyond 2^53',
      (a) => (a.items[1].totals.total_payout = ЗА_ПРЕДЕЛОМ),
      () => маркер(ряд('pr-a'), 'totals.total_payout'),
    ],
    [
      'a payout as text',
      (a) => (a.items[1].totals.total_payout = '150000'),
      () => маркер(ряд('pr-a'), 'totals.total_payout'),
    ],
    [
      'no totals at all',
      (a) => delete a.items[1].totals,
      () => {
        expect(ряд('pr-a')).toHaveTextContent('Склад «Север»');
        маркер(ряд('pr-a'), 'totals.employees_count');
        маркер(сводка(), 'totals.employees_count');
        маркер(сводка(), 'totals.accrued');
      },
    ],
    [
      'a null count of people',
      (a) => (a.items[1].totals.employees_count = null),
      () => маркер(ряд('pr-a'), 'totals.employees_count'),
    ],
    [
      'the calculated count as text',
      (a) => (a.items[1].calculated_employees = '3'),
      () => маркер(ряд('pr-a'), 'calculated_employees'),
    ],
    [
      'a fraction of blocking people',
      (a) => (a.items[1].blocking_employees = 2.5),
      () => маркер(ряд('pr-a'), 'blocking_employees'),
    ],
    [
      'a site name that is a number',
      (a) => (a.items[1].site_name = 42),
      () => {
        маркер(ряд('pr-a'));
        expect(ряд('pr-a')).not.toHaveTextContent('42');
      },
    ],
    [
      'a city that is a number',
      (a) => (a.items[1].site_city = 7),
      () => маркер(document.querySelector('[data-город="?"]'), 'site_city'),
    ],
    [
      'an unknown state',
      (a) => (a.items[1].status = 'archived'),
      () => expect(ряд('pr-a')).toHaveTextContent('archived'),
    ],
    [
      'no state title',
      (a) => delete a.items[1].status_title,
      () => expect(ряд('pr-a')).toHaveTextContent('На согласовании'),
    ],
    [
      'a reason that is a number',
      (a) => (a.items[1].zero_reason = 5),
      () => expect(ряд('pr-a')).toHaveTextContent('Склад «Север»'),
    ],
    [
      'a record that is null',
      (a) => (a.items[1] = null),
      () => маркер(document.querySelector('[data-тело-реестра]')),
    ],
    [
      'a slice moment that is a number',
      (a) => (a.generated_at = 5),
      () => expect(document.querySelector('[data-реестр]')).not.toHaveTextContent('данные на'),
    ],
  ])('%s fails only its own figure', async (_name, порча, проверка) => {
    server().on('GET /api/v1/payroll', испорчено(реестр, порча));
    экран('/payroll/sheets?f.period=2026-07');
    await screen.findByText('Склад «Юг»');
    проверка();
    соседЦел();
    безСырогоТекста();
  });

  it.each<[string, Порча]>([
    ['no list', (a) => delete a.items],
    ['a null list', (a) => (a.items = null)],
  ])('an answer with %s reads as a month without sheets', async (_name, порча) => {
    server().on('GET /api/v1/payroll', испорчено(реестр, порча));
    экран('/payroll/sheets?f.period=2026-07');
    expect(await screen.findByText('За июль 2026 ведомостей ещё нет')).toBeTruthy();
    безСырогоТекста();
  });
});

// ── An open sheet in the grid ─────────────────────────────────────────────────────────────

describe('an open sheet', () => {
  const ячейка = (r: number, c: number) =>
    screen.getByRole('grid').querySelector<HTMLElement>(`[data-cell="${r}:${c}"]`);
  const итоги = () => document.querySelector<HTMLElement>('[data-итоги]');
  const петровЦел = () => {
    expect(ячейка(1, СТОЛБЕЦ.имя)).toHaveTextContent('Петров Пётр');
    expect(nb(ячейка(1, СТОЛБЕЦ.итог)!.textContent)).toBe('5 000');
  };

  it.each<[string, Порча, () => void]>([
    ['a float total', (a) => (a.employees[0].total_payout = 0.5), () => маркер(ячейка(0, СТОЛБЕЦ.итог))],
    [
      'a total beyond 2^53',
      (a) => (a.employees[0].total_payout = ЗА_ПРЕДЕЛОМ),
      () => {
        маркер(ячейка(0, СТОЛБЕЦ.итог));
        маркер(document.querySelector('[data-сверка]'), 'total_payout');
      },
    ],
    [
      'a total as text',
      (a) => (a.employees[0].total_payout = '1000000'),
      () => маркер(ячейка(0, СТОЛБЕЦ.итог)),
    ],
    ['a null name', (a) => (a.employees[0].employee_name = null), () => маркер(ячейка(0, СТОЛБЕЦ.имя))],
    [
      'a float accrual of a row',
      (a) => (a.employees[0].rows[0].accrued = 0.5),
      () => маркер(ячейка(0, СТОЛБЕЦ.начислено)),
    ],
    [
      'an official part as text',
      (a) => (a.employees[0].official_paid = '0'),
      () => маркер(ячейка(0, СТОЛБЕЦ.официально)),
    ],
    [
      'a payment day that is a number',
      (a) => (a.employees[0].paid_at = 20260810),
      () => {
        маркер(ячейка(0, СТОЛБЕЦ.реквизиты), 'paid_at');
        expect(ячейка(0, СТОЛБЕЦ.реквизиты)).toHaveTextContent('•••• 1234');
      },
    ],
    [
      'no payment day',
      (a) => delete a.employees[0].paid_at,
      () => маркер(ячейка(0, СТОЛБЕЦ.реквизиты), 'paid_at'),
    ],
    [
      'a tariff row that is null',
      (a) => (a.employees[0].rows = [null]),
      () => маркер(ячейка(0, СТОЛБЕЦ.пост)),
    ],
    ['a person that is null', (a) => (a.employees[0] = null), () => маркер(ячейка(0, СТОЛБЕЦ.имя))],
    [
      'no totals of the sheet',
      (a) => delete a.totals,
      () => {
        маркер(итоги(), 'totals.accrued');
        маркер(итоги(), 'totals.total_payout');
      },
    ],
    ['a float accrued total', (a) => (a.totals.accrued = 0.5), () => маркер(итоги(), 'totals.accrued')],
    [
      'a template column that is null',
      (a) => (a.columns[1] = null),
      () => маркер(ячейка(0, СТОЛБЕЦ.официально)),
    ],
    [
      'an unknown state',
      (a) => (a.payroll.status = 'archived'),
      () => expect(document.querySelector('[data-состояние]')).toHaveTextContent('archived'),
    ],
    [
      'a dictionary of states with numbers',
      (a) => (a.status_options = { draft: 1, review: 'На согласовании' }),
      () => undefined,
    ],
  ])('%s fails only its own cell or figure', async (_name, порча, проверка) => {
    server().on('GET /api/v1/payroll', реестр());
    server().on('GET /api/v1/payroll/pr-a', испорчено(сетка, порча));
    экран('/payroll/sheets?f.period=2026-07&f.sheet=pr-a');
    await screen.findByRole('grid');
    await screen.findByText('Петров Пётр');
    проверка();
    петровЦел();
    expect(document.querySelector('li[data-ведомость="pr-b"]')).toHaveTextContent('Склад «Юг»');
    безСырогоТекста();
  });

  it('an answer without its people says the rows did not arrive, beside a working registry', async () => {
    server().on('GET /api/v1/payroll', реестр());
    server().on(
      'GET /api/v1/payroll/pr-a',
      испорчено(сетка, (a) => (a.employees = null)),
    );
    экран('/payroll/sheets?f.period=2026-07&f.sheet=pr-a');
    expect(await screen.findByText('Строки ведомости не приехали')).toBeTruthy();
    expect(document.querySelector('li[data-ведомость="pr-b"]')).toHaveTextContent('Склад «Юг»');
    безСырогоТекста();
  });
});

// ── The person panel ──────────────────────────────────────────────────────────────────────

describe('the person panel', () => {
  const блок = (имя: string) => screen.getByRole('region', { name: имя });
  const колонкиЦелы = () =>
    expect(screen.getByRole('region', { name: 'Проставить сумму по колонке' })).toBeTruthy();

  it.each<[string, Порча, Порча | null, () => void]>([
    [
      'a float total',
      (a) => (a.employees[0].total_payout = 0.5),
      null,
      () => {
        маркер(блок('Каскад по шагам'));
        маркер(блок('Выплата'));
      },
    ],
    [
      'a payment day that is a number',
      (a) => (a.employees[0].paid_at = 20260810),
      null,
      () => {
        маркер(блок('Выплата'), 'paid_at');
        expect(screen.queryByLabelText(/Сколько перевели/)).toBeNull();
      },
    ],
    [
      'no payment day',
      (a) => delete a.employees[0].paid_at,
      null,
      () => {
        маркер(блок('Выплата'), 'paid_at');
        expect(screen.queryByLabelText(/Сколько перевели/)).toBeNull();
      },
    ],
    [
      'a name that is a number',
      (a) => (a.employees[0].employee_name = 7),
      null,
      () => маркер(document, 'employee_name'),
    ],
    [
      'a note that is a number',
      (a) => (a.employees[0].review_notes = [5]),
      null,
      () => маркер(блок('Требует разбора'), 'review_notes'),
    ],
    [
      'a sibling with a float total',
      (a) => (a.employees[0].month_siblings[0].total_payout = 0.5),
      null,
      () => маркер(document.querySelector('[data-сосед]')),
    ],
    [
      'a legal entity with a float payout',
      () => undefined,
      (m) => (m.entities[0].total_payout = 0.5),
      () => {
        маркер(блок('Расчёты этого человека за месяц'), 'total_payout');
        expect(nb(блок('Расчёты этого человека за месяц').textContent)).toContain('1 500 ₽ к выплате');
      },
    ],
    [
      'a legal entity without its sheets',
      () => undefined,
      (m) => delete m.entities[0].payrolls,
      () => expect(блок('Расчёты этого человека за месяц')).toHaveTextContent('ООО «Меч»'),
    ],
    [
      'a one-off deduction with a float amount',
      (a) => (a.employees[0].deduction_overrides = { uniform: { amount: 0.5, basis: 'Разово' } }),
      null,
      () => маркер(document.querySelector('[data-панель-человека]')),
    ],
  ])('%s fails only its own block', async (_name, порча, порчаМесяца, проверка) => {
    server().on('GET /api/v1/payroll/pr-a', испорчено(сетка, порча));
    server().on(
      'GET /api/v1/payroll/employees/emp1',
      порчаМесяца ? испорчено(месяцЧеловека, порчаМесяца) : месяцЧеловека(),
    );
    панель(<PersonPanel id="pe1" />, 'sheet-person:pe1');
    await screen.findByText('ООО «Меч»');
    проверка();
    колонкиЦелы();
    безСырогоТекста();
  });

  it('a person whose notes never came, already in the cache, still shows the panel with the marker in the notes', async () => {
    const без = испорчено(сетка, (a) => delete a.employees[0].review_notes);
    server().on('GET /api/v1/payroll/employees/emp1', месяцЧеловека());
    панель(<PersonPanel id="pe1" />, 'sheet-person:pe1', без);
    await screen.findByText('ООО «Меч»');
    маркер(document.querySelector('[data-панель-человека]'), 'review_notes');
    expect(screen.getByRole('region', { name: 'Каскад по шагам' })).toBeTruthy();
    колонкиЦелы();
    безСырогоТекста();
  });
});

// ── The row panel ─────────────────────────────────────────────────────────────────────────

describe('the row panel', () => {
  const поле = (подпись: string) => screen.getByText(подпись, { selector: 'dt' }).parentElement!;

  it.each<[string, Порча, () => void]>([
    [
      'hours that are a number',
      (a) => (a.employees[0].rows[0].hours = 168),
      () => маркер(поле('Факт часов'), 'hours'),
    ],
    [
      'a rate that is no decimal',
      (a) => (a.employees[0].rows[0].rate = '1e2'),
      () => маркер(поле('Ставка в час'), 'rate'),
    ],
    [
      'a float period amount',
      (a) => (a.employees[0].rows[0].period_amount = 0.5),
      () => маркер(поле('Сумма за период'), 'period_amount'),
    ],
    [
      'a float accrual',
      (a) => (a.employees[0].rows[0].accrued = 0.5),
      () => маркер(поле('Начислено по строке'), 'accrued'),
    ],
    [
      'a norm that is a number',
      (a) => (a.employees[0].rows[0].norm_hours = 558),
      () => {
        маркер(поле('Норма часов'), 'norm_hours');
        маркер(document.querySelector('[data-панель-строки]'), 'norm_hours');
      },
    ],
    [
      'a post that is a number',
      (a) => (a.employees[0].rows[0].post_name = 3),
      () => маркер(document, 'post_name'),
    ],
    [
      'a null type title',
      (a) => (a.employees[0].rows[0].row_type_title = null),
      () => expect(поле('Тип строки')).toHaveTextContent('—'),
    ],
    [
      'an exclusion basis that is a number',
      (a) => Object.assign(a.employees[0].rows[0], { is_excluded: true, exclusion_basis: 9 }),
      () => маркер(document.querySelector('[data-строка-выведена]'), 'exclusion_basis'),
    ],
  ])('%s fails only its own field', async (_name, порча, проверка) => {
    server().on('GET /api/v1/payroll/pr-a', испорчено(сетка, порча));
    панель(<RowPanel id="r1" />, 'sheet-row:r1');
    await screen.findByText('Откуда берутся часы');
    проверка();
    expect(within(document.querySelector('[data-панель-строки]')!).getByText('Иванов Иван')).toBeTruthy();
    безСырогоТекста();
  });
});

// ── Names from the server ─────────────────────────────────────────────────────────────────

describe('names from the server', () => {
  const ОБРАТНО = 'Склад \u202Eвосток';
  const ИЗОЛИРОВАН = `\u2068${ОБРАТНО}\u2069`;
  const держит = (el: Element | null | undefined) => {
    expect(el, 'the element that holds the name').toBeTruthy();
    const классы = [el!, ...ancestors(el!)].map((e) => e.className).join(' ');
    expect(классы).toContain('[overflow-wrap:anywhere]');
  };
  function ancestors(el: Element): Element[] {
    const out: Element[] = [];
    for (let e = el.parentElement; e; e = e.parentElement) out.push(e);
    return out;
  }

  it('a site name in the registry is isolated for direction and wraps, and so is a repeated reason', async () => {
    const фраза = 'нет \u202Eтабеля';
    server().on(
      'GET /api/v1/payroll',
      испорчено(реестр, (a) => {
        a.items[1].site_name = ОБРАТНО;
        a.items[1].zero_reason = фраза;
        a.items[2].zero_reason = фраза;
      }),
    );
    экран('/payroll/sheets?f.period=2026-07');
    const название = await screen.findByText(ИЗОЛИРОВАН);
    держит(название);
    expect(document.querySelector('[data-общие-причины]')!.textContent).toContain(`\u2068${фраза}\u2069`);
  });

  it('the person panel isolates and wraps the person’s name, the site and a sibling’s site', async () => {
    server().on(
      'GET /api/v1/payroll/pr-a',
      испорчено(сетка, (a) => {
        a.employees[0].employee_name = 'Иванов\u202E Иван';
        a.payroll.site_name = ОБРАТНО;
        a.employees[0].month_siblings[0].site_name = ОБРАТНО;
      }),
    );
    server().on('GET /api/v1/payroll/employees/emp1', месяцЧеловека());
    панель(<PersonPanel id="pe1" />, 'sheet-person:pe1');
    const имя = await screen.findByText('Иванов\u202E Иван');
    expect(имя.className).toContain('[unicode-bidi:isolate]');
    держит(имя);
    expect(nb(имя.nextElementSibling!.textContent)).toBe(`${ИЗОЛИРОВАН} · июль 2026`);
    держит(screen.getByText(ИЗОЛИРОВАН, { selector: '[data-сосед] *' }));
  });

  it('the row panel isolates the post and the site in its heading', async () => {
    server().on(
      'GET /api/v1/payroll/pr-a',
      испорчено(сетка, (a) => {
        a.employees[0].rows[0].post_name = ОБРАТНО;
        a.payroll.site_name = 'Юг';
      }),
    );
    панель(<RowPanel id="r1" />, 'sheet-row:r1');
    const строкаЗаголовка = await screen.findByText(`${ИЗОЛИРОВАН} · Юг · июль 2026`);
    держит(строкаЗаголовка);
  });
});
