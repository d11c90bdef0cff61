// The import wizard: the lines to load and their whole bodies as tables (a choice, an exclusion, a
// sum the server did not read, a kept 70 % withholding), two lines on one person marked, and over a
// scripted server: nothing written before «Загрузить», the load refused while two lines fall on
// one person, and one bulk write once one of them is excluded.
import { fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { MatchRowOut, OfficialRowOut } from '@/shared/api/endpoints/official';
import { useAuthStore } from '@/shared/auth/store';
import { type ScriptedServer, scriptedServer } from '@test/unit/fetch';
import { testQueryClient } from '@test/unit/render';
import { signIn } from '@test/unit/session';
import {
  ImportPanel,
  ТЕКСТЫ_ЗАГРУЗКИ,
  вердиктСловами,
  двойные,
  собратьЗагрузку,
  собратьТела,
} from './ImportPanel';

const line = (n: number, over: Partial<MatchRowOut>) =>
  ({
    line: n,
    raw_name: `Строка ${n}`,
    amount: 100_000,
    amount_error: null,
    verdict: 'exact',
    employee_id: `e${n}`,
    employee_name: `Человек ${n}`,
    note: null,
    ...over,
  }) as MatchRowOut;

const report = [
  line(1, {}),
  line(2, { verdict: 'ambiguous', employee_id: null, candidates: [] }),
  line(3, { verdict: 'not_found', employee_id: null }),
  line(4, { amount: null, amount_error: 'Не удалось прочитать сумму' }),
  line(5, { verdict: 'fuzzy', employee_id: 'e5' }),
];

describe('the lines to load', () => {
  it.each([
    ['as matched', {}, [], [1, 5]],
    ['a chosen candidate joins', { 2: 'e9' }, [], [1, 2, 5]],
    ['an excluded line leaves', {}, [5], [1]],
    ['a choice on a line not found changes nothing', { 3: 'e9' }, [], [1, 5]],
  ])('%s', (_name, выбор, исключены, lines) => {
    expect(собратьЗагрузку(report, выбор, new Set(исключены)).map((l) => l.line)).toEqual(lines);
  });

  it('marks both lines that fall on one person', () => {
    const lines = собратьЗагрузку([line(1, {}), line(2, { employee_id: 'e1' }), line(3, {})], {}, new Set());
    expect([...двойные(lines)]).toEqual([1, 2]);
  });

  it('builds whole bodies: an existing row keeps its 70 % withholding, state and note', () => {
    const rows = [
      { employee_id: 'e1', writ_percent: '70.00', state: 'check_details', note: 'Карта' },
    ] as OfficialRowOut[];
    expect(
      собратьТела(
        [
          { line: 1, employee_id: 'e1', gross_official: 5_000_000 },
          { line: 5, employee_id: 'e5', gross_official: 1 },
        ],
        rows,
      ),
    ).toEqual([
      {
        employee_id: 'e1',
        gross_official: 5_000_000,
        writ_percent: '70.00',
        state: 'check_details',
        note: 'Карта',
      },
      { employee_id: 'e5', gross_official: 1, writ_percent: null, state: null, note: null },
    ]);
  });

  it.each([
    [{ verdict: 'exact', employee_name: 'Белов А. И.', note: null }, 'нашли: Белов А. И.'],
    [
      { verdict: 'fuzzy', employee_name: 'Белов А. И.', note: 'в книге «Белов»' },
      'нашли с оговоркой: Белов А. И. — в книге «Белов»',
    ],
    [
      { verdict: 'ambiguous', employee_name: null, note: null },
      'совпало несколько человек — выберите, на кого лягут деньги',
    ],
    [{ verdict: 'not_found', employee_name: null, note: null }, 'не нашли; строка не загрузится'],
  ])('%j in words', (r, words) => {
    expect(вердиктСловами(r)).toBe(words);
  });
});

let server: ScriptedServer;
beforeEach(() => {
  server = scriptedServer();
  signIn(['core.official.view', 'core.official.edit']);
});
afterEach(() => {
  useAuthStore.getState().setAnonymous();
  vi.unstubAllGlobals();
});

function открыть() {
  const { wrapper: Provider } = testQueryClient();
  render(
    <Provider>
      <MemoryRouter>
        <ImportPanel id="op-1" onClose={() => {}} />
      </MemoryRouter>
    </Provider>,
  );
}

describe('the wizard', () => {
  it('writes nothing before «Загрузить», refuses two lines on one person, then loads one body each', async () => {
    server.on('GET /api/v1/official/periods/op-1/grid', {
      period: { id: 'op-1', title: '15.07.2026 — 14.08.2026' },
      rows: [{ employee_id: 'e1', writ_percent: '70.00', state: 'can_pay', note: null }],
    });
    server.on('POST /api/v1/official/periods/op-1/rows/match', {
      rows: [
        line(1, { raw_name: 'Белов А.' }),
        line(2, { raw_name: 'Белов Алексей', employee_id: 'e1' }),
        line(3, { raw_name: 'Нетов Н.', verdict: 'not_found', employee_id: null }),
      ],
      exact_count: 2,
      fuzzy_count: 0,
      ambiguous_count: 0,
      not_found_count: 1,
    });
    server.on('PUT /api/v1/official/periods/op-1/rows', { loaded: 1, skipped: [], grid: {} });
    открыть();
    await screen.findByText('В период 15.07.2026 — 14.08.2026');
    fireEvent.click(screen.getByRole('button', { name: 'Сопоставить фамилии' }));
    expect(screen.getByRole('alert').textContent).toMatch(/^Разобрать нечего/);
    fireEvent.change(screen.getByLabelText('Фамилии и суммы из книги'), {
      target: { value: 'Белов А.\t1 000\nБелов Алексей\t1 000\nНетов Н.\t5' },
    });
    fireEvent.click(screen.getByRole('button', { name: 'Сопоставить фамилии' }));
    await screen.findByText('Что получится');
    expect(server.callsTo('POST /api/v1/official/periods/op-1/rows/match')[0]!.body).toEqual({
      lines: [
        { name: 'Белов А.', amount: '1 000' },
        { name: 'Белов Алексей', amount: '1 000' },
        { name: 'Нетов Н.', amount: '5' },
      ],
    });
    expect(screen.getAllByText('две строки на одного человека — оставьте одну')).toHaveLength(2);
    fireEvent.click(screen.getByRole('button', { name: /^Загрузить 2/ }));
    expect(screen.getByRole('alert').textContent).toMatch(/^Строк на одного человека: 2/);
    expect(server.callsTo('PUT /api/v1/official/periods/op-1/rows')).toHaveLength(0);
    const второй = within(document.querySelector('[data-строка-отчёта="2"]') as HTMLElement);
    fireEvent.click(второй.getByRole('button', { name: 'Не грузить эту строку' }));
    expect(screen.queryByText('две строки на одного человека — оставьте одну')).toBeNull();
    expect(screen.getByText(/^Ляжет 1 строка на 1 000 ₽\.$/)).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: /^Загрузить 1/ }));
    await screen.findByText('Загружено');
    await waitFor(() => expect(server.callsTo('PUT /api/v1/official/periods/op-1/rows')).toHaveLength(1));
    expect(server.callsTo('PUT /api/v1/official/periods/op-1/rows')[0]!.body).toEqual({
      rows: [
        { employee_id: 'e1', gross_official: 100_000, writ_percent: '70.00', state: 'can_pay', note: null },
      ],
    });
  });
});

