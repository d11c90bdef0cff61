// The accountable person's card: the refusal of each head action without its right, the balance
// header's explanation and check, which records are struck through and offer «Отменить» on each
// tab, the switch of reversed records, the reversal window (basis length, one request under a key,
// what stays after success and failure, an already cancelled record), and the debts block.
import { act, fireEvent, screen, waitFor, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ClaimOut, IssueOut, ReturnOut, TransferOut } from '@/shared/api/endpoints/accountable';
import type { DebtOut } from '@/shared/api/endpoints/losses';
import { list } from '@test/unit/answers';
import { type ScriptedCall, type ScriptedServer, scriptedServer } from '@test/unit/fetch';
import { renderAt } from '@test/unit/render';
import { signIn } from '@test/unit/session';
import { renderCard, карточка, ВСЕ_ПРАВА } from '../test-kit';
import { BalanceHeader } from './BalanceHeader';
import { ОТКАЗЫ, PersonCard, type ПраваКарточки } from './PersonCard';
import { forgetActions, PENDING_TEXT } from '@/shared/forms';
import { КОРОТКОЕ_ОСНОВАНИЕ } from './ReversalDialog';
import { ДолгиСотрудника } from './ДолгиСотрудника';
import {
  возвратМожноОтменить,
  выдачуМожноОтменить,
  давностьОтчёта,
  заявкуМожноОтменить,
  записьЗачёркнута,
  передачаЗачёркнута,
  текстВыдачи,
} from './правила';

let server: ScriptedServer;
beforeEach(() => {
  forgetActions();
  server = scriptedServer();
  signIn(ВСЕ_ПРАВА);
});
afterEach(() => vi.unstubAllGlobals());

const НИЧЕГО: ПраваКарточки = { выдача: false, возврат: false, передача: false, чек: false, отмена: false };

describe('head actions', () => {
  const кнопки = [
    ['Оформить выдачу', 'выдача'],
    ['Оформить возврат', 'возврат'],
    ['Передать другому', 'передача'],
    ['Отчитаться по чеку', 'чек'],
  ] as const;

  function card(rights: ПраваКарточки) {
    server.on('GET /api/v1/accountable/transfers', list([]));
    const handlers = {
      onIssue: vi.fn(),
      onReturn: vi.fn(),
      onTransfer: vi.fn(),
      onClaim: vi.fn(),
      onSettings: vi.fn(),
    };
    renderAt(
      '/money/accountable/r/ap-1',
      <PersonCard person={карточка('ap-1')} tab="transfers" onTab={() => {}} rights={rights} {...handlers} />,
    );
    return [handlers.onIssue, handlers.onReturn, handlers.onTransfer, handlers.onClaim];
  }

  it.each(кнопки.map(([label, key], i) => [label, key, i] as const))(
    '«%s» without its right shows its refusal under the balance and opens nothing',
    (label, key, i) => {
      const handlers = card(НИЧЕГО);
      fireEvent.click(screen.getByRole('button', { name: label }));
      expect(screen.getByRole('status')).toHaveTextContent(ОТКАЗЫ[key]);
      expect(handlers[i]).not.toHaveBeenCalled();
    },
  );

  it('a later refusal replaces the earlier one; a press with the right opens its wizard and clears it', () => {
    const [onIssue] = card({ ...НИЧЕГО, выдача: true });
    fireEvent.click(screen.getByRole('button', { name: 'Оформить возврат' }));
    fireEvent.click(screen.getByRole('button', { name: 'Передать другому' }));
    expect(screen.getAllByRole('status')).toHaveLength(1);
    expect(screen.getByRole('status')).toHaveTextContent(ОТКАЗЫ.передача);
    fireEvent.click(screen.getByRole('button', { name: 'Оформить выдачу' }));
    expect(onIssue).toHaveBeenCalledTimes(1);
    expect(screen.queryByRole('status')).toBeNull();
  });
});

