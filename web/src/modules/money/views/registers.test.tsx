// The monthly registers: the month landed on without a choice and its hint, the arrows, a chosen
// empty month with its nearest month, the filtered empty state without a further request, the
// issue caption's purpose rule, what counts as an empty cash flow, the reconciliation against the
// big total, and the thirty-day strip left alone by month paging.
import { fireEvent, screen, waitFor, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { CashFlowReportOut } from '@/shared/api/endpoints/reports';
import { kopecks } from '@/shared/api/types';
import {
  formatPeriodKey,
  formatPeriodTitle,
  месяцВПредложном,
  parsePeriod,
  shiftPeriod,
  type Period,
} from '@/shared/time/period';
import { list } from '@test/unit/answers';
import { type ScriptedCall, type ScriptedServer, scriptedServer } from '@test/unit/fetch';
import { address, renderAt } from '@test/unit/render';
import { signIn } from '@test/unit/session';
import { MoneySection } from '../MoneySection';
import { выдача, человек, ВСЕ_ПРАВА } from '../test-kit';
import { пустойРасход } from './CashFlow';
import { подписьВыдачи } from './месяцРеестра';

const текущий = parsePeriod(null);
const май = shiftPeriod(текущий, -5);
const words = (p: Period) => formatPeriodTitle(p).toLowerCase();
const первое = (p: Period) => `${formatPeriodKey(p)}-01`;
const asked = (c: ScriptedCall): Period => ({
  year: Number(c.query.get('year')),
  month: Number(c.query.get('month')),
});

/** The issues of a month: May holds two, every other month nothing; the flag answers May. */
function выдачиПоМесяцам(call: ScriptedCall) {
  const месяц = asked(call);
  const latest = call.query.get('latest_if_empty') === 'true';
  const later = месяц.year * 12 + месяц.month > май.year * 12 + май.month;
  const отвечен = формат(месяц) === формат(май) || (latest && later) ? май : месяц;
  const items =
    формат(отвечен) === формат(май) && !call.query.has('legal_entity_id')
      ? [
          выдача('i-1', { purpose: 'Громов' }),
          выдача('i-2', { amount: kopecks(-300_000), purpose: 'Остаток апреля' }),
        ]
      : [];
  return {
    ...list(items),
    total_amount: kopecks(items.reduce((n, i) => n + i.amount, 0)),
    period_from: первое(отвечен),
    period_to: null,
  };
}
const формат = (p: Period) => formatPeriodKey(p);

let server: ScriptedServer;
beforeEach(() => {
  server = scriptedServer();
  signIn(ВСЕ_ПРАВА);
  server.on('GET /api/v1/legal-entities', list([{ id: 'le-1', name: 'ООО «Щит»', short_name: 'Щит' }]));
  server.on(
    'GET /api/v1/accountable/persons',
    list([человек('ap-1', { employee_name: 'Громов Павел Сергеевич' })]),
  );
  server.on('GET /api/v1/accountable/issues', выдачиПоМесяцам);
});
afterEach(() => vi.unstubAllGlobals());

const issuesCalls = () => server.callsTo('GET /api/v1/accountable/issues');

describe('the issue register', () => {
  it('without a month lands on the latest month with issues, says so, and the arrow writes the month before it', async () => {
    renderAt('/money/issues', <MoneySection />);
    expect(
      await screen.findByText(
        `Показан ${words(май)}: последний месяц, где есть выдачи. В ${месяцВПредложном(текущий)} выдач ещё не было.`,
      ),
    ).toBeInTheDocument();
    expect(issuesCalls()[0]!.query.get('latest_if_empty')).toBe('true');
    expect(asked(issuesCalls()[0]!)).toEqual(текущий);
    expect(screen.getByText(formatPeriodTitle(май), { exact: true })).toBeInTheDocument();
    expect(screen.getByRole('heading', { name: `Выдано за ${words(май)}` })).toBeInTheDocument();

    // The purpose that only repeats the surname is left out; a carried-over balance keeps its minus.
    const rows = within(screen.getByRole('list', { name: 'Кому выдано' })).getAllByRole('link');
    expect(rows[0]).toHaveTextContent('12.05.2026 · наличными');
    expect(rows[0]).not.toHaveTextContent('наличными · Громов');
    expect(rows[1]).toHaveTextContent('\u22123 000');
    expect(rows[0]).toHaveAttribute('href', '/money/accountable/r/ap-1?tab=issues');

    fireEvent.click(screen.getByRole('button', { name: 'Предыдущий месяц' }));
    await waitFor(() => expect(address()).toBe(`/money/issues?f.period=${формат(shiftPeriod(май, -1))}`));
    await screen.findByText(`За ${words(shiftPeriod(май, -1))} выдач не было`);
    // The chosen month is asked without the flag; only its emptiness asks for the nearest month.
    expect(
      issuesCalls()
        .slice(1)
        .map((c) => c.query.get('latest_if_empty')),
    ).toEqual([null, 'true']);
    expect(screen.queryByText(/последний месяц, где есть/)).toBeNull();
  });

  it('a chosen empty month shows no hint and offers the nearest month with issues first', async () => {
    const пустой = shiftPeriod(май, 2);
    renderAt(`/money/issues?f.period=${формат(пустой)}`, <MoneySection />);
    const open = await screen.findByRole('button', { name: `Открыть ${words(май)}` });
    expect(screen.queryByText(/последний месяц, где есть/)).toBeNull();
    expect(issuesCalls().map((c) => c.query.get('latest_if_empty'))).toEqual([null, 'true']);
    fireEvent.click(open);
    await waitFor(() => expect(address()).toBe(`/money/issues?f.period=${формат(май)}`));
  });

  it('an empty month under a legal-entity filter says the filter is the cause and asks nothing more', async () => {
    renderAt(`/money/issues?f.period=${формат(май)}&f.entity=le-1&f.person=ap-1`, <MoneySection />);
    fireEvent.click(await screen.findByRole('button', { name: 'Снять отбор' }));
    await waitFor(() => expect(address()).toBe(`/money/issues?f.period=${формат(май)}`));
    expect(issuesCalls()[0]!.query.get('legal_entity_id')).toBe('le-1');
    expect(issuesCalls().filter((c) => c.query.has('legal_entity_id'))).toHaveLength(1);
    expect(issuesCalls().some((c) => c.query.has('latest_if_empty'))).toBe(false);
  });

  it('a month in the address outside 2000..2100 counts as no month', async () => {
    renderAt('/money/issues?f.period=2101-01', <MoneySection />);
    await screen.findByText(/последний месяц, где есть выдачи/);
    expect(issuesCalls()[0]!.query.get('latest_if_empty')).toBe('true');
  });

  it('signs the total with the slice time and the filter in words', async () => {
    renderAt(`/money/issues?f.period=${формат(май)}&f.person=ap-1`, <MoneySection />);
    await screen.findByText(/^данные на .* · отбор: Громов Павел Сергеевич$/);
  });
});

describe('the issue caption', () => {
  it.each([
    ['Громов', 'Громов Павел Сергеевич', false],
    ['громов п.', 'Громов Павел Сергеевич', false],
    ['Громов Павел', 'Громов Павел Сергеевич', false],
    ['Ёлкин', 'Елкин Ёж', false],
    ['  ', 'Громов Павел Сергеевич', false],
    ['Громов, бензин', 'Громов Павел Сергеевич', true],
    ['Громова', 'Громов Павел Сергеевич', true],
    ['Топливо', 'Громов Павел Сергеевич', true],
  ])('purpose «%s» for %s is kept: %s', (purpose, name, kept) => {
    const caption = подписьВыдачи({ ...выдача('x', { employee_name: name }), purpose });
    expect(caption.endsWith(` · ${purpose.trim()}`)).toBe(kept);
  });

  it('reads the day from issued_on, else from the moment, and says the method', () => {
    expect(подписьВыдачи(выдача('x', { method: 'transfer' }))).toBe('12.05.2026 · переводом');
    expect(подписьВыдачи(выдача('x', { issued_on: null, issued_at: '2026-05-12T10:00:00' }))).toBe(
      '12.05.2026 · наличными',
    );
  });
});

function отчёт(свои: Partial<CashFlowReportOut> = {}): CashFlowReportOut {
  return {
    period_from: первое(май),
    period_to: '',
    items: [],
    total_amount: kopecks(0),
    total_claims: 0,
    issued_total: kopecks(1_200_000),
    issued_count: 1,
    returned_total: kopecks(0),
    left_total: kopecks(1_200_000),
    generated_at: '2026-05-31T12:00:00Z',
    ...свои,
  };
}

const тренд = {
  period_from: '',
  period_to: '',
  items: [],
  total_issued: kopecks(0),
  total_returned: kopecks(0),
  total_spent: kopecks(0),
  generated_at: '2026-05-31T12:00:00Z',
};

describe('the cash-flow register', () => {
  it.each([
    [{ items: [], issued_total: null, returned_total: undefined }, true],
    [{ items: [], issued_total: kopecks(0), returned_total: kopecks(0) }, true],
    [{ items: [], issued_total: kopecks(1_200_000), returned_total: kopecks(0) }, false],
    [{ items: [], issued_total: null, returned_total: kopecks(50_000) }, false],
  ])('%j is empty: %s', (поля, пусто) => {
    expect(пустойРасход(поля as never)).toBe(пусто);
  });

  it('a month with issues and nothing accepted shows the reconciliation and an empty spending block', async () => {
    server.on('GET /api/v1/reports/cash-flow', () => отчёт());
    server.on('GET /api/v1/reports/cash-trend', тренд);
    renderAt(`/money/flow?f.period=${формат(май)}`, <MoneySection />);
    expect(await screen.findByRole('heading', { name: 'Сверка месяца' })).toBeInTheDocument();
    expect(screen.getByRole('heading', { name: 'Сколько потратили' })).toBeInTheDocument();
    expect(screen.getAllByText('За этот месяц принятых расходов нет')).toHaveLength(1);
    expect(
      await screen.findByText('За последние тридцать дней денег в полях не двигали'),
    ).toBeInTheDocument();
  });

  it('under a person filter: no reconciliation, the big total with the comparison, the hint about spending', async () => {
    const row = {
      category_id: 'c1',
      category_code: 'fuel',
      category_title: 'Топливо',
      claims: 2,
      amount: kopecks(1_100_000),
      percent: 100,
    };
    server.on('GET /api/v1/reports/cash-flow', (call: ScriptedCall) => {
      const прошлый = формат(asked(call)) === формат(shiftPeriod(май, -1));
      return отчёт({
        period_from: первое(прошлый ? shiftPeriod(май, -1) : май),
        items: [row],
        total_amount: kopecks(прошлый ? 1_000_000 : 1_100_000),
        total_claims: 2,
        issued_total: null,
        left_total: null,
        returned_total: null,
      });
    });
    server.on('GET /api/v1/reports/cash-trend', тренд);
    renderAt('/money/flow?f.person=ap-1', <MoneySection />);
    expect(
      await screen.findByText(
        `Показан ${words(май)}: последний месяц, где есть принятые расходы. В ${месяцВПредложном(текущий)} принятых расходов ещё не было.`,
      ),
    ).toBeInTheDocument();
    expect(screen.queryByRole('heading', { name: 'Сверка месяца' })).toBeNull();
    expect(await screen.findByText('+10% к прошлому месяцу')).toBeInTheDocument();
    const previous = server
      .callsTo('GET /api/v1/reports/cash-flow')
      .filter((c) => !c.query.has('latest_if_empty'));
    expect(previous.map(asked)).toEqual([shiftPeriod(май, -1)]);
  });

  it('paging months leaves the thirty-day strip alone; a legal entity fetches it again', async () => {
    server.on('GET /api/v1/reports/cash-flow', (call: ScriptedCall) =>
      отчёт({ period_from: первое(asked(call)) }),
    );
    server.on('GET /api/v1/reports/cash-trend', тренд);
    const { router } = renderAt(`/money/flow?f.period=${формат(май)}`, <MoneySection />);
    await screen.findByRole('heading', { name: 'Сверка месяца' });
    fireEvent.click(screen.getByRole('button', { name: 'Предыдущий месяц' }));
    await screen.findByText(`Выдано за ${words(shiftPeriod(май, -1))}`);
    expect(server.callsTo('GET /api/v1/reports/cash-trend')).toHaveLength(1);
    fireEvent.click(screen.getByRole('button', { name: 'Следующий месяц' }));
    await screen.findByText(`Выдано за ${words(май)}`);
    expect(server.callsTo('GET /api/v1/reports/cash-trend')).toHaveLength(1);
    await router.navigate(`/money/flow?f.period=${формат(май)}&f.entity=le-1`);
    await waitFor(() => expect(server.callsTo('GET /api/v1/reports/cash-trend')).toHaveLength(2));
    expect(server.callsTo('GET /api/v1/reports/cash-trend')[1]!.query.get('legal_entity_id')).toBe('le-1');
  });
});
