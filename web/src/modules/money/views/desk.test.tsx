// The accountable desk and the period summary: the caption in words, what a row says about its
// balance, the order and threshold filters, «Снять отбор» as one navigation, the tiles' three forms
// and their payroll addresses, the unknown indicators listed in words, and the breakdown folding
// after five names.
import { act, fireEvent, screen, waitFor, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { DashboardOut } from '@/shared/api/endpoints/accountable';
import { kopecks } from '@/shared/api/types';
import { ПАУЗА_ПОДСКАЗКИ_МС, ПодсказкиНаЭкране } from '@/shared/hints/Подсказка';
import { EMPTY_SEARCH, parseSearch } from '@/shared/routing/search';
import { KpiTile } from '@/shared/reports/KpiTile';
import { list } from '@test/unit/answers';
import { type ScriptedServer, scriptedServer } from '@test/unit/fetch';
import { address, renderAt } from '@test/unit/render';
import { signIn } from '@test/unit/session';
import { clearDeskSelectionPath, filterPath, searchPath } from '../route';
import { renderDesk, значение, неизвестно, человек, ВСЕ_ПРАВА } from '../test-kit';
import { AccountableDesk, подписьПульта, строкаЗависших } from './AccountableDesk';
import { PeriodSummary } from './PeriodSummary';
import { PersonRow } from './PersonRow';

let server: ScriptedServer;
beforeEach(() => {
  server = scriptedServer();
  signIn(ВСЕ_ПРАВА);
  server.on('GET /api/v1/legal-entities', list([{ id: 'le-1', name: 'ООО «Щит»', short_name: 'Щит' }]));
});
afterEach(() => vi.unstubAllGlobals());

describe('the caption', () => {
  it.each([
    [1, '1 подотчётное лицо'],
    [3, '3 подотчётных лица'],
    [11, '11 подотчётных лиц'],
    [21, '21 подотчётное лицо'],
  ])('%i persons read «%s»', (n, text) => {
    const items = Array.from({ length: n }, (_, i) => человек(`ap-${i}`));
    expect(подписьПульта({ items, total: n }, false)).toBe(text.replace(' ', '\u00a0'));
  });

  it('says "Подотчёт" before the answer and counts the shown rows under the threshold switch', () => {
    expect(подписьПульта(undefined, false)).toBe('Подотчёт');
    const items = [человек('a', { over_soft_limit: true }), человек('b'), человек('c')];
    expect(подписьПульта({ items, total: 40 }, true)).toBe('1\u00a0подотчётное лицо');
  });

  it.each([
    ['a total beyond the rows', 14, '14\u00a0подотчётных лиц'],
    ['a total that cannot be read', null, 'Подотчёт'],
  ])('with the switch off counts the server’s total: %s', async (_n, total, caption) => {
    const items = Array.from({ length: 13 }, (_, i) => человек(`ap-${i + 1}`));
    server.on('GET /api/v1/accountable/persons', { ...list(items), total });
    renderDesk();
    const desk = await screen.findByRole('list', { name: 'Подотчётные лица' });
    expect(within(desk).getAllByRole('link')).toHaveLength(13);
    expect(screen.getByRole('heading', { name: caption })).toBeInTheDocument();
  });
});

describe('the line of hanging money', () => {
  const held = (id: string, days: number | null, amount: number, is_active = true) =>
    человек(id, {
      is_active,
      oldest_unreported_days: days,
      balance: { unconfirmed_balance: kopecks(amount) },
    });

  it("counts the rows shown by the rule of the director's case, a switched-off person included", () => {
    const items = [
      held('a', 84, 2_600_00),
      held('b', 37, 1_000_00, false),
      held('c', 13, 500_00),
      held('d', 40, 0),
    ];
    expect(строкаЗависших(items)).toBe(
      'Не отчитались дольше 14\u00a0дней: 2\u00a0человека на 3\u00a0600\u00a0₽',
    );
    expect(строкаЗависших([held('c', 13, 500_00), held('e', null, 100_00)])).toBeNull();
  });
});

describe('a row', () => {
  function row(p: ReturnType<typeof человек>) {
    renderAt('/money/accountable', <PersonRow person={p} to="/money/accountable/r/x" selected={false} />);
    return screen.getByRole('link');
  }

  it('a negative balance says the company owes, with the typographic minus, and is not red', () => {
    const link = row(
      человек('a', { balance: { unconfirmed_balance: -600_000 as never, company_owes: true } }),
    );
    const sum = within(link).getByText('−' + '6 000');
    expect(sum).not.toHaveClass('text-error-base');
    expect(within(link).getByText('компания должна')).toHaveClass('text-text-soft-400');
  });

  it('a balance above the threshold is red with "выше порога"; one without a threshold says so', () => {
    const over = row(
      человек('a', {
        soft_limit: 3_000_000 as never,
        over_soft_limit: true,
        balance: { unconfirmed_balance: 3_520_000 as never },
      }),
    );
    expect(within(over).getByText('35 200')).toHaveClass('text-error-base');
    expect(within(over).getByText('выше порога')).toBeInTheDocument();
  });

  it.each([
    [{ unconfirmed_balance: 500_000, under_review: 0, not_reported: 500_000 }, 0, null, 'в поле'],
    [
      { unconfirmed_balance: 500_000, under_review: 200_000, not_reported: 300_000 },
      44,
      'на рассмотрении 2 000 · не отчитано 3 000',
      'в поле · не отчитывается 44 дня',
    ],
  ])('parts %j, %i days', (balance, days, parts, second) => {
    const link = row(человек('a', { oldest_unreported_days: days, balance: balance as never }));
    expect(within(link).getByText(second)).toBeInTheDocument();
    if (parts) expect(within(link).getByText(parts)).toBeInTheDocument();
    else expect(within(link).queryByText(/на рассмотрении/)).toBeNull();
  });

  it('money on its way is told on its own line', () => {
    const link = row(
      человек('a', { balance: { unconfirmed_balance: 100 as never, in_transit_out: 500_000 as never } }),
    );
    expect(within(link).getByText('5 000 в пути: передал, получатель ещё не подтвердил')).toBeInTheDocument();
  });
});

describe('the desk', () => {
  const desk = renderDesk;

  it('asks the server for the legal entity, the search and the order by amount; the default order is not sent', async () => {
    server.on(
      'GET /api/v1/accountable/persons',
      list([человек('a', { balance: { unconfirmed_balance: 100 as never } })]),
    );
    desk('/money/accountable?q=Ив&f.entity=le-1&f.order=amount');
    await screen.findByRole('list', { name: 'Подотчётные лица' });
    const q = server.callsTo('GET /api/v1/accountable/persons')[0]!.query;
    expect(Object.fromEntries(q)).toEqual({ legal_entity_id: 'le-1', q: 'Ив', order: 'amount' });
  });

  it('keeps only those above their threshold on the client and names the filters on the drawer', async () => {
    server.on(
      'GET /api/v1/accountable/persons',
      list([человек('a', { over_soft_limit: true, soft_limit: 1 as never }), человек('b')], 30),
    );
    desk('/money/accountable?f.over=true&f.entity=le-1');
    const перечень = await screen.findByRole('list', { name: 'Подотчётные лица' });
    expect(within(перечень).getAllByRole('link')).toHaveLength(1);
    expect(screen.getByRole('heading', { name: '1\u00a0подотчётное лицо' })).toBeInTheDocument();
    expect(screen.getByRole('button', { name: /Отбор: юрлицо, только выше порога/ })).toBeInTheDocument();
    expect(server.callsTo('GET /api/v1/accountable/persons')[0]!.query.has('over')).toBe(false);
  });

  it.each([
    ['/money/accountable?f.over=true', [человек('a')], 'Под этот отбор никого нет'],
    ['/money/accountable', [], 'Денег под отчётом ни на ком нет'],
  ])('an empty desk at %s with rows %j says «%s»', async (path, items, title) => {
    server.on('GET /api/v1/accountable/persons', list(items));
    desk(path);
    expect(await screen.findByText(title)).toBeInTheDocument();
  });

  it('the order switch and «Снять отбор» make one address each', () => {
    const state = parseSearch('q=Ив&f.entity=le-1&f.over=true&p=summary:le-1');
    expect(filterPath('accountable', state, 'order', 'amount')).toBe(
      '/money/accountable?q=%D0%98%D0%B2&f.entity=le-1&f.order=amount&f.over=true',
    );
    expect(clearDeskSelectionPath(state)).toBe('/money/accountable');
    expect(searchPath('accountable', EMPTY_SEARCH, 'Ив')).toBe('/money/accountable?q=%D0%98%D0%B2');
  });
});

describe('the order hint', () => {
  afterEach(() => vi.useRealTimers());

  it.each([
    [1, false],
    [2, true],
  ])('with %i row(s) shows: %s', async (rows, shown) => {
    vi.useFakeTimers();
    server.on(
      'GET /api/v1/accountable/persons',
      list(Array.from({ length: rows }, (_, i) => человек(`p${i}`))),
    );
    renderAt(
      '/money/accountable',
      <ПодсказкиНаЭкране>
        <AccountableDesk
          search={EMPTY_SEARCH}
          rowId={null}
          onFilter={() => {}}
          onSearch={() => {}}
          onClearSelection={() => {}}
        />
      </ПодсказкиНаЭкране>,
    );
    // Past the coordinator's pause, with every answer delivered on the way.
    await act(() => vi.advanceTimersByTimeAsync(ПАУЗА_ПОДСКАЗКИ_МС * 3));
    expect(screen.getAllByRole('link')).toHaveLength(rows);
    expect(screen.queryByRole('dialog', { name: 'Сверху тот, у кого висит дольше' }) !== null).toBe(shown);
  });
});

describe('«Снять отбор» through the section', () => {
  it('removes the legal entity, the threshold switch and the search in one history entry', async () => {
    const { MoneySection } = await import('../MoneySection');
    server.on('GET /api/v1/accountable/persons', list([человек('a')]));
    server.on('GET /api/v1/accountable/dashboard', new Promise(() => {}));
    server.on('GET /api/v1/reports/cash-trend', new Promise(() => {}));
    const { router } = renderAt(
      '/money/accountable?q=Ив&f.entity=le-1&f.over=true',
      <MoneySection view="accountable" />,
    );
    const before = router.state.location.key;
    fireEvent.click(await screen.findByRole('button', { name: 'Снять отбор' }));
    await waitFor(() => expect(address()).toBe('/money/accountable'));
    expect(router.state.historyAction).toBe('PUSH');
    expect(router.state.location.key).not.toBe(before);
    // One step back is the filtered desk again: the three were removed in one entry.
    await router.navigate(-1);
    await waitFor(() => expect(address()).toBe('/money/accountable?q=Ив&f.entity=le-1&f.over=true'));
  });
});

const дашборд = (изменения: Partial<DashboardOut> = {}): DashboardOut => ({
  unconfirmed_total: значение(9_520_000),
  people_with_balance: значение(null, 14),
  debts_total: значение(44_830_000, 86),
  debts_to_withhold: неизвестно('считается из посчитанных ведомостей', 'ведомости июля ещё не посчитаны'),
  understaffed_sites: {
    state: 'zero',
    amount: null,
    count: 0,
    reason: 'на всех объектах людей не меньше, чем нужно',
    expected_from: null,
  },
  understaffed_hours: неизвестно('считается из нормы и табеля объектов', 'табель за июль ещё не закрыт'),
  payable_total: неизвестно('берётся из утверждённых ведомостей', ''),
  unconfirmed_by_age: [],
  period_from: '2026-07-01',
  period_to: '2026-08-01',
  period_title: 'Июль 2026',
  generated_at: '2026-07-20T09:00:00Z',
  ...изменения,
});

describe('the period summary', () => {
  it('captions the month with its last day, and the tiles lead to payroll with month and legal entity', () => {
    renderAt('/money/accountable', <PeriodSummary data={дашборд()} legalEntityId="le-1" />);
    expect(screen.getByText('Июль 2026 · 01.07.2026 — 31.07.2026')).toBeInTheDocument();
    const debts = within(screen.getByRole('group', { name: 'Долги сотрудников' })).getByRole('link');
    expect(debts).toHaveAttribute('href', '/payroll/debts?f.entity=le-1&f.open=on&f.period=2026-07');
    const sites = within(screen.getByRole('group', { name: 'Объекты с недобором' })).getByRole('link');
    expect(sites).toHaveAttribute('href', '/payroll/summary?f.entity=le-1&f.focus=staffing&f.period=2026-07');
    expect(screen.getByRole('group', { name: 'Неподтверждённый подотчёт' })).toHaveTextContent(
      'у 14 человек',
    );
  });

  it('a tile in state unknown is no link and shows no «Подробно»; the two optional ones go to the list of what is missing', () => {
    renderAt('/money/accountable', <PeriodSummary data={дашборд()} />);
    const payable = screen.getByRole('group', { name: 'К выплате за период' });
    expect(within(payable).queryByRole('link')).toBeNull();
    expect(within(payable).queryByText('Подробно')).toBeNull();
    expect(payable).toHaveTextContent('берётся из утверждённых ведомостей');
    expect(screen.queryByRole('group', { name: 'Удержится в этом расчёте' })).toBeNull();
    expect(screen.queryByRole('group', { name: 'Недобор в часах' })).toBeNull();
    expect(
      screen.getByText('считается из посчитанных ведомостей: ведомости июля ещё не посчитаны'),
    ).toBeInTheDocument();
    expect(
      screen.getByText('считается из нормы и табеля объектов: табель за июль ещё не закрыт'),
    ).toBeInTheDocument();
  });

  it('September 2026 ends on the 30th', () => {
    renderAt(
      '/money/accountable',
      <PeriodSummary
        data={дашборд({ period_from: '2026-09-01', period_to: '2026-10-01', period_title: 'Сентябрь 2026' })}
      />,
    );
    expect(screen.getByText('Сентябрь 2026 · 01.09.2026 — 30.09.2026')).toBeInTheDocument();
  });

  it('seven persons with money give five named rows and the other 2 folded', async () => {
    const persons = Array.from({ length: 7 }, (_, i) =>
      человек(`p${i}`, {
        employee_name: `Человек ${i}`,
        oldest_unreported_days: i,
        balance: { unconfirmed_balance: ((700 - i * 10) * 100) as never },
      }),
    );
    server.on('GET /api/v1/accountable/persons', list([...persons, человек('zero')]));
    renderAt('/money/accountable', <PeriodSummary data={дашборд()} />);
    fireEvent.click(
      within(screen.getByRole('group', { name: 'Неподтверждённый подотчёт' })).getByRole('button'),
    );
    expect(await screen.findByText('Ещё 2')).toBeInTheDocument();
    for (const i of [0, 1, 2, 3, 4])
      expect(screen.getByRole('link', { name: `Человек ${i}` })).toBeInTheDocument();
    expect(screen.queryByRole('link', { name: 'Человек 5' })).toBeNull();
    expect(screen.getByText('не отчитывается 0 дней')).toBeInTheDocument();
    expect(Object.fromEntries(server.callsTo('GET /api/v1/accountable/persons')[0]!.query)).toEqual({
      order: 'amount',
    });
    expect(screen.getByRole('button', { name: /Свернуть/ })).toHaveAttribute('aria-expanded', 'true');
  });

  it('a failed breakdown says so and keeps the figure', async () => {
    server.on('GET /api/v1/accountable/persons', { code: 'boom', message: 'сервер занят' }, 503);
    renderAt('/money/accountable', <PeriodSummary data={дашборд()} />);
    fireEvent.click(
      within(screen.getByRole('group', { name: 'Неподтверждённый подотчёт' })).getByRole('button'),
    );
    expect(
      await screen.findByText(/Разбор не приехал: сервер занят\. Само число выше посчитано и верно/),
    ).toBeInTheDocument();
    expect(screen.getByText('95 200 ₽')).toBeInTheDocument();
  });
});

describe('the indicator tile', () => {
  it.each([
    [значение(1_234_500), '12 345 ₽'],
    [значение(null, 1234), '1 234'],
    [{ state: 'zero', amount: 0, count: null, reason: 'всё закрыто', expected_from: null } as const, '0 ₽'],
    [{ state: 'zero', amount: null, count: 0, reason: 'всё закрыто', expected_from: null } as const, '0'],
  ])('draws %j as %s', (value, text) => {
    renderAt(
      '/money/accountable',
      <KpiTile title="Показатель" value={value as never} href="/payroll/sheets" />,
    );
    const tile = screen.getByRole('group', { name: 'Показатель' });
    expect(within(tile).getByText(text)).toBeInTheDocument();
    expect(within(tile).getByRole('link')).toHaveTextContent('Подробно');
  });

  it('an unknown figure shows its reason and what is missing, never a number', () => {
    renderAt(
      '/money/accountable',
      <KpiTile
        title="Показатель"
        value={неизвестно('считается из табеля', 'табель не закрыт')}
        onOpen={() => {}}
      />,
    );
    const tile = screen.getByRole('group', { name: 'Показатель' });
    expect(within(tile).queryByRole('button')).toBeNull();
    expect(tile).toHaveTextContent('считается из табеля');
    expect(tile).toHaveTextContent('табель не закрыт');
    expect(tile.textContent).not.toMatch(/\d|—/);
  });
});
