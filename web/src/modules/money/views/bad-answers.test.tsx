// The section's screens over answers one server version off: each screen is drawn from a fixed
// sample with one field spoiled per row of a table (dropped, null, of another type, a float or an
// over-large kopeck amount, an unknown code, an absent list). The screen stays up, no "undefined",
// "null" or "NaN" reaches the page, and the marker stands where the bad field was while the
// record beside it reads as usual.
import { fireEvent, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ClaimOut } from '@/shared/api/endpoints/accountable';
import { kopecks } from '@/shared/api/types';
import { parseSearch } from '@/shared/routing/search';
import { list } from '@test/unit/answers';
import { type ScriptedServer, scriptedServer } from '@test/unit/fetch';
import { renderAt } from '@test/unit/render';
import { signIn } from '@test/unit/session';
import { MoneySection } from '../MoneySection';
import { renderDesk, выдача, значение, сообщениеАрхива, человек, ВСЕ_ПРАВА } from '../test-kit';
import { ChatArchive } from './ChatArchive';
import { ОчередьРаздела } from './ClaimsQueue';
import { СводкаПодотчёта } from './PeriodSummary';

/* eslint-disable @typescript-eslint/no-explicit-any -- a spoiled answer is, by design, not its type */
type Порча = (answer: any) => void;
type Проверка = () => unknown;

const ЗА_ПРЕДЕЛОМ = 2 ** 53 + 2;

let server: ScriptedServer;
beforeEach(() => {
  server = scriptedServer();
  signIn(ВСЕ_ПРАВА);
  server.on('GET /api/v1/legal-entities', list([{ id: 'le-1', name: 'ООО «Щит»', short_name: 'Щит' }]));
});
afterEach(() => vi.unstubAllGlobals());

/** What no screen may ever print. */
function безСырогоТекста() {
  expect(document.body.textContent).not.toMatch(/undefined|null|NaN/);
}

/** The markers standing for `field` (all of them without one). */
const маркеры = (field?: string, внутри: ParentNode = document) =>
  Array.from(
    внутри.querySelectorAll<HTMLElement>(field ? `[data-unreadable="${field}"]` : '[data-unreadable]'),
  );

function маркерЗаписи(field: string, record: string, внутри: ParentNode = document) {
  const found = маркеры(field, внутри);
  expect(found.length, `a marker for ${field}`).toBeGreaterThan(0);
  expect(found.some((m) => m.title.includes(record))).toBe(true);
}

function испорчено<T>(хорошее: () => T, порча: Порча): T {
  const answer = structuredClone(хорошее());
  порча(answer);
  return answer;
}