describe('the balance header', () => {
  it('explains a negative balance and keeps silent about a positive one', () => {
    const { unmount } = renderAt(
      '/money',
      <BalanceHeader
        person={карточка('a', {
          balance: {
            unconfirmed_balance: -600_000 as never,
            company_owes: true,
            explanation: 'Компания должна 6 000 ₽',
          },
        })}
      />,
    );
    expect(screen.getByText('Компания должна 6 000 ₽')).toBeInTheDocument();
    unmount();
    renderAt(
      '/money',
      <BalanceHeader
        person={карточка('a', {
          balance: { unconfirmed_balance: 600_000 as never, explanation: 'На руках 6 000 ₽' },
        })}
      />,
    );
    expect(screen.queryByText('На руках 6 000 ₽')).toBeNull();
  });

  it.each([
    [true, 'сошлась'],
    [false, 'разошлась'],
  ])('the check with invariant_ok %s is shown as %s', (ok, mark) => {
    const { container } = renderAt(
      '/money',
      <BalanceHeader
        person={карточка('a', { invariant_ok: ok, invariant_text: 'Сверка: расхождение 100 ₽' })}
      />,
    );
    expect(screen.getByText('Сверка: расхождение 100 ₽')).toBeInTheDocument();
    expect(container.querySelector(`[data-сверка="${mark}"]`)).not.toBeNull();
  });

  it('tells money on its way both ways', () => {
    renderAt(
      '/money',
      <BalanceHeader
        person={карточка('a', {
          balance: { in_transit_out: 500_000 as never, in_transit_in: 200_000 as never },
        })}
      />,
    );
    expect(screen.getByText(/^5 000 ₽ передаётся другому лицу/)).toBeInTheDocument();
    expect(screen.getByText(/^Вам передают 2 000 ₽\./)).toBeInTheDocument();
  });
});

describe('which records are struck through and which offer «Отменить»', () => {
  const выдача = (status: 'posted' | 'reversed', reversal_of_id: string | null) =>
    ({ status, reversal_of_id }) as IssueOut;
  it.each([
    ['an issue in force', выдача('posted', null), false, true],
    ['a reversed issue', выдача('reversed', null), true, false],
    ['a counter-record', выдача('posted', 'iss-1'), true, false],
  ])('%s: struck %s, offered %s', (_, record, struck, offered) => {
    expect(записьЗачёркнута(record)).toBe(struck);
    expect(выдачуМожноОтменить(record, true)).toBe(offered);
    expect(выдачуМожноОтменить(record, false)).toBe(false);
    expect(возвратМожноОтменить(record as unknown as ReturnOut, true)).toBe(offered);
  });

  it.each([
    ['accepted', null, false, true],
    ['submitted', null, false, false],
    ['rejected', null, false, false],
    ['reversed', null, true, false],
    ['accepted', 'cl-1', true, false],
  ] as const)('a claim %s (counter of %s): struck %s, offered %s', (status, of, struck, offered) => {
    const claim = { status, reversal_of_id: of } as ClaimOut;
    expect(записьЗачёркнута(claim)).toBe(struck);
    expect(заявкуМожноОтменить(claim, true)).toBe(offered);
  });

  it.each([
    ['pending', false],
    ['accepted', false],
    ['declined', true],
    ['reversed', true],
  ] as const)('a transfer %s: struck %s, never offered', (status, struck) => {
    expect(передачаЗачёркнута({ status } as TransferOut)).toBe(struck);
  });

  it("the issue day is the sites' day when the server gives it", () => {
    const base = {
      method: 'cash',
      purpose: 'Топливо',
      reversal_basis: null,
      issued_at: '2026-12-16T21:30:00Z',
    };
    expect(текстВыдачи({ ...base, issued_on: '2026-12-17' } as IssueOut)).toBe(
      '17.12.2026 · наличными · Топливо',
    );
    expect(текстВыдачи({ ...base, issued_on: null, reversal_basis: 'занесли не тому' } as IssueOut)).toBe(
      '16.12.2026 · наличными · Топливо · сторно: занесли не тому',
    );
  });

  it.each([
    [null, 'нечему висеть'],
    [0, 'меньше суток'],
    [7, '7 дн.'],
  ])('report age %j reads «%s»', (days, text) => {
    expect(давностьОтчёта(days)).toBe(text);
  });
});

const issue = (id: string, изменения: Partial<IssueOut> = {}): IssueOut =>
  ({
    id,
    accountable_person_id: 'ap-1',
    employee_name: 'Иванов',
    legal_entity_id: 'le-1',
    number: null,
    amount: 500_000,
    method: 'cash',
    purpose: null,
    status: 'posted',
    issued_at: '2026-12-10T10:00:00Z',
    issued_on: '2026-12-10',
    reversal_of_id: null,
    reversal_basis: null,
    created_at: '2026-12-10T10:00:00Z',
    balance_after: null,
    warning: null,
    idempotent_replay: false,
    ...изменения,
  }) as IssueOut;

