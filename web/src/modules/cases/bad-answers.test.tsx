// The cases queue over answers one server version off: a fixed server with one case of every kind,
// one field spoiled per row of a table. The queue stays up, no "undefined", "null" or "NaN" reaches
// the page, a figure that cannot be read marks itself on its card while the card still leads to
// its list, and a queue built from such an answer is never written to the stored cache.
import { screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { answerPersistable } from '@/shared/api/не-хранить';
import { type ScriptedServer, scriptedServer } from '@test/unit/fetch';
import { newClient, renderAt } from '@test/unit/render';
import { signIn } from '@test/unit/session';
import { CasesSection } from './CasesSection';
import { casesKeys, источникиПоПравам, собрать, type ИсточникиДел } from './queries';

/* eslint-disable @typescript-eslint/no-explicit-any -- a spoiled answer is, by design, not its type */
type Порча = (answer: any) => void;

const ЗА_ПРЕДЕЛОМ = 2 ** 53 + 2;
const НИЧЕГО: ИсточникиДел = { подотчёт: false, люди: false, контур: false, тарифы: false, безПоста: false };
const ПРАВА = [
  'core.dashboard.view',
  'core.accountable.view',
  'core.employee.view',
  'core.employee.edit',
  'core.timesheet.view',
  'core.official.view',
  'core.rate.view',
];

let server: ScriptedServer;
beforeEach(() => {
  server = scriptedServer();
});
afterEach(() => {
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

const list = <T,>(items: T[], total = items.length) => ({
  items,
  total,
  generated_at: '2026-12-17T09:00:00Z',
});
const person = (name: string, days: number, balance: number) => ({
  id: `p-${name}`,
  employee_id: `e-${name}`,
  employee_name: name,
  is_active: true,
  oldest_unreported_days: days,
  balance: { unconfirmed_balance: balance },
});

const ОТВЕТЫ = {
  'GET /api/v1/accountable/claims': () =>
    list([
      { id: 'c-1', amount: 1_500_50, status: 'submitted' },
      { id: 'c-2', amount: 2_000_25, status: 'submitted' },
    ]),
  'GET /api/v1/accountable/persons': () => list([person('Иванов', 23, 100_00), person('Петров', 20, 50_00)]),
  'GET /api/v1/official/periods': () => list([{ id: 'op-12', status: 'open', title: 'декабрь' }]),
  'GET /api/v1/official/periods/op-12/close-preview': () => ({
    unpaid_tranches: 3,
    unpaid_total: 300_00,
    carry_rows: 4,
    carry_people: 3,
    carry_total: 5_000_00,
  }),
  'GET /api/v1/employees': () => list([{ id: 'e1' }], 7),
  'GET /api/v1/assignments/incomplete-rate': () => ({ items: [{}, {}], total: 2, employees: 2 }),
  'GET /api/v1/assignments/on-shift-unassigned': () => ({ items: [{ employee_id: 'e9' }], total: 1 }),
};
type Маршрут = keyof typeof ОТВЕТЫ;

function сервер(маршрут?: Маршрут, порча?: Порча) {
  for (const [route, ответ] of Object.entries(ОТВЕТЫ) as [Маршрут, () => unknown][]) {
    const answer = structuredClone(ответ());
    if (route === маршрут) порча!(answer);
    server.on(route, answer);
  }
}

function показать(client = newClient()) {
  signIn(ПРАВА);
  renderAt('/cases/list', <CasesSection />, { client });
}

const карточка = (код: string) => document.querySelector<HTMLElement>(`[data-дело="${код}"]`)!;

function маркер(field: string, внутри: HTMLElement, record: string) {
  const found = Array.from(внутри.querySelectorAll<HTMLElement>(`[data-unreadable="${field}"]`));
  expect(found.length, `a marker for «${field}»`).toBeGreaterThan(0);
  expect(found.some((m) => m.title.includes(record))).toBe(true);
}

function устоял() {
  expect(document.body.textContent).not.toMatch(/undefined|null|NaN/);
  expect(screen.queryByText(/не удалось/)).toBeNull();
}

describe('the cases queue over a spoiled answer', () => {
  it.each<[string, Маршрут, Порча, string, string]>([
    [
      'a float claim',
      'GET /api/v1/accountable/claims',
      (a) => (a.items[0].amount = 1500.5),
      'claims_submitted',
      'amount',
    ],
    [
      'a claim beyond 2^53',
      'GET /api/v1/accountable/claims',
      (a) => (a.items[0].amount = ЗА_ПРЕДЕЛОМ),
      'claims_submitted',
      'amount',
    ],
    [
      'a claim as text',
      'GET /api/v1/accountable/claims',
      (a) => (a.items[1].amount = '200025'),
      'claims_submitted',
      'amount',
    ],
    [
      'a hanging balance as a float',
      'GET /api/v1/accountable/persons',
      (a) => (a.items[0].balance.unconfirmed_balance = 100.5),
      'unreported_overdue',
      'balance.unconfirmed_balance',
    ],
    [
      'tranches as text',
      'GET /api/v1/official/periods/op-12/close-preview',
      (a) => (a.unpaid_tranches = '3'),
      'official_unpaid',
      'unpaid_tranches',
    ],
    [
      'a float unpaid sum',
      'GET /api/v1/official/periods/op-12/close-preview',
      (a) => (a.unpaid_total = 0.5),
      'official_unpaid',
      'unpaid_total',
    ],
    [
      'no carried rows',
      'GET /api/v1/official/periods/op-12/close-preview',
      (a) => delete a.carry_rows,
      'official_carry',
      'carry_rows',
    ],
    [
      'a carried sum beyond 2^53',
      'GET /api/v1/official/periods/op-12/close-preview',
      (a) => (a.carry_total = ЗА_ПРЕДЕЛОМ),
      'official_carry',
      'carry_total',
    ],
    [
      'a debt total as text',
      'GET /api/v1/employees',
      (a) => (a.total = '7'),
      'debt_after_dismissal',
      'total',
    ],
    [
      'a null count of people without a rate',
      'GET /api/v1/assignments/incomplete-rate',
      (a) => (a.employees = null),
      'rate_missing',
      'employees',
    ],
  ])(
    '%s marks its figure on its own card, which still leads to its list',
    async (_n, маршрут, порча, код, поле) => {
      сервер(маршрут, порча);
      показать();
      await screen.findByText('Непроведённые транши');
      маркер(поле, карточка(код), код);
      expect(карточка(код).getAttribute('href')).toBeTruthy();
      expect(карточка('on_shift_unassigned')).toHaveTextContent('1человек');
      устоял();
    },
  );

  it.each<[string, Маршрут, Порча, RegExp]>([
    [
      'no name of the longest wait',
      'GET /api/v1/accountable/persons',
      (a) => delete a.items[0].employee_name,
      /Дольше всех — —, 23\sдня/,
    ],
    [
      'no period title',
      'GET /api/v1/official/periods',
      (a) => delete a.items[0].title,
      /^Непроведённые транши3траншаВыплаты запланированы/,
    ],
  ])('%s reads as the dash or leaves the name out, never "undefined"', async (_n, маршрут, порча, текст) => {
    сервер(маршрут, порча);
    показать();
    await screen.findByText('Непроведённые транши');
    const где = маршрут.includes('persons') ? карточка('unreported_overdue') : карточка('official_unpaid');
    expect(где.textContent).toMatch(текст);
    устоял();
  });

  it.each<[string, Маршрут, Порча, string]>([
    ['an absent claims list', 'GET /api/v1/accountable/claims', (a) => delete a.items, 'claims_submitted'],
    ['an absent list of periods', 'GET /api/v1/official/periods', (a) => (a.items = null), 'official_unpaid'],
    [
      'an absent on-shift list',
      'GET /api/v1/assignments/on-shift-unassigned',
      (a) => delete a.items,
      'on_shift_unassigned',
    ],
  ])('%s gives none of its cases and leaves the others', async (_n, маршрут, порча, нет) => {
    сервер(маршрут, порча);
    показать();
    await screen.findByText('Уволены, а долг остался');
    expect(карточка(нет)).toBeNull();
    устоял();
  });
});

describe('a queue built from a spoiled answer', () => {
  it('is never stored when a figure cannot be read or a source deviated', async () => {
    сервер();
    expect(answerPersistable(await собрать(НИЧЕГО))).toBe(true);
    сервер('GET /api/v1/official/periods/op-12/close-preview', (a) => (a.unpaid_total = 0.5));
    expect(answerPersistable(await собрать({ ...НИЧЕГО, контур: true }))).toBe(false);
    сервер('GET /api/v1/accountable/claims', (a) => (a.items = null));
    expect(answerPersistable(await собрать({ ...НИЧЕГО, подотчёт: true }))).toBe(false);
  });

  it('a card restored from another version shows the marker in its place, the rest stands', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    for (const route of Object.keys(ОТВЕТЫ)) server.on(route, () => new Promise(() => {}));
    const client = newClient();
    client.setQueryData(casesKeys.поИсточникам(источникиПоПравам(ПРАВА)), {
      дела: [
        { код: 'claims_submitted', заголовок: 'Чеки ждут приёмки' },
        {
          код: 'debt_after_dismissal',
          заголовок: 'Уволены, а долг остался',
          пояснение: 'Удержать больше не из чего.',
          сколько: 7,
          единица: ['человек', 'человека', 'человек'],
          сумма: null,
          поля: { сколько: 'total' },
          адрес: '/people/employees',
          вес: 180,
        },
      ],
      generated_at: '2026-12-17T09:00:00Z',
      безПостаПроверен: true,
    });
    показать(client);
    await screen.findByText('Уволены, а долг остался');
    const [битая, целая] = Array.from(screen.getByRole('list', { name: 'Дела' }).children) as HTMLElement[];
    expect(битая!.querySelector<HTMLElement>('[data-unreadable]')!.title).toContain('claims_submitted');
    expect(целая).toHaveTextContent('7человек');
    устоял();
  });
});