describe('the accountable desk', () => {
  const открыть = () => renderDesk();
  const пульт = () =>
    list([
      человек('ap-1', {
        employee_name: 'Громов Павел',
        oldest_unreported_days: 3,
        balance: {
          unconfirmed_balance: kopecks(150_000),
          under_review: kopecks(50_000),
          not_reported: kopecks(100_000),
        },
      }),
      человек('ap-2', { employee_name: 'Петров Иван', balance: { unconfirmed_balance: kopecks(200_000) } }),
    ]);
  const строки = () =>
    within(screen.getByRole('list', { name: 'Подотчётные лица' })).getAllByRole('listitem');
  const первая = () => строки()[0]!;
  const втораяЦела = () => {
    expect(строки()[1]).toHaveTextContent('Петров Иван');
    expect(строки()[1]).toHaveTextContent('2 000');
  };

  it.each<[string, Порча, Проверка]>([
    [
      'a float balance',
      (a) => (a.items[0].balance.unconfirmed_balance = 1500.5),
      () => маркерЗаписи('balance.unconfirmed_balance', 'ap-1', первая()),
    ],
    [
      'a balance beyond 2^53',
      (a) => (a.items[0].balance.unconfirmed_balance = ЗА_ПРЕДЕЛОМ),
      () => маркерЗаписи('balance.unconfirmed_balance', 'ap-1', первая()),
    ],
    [
      'a balance as text',
      (a) => (a.items[0].balance.unconfirmed_balance = '150000'),
      () => маркерЗаписи('balance.unconfirmed_balance', 'ap-1', первая()),
    ],
    [
      'no balance at all',
      (a) => delete a.items[0].balance,
      () => {
        expect(первая()).toHaveTextContent('Громов Павел');
        маркерЗаписи('balance.unconfirmed_balance', 'ap-1', первая());
      },
    ],
    [
      'a float part of the balance',
      (a) => (a.items[0].balance.under_review = 0.5),
      () => {
        expect(первая()).toHaveTextContent('1 500');
        маркерЗаписи('balance.under_review', 'ap-1', первая());
      },
    ],
    [
      'an unknown level',
      (a) => (a.items[0].level = 'boss'),
      () => expect(первая()).toHaveTextContent('boss · не отчитывается 3 дня'),
    ],
    [
      'no level',
      (a) => delete a.items[0].level,
      () => expect(первая()).toHaveTextContent('— · не отчитывается 3 дня'),
    ],
    ['a null name', (a) => (a.items[0].employee_name = null), () => expect(первая()).toHaveTextContent(/^—/)],
    [
      'days as a fraction',
      (a) => (a.items[0].oldest_unreported_days = 2.5),
      () => маркерЗаписи('oldest_unreported_days', 'ap-1', первая()),
    ],
    [
      'days as text',
      (a) => (a.items[0].oldest_unreported_days = '3'),
      () => маркерЗаписи('oldest_unreported_days', 'ap-1', первая()),
    ],
    [
      'a record that is null',
      (a) => (a.items[0] = null),
      () => expect(маркеры('', первая())).toHaveLength(1),
    ],
    [
      'a slice moment that is a number',
      (a) => (a.generated_at = 5),
      () => expect(первая()).toHaveTextContent('Громов Павел'),
    ],
  ])('%s fails only its own figure', async (_name, порча, проверка) => {
    server.on('GET /api/v1/accountable/persons', испорчено(пульт, порча));
    открыть();
    await screen.findByText('Петров Иван');
    await проверка();
    втораяЦела();
    безСырогоТекста();
  });

  it('an answer without its list reads as a desk where nobody holds money', async () => {
    server.on(
      'GET /api/v1/accountable/persons',
      испорчено(пульт, (a) => delete a.items),
    );
    открыть();
    expect(await screen.findByText('Денег под отчётом ни на ком нет')).toBeInTheDocument();
    безСырогоТекста();
  });
});

