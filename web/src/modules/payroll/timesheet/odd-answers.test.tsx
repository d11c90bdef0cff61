// The timesheet drawn from answers of a server one version off: each row of the table spoils one
// field of a small sound sample (a row, a cell, the month's totals, the note, the list of days:
// dropped, null, of another kind, hours sent as a number, a mark the program does not know, a
// record null) and asks that the section stays up, prints no "undefined", "null" or "NaN", shows
// the marker where the field was, and draws the row beside it as usual.
import { screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { useAuthStore } from '@/shared/auth/store';
import { list } from '@test/unit/answers';
import { type ScriptedServer, scriptedServer } from '@test/unit/fetch';
import { giveGridABox } from '@test/unit/jsdom';
import { signIn } from '@test/unit/session';
import { broken, CRASH, DROP, pageWords, renderSection, итогиТабеля, периодТабеля } from '../test-kit';

giveGridABox();

let server: ScriptedServer;
beforeEach(() => {
  // The boundaries report what they caught, and the reads report what deviated: expected here.
  vi.spyOn(console, 'error').mockImplementation(() => undefined);
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
  server = scriptedServer();
  signIn(['core.timesheet.view']);
});
afterEach(() => {
  useAuthStore.getState().setAnonymous();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

const ДНИ = ['2026-10-01', '2026-10-02', '2026-10-03'];
const клетка = (work_date: string, hours: string | null, over: Record<string, unknown> = {}) => ({
  work_date,
  planned_hours: null,
  hours,
  mark: 'worked',
  shift_type: null,
  is_month_total: false,
  ...over,
});
const строка = (id: string, name: string, hours: string) => ({
  assignment_id: id,
  employee_id: `e-${id}`,
  post_id: 'p-1',
  employee_name: name,
  post_name: 'Пост 1',
  schedule_type: null,
  date_from: '2026-10-01',
  date_to: null,
  cells: ДНИ.map((d) => клетка(d, hours)),
  total_hours: String(Number(hours) * 3),
  month_total_hours: null,
  shift_type: null,
  shift_type_mixed: false,
});
const БЕЛОВ = строка('a-1', 'Белов Андрей', '12');
const ОРЛОВ = строка('a-2', 'Орлов Геннадий', '8');
const ПЕРИОД = периодТабеля({ year: 2026, month: 10, totals: итогиТабеля() });
const СЕТКА = { period: ПЕРИОД, days: ДНИ, rows: [БЕЛОВ, ОРЛОВ], can_edit: false, blocked_reason: null };

// Columns as laid out: 0 name, 1 post, 2-4 the days, 5 the total.
const С = { имя: 0, пост: 1, день1: 2, итог: 5 } as const;
const ячейка = (r: number, c: number) =>
  screen.getByRole('grid').querySelector<HTMLElement>(`[data-cell="${r}:${c}"]`);
const маркер = (где: ParentNode | null, field?: string) =>
  где?.querySelector(field ? `[data-unreadable="${field}"]` : '[data-unreadable]') ?? null;
const итоги = () => document.querySelector<HTMLElement>('[data-итоги-табеля]');
const орловЦел = () => {
  expect(ячейка(1, С.имя)).toHaveTextContent('Орлов Геннадий');
  expect(ячейка(1, С.итог)).toHaveTextContent('24');
};

const белов = (field: string, value: unknown) => ({ ...СЕТКА, rows: [broken(БЕЛОВ, field, value), ОРЛОВ] });
const итогиС = (field: string, value: unknown) => ({
  ...СЕТКА,
  period: { ...ПЕРИОД, totals: broken(итогиТабеля(), field, value) },
});

const CASES: [string, unknown, () => void][] = [
  [
    'a row without a name',
    белов('employee_name', null),
    () => expect(маркер(ячейка(0, С.имя))).not.toBeNull(),
  ],
  [
    'a total sent as a number',
    белов('total_hours', 36),
    () => expect(маркер(ячейка(0, С.итог))).not.toBeNull(),
  ],
  [
    'hours of a day sent as a number',
    белов('cells', [клетка(ДНИ[0]!, 12 as unknown as string), ...БЕЛОВ.cells.slice(1)]),
    () => expect(маркер(ячейка(0, С.день1))).not.toBeNull(),
  ],
  [
    'a mark the program does not know',
    белов('cells', [клетка(ДНИ[0]!, null, { mark: 'training' }), ...БЕЛОВ.cells.slice(1)]),
    () => expect(ячейка(0, С.день1)).toHaveTextContent('training'),
  ],
  ['cells that are null', белов('cells', [null]), () => expect(маркер(ячейка(0, С.день1))).not.toBeNull()],
  [
    'a post name that is a number',
    белов('post_name', 7),
    () => expect(маркер(ячейка(0, С.пост))).not.toBeNull(),
  ],
  [
    'a row that is null',
    { ...СЕТКА, rows: [БЕЛОВ, null, ОРЛОВ] },
    () => expect(маркер(document.querySelector('[data-не-прочитаны]'))).not.toBeNull(),
  ],
  [
    'a row without its assignment',
    { ...СЕТКА, rows: [broken(БЕЛОВ, 'assignment_id', DROP), БЕЛОВ, ОРЛОВ] },
    () => expect(маркер(document.querySelector('[data-не-прочитаны]'), 'assignment_id')).not.toBeNull(),
  ],
  ['a norm sent as a number', итогиС('norm', 720), () => expect(маркер(итоги(), 'norm')).not.toBeNull()],
  [
    'a shortfall that is a record',
    итогиС('shortfall', { h: 1 }),
    () => expect(маркер(итоги(), 'shortfall')).not.toBeNull(),
  ],
  [
    'totals that are absent',
    { ...СЕТКА, period: broken(ПЕРИОД, 'totals', DROP) },
    () => expect(маркер(document.body, 'totals')).not.toBeNull(),
  ],
  [
    'a day that is no date',
    { ...СЕТКА, days: [...ДНИ, null] },
    () => expect(ячейка(0, С.итог)).toHaveTextContent('36'),
  ],
  [
    'a note that is a number',
    { ...СЕТКА, period: { ...ПЕРИОД, note: 5 } },
    () => expect(маркер(document.body, 'note')).not.toBeNull(),
  ],
];

describe('the timesheet drawn from an answer one version off', () => {
  it.each(CASES)('%s fails only its own cell or figure', async (_name, answer, проверка) => {
    server.on('GET /api/v1/timesheets', list([ПЕРИОД]));
    server.on('GET /api/v1/timesheets/site-1/grid', answer);
    await renderSection('/payroll/timesheet?f.period=2026-10&f.site=site-1');
    await screen.findByRole('grid');
    await screen.findByText('Орлов Геннадий');
    await waitFor(проверка);
    орловЦел();
    expect(screen.queryByText(CRASH)).toBeNull();
    expect(pageWords()).not.toMatch(/\b(undefined|null|NaN)\b/);
  });

  it('a grid without its period shows the marker in place of the body; the toolbar stays', async () => {
    server.on('GET /api/v1/timesheets', list([ПЕРИОД]));
    server.on('GET /api/v1/timesheets/site-1/grid', broken(СЕТКА, 'period', DROP));
    await renderSection('/payroll/timesheet?f.period=2026-10&f.site=site-1');
    await waitFor(() => expect(маркер(document.body, 'period')).not.toBeNull());
    expect(screen.getByText('Месяц табеля')).toBeTruthy();
    expect(screen.queryByText(CRASH)).toBeNull();
    expect(pageWords()).not.toMatch(/\b(undefined|null|NaN)\b/);
  });

  it('draws the sound sample without a marker', async () => {
    server.on('GET /api/v1/timesheets', list([ПЕРИОД]));
    server.on('GET /api/v1/timesheets/site-1/grid', СЕТКА);
    await renderSection('/payroll/timesheet?f.period=2026-10&f.site=site-1');
    await screen.findByText('Орлов Геннадий');
    орловЦел();
    expect(document.querySelector('[data-unreadable]')).toBeNull();
  });
});
