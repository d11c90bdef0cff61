// The server's field refusals under the pay sheets' own fields, as one table: every form of the
// sheets that sends a body is pressed over a 422 whose envelope names each of its fields with a
// text, and each text must stand in the description of its own field (the element the control's
// `aria-describedby` names), once, never only in the refusal box.
import { fireEvent, render, screen, waitFor } from '@testing-library/react';
import type { ReactNode } from 'react';
import { MemoryRouter } from 'react-router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { AssignmentOut, EmployeeOut } from '@/shared/api/endpoints/people';
import type { PayrollEmployeeOut, PayrollGridOut, PayrollOut } from '@/shared/api/endpoints/payroll';
import type { Kopecks } from '@/shared/api/types';
import { useAuthStore } from '@/shared/auth/store';
import { list } from '@test/unit/answers';
import { type ScriptedServer, scriptedServer } from '@test/unit/fetch';
import { testQueryClient } from '@test/unit/render';
import { signIn } from '@test/unit/session';
import { ApproveBar } from './ApproveBar';
import { AddPersonPanel } from './panels/AddPersonPanel';
import { GeneratePanel } from './panels/GeneratePanel';
import { PaidBlock } from './panels/PaidBlock';
import { PersonPanel } from './panels/PersonPanel';
import { RowPanel } from './panels/RowPanel';
import { TariffPanel } from './panels/TariffPanel';
import { k, безТарифа, ведомость, итогиВедомости, колонка, строка, человек } from './test-kit';

let server: ScriptedServer;
beforeEach(() => {
  server = scriptedServer();
  signIn([
    'core.payroll.view',
    'core.payroll.edit',
    'core.payroll.mark_paid',
    'core.payroll.reverse_approval',
    'core.payout.mark_fact',
    'core.payout.reverse',
    'core.rate.edit',
    'core.dictionary.view',
  ]);
});
afterEach(() => {
  useAuthStore.getState().setAnonymous();
  vi.unstubAllGlobals();
});

function mount(node: ReactNode, path = '/payroll/sheets') {
  const { wrapper: Provider } = testQueryClient();
  render(
    <Provider>
      <MemoryRouter initialEntries={[path]}>{node}</MemoryRouter>
    </Provider>,
  );
}

const ввести = (id: string, value: string) =>
  fireEvent.change(document.getElementById(id)!, { target: { value } });
const нажать = (name: string | RegExp) => fireEvent.click(screen.getAllByRole('button', { name }).at(-1)!);
async function выбрать(поле: string | RegExp, вариант: string | RegExp) {
  fireEvent.click(await screen.findByRole('combobox', { name: поле }));
  fireEvent.click(await screen.findByRole('option', { name: вариант }));
}

const сетка = (employees: PayrollEmployeeOut[], over: Partial<PayrollOut> = {}): PayrollGridOut => ({
  payroll: ведомость({ id: 'pr-1', ...over }),
  template: null,
  columns: [
    колонка({ code: 'uniform', title: 'Форма', kind: 'deduction' }),
    колонка({ code: 'bonus', title: 'Премия', kind: 'accrual', behaviour: 'input', requires_basis: true }),
  ],
  employees,
  totals: итогиВедомости(),
  calculated: true,
});
const лист = (over: Partial<PayrollOut> = {}) => ведомость({ id: 'S', version: 7, ...over });
const неОплачен = человек({ id: 'pe-7', total_payout: k(3_313_100) });
const отмечен = человек({
  id: 'pe-7',
  total_payout: k(3_313_100),
  paid_total: k(2_000_000),
  paid_amount: k(2_000_000),
  paid_at: '2026-08-08',
  payout_fact_id: 'pf-1',
});
const сотрудник = (id: string, display_name: string) =>
  ({ id, display_name, status: 'on_shift', fired_at: null }) as EmployeeOut;