describe('the period summary', () => {
  const сводка = () => ({
    unconfirmed_total: значение(1_500_000),
    people_with_balance: значение(null, 4),
    debts_total: значение(300_000),
    debts_to_withhold: значение(100_000),
    understaffed_sites: значение(null, 2),
    understaffed_hours: значение(null, 12),
    payable_total: значение(9_000_000),
    unconfirmed_by_age: [
      { code: 'fresh', title: 'До недели', amount: 1_000_000, people: 3 },
      { code: 'stale', title: 'Дольше месяца', amount: 500_000, people: 1 },
    ],
    period_from: '2026-08-01',
    period_to: '2026-09-01',
    period_title: 'Август 2026',
    generated_at: '2026-08-20T09:00:00Z',
  });
  const тренд = () => ({
    period_from: '2026-07-22',
    period_to: '2026-08-21',
    items: [
      { day: '2026-08-19', issued: 500_000, returned: 0, spent: 100_000 },
      { day: '2026-08-20', issued: 0, returned: 0, spent: 100_000 },
    ],
    total_issued: 500_000,
    total_returned: 0,
    total_spent: 200_000,
    generated_at: '2026-08-20T09:00:00Z',
  });
  const плитка = (title: string) => screen.getByRole('group', { name: title });
  const долгиЦелы = () => expect(плитка('Долги сотрудников')).toHaveTextContent('3 000 ₽');

  it.each<[string, { сводка?: Порча; тренд?: Порча }, Проверка]>([
    [
      'no period start',
      { сводка: (a) => delete a.period_from },
      () => expect(screen.getByText(/^Август 2026 · — — /)).toBeInTheDocument(),
    ],
    [
      'a null month title',
      { сводка: (a) => (a.period_title = null) },
      () => expect(screen.getByText(/^— · 01\.08\.2026/)).toBeInTheDocument(),
    ],
    [
      'a float main figure',
      { сводка: (a) => (a.unconfirmed_total.amount = 0.5) },
      () => expect(маркеры('unconfirmed_total', плитка('Неподтверждённый подотчёт'))).toHaveLength(1),
    ],
    [
      'an indicator missing',
      { сводка: (a) => delete a.payable_total },
      () => expect(маркеры('payable_total', плитка('К выплате за период'))).toHaveLength(1),
    ],
    [
      'an indicator beyond 2^53',
      { сводка: (a) => (a.payable_total.amount = ЗА_ПРЕДЕЛОМ) },
      () => expect(маркеры('payable_total', плитка('К выплате за период'))).toHaveLength(1),
    ],
    [
      'an indicator in an unknown state',
      { сводка: (a) => (a.payable_total.state = 'later') },
      () => expect(плитка('К выплате за период')).toHaveTextContent('90 000 ₽'),
    ],
    [
      'an indicator that may be unknown missing',
      { сводка: (a) => delete a.debts_to_withhold },
      () => expect(маркеры('debts_to_withhold', плитка('Удержится в этом расчёте'))).toHaveLength(1),
    ],
    [
      'a count of people as a fraction',
      { сводка: (a) => (a.people_with_balance.count = 2.5) },
      () => expect(плитка('Неподтверждённый подотчёт')).toHaveTextContent('15 000 ₽'),
    ],
    [
      'an age bucket with a float sum',
      { сводка: (a) => (a.unconfirmed_by_age[1].amount = 0.5) },
      () => {
        маркерЗаписи('amount', 'stale');
        expect(screen.getByText('10 000 ₽')).toBeInTheDocument();
      },
    ],
    [
      'no age buckets',
      { сводка: (a) => delete a.unconfirmed_by_age },
      () => expect(screen.queryByText('Сколько времени висит')).toBeNull(),
    ],
    [
      'a strip without days',
      { тренд: (a) => delete a.items },
      () => expect(screen.queryByText(/день за днём/)).toBeNull(),
    ],
    [
      'a strip with a float total',
      { тренд: (a) => (a.total_issued = 0.5) },
      () => expect(маркеры().length).toBeGreaterThan(0),
    ],
  ])('%s fails only its own figure', async (_name, порча, проверка) => {
    server.on('GET /api/v1/accountable/dashboard', испорчено(сводка, порча.сводка ?? (() => {})));
    server.on('GET /api/v1/reports/cash-trend', испорчено(тренд, порча.тренд ?? (() => {})));
    renderAt('/money/accountable', <СводкаПодотчёта />);
    await screen.findByRole('group', { name: 'Долги сотрудников' });
    await проверка();
    долгиЦелы();
    безСырогоТекста();
  });
});

