// The person panel over a scripted server: the worked example read step by step with no mismatch,
// a role with the official part hidden, a person not calculated (no cascade, no payment block, the
// edit blocks still there), a sibling's link into its own sheet and panel with the filters kept,
// the payment block moved up when a top-up is due, two legal entities shown apart and never
// summed, a one-off deduction sent with the record's version and its line under the button.
import { fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import type { ReactNode } from 'react';
import { MemoryRouter } from 'react-router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { EmployeePayrollsOut, PayrollEmployeeOut, PayrollGridOut } from '@/shared/api/endpoints/payroll';
import { useAuthStore } from '@/shared/auth/store';
import { type ScriptedServer, scriptedServer } from '@test/unit/fetch';
import { testQueryClient } from '@test/unit/render';
import { signIn } from '@test/unit/session';
import { k, ведомость, итогиВедомости, колонка, человек } from '../test-kit';
import { PersonPanel } from './PersonPanel';
import { ТЕКСТЫ_ЧЕЛОВЕКА } from './человек';

let server: ScriptedServer;
beforeEach(() => {
  server = scriptedServer();
  signIn(['core.payroll.view', 'core.payroll.edit', 'core.payout.mark_fact']);
});
afterEach(() => {
  useAuthStore.getState().setAnonymous();
  vi.unstubAllGlobals();
});

const nb = (s: string | null | undefined) => (s ?? '').replace(/[\u00a0\u202f]/g, ' ');
const р = (roubles: number) => k(roubles * 100);

const колонки = [
  колонка({ code: 'advance', title: 'Аванс', kind: 'deduction' }),
  колонка({ code: 'uniform', title: 'Форма', kind: 'deduction' }),
  колонка({ code: 'tickets', title: 'Билеты', kind: 'deduction' }),
  колонка({ code: 'bonus', title: 'Премия', kind: 'accrual', behaviour: 'input' }),
];

const пример = человек({
  id: 'pe-1',
  employee_id: 'emp-1',
  accruals_total: р(270_000),
  official_paid: р(50_000),
  official_rest: р(12_764),
  unofficial_base: р(207_236),
  advance_total: р(63_500),
  after_advance: р(143_736),
  amounts: { advance: р(63_500), uniform: р(15_000), tickets: р(3_500) },
  total_payout: р(125_236),
});

const grid = (employees: PayrollEmployeeOut[], over: Partial<PayrollGridOut['payroll']> = {}): PayrollGridOut => ({
  payroll: ведомость({ id: 'pr-1', site_name: 'Склад «Север»', ...over }),
  template: null,
  columns: колонки,
  employees,
  totals: итогиВедомости(),
  calculated: true,
});

const сводка = (entities: EmployeePayrollsOut['entities'], note: string | null = null): EmployeePayrollsOut => ({
  employee_id: 'emp-1',
  employee_name: 'Иванов Иван',
  employee_status: null,
  period_year: 2026,
  period_month: 7,
  entities,
  entities_count: entities?.length ?? 0,
  note,
});

const одноЮрлицо = сводка([
  { legal_entity_id: 'le-1', legal_entity_name: 'ООО «Щит»', accrued: р(270_000), total_payout: р(125_236), payrolls: [] },
]);

function mount(g: PayrollGridOut, path = '/payroll/sheets?f.sheet=pr-1&f.period=2026-07&p=sheet-person:pe-1', id = 'pe-1') {
  server.on('GET /api/v1/payroll/pr-1', g);
  const { wrapper: Provider } = testQueryClient();
  function Wrapper({ children }: { children: ReactNode }) {
    return (
      <Provider>
        <MemoryRouter initialEntries={[path]}>{children}</MemoryRouter>
      </Provider>
    );
  }
  render(<PersonPanel id={id} />, { wrapper: Wrapper });
}

const шаг = (n: number) => document.querySelector(`[data-шаг="${n}"]`) as HTMLElement;

describe('the cascade', () => {
  it('reads the worked example step by step: 270 000, 62 764 → 207 236, 63 500 → 143 736, 18 500, 125 236', async () => {
    server.on('GET /api/v1/payroll/employees/emp-1', одноЮрлицо);
    mount(grid([пример]));
    await screen.findByText('Каскад по шагам');
    expect(nb(шаг(1).textContent)).toBe('Шаг 1. Начислено270 000 ₽по тарифным строкам и внетарифным начислениям');
    expect(nb(шаг(2).textContent)).toBe(
      'Шаг 2. Минус официальная часть62 764 ₽выплачено 50 000 ₽ плюс остаток 12 764 ₽остаётся на карту до удержаний207 236 ₽',
    );
    expect(nb(шаг(3).textContent)).toContain('63 500 ₽');
    expect(nb(шаг(3).textContent)).toContain('остаётся после аванса143 736 ₽');
    expect(nb(шаг(4).textContent)).toBe('Шаг 4. Минус прочие удержания18 500 ₽Форма 15 000 ₽, Билеты 3 500 ₽');
    expect(nb(document.querySelector('[data-итог]')!.textContent)).toBe('Всего к выплате125 236 ₽');
    expect(document.querySelector('[data-не-сходится]')).toBeNull();
    expect(screen.getByText('Склад «Север» · июль 2026')).toBeTruthy();
  });

  it('a role with the official part hidden reads "не показывается вашей роли" at step 2, never "выплачено 0"', async () => {
    server.on('GET /api/v1/payroll/employees/emp-1', одноЮрлицо);
    mount(grid([{ ...пример, official_paid: null, official_rest: null }]));
    await screen.findByText('Каскад по шагам');
    expect(nb(шаг(2).textContent)).toBe('Шаг 2. Минус официальная часть—не показывается вашей роли');
    expect(document.body.textContent).not.toMatch(/выплачено 0/);
  });

  it('a person not calculated: the sentence, no cascade, no payment block; the edit blocks still stand', async () => {
    server.on('GET /api/v1/payroll/employees/emp-1', одноЮрлицо);
    mount(grid([{ ...пример, calculated_at: null }]));
    expect(await screen.findByText(ТЕКСТЫ_ЧЕЛОВЕКА.неПосчитан)).toBeTruthy();
    expect(document.querySelector('[data-каскад]')).toBeNull();
    expect(document.querySelector('[data-выплата]')).toBeNull();
    expect(screen.getByText('Удержать по долгу другую сумму в этой ведомости')).toBeTruthy();
    expect(screen.getByText('Проставить сумму по колонке')).toBeTruthy();
  });

  it('an id not in the open sheet is said to be absent', async () => {
    server.on('GET /api/v1/payroll/employees/emp-1', одноЮрлицо);
    mount(grid([пример]), undefined, 'pe-404');
    expect(await screen.findByText(ТЕКСТЫ_ЧЕЛОВЕКА.нетЧеловека)).toBeTruthy();
  });
});

describe('the month', () => {
  it('a sibling links to its sheet and its person panel alone, with the filters kept', async () => {
    server.on('GET /api/v1/payroll/employees/emp-1', одноЮрлицо);
    mount(
      grid([
        {
          ...пример,
          month_siblings: [
            {
              payroll_id: 'pr-2',
              payroll_employee_id: 'pe-9',
              site_name: null,
              status: 'draft',
              status_title: 'Черновик',
              accruals_total: р(30_000),
              official_paid: k(0),
              official_rest: k(0),
              advance_total: k(0),
              amounts: { uniform: р(1_500) },
              total_payout: р(28_500),
              calculated_at: '2026-08-01T10:00:00Z',
            },
          ],
        },
      ]),
      '/payroll/sheets?f.sheet=pr-1&f.period=2026-07&q=Иван&p=sheet-row:r1,sheet-person:pe-1',
    );
    const block = within(await screen.findByText('Этот месяц в других ведомостях').then((h) => h.closest('section')!));
    const link = block.getByRole('link');
    expect(decodeURIComponent(link.getAttribute('href')!)).toBe('/payroll/sheets?q=Иван&f.period=2026-07&f.sheet=pr-2&p=sheet-person:pe-9');
    expect(nb(link.textContent)).toContain('Аппарат управления');
    expect(nb(link.textContent)).toContain('Черновик · форма 1 500 ₽');
    expect(nb(block.getByText(/^Всего к выплате за месяц, с этой ведомостью/).parentElement!.textContent)).toBe(
      'Всего к выплате за месяц, с этой ведомостью153 736',
    );
  });

  it('two legal entities stand apart, with the server’s note, and are never summed', async () => {
    server.on(
      'GET /api/v1/payroll/employees/emp-1',
      сводка(
        [
          { legal_entity_id: 'le-1', legal_entity_name: 'ООО «Щит»', accrued: р(270_000), total_payout: р(125_236), payrolls: [{} as never] },
          { legal_entity_id: 'le-2', legal_entity_name: 'ООО «Меч»', accrued: р(40_000), total_payout: р(30_000), payrolls: [{} as never, {} as never] },
        ],
        'Юрлица платят отдельно: общего итога нет',
      ),
    );
    mount(grid([пример]));
    const block = within(
      (await screen.findByText('Расчёты этого человека за месяц')).closest('section') as HTMLElement,
    );
    await block.findByText('ООО «Меч»');
    expect(nb(block.getByText('ООО «Щит»').parentElement!.textContent)).toBe(
      'ООО «Щит»125 236 ₽ к выплатеначислено 270 000 ₽ · 1 ведомость',
    );
    expect(nb(block.getByText('ООО «Меч»').parentElement!.textContent)).toBe(
      'ООО «Меч»30 000 ₽ к выплатеначислено 40 000 ₽ · 2 ведомости',
    );
    expect(block.getByText('Юрлица платят отдельно: общего итога нет')).toBeTruthy();
    expect(nb(block.getByText('ООО «Щит»').closest('section')!.textContent)).not.toContain('155 236');
  });

  it('a failed summary says so with its own retry and leaves the cascade alone', async () => {
    server.on('GET /api/v1/payroll/employees/emp-1', { code: 'boom', message: 'упал' }, 500);
    mount(grid([пример]));
    expect(await screen.findByText(/^Сводный экран по человеку сейчас не приехал/)).toBeTruthy();
    expect(document.querySelector('[data-каскад]')).toBeTruthy();
  });
});

describe('the payment block and the edits', () => {
  it('stands right after the month when a top-up is due, else after the column block', async () => {
    server.on('GET /api/v1/payroll/employees/emp-1', одноЮрлицо);
    mount(
      grid([{ ...пример, paid_at: '2026-08-08', paid_total: р(100_000), paid_amount: р(100_000), payout_fact_id: 'pf-1' }], {
        status: 'approved',
        can_edit: false,
      }),
    );
    const колонки = await screen.findByText('Проставить сумму по колонке');
    const выплата = document.querySelector('[data-выплата]') as HTMLElement;
    expect(выплата.compareDocumentPosition(колонки) & Node.DOCUMENT_POSITION_FOLLOWING).toBeTruthy();
  });

  it.each([
    ['a readable total', 14_023_600, '«Форма» в этой ведомости: 0 ₽. Итог к выплате стал 140 236 ₽.'],
    // the edit went through: the line says so, the marker stands for the total, the button is free
    ['a total no whole kopeck', 4_500_000.5, '«Форма» в этой ведомости: 0 ₽. Итог к выплате стал не читается.'],
  ])('a one-off deduction goes out with the record’s version and says what the total became (%s)', async (_name, total, line) => {
    server.on('GET /api/v1/payroll/employees/emp-1', одноЮрлицо);
    server.on('PUT /api/v1/payroll/pr-1/employees/emp-1/deductions/uniform', { ...пример, total_payout: total });
    mount(grid([{ ...пример, version: 5 }]));
    fireEvent.click(await screen.findByRole('combobox', { name: /^Удержание/ }));
    fireEvent.click(await screen.findByRole('option', { name: /^Форма · сейчас 15\s000/ }));
    fireEvent.change(screen.getByLabelText('Сумма в этой ведомости'), { target: { value: '0' } });
    fireEvent.change(screen.getByLabelText('Основание', { selector: '#sheet-person-debt-basis' }), {
      target: { value: 'удержано при выплате 11.10' },
    });
    fireEvent.click(screen.getByRole('button', { name: 'Удержать в этой ведомости' }));
    expect(nb((await screen.findByText(/^«Форма» в этой ведомости/)).textContent)).toBe(line);
    await waitFor(() =>
      expect(screen.getByRole('button', { name: 'Удержать в этой ведомости' })).toBeTruthy(),
    );
    expect(server.callsTo('PUT /api/v1/payroll/pr-1/employees/emp-1/deductions/uniform')[0]!.body).toEqual({
      amount: 0,
      basis: 'удержано при выплате 11.10',
      version: 5,
    });
  });
});