describe('the issues tab', () => {
  function tab(rights: ПраваКарточки = { ...НИЧЕГО, отмена: true }) {
    renderCard('issues', rights);
  }

  it('with the switch off and no issues shows «Выдач не было»; with it on the head says 0 выдач', async () => {
    server.on('GET /api/v1/accountable/issues', list([]));
    tab();
    expect(await screen.findByText('Выдач не было')).toBeInTheDocument();
    expect(screen.queryByRole('button', { name: 'С учётом сторно' })).toBeNull();
  });

  it('strikes the reversed record and its counter-record and offers «Отменить» on the one in force', async () => {
    server.on('GET /api/v1/accountable/issues', (call: ScriptedCall) =>
      call.query.get('with_reversed') === 'true'
        ? list([
            issue('iss-1'),
            issue('iss-2', { status: 'reversed', reversal_basis: 'занесли не тому человеку' }),
            issue('iss-3', {
              amount: -500_000 as never,
              reversal_of_id: 'iss-2',
              reversal_basis: 'занесли не тому человеку',
            }),
          ])
        : list([issue('iss-1')]),
    );
    tab();
    const область = await screen.findByRole('region', { name: 'выдачи под отчёт' });
    expect(within(область).getAllByRole('listitem')).toHaveLength(1);
    fireEvent.click(within(область).getByRole('button', { name: 'С учётом сторно' }));
    await waitFor(() => expect(within(область).getAllByRole('listitem')).toHaveLength(3));
    expect(within(область).getByRole('heading')).toHaveTextContent('3 выдачи');
    const rows = within(область).getAllByRole('listitem');
    expect(rows.map((r) => r.hasAttribute('data-зачёркнута'))).toEqual([false, true, true]);
    expect(rows.map((r) => within(r).queryByRole('button', { name: 'Отменить' }) !== null)).toEqual([
      true,
      false,
      false,
    ]);
    expect(within(область).getByRole('button', { name: 'Только действующие' })).toBeInTheDocument();
  });

  it('without the right to cancel offers nothing', async () => {
    server.on('GET /api/v1/accountable/issues', list([issue('iss-1')]));
    tab(НИЧЕГО);
    const область = await screen.findByRole('region', { name: 'выдачи под отчёт' });
    expect(within(область).queryByRole('button', { name: 'Отменить' })).toBeNull();
  });

  it('a switched-on empty list shows its head with a zero count and no rows', async () => {
    server.on('GET /api/v1/accountable/issues', (call: ScriptedCall) =>
      call.query.get('with_reversed') === 'true' ? list([]) : list([issue('iss-1')]),
    );
    tab();
    fireEvent.click(await screen.findByRole('button', { name: 'С учётом сторно' }));
    const область = await screen.findByRole('region', { name: 'выдачи под отчёт' });
    await waitFor(() => expect(within(область).getByRole('heading')).toHaveTextContent('0 выдач'));
    expect(within(область).queryAllByRole('listitem')).toHaveLength(0);
    expect(screen.queryByText('Выдач не было')).toBeNull();
  });
});

describe('the reversal window', () => {
  function dialog() {
    server.on('GET /api/v1/accountable/issues', list([issue('iss-1')]));
    renderCard('issues', { ...НИЧЕГО, отмена: true });
    return screen.findByRole('button', { name: 'Отменить' }).then((b) => fireEvent.click(b));
  }
  const field = () => screen.getByLabelText(/Почему отменяете/);
  const press = () => fireEvent.click(screen.getByRole('button', { name: /^(Отменить запись|Отменяю…)$/ }));
  const route = 'POST /api/v1/accountable/issues/iss-1/reverse';

  it('names what and how much; a basis under ten characters after trimming is refused under the field', async () => {
    await dialog();
    expect(screen.getByRole('dialog', { name: 'Отменить выдачу на 5\u00a0000\u00a0₽?' })).toBeInTheDocument();
    fireEvent.change(field(), { target: { value: '   123456789   ' } });
    press();
    expect(screen.getByText(КОРОТКОЕ_ОСНОВАНИЕ)).toBeInTheDocument();
    expect(server.callsTo(route)).toHaveLength(0);
    fireEvent.change(field(), { target: { value: '  1234567890  ' } });
    expect(screen.queryByText(КОРОТКОЕ_ОСНОВАНИЕ)).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: 'Не отменять' }));
    await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
  });

  it('sends the trimmed basis once under a key, refusing the second press in words, then closes and forgets it', async () => {
    await dialog();
    let done!: (v: unknown) => void;
    server.on(route, () => new Promise((r) => (done = r)));
    fireEvent.change(field(), { target: { value: '  занесли не тому человеку ' } });
    press();
    await screen.findByRole('button', { name: 'Отменяю…' });
    press();
    expect(screen.getByText(PENDING_TEXT)).toBeInTheDocument();
    expect(server.callsTo(route)).toHaveLength(1);
    expect(server.callsTo(route)[0]!.body).toEqual({ basis: 'занесли не тому человеку' });
    expect(server.callsTo(route)[0]!.headers.get('Idempotency-Key')).toBeTruthy();
    await act(async () => done(issue('iss-2', { reversal_of_id: 'iss-1' })));
    await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
    fireEvent.click(screen.getByRole('button', { name: 'Отменить' }));
    expect(field()).toHaveValue('');
  });

  it("a refusal keeps the window open with the server's words, its field text under the field and the typed basis", async () => {
    await dialog();
    server.on(
      route,
      {
        code: 'validation_error',
        message: 'Проверьте поля',
        fields: { basis: 'Основание не про эту выдачу' },
      },
      422,
    );
    fireEvent.change(field(), { target: { value: 'занесли не тому человеку' } });
    press();
    expect(await screen.findByRole('alert')).toHaveTextContent('Проверьте поля');
    expect(document.getElementById('reversal-basis-описание')).toHaveTextContent(
      'Основание не про эту выдачу',
    );
    expect(screen.getByRole('dialog')).toBeInTheDocument();
    expect(field()).toHaveValue('занесли не тому человеку');
  });

  it('a refusal that says the record is already cancelled is the earlier press gone through: the window closes', async () => {
    await dialog();
    server.on(route, { code: 'already_reversed', message: 'Эта выдача уже сторнирована' }, 409);
    fireEvent.change(field(), { target: { value: 'занесли не тому человеку' } });
    press();
    await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
    expect(screen.queryByText('Эта выдача уже сторнирована')).toBeNull();
  });
});