function заявка(id: string, свои: Partial<ClaimOut> = {}): ClaimOut {
  return {
    id,
    accountable_person_id: 'ap-1',
    person_name: 'Иванов Пётр',
    expense_category_id: 'cat-1',
    category_code: 'fuel',
    category_title: 'Топливо',
    legal_entity_id: 'le-1',
    site_id: null,
    recipient_employee_id: null,
    recipient_name: null,
    title: `Чек ${id}`,
    amount: kopecks(320_000),
    spent_at: '2026-12-15',
    status: 'submitted',
    no_receipt: false,
    receipts: [
      {
        id: `r-${id}`,
        expense_claim_id: id,
        file_id: `f-${id}`,
        url: `/api/v1/files/f-${id}`,
        thumb_url: `/api/v1/files/f-${id}/thumb`,
        fiscal_fingerprint: null,
        fiscal_sum: null,
        fiscal_at: null,
        uploaded_at: '2026-12-15T10:00:00Z',
      },
    ],
    submitted_at: '2026-12-15T10:00:00Z',
    accepted_at: null,
    decided_at: null,
    decided_by: null,
    reject_reason: null,
    supersedes_claim_id: null,
    reversal_of_id: null,
    reversal_basis: null,
    created_at: '2026-12-15T10:00:00Z',
    debt_id: null,
    debt_annulled: false,
    debt_repaid: null,
    advance_linked: false,
    balance_after: null,
    warning: null,
    idempotent_replay: false,
    ...свои,
  };
}

describe('the claims queue', () => {
  const очередь = () =>
    list([заявка('cl-1'), заявка('cl-2', { title: 'Бензин второй', amount: kopecks(450_000) })]);
  const открыть = () =>
    renderAt('/money/claims', <ОчередьРаздела search={parseSearch('')} onFilter={() => {}} />);
  const строка = (id: string) => document.querySelector(`[data-заявка="${id}"]`) as HTMLElement;
  const список_ = () => screen.getByRole('list', { name: 'Заявки на приёмку' });
  const втораяЦела = () => {
    expect(within(список_()).getByText('Бензин второй')).toBeInTheDocument();
    expect(within(список_()).getByText('4 500')).toBeInTheDocument();
  };

  it.each<[string, Порча, Проверка]>([
    [
      'a claim without its receipt list',
      (a) => delete a.items[0].receipts,
      () => expect(строка('cl-1')).toHaveTextContent('Чек cl-1'),
    ],
    [
      'a receipt list that is null',
      (a) => (a.items[0].receipts = null),
      () => expect(строка('cl-1')).toHaveTextContent('Чек cl-1'),
    ],
    [
      'a receipt list that is text',
      (a) => (a.items[0].receipts = 'чек'),
      () => expect(строка('cl-1')).toHaveTextContent('Чек cl-1'),
    ],
    [
      'a float amount',
      (a) => (a.items[0].amount = 0.5),
      () => маркерЗаписи('amount', 'cl-1', строка('cl-1')),
    ],
    [
      'an amount beyond 2^53',
      (a) => (a.items[0].amount = ЗА_ПРЕДЕЛОМ),
      () => маркерЗаписи('amount', 'cl-1', строка('cl-1')),
    ],
    [
      'a null person name',
      (a) => (a.items[0].person_name = null),
      () => expect(строка('cl-1')).toHaveTextContent('— · Топливо · 15.12.2026'),
    ],
    [
      'no person name',
      (a) => delete a.items[0].person_name,
      () => expect(строка('cl-1')).toHaveTextContent('— · Топливо · 15.12.2026'),
    ],
    [
      'an unknown state',
      (a) => (a.items[0].status = 'on_hold'),
      () => expect(строка('cl-1')).toHaveTextContent('on_hold'),
    ],
    [
      'no title',
      (a) => delete a.items[0].title,
      () => expect(строка('cl-1')).toHaveTextContent('Иванов Пётр'),
    ],
    [
      'a record that is null',
      (a) => (a.items[0] = null),
      () => expect(маркеры('', список_())).toHaveLength(1),
    ],
    [
      'no total',
      (a) => delete a.total,
      () => expect(screen.getByRole('heading', { name: 'Очередь приёмки' })).toBeInTheDocument(),
    ],
  ])('%s fails only its own figure', async (_name, порча, проверка) => {
    server.on('GET /api/v1/accountable/claims', испорчено(очередь, порча));
    открыть();
    await screen.findByText('Бензин второй');
    await проверка();
    втораяЦела();
    безСырогоТекста();
  });

  it('the bulk button marks its sum when a marked claim has a float amount, and the queue stays', async () => {
    server.on(
      'GET /api/v1/accountable/claims',
      испорчено(очередь, (a) => (a.items[0].amount = 0.5)),
    );
    открыть();
    fireEvent.click(await screen.findByLabelText('Отметить все 2'));
    const bulk = await screen.findByRole('button', { name: /^Принять 2 на/ });
    expect(маркеры('amount', bulk)).toHaveLength(1);
    втораяЦела();
    безСырогоТекста();
  });

  it('an answer without its list reads as an empty queue', async () => {
    server.on(
      'GET /api/v1/accountable/claims',
      испорчено(очередь, (a) => delete a.items),
    );
    открыть();
    expect(await screen.findByText('Очередь пуста')).toBeInTheDocument();
    безСырогоТекста();
  });
});