describe('the load reads the period’s rows anew', () => {
  const GRID = 'GET /api/v1/official/periods/op-1/grid';
  const ROWS = 'PUT /api/v1/official/periods/op-1/rows';
  async function matched() {
    server.on('POST /api/v1/official/periods/op-1/rows/match', {
      rows: [line(1, { raw_name: 'Белов А.' })],
      exact_count: 1,
      fuzzy_count: 0,
      ambiguous_count: 0,
      not_found_count: 0,
    });
    server.on(ROWS, { loaded: 1, skipped: [], grid: {} });
    открыть();
    await screen.findByText('В период 15.07.2026 — 14.08.2026');
    fireEvent.change(screen.getByLabelText('Фамилии и суммы из книги'), {
      target: { value: 'Белов А.\t1 000' },
    });
    fireEvent.click(screen.getByRole('button', { name: 'Сопоставить фамилии' }));
    await screen.findByText('Что получится');
  }
  const period = { id: 'op-1', title: '15.07.2026 — 14.08.2026' };

  it('a row the grid on screen lacked keeps the withholding the server holds now', async () => {
    server.on(GRID, { period, rows: [] });
    await matched();
    server.on(GRID, {
      period,
      rows: [{ employee_id: 'e1', writ_percent: '70.00', state: 'hold', note: 'пристав' }],
    });
    fireEvent.click(screen.getByRole('button', { name: /^Загрузить 1/ }));
    await waitFor(() => expect(server.callsTo(ROWS)).toHaveLength(1));
    expect(server.callsTo(ROWS)[0]!.body).toEqual({
      rows: [
        { employee_id: 'e1', gross_official: 100_000, writ_percent: '70.00', state: 'hold', note: 'пристав' },
      ],
    });
  });

  it('when the rows cannot be read, nothing is written and the words say why', async () => {
    server.on(GRID, { period, rows: [] });
    await matched();
    server.on(GRID, () => Promise.reject(new TypeError('сеть')));
    fireEvent.click(screen.getByRole('button', { name: /^Загрузить 1/ }));
    expect(await screen.findByText(ТЕКСТЫ_ЗАГРУЗКИ.неПрочитано)).toBeTruthy();
    expect(server.callsTo(ROWS)).toHaveLength(0);
  });
});