const debt = (id: string, outstanding: number, is_blocking = false): DebtOut =>
  ({
    id,
    employee_id: 'emp-1',
    debt_type_title: `Долг ${id}`,
    schedule_note: '1 000 ₽ в месяц',
    outstanding,
    is_blocking,
  }) as DebtOut;

describe('the debts block', () => {
  function block() {
    renderAt('/money', <ДолгиСотрудника employeeId="emp-1" employeeName="Иванов Сергей" />);
  }

  it('four open debts show three and the link to the other one; the sum adds the open remainders', async () => {
    server.on(
      'GET /api/v1/employees/emp-1/debts',
      list([
        debt('a', 100_000, true),
        debt('b', 250_000),
        debt('c', 0),
        debt('d', 50_000),
        debt('e', 10_000),
      ]),
    );
    server.on('GET /api/v1/debts/opening-balances', { migrated: true });
    block();
    expect(await screen.findByText('4 100')).toBeInTheDocument();
    expect(screen.getByText('4 действующих долга')).toBeInTheDocument();
    expect(screen.getByText('Из них держат расчёт')).toBeInTheDocument();
    expect(
      within(screen.getByRole('list', { name: 'Действующие долги' })).getAllByRole('listitem'),
    ).toHaveLength(3);
    expect(screen.getByRole('link', { name: 'Ещё 1 — в карточке человека' })).toHaveAttribute(
      'href',
      '/people/employees/r/emp-1?tab=debts',
    );
    expect(screen.getByRole('link', { name: /Открыть карточку/ })).toHaveAttribute(
      'href',
      '/people/employees/r/emp-1?tab=debts',
    );
  });

  it.each([
    ['null', null],
    ['a fraction of a kopeck', 2_500.5],
    ['a text', '2500'],
  ])('a remainder that came as %s makes the sum unreadable and still counts as a debt', async (_n, bad) => {
    server.on(
      'GET /api/v1/employees/emp-1/debts',
      list([debt('a', 100_000), debt('b', bad as unknown as number)]),
    );
    server.on('GET /api/v1/debts/opening-balances', { migrated: true });
    block();
    const всего = (await screen.findByText('Всего должен')).parentElement!;
    expect(всего).toHaveTextContent('не читается');
    expect(всего).not.toHaveTextContent('1 000');
    expect(screen.getByText('2 действующих долга')).toBeInTheDocument();
  });

  it.each([
    [
      { migrated: false },
      /^В программе долгов у Иванов Сергей нет\. Долги, которые были до начала работы в программе, .* Поэтому это не значит, что он ничего не должен\.$/,
    ],
    [
      { migrated: true },
      /^Действующих долгов нет: за форму, билет и обучение Иванов Сергей ничего не должен\.$/,
    ],
  ])('no open debt with the transfer flag %j says it in words', async (flag, text) => {
    server.on('GET /api/v1/employees/emp-1/debts', list([debt('c', 0)]));
    server.on('GET /api/v1/debts/opening-balances', flag);
    block();
    expect(await screen.findByText(text)).toBeInTheDocument();
    expect(screen.queryByText('0')).toBeNull();
  });

  it('a failure stays inside the block', async () => {
    server.on(
      'GET /api/v1/employees/emp-1/debts',
      { code: 'forbidden', message: 'Долги вашей роли не открыты' },
      403,
    );
    block();
    expect(
      await screen.findByText(
        'Долги сейчас не приехали: Долги вашей роли не открыты. Посмотреть их можно в карточке человека.',
      ),
    ).toBeInTheDocument();
    expect(screen.getByRole('heading', { name: 'Долги сотрудника' })).toBeInTheDocument();
  });
});