describe('the register «Кому выдано»', () => {
  const выдачи = () => ({
    ...list([
      выдача('i-1', { employee_name: 'Громов Павел', purpose: 'Топливо' }),
      выдача('i-2', { employee_name: 'Петров Иван', purpose: 'Топливо', amount: kopecks(300_000) }),
    ]),
    total_amount: kopecks(1_500_000),
    period_from: '2026-05-01',
    period_to: '2026-06-01',
  });
  const строки = () => within(screen.getByRole('list', { name: 'Кому выдано' })).getAllByRole('listitem');
  const первая = () => строки()[0]!;
  const втораяЦела = () => expect(строки()[1]).toHaveTextContent(/Петров Иван.*3 000/);

  beforeEach(() => server.on('GET /api/v1/accountable/persons', list([человек('ap-1')])));

  it.each<[string, Порча, Проверка]>([
    ['a float amount', (a) => (a.items[0].amount = 0.5), () => маркерЗаписи('amount', 'i-1', первая())],
    [
      'an amount as text',
      (a) => (a.items[0].amount = '1200000'),
      () => маркерЗаписи('amount', 'i-1', первая()),
    ],
    [
      'a total beyond 2^53',
      (a) => (a.total_amount = ЗА_ПРЕДЕЛОМ),
      () => expect(маркеры('total_amount')).toHaveLength(1),
    ],
    ['no count', (a) => delete a.total, () => expect(маркеры('total')).toHaveLength(1)],
    ['a null name', (a) => (a.items[0].employee_name = null), () => expect(первая()).toHaveTextContent(/^—/)],
    [
      'an unknown method',
      (a) => (a.items[0].method = 'crypto'),
      () => expect(первая()).toHaveTextContent('12.05.2026 · crypto · Топливо'),
    ],
    [
      'no day',
      (a) => (delete a.items[0].issued_on, delete a.items[0].issued_at),
      () => expect(первая()).toHaveTextContent('наличными · Топливо'),
    ],
    [
      'a month start that is a number',
      (a) => (a.period_from = 5),
      () => expect(первая()).toHaveTextContent('Громов Павел'),
    ],
    [
      'a record that is null',
      (a) => (a.items[0] = null),
      () => expect(маркеры('', первая())).toHaveLength(1),
    ],
  ])('%s fails only its own figure', async (_name, порча, проверка) => {
    server.on('GET /api/v1/accountable/issues', испорчено(выдачи, порча));
    renderAt('/money/issues?f.period=2026-05', <MoneySection />);
    await screen.findByText('Петров Иван');
    await проверка();
    втораяЦела();
    безСырогоТекста();
  });

  it('an answer without its list reads as an empty month', async () => {
    server.on(
      'GET /api/v1/accountable/issues',
      испорчено(выдачи, (a) => delete a.items),
    );
    renderAt('/money/issues?f.period=2026-05', <MoneySection />);
    expect(await screen.findByText('За май 2026 выдач не было')).toBeInTheDocument();
    безСырогоТекста();
  });
});

