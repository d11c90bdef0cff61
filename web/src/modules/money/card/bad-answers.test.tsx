// The accountable person's card over answers one server version off: the card and each of its
// money lists drawn from a fixed sample with one field spoiled per row of a table. The card stays
// up, no "undefined", "null" or "NaN" reaches the page, and the marker stands where the bad field
// was while the figures beside it read as usual.
import { screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { kopecks } from '@/shared/api/types';
import { list } from '@test/unit/answers';
import { type ScriptedServer, scriptedServer } from '@test/unit/fetch';
import { renderAt } from '@test/unit/render';
import { signIn } from '@test/unit/session';
import type { PersonTab } from '../route';
import { выдача, карточка, ВСЕ_ПРАВА } from '../test-kit';
import { КарточкаПодотчётного } from './PersonCard';

/* eslint-disable @typescript-eslint/no-explicit-any -- a spoiled answer is, by design, not its type */
type Порча = (answer: any) => void;

const ЗА_ПРЕДЕЛОМ = 2 ** 53 + 2;

let server: ScriptedServer;
beforeEach(() => {
  server = scriptedServer();
  signIn(ВСЕ_ПРАВА);
  server.on('GET /api/v1/reports/cash-trend', {
    period_from: '2026-07-22',
    period_to: '2026-08-21',
    items: [],
    total_issued: 0,
    total_returned: 0,
    total_spent: 0,
    generated_at: '2026-08-20T09:00:00Z',
  });
  server.on('GET /api/v1/employees/emp-ap-1/debts', list([]));
  server.on('GET /api/v1/debts/opening-balances', { migrated: true });
});
afterEach(() => vi.unstubAllGlobals());

const безСырогоТекста = () => expect(document.body.textContent).not.toMatch(/undefined|null|NaN/);
const маркеры = (внутри: ParentNode, field?: string) =>
  Array.from(
    внутри.querySelectorAll<HTMLElement>(field ? `[data-unreadable="${field}"]` : '[data-unreadable]'),
  );
/** The value of a labelled figure: the label's next sibling. */
const величина = (label: string) => screen.getByText(label).nextElementSibling as HTMLElement;

function испорчено<T>(хорошее: T, порча: Порча): T {
  const answer = structuredClone(хорошее);
  порча(answer);
  return answer;
}

const хорошая = () =>
  карточка('ap-1', {
    employee_name: 'Громов Павел',
    level: 'primary',
    soft_limit: kopecks(3_000_000),
    oldest_unreported_days: 7,
    balance: {
      issued: kopecks(5_000_000),
      confirmed: kopecks(3_000_000),
      unconfirmed_balance: kopecks(2_000_000),
      under_review: kopecks(500_000),
      not_reported: kopecks(1_500_000),
    },
  });

function открыть(tab: PersonTab) {
  renderAt(
    `/money/accountable/r/ap-1?tab=${tab}`,
    <КарточкаПодотчётного personId="ap-1" tab={tab} permissions={[]} onTab={() => {}} onWizard={() => {}} />,
  );
}

describe('the card itself', () => {
  it.each<[string, Порча, () => unknown]>([
    [
      'an unknown level',
      (a) => (a.level = 'boss'),
      () => expect(screen.getByText('Неподтверждённый остаток · boss')).toBeInTheDocument(),
    ],
    [
      'no level',
      (a) => delete a.level,
      () => expect(screen.getByText('Неподтверждённый остаток · —')).toBeInTheDocument(),
    ],
    [
      'a float balance',
      (a) => (a.balance.unconfirmed_balance = 1.5),
      () => expect(маркеры(величина('Неподтверждённый остаток · от кассы'))).toHaveLength(1),
    ],
    [
      'a part beyond 2^53',
      (a) => (a.balance.not_reported = ЗА_ПРЕДЕЛОМ),
      () => expect(маркеры(величина('Не отчитано'))).toHaveLength(1),
    ],
    [
      'no balance at all',
      (a) => delete a.balance,
      () => {
        expect(маркеры(величина('Неподтверждённый остаток · от кассы'))).toHaveLength(1);
        expect(маркеры(величина('Оборот выдач'))).toHaveLength(1);
      },
    ],
    [
      'a null name',
      (a) => (a.employee_name = null),
      () => expect(screen.getByRole('heading', { name: '—' })).toBeInTheDocument(),
    ],
    [
      'a float threshold',
      (a) => (a.soft_limit = 0.5),
      () => expect(маркеры(величина('Порог подсветки'))).toHaveLength(1),
    ],
    [
      'days as text',
      (a) => (a.oldest_unreported_days = '7'),
      () => expect(маркеры(величина('Давность отчёта'))).toHaveLength(1),
    ],
    [
      'a float turnover',
      (a) => (a.balance.issued = 0.5),
      () => expect(маркеры(величина('Оборот выдач'))).toHaveLength(1),
    ],
    ['no state', (a) => delete a.is_active, () => expect(маркеры(величина('Состояние'))).toHaveLength(1)],
    [
      'a null check text',
      (a) => (a.invariant_text = null),
      () => expect(screen.getByText('—')).toBeInTheDocument(),
    ],
  ])('%s fails only its own figure', async (_name, порча, проверка) => {
    server.on('GET /api/v1/accountable/persons/ap-1', испорчено(хорошая(), порча));
    открыть('overview');
    await screen.findByText('Подтверждено чеками');
    проверка();
    безСырогоТекста();
    // A figure beside the spoiled one reads as usual.
    if (!маркеры(величина('На рассмотрении')).length)
      expect(величина('На рассмотрении')).toHaveTextContent('5 000');
    expect(величина('Подтверждено чеками')).toHaveTextContent(/30 000|не читается/);
  });

  it('a name that is null never reaches the sentence about debts', async () => {
    server.on(
      'GET /api/v1/accountable/persons/ap-1',
      испорчено(хорошая(), (a) => (a.employee_name = null)),
    );
    открыть('overview');
    expect(
      await screen.findByText('Действующих долгов нет: за форму, билет и обучение — ничего не должен.'),
    ).toBeInTheDocument();
    безСырогоТекста();
  });
});

const выдачаНа = (id: string, amount: number) => выдача(id, { amount: kopecks(amount), purpose: 'Топливо' });

const передача = (id: string) => ({
  id,
  from_person_id: 'ap-1',
  to_person_id: 'ap-2',
  from_employee_name: 'Громов Павел',
  to_employee_name: 'Петров Иван',
  amount: 100_000,
  status: 'accepted',
  basis: null,
  transferred_at: '2026-05-12T07:15:00Z',
  confirmed_at: null,
  confirmed_by: null,
  declined_at: null,
  decline_reason: null,
  created_at: '2026-05-12T07:15:00Z',
  sender_balance_after: null,
  receiver_balance_after: null,
  idempotent_replay: false,
});

const заявка = (id: string) => ({
  id,
  person_name: 'Громов Павел',
  category_title: 'Топливо',
  title: `Чек ${id}`,
  amount: 200_000,
  status: 'accepted',
  receipts: [],
  reversal_of_id: null,
  reversal_basis: null,
});

const возврат = (id: string) => ({
  id,
  accountable_person_id: 'ap-1',
  employee_name: 'Громов Павел',
  amount: 50_000,
  method: 'cash',
  returned_at: '2026-05-14T07:15:00Z',
  created_at: '2026-05-14T07:15:00Z',
  balance_after: null,
  warning: null,
  idempotent_replay: false,
  status: 'posted',
  reversal_of_id: null,
  reversal_basis: null,
});

const ВЫДАЧИ = [выдачаНа('i-1', 1_200_000), выдачаНа('i-2', 300_000)];
const ЗАЯВКИ = [заявка('cl-1'), заявка('cl-2')];
const ПЕРЕДАЧИ = [передача('t-1'), передача('t-2')];
const ВОЗВРАТЫ = [возврат('r-1'), возврат('r-2')];

describe('the money lists of the card', () => {
  const строки = () => within(screen.getByRole('region')).getAllByRole('listitem');

  it.each<[string, PersonTab, unknown, Порча, (первая: HTMLElement) => unknown]>([
    [
      'an issue with a float amount',
      'issues',
      ВЫДАЧИ,
      (a) => (a.items[0].amount = 0.5),
      (r) => expect(маркеры(r, 'amount')).toHaveLength(1),
    ],
    [
      'an issue beyond 2^53',
      'issues',
      ВЫДАЧИ,
      (a) => (a.items[0].amount = ЗА_ПРЕДЕЛОМ),
      (r) => expect(маркеры(r, 'amount')).toHaveLength(1),
    ],
    [
      'an issue by an unknown method',
      'issues',
      ВЫДАЧИ,
      (a) => (a.items[0].method = 'crypto'),
      (r) => expect(r).toHaveTextContent('12.05.2026 · crypto · Топливо'),
    ],
    [
      'an issue that is null',
      'issues',
      ВЫДАЧИ,
      (a) => (a.items[0] = null),
      (r) => expect(маркеры(r)).toHaveLength(1),
    ],
    [
      'a claim in an unknown state',
      'claims',
      ЗАЯВКИ,
      (a) => (a.items[0].status = 'on_hold'),
      (r) => expect(r).toHaveTextContent('Топливо · Чек cl-1 · on_hold'),
    ],
    [
      'a claim without a title',
      'claims',
      ЗАЯВКИ,
      (a) => (a.items[0].title = null),
      (r) => expect(r).toHaveTextContent('Топливо · — · Принята'),
    ],
    [
      'a transfer from a null name',
      'transfers',
      ПЕРЕДАЧИ,
      (a) => (a.items[0].from_employee_name = null),
      (r) => expect(r).toHaveTextContent('— → Петров Иван'),
    ],
    [
      'a transfer in an unknown state',
      'transfers',
      ПЕРЕДАЧИ,
      (a) => (a.items[0].status = 'frozen'),
      (r) => expect(r).toHaveTextContent('Громов Павел → Петров Иван · frozen'),
    ],
    [
      'a return without its day',
      'returns',
      ВОЗВРАТЫ,
      (a) => delete a.items[0].returned_at,
      (r) => expect(r).toHaveTextContent('— · наличными'),
    ],
  ])('%s fails only its own row', async (_name, tab, items, порча, проверка) => {
    server.on('GET /api/v1/accountable/persons/ap-1', хорошая());
    server.on(`GET /api/v1/accountable/${tab}`, испорчено(list(items as unknown[]), порча));
    открыть(tab);
    await screen.findByRole('region');
    await screen.findByText(/^2 (выдачи|заявки|передачи|возврата)$/);
    проверка(строки()[0]!);
    expect(маркеры(строки()[1]!)).toHaveLength(0);
    безСырогоТекста();
  });
});