const назначение = {
  id: 'as-1',
  employee_id: 'e1',
  site_name: 'Склад',
  post_name: 'Пост 1',
  date_from: '2026-07-05',
  period_amount: 8_500_000 as Kopecks,
} as AssignmentOut;
async function персона() {
  server.on(
    'GET /api/v1/payroll/pr-1',
    сетка([человек({ id: 'pe-1', employee_id: 'emp-1', amounts: { uniform: k(1_500_000) } })]),
  );
  server.on('GET /api/v1/payroll/employees/emp-1', {
    employee_id: 'emp-1',
    entities: [],
    entities_count: 0,
    note: null,
  });
  mount(<PersonPanel id="pe-1" />, '/payroll/sheets?f.sheet=pr-1&f.period=2026-07&p=sheet-person:pe-1');
  await screen.findByText('Проставить сумму по колонке');
}

interface Форма {
  форма: string;
  маршрут: string;
  /** Wire name of the body's field → the element id of the form's control. */
  поля: Record<string, string>;
  /** Opens the form and fills it so that the press leaves. */
  открыть: () => Promise<void>;
  нажать: () => void;
}

const ФОРМЫ: Форма[] = [
  {
    форма: 'the payment mark',
    маршрут: 'POST /api/v1/payouts/facts',
    поля: { amount: 'paid-amount', paid_on: 'paid-on' },
    открыть: async () => mount(<PaidBlock человек={неОплачен} можноПравить />),
    нажать: () => нажать('Выплачено'),
  },
  {
    форма: 'the reversal of a mark',
    маршрут: 'POST /api/v1/payouts/facts/pf-1/reverse',
    поля: { basis: 'paid-reversal-basis' },
    открыть: async () => {
      mount(<PaidBlock человек={отмечен} можноПравить />);
      нажать('Оформить сторно');
      fireEvent.change(screen.getByLabelText(/^Почему отменяем/), { target: { value: 'ушёл не тому' } });
    },
    нажать: () => нажать('Отменить выплату'),
  },
  {
    форма: 'the life-cycle step with the day of transfer',
    маршрут: 'POST /api/v1/payroll/S/mark-paid',
    поля: { paid_on: 'payroll-paid-on' },
    открыть: async () => {
      mount(<ApproveBar payroll={лист({ status: 'approved' })} employees={[неОплачен]} текущая />);
      ввести('payroll-paid-on', '12.08.2026');
    },
    нажать: () => fireEvent.click(document.querySelector<HTMLButtonElement>('[data-шаг]')!),
  },
  {
    форма: 'the return to work',
    маршрут: 'POST /api/v1/payroll/S/return-to-work',
    поля: { basis: 'payroll-return-basis' },
    открыть: async () => {
      mount(<ApproveBar payroll={лист({ status: 'approved' })} employees={[неОплачен]} текущая />);
      нажать('Вернуть в работу');
      ввести('payroll-return-basis', 'часы пришли позже');
    },
    нажать: () => нажать('Вернуть в работу'),
  },
  {
    форма: 'the row’s hours',
    маршрут: 'PUT /api/v1/payroll/rows/r1',
    поля: { hours: 'sheet-row-hours', exclusion_basis: 'sheet-row-exclusion' },
    открыть: async () => {
      server.on('GET /api/v1/payroll/pr-1', сетка([человек({ rows: [строка({ version: 7 })] })]));
      mount(<RowPanel id="r1" />, '/payroll/sheets?f.sheet=pr-1');
      await screen.findByLabelText('Факт часов');
      ввести('sheet-row-hours', '120,5');
    },
    нажать: () => нажать('Сохранить'),
  },
  {
    форма: 'the salary row’s sum',
    маршрут: 'PUT /api/v1/payroll/rows/r1',
    поля: { accrued: 'sheet-row-accrued', exclusion_basis: 'sheet-row-exclusion' },
    открыть: async () => {
      server.on(
        'GET /api/v1/payroll/pr-1',
        сетка([
          человек({
            rows: [
              строка({
                row_type: 'salary',
                row_type_title: 'Оклад',
                post_name: null,
                rate: null,
                norm_hours: null,
                period_amount: null,
                accrued: k(3_000_000),
              }),
            ],
          }),
        ]),
      );
      mount(<RowPanel id="r1" />, '/payroll/sheets?f.sheet=pr-1');
      await screen.findByLabelText('Сумма оклада');
      ввести('sheet-row-accrued', '31 000');
    },
    нажать: () => нажать('Сохранить'),
  },
  {
    форма: 'the row’s tariff',
    маршрут: 'PUT /api/v1/payroll/rows/r1/rate',
    поля: {
      rate_mode: 'sheet-rate-mode',
      basis: 'sheet-rate-basis',
      period_amount: 'sheet-rate-period',
      norm_hours: 'sheet-rate-norm',
    },
    открыть: async () => {
      server.on('GET /api/v1/payroll/pr-1', сетка([человек({ rows: [строка({ version: 7 })] })]));
      mount(<RowPanel id="r1" />, '/payroll/sheets?f.sheet=pr-1');
      await screen.findByLabelText('Сумма за период');
      ввести('sheet-rate-period', '74 516');
      ввести('sheet-rate-norm', '348');
      ввести('sheet-rate-basis', 'книга заказчика');
    },
    нажать: () => нажать('Изменить тариф'),
  },
  {
    форма: 'the one-off deduction',
    маршрут: 'PUT /api/v1/payroll/pr-1/employees/emp-1/deductions/uniform',
    поля: {
      column_code: 'sheet-person-debt-kind',
      amount: 'sheet-person-debt-amount',
      basis: 'sheet-person-debt-basis',
    },
    открыть: async () => {
      await персона();
      await выбрать(/^Удержание/, /^Форма/);
      ввести('sheet-person-debt-amount', '0');
      ввести('sheet-person-debt-basis', 'удержано при выплате');
    },
    нажать: () => нажать('Удержать в этой ведомости'),
  },
  {
    форма: 'the amount by column',
    маршрут: 'PUT /api/v1/payroll/pr-1/employees/emp-1/cells',
    поля: {
      'cells.0.column_code': 'sheet-person-column',
      'cells.0.amount': 'sheet-person-amount',
      'cells.0.basis': 'sheet-person-basis',
    },
    открыть: async () => {
      await персона();
      await выбрать(/^Колонка/, 'Премия');
      ввести('sheet-person-amount', '5 000');
      ввести('sheet-person-basis', 'приказ о премии');
    },
    нажать: () => нажать('Записать и пересчитать человека'),
  },
  {
    форма: 'adding a person to the administrative sheet',
    маршрут: 'POST /api/v1/payroll/S/rows',
    поля: { employee_id: 'add-person-employee', accrued: 'add-person-amount' },
    открыть: async () => {
      server.on('GET /api/v1/payroll/S', {
        ...сетка([], { site_id: null, site_name: null, is_administrative: true }),
        payroll: лист({ site_id: null, site_name: null, is_administrative: true }),
      });
      server.on('GET /api/v1/employees', list([сотрудник('e1', 'Орлова Анна')]));
      mount(<AddPersonPanel id="S" onClose={() => {}} />);
      await waitFor(() =>
        expect(screen.getByRole('combobox', { name: /^Человек/ }).textContent).toBe('Орлова Анна'),
      );
      ввести('add-person-amount', '30 000');
    },
    нажать: () => нажать(/Добавить в ведомость|Добавляем…/),
  },
  {
    форма: 'adding a person to a site sheet',
    маршрут: 'POST /api/v1/payroll/S/rows',
    поля: { employee_id: 'add-person-employee', assignment_id: 'add-person-assignment' },
    открыть: async () => {
      server.on('GET /api/v1/payroll/S', { ...сетка([]), payroll: лист() });
      server.on('GET /api/v1/employees', list([сотрудник('e1', 'Орлова Анна')]));
      server.on('GET /api/v1/employees/e1/assignments', list([назначение]));
      mount(<AddPersonPanel id="S" onClose={() => {}} />);
      await waitFor(() =>
        expect(screen.getByRole('combobox', { name: /^Назначение/ }).textContent).toMatch(/^Склад/),
      );
    },
    нажать: () => нажать(/Добавить в ведомость|Добавляем…/),
  },
  {
    форма: 'the tariffs of the month',
    маршрут: 'POST /api/v1/assignments/rate-changes/bulk',
    поля: {
      effective_from: 'tariff-from',
      basis: 'tariff-basis',
      'items.0.period_amount': 'tariff-amount-a1',
      'items.0.norm_hours': 'tariff-norm-a1',
    },
    открыть: async () => {
      server.on('GET /api/v1/assignments/incomplete-rate', {
        year: 2026,
        month: 7,
        items: [безТарифа('a1', 'Ершов Николай')],
        total: 1,
        employees: 1,
        sites: 1,
        summary: 'Тариф не заполнен у 1 назначения',
      });
      mount(<TariffPanel id="2026-07" />);
      await screen.findByText('Тариф не заполнен у 1 назначения');
      ввести('tariff-amount-a1', '85 000');
      ввести('tariff-norm-a1', '744');
      ввести('tariff-basis', 'книга заказчика');
    },
    нажать: () => нажать('Записать тариф'),
  },
  {
    форма: 'the creation of the month’s sheets',
    маршрут: 'POST /api/v1/payroll/generate',
    поля: { site_ids: 'sheet-generate-sites' },
    открыть: async () => {
      server.on('GET /api/v1/sites', list([{ id: 'a', name: 'Объект a', city: 'Казань' }]));
      server.on('GET /api/v1/payroll', list([]));
      server.on('GET /api/v1/legal-entities', list([]));
      mount(<GeneratePanel id="2026-07" />);
      fireEvent.click(await screen.findByRole('checkbox', { name: 'Выбрать: Объект a' }));
    },
    нажать: () => нажать(/^Создать ведомость$|^Заводим…$/),
  },
  {
    форма: 'the administrative sheet',
    маршрут: 'POST /api/v1/payroll',
    поля: { legal_entity_id: 'sheet-admin-entity' },
    открыть: async () => {
      server.on('GET /api/v1/sites', list([]));
      server.on('GET /api/v1/payroll', list([]));
      server.on(
        'GET /api/v1/legal-entities',
        list([{ id: 'le-1', name: 'ООО «Щит»', short_name: 'Щит', inn: null }]),
      );
      mount(<GeneratePanel id="2026-07" />);
      await waitFor(() =>
        expect(screen.getByRole('combobox', { name: 'Юридическое лицо' }).hasAttribute('disabled')).toBe(
          false,
        ),
      );
      await выбрать('Юридическое лицо', 'Щит');
    },
    нажать: () => нажать(/^Завести ведомость аппарата управления$|^Заводим…$/),
  },
];

/** The description the control names: what stands under the field. */
function подПолем(id: string): string {
  const control = document.getElementById(id);
  const described = control?.getAttribute('aria-describedby');
  return described ? (document.getElementById(described)?.textContent ?? '') : '';
}

const сколькоРаз = (text: string) => (document.body.textContent ?? '').split(text).length - 1;

describe('a 422 names each field', () => {
  it.each(ФОРМЫ.map((f) => [f.форма, f] as const))(
    '%s: each text stands under its field, once',
    async (_, f) => {
      const тексты = Object.fromEntries(Object.keys(f.поля).map((name) => [name, `Сервер о поле ${name}`]));
      server.on(f.маршрут, { code: 'validation_error', message: 'Проверьте поля', fields: тексты }, 422);
      await f.открыть();
      f.нажать();
      await waitFor(() => expect(server.callsTo(f.маршрут)).toHaveLength(1));
      await screen.findByText('Проверьте поля');
      for (const [name, id] of Object.entries(f.поля)) {
        expect({ name, под: подПолем(id) }).toEqual({ name, под: expect.stringContaining(тексты[name]!) });
        expect({ name, раз: сколькоРаз(тексты[name]!) }).toEqual({ name, раз: 1 });
      }
    },
  );
});