describe('the register «На что потрачено»', () => {
  const строкаОтчёта = (id: string, title: string, amount: number, claims: number, percent: number) => ({
    category_id: id,
    category_code: id,
    category_title: title,
    claims,
    amount,
    percent,
  });
  const отчёт = () => ({
    period_from: '2026-05-01',
    period_to: '2026-06-01',
    items: [строкаОтчёта('c1', 'Топливо', 600_000, 3, 60), строкаОтчёта('c2', 'Связь', 400_000, 2, 40)],
    total_amount: 1_000_000,
    total_claims: 5,
    issued_total: 1_500_000,
    issued_count: 2,
    returned_total: 0,
    left_total: 500_000,
    generated_at: '2026-05-31T12:00:00Z',
  });
  const тренд = () => ({
    period_from: '2026-05-01',
    period_to: '2026-05-31',
    items: [{ day: '2026-05-30', issued: 100_000, returned: 0, spent: 0 }],
    total_issued: 100_000,
    total_returned: 0,
    total_spent: 0,
    generated_at: '2026-05-31T12:00:00Z',
  });
  const строка = (id: string) => document.querySelector(`[data-строка-структуры="${id}"]`) as HTMLElement;
  const метрика = (label: string) => screen.getByText(label).parentElement as HTMLElement;

  it.each<[string, { отчёт?: Порча; тренд?: Порча }, Проверка]>([
    [
      'a float category sum',
      { отчёт: (a) => (a.items[0].amount = 0.5) },
      () => маркерЗаписи('amount', 'c1', строка('c1')),
    ],
    [
      'a category sum beyond 2^53',
      { отчёт: (a) => (a.items[0].amount = ЗА_ПРЕДЕЛОМ) },
      () => маркерЗаписи('amount', 'c1', строка('c1')),
    ],
    [
      'a float spending total',
      { отчёт: (a) => (a.total_amount = 0.5) },
      () => expect(маркеры('', метрика('− Потрачено'))).toHaveLength(1),
    ],
    [
      'a float issued total',
      { отчёт: (a) => (a.issued_total = 0.5) },
      () => {
        expect(маркеры('', метрика('Выдано за май 2026'))).toHaveLength(1);
        expect(метрика('− Потрачено')).toHaveTextContent('10 000 ₽');
      },
    ],
    [
      'a remainder beyond 2^53',
      { отчёт: (a) => (a.left_total = ЗА_ПРЕДЕЛОМ) },
      () => expect(маркеры('', метрика('= Осталось'))).toHaveLength(1),
    ],
    [
      'a remainder as text',
      { отчёт: (a) => (a.left_total = '500000') },
      () => expect(маркеры('', метрика('= Осталось'))).toHaveLength(1),
    ],
    [
      'a claim count as text',
      { отчёт: (a) => (a.items[0].claims = 'три') },
      () => маркерЗаписи('claims', 'c1', строка('c1')),
    ],
    [
      'a share as text',
      { отчёт: (a) => (a.items[0].percent = 'много') },
      () => маркерЗаписи('percent', 'c1', строка('c1')),
    ],
    [
      'a null category title',
      { отчёт: (a) => (a.items[0].category_title = null) },
      () => expect(строка('c1')).toHaveTextContent(/^—/),
    ],
    [
      'no count of claims',
      { отчёт: (a) => delete a.total_claims },
      () => expect(маркеры('total_claims')).toHaveLength(1),
    ],
    [
      'a strip with a float total',
      { тренд: (a) => (a.total_spent = 0.5) },
      () => expect(маркеры().length).toBeGreaterThan(0),
    ],
  ])('%s fails only its own figure', async (_name, порча, проверка) => {
    server.on('GET /api/v1/accountable/persons', list([человек('ap-1')]));
    server.on('GET /api/v1/reports/cash-flow', () => испорчено(отчёт, порча.отчёт ?? (() => {})));
    server.on('GET /api/v1/reports/cash-trend', испорчено(тренд, порча.тренд ?? (() => {})));
    renderAt('/money/flow?f.period=2026-05', <MoneySection />);
    await screen.findByText('Связь');
    await проверка();
    expect(строка('c2')).toHaveTextContent('4 000 ₽');
    безСырогоТекста();
  });

  it('a report without its category list shows the reconciliation and an empty spending block', async () => {
    server.on('GET /api/v1/accountable/persons', list([человек('ap-1')]));
    server.on('GET /api/v1/reports/cash-flow', () => испорчено(отчёт, (a) => delete a.items));
    server.on('GET /api/v1/reports/cash-trend', тренд());
    renderAt('/money/flow?f.period=2026-05', <MoneySection />);
    expect(await screen.findByRole('heading', { name: 'Сверка месяца' })).toBeInTheDocument();
    expect(screen.getByText('За этот месяц принятых расходов нет')).toBeInTheDocument();
    безСырогоТекста();
  });
});

describe('the correspondence archive', () => {
  const открыть = () =>
    renderAt(
      '/money/archive',
      <ChatArchive search={parseSearch('')} onFilter={() => {}} onQuery={() => {}} />,
    );
  const поиск = () => ({
    items: [сообщениеАрхива(1), сообщениеАрхива(2, { author: 'Паша' })],
    total: 2,
    offset: 0,
    limit: 50,
    summary: 'Нашлось 2',
  });
  const находка = (id: string) => document.querySelector(`[data-находка="${id}"]`) as HTMLElement;
  const находки = () =>
    within(screen.getByRole('list', { name: 'Найденные сообщения' })).getAllByRole('listitem');

  beforeEach(() => {
    server.on('GET /api/v1/chat-archive/chats', {
      items: [
        { source_chat: 'Авансы', messages: 120, first_on: '2024-01-01', last_on: '2025-12-01', authors: 3 },
      ],
      total: 1,
    });
    server.on('GET /api/v1/chat-archive/authors', { items: ['Ира бухгалтерия', 'Паша'], total: 2 });
  });

  it.each<[string, Порча, Проверка]>([
    ['a null body', (a) => (a.items[0].body = null), () => expect(находка('m-1')).toHaveTextContent('—')],
    [
      'no source reference',
      (a) => delete a.items[0].source_ref,
      () => expect(находка('m-1')).toHaveTextContent('Авансы · —'),
    ],
    [
      'an author that is a number',
      (a) => (a.items[0].author = 42),
      () => expect(находка('m-1')).toHaveTextContent('42'),
    ],
    ['a null day', (a) => (a.items[0].sent_on = null), () => expect(находка('m-1')).toHaveTextContent(/^—/)],
    [
      'no chat name',
      (a) => delete a.items[0].source_chat,
      () => expect(находка('m-1')).toHaveTextContent('— · Авансы.txt:1001'),
    ],
    [
      'a record that is null',
      (a) => (a.items[0] = null),
      () => expect(маркеры('', находки()[0]!)).toHaveLength(1),
    ],
    ['no summary', (a) => delete a.summary, () => expect(screen.queryByText('Нашлось 2')).toBeNull()],
  ])('%s fails only its own message', async (_name, порча, проверка) => {
    server.on('GET /api/v1/chat-archive', испорчено(поиск, порча));
    открыть();
    await screen.findByText('Выдала 2 на бензин');
    await проверка();
    expect(находка('m-2')).toHaveTextContent('Паша');
    безСырогоТекста();
  });

  it('an answer without its list reads as nothing found', async () => {
    server.on(
      'GET /api/v1/chat-archive',
      испорчено(поиск, (a) => delete a.items),
    );
    открыть();
    expect(await screen.findByText('За этим отбором сообщений нет')).toBeInTheDocument();
    безСырогоТекста();
  });
});
