// The month's deductions drawn from answers of a server one version off: each row of the table
// spoils one field of a small sound sample (a kind, a person or a total: dropped, null, of another
// kind, a float or beyond 2^53, the record itself null, a list absent) and asks that the section
// stays up, prints no "undefined", "null" or "NaN", shows the marker where the field was, and
// draws the person and the kind beside it as usual.
import { screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { useAuthStore } from '@/shared/auth/store';
import { list } from '@test/unit/answers';
import { type ScriptedServer, scriptedServer } from '@test/unit/fetch';
import { signIn } from '@test/unit/session';
import { broken, CRASH, DROP, pageWords, renderSection } from '../test-kit';

const ФОРМА = { code: 'uniform', title: 'Форма', total: 100_000, people: 1 };
const АВАНС = { code: 'advance', title: 'Аванс', total: 500_000, people: 1 };
const ОРЛОВ = {
  employee_id: 'e-1',
  employee_name: 'Орлов Г.',
  sites: ['Склад «Север»'],
  amounts: { uniform: 100_000 },
  total: 100_000,
};
const БЕЛОВ = {
  employee_id: 'e-2',
  employee_name: 'Белов А.',
  sites: ['ТЦ «Юг»'],
  amounts: { advance: 500_000 },
  total: 500_000,
};
const ОТЧЁТ = {
  period_year: 2026,
  period_month: 7,
  kinds: [ФОРМА, АВАНС],
  items: [ОРЛОВ, БЕЛОВ],
  total: 600_000,
  sheets: 4,
  sheets_calculated: 4,
  generated_at: '2026-08-01T09:00:00Z',
};

let server: ScriptedServer;
beforeEach(() => {
  // The boundaries report what they caught, and the reads report what deviated: expected here.
  vi.spyOn(console, 'error').mockImplementation(() => undefined);
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
  server = scriptedServer();
  server.on('GET /api/v1/legal-entities', list([]));
  signIn(['core.payroll.view', 'core.report.view']);
});
afterEach(() => {
  useAuthStore.getState().setAnonymous();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

const человек = (id: string) => document.querySelector<HTMLElement>(`tr[data-человек="${id}"]`);
const виды = () => document.querySelector<HTMLElement>('nav[aria-label="Виды удержаний"]');
const маркер = (где: ParentNode | null, field?: string) =>
  где?.querySelector(field ? `[data-unreadable="${field}"]` : '[data-unreadable]') ?? null;
const nb = (s: string | null | undefined) => (s ?? '').replace(/[\u00a0\u202f]/g, ' ');

const белов = (field: string, value: unknown) => ({ ...ОТЧЁТ, items: [ОРЛОВ, broken(БЕЛОВ, field, value)] });
const аванс = (field: string, value: unknown) => ({ ...ОТЧЁТ, kinds: [ФОРМА, broken(АВАНС, field, value)] });

const CASES: [string, unknown, () => void][] = [
  [
    'a person whose total has a fraction',
    белов('total', 500_000.5),
    () => expect(маркер(человек('e-2'))).not.toBeNull(),
  ],
  ['a total beyond 2^53', белов('total', 2 ** 53 + 2), () => expect(маркер(человек('e-2'))).not.toBeNull()],
  [
    'a person without a name',
    белов('employee_name', null),
    () => expect(маркер(человек('e-2'), 'employee_name')).not.toBeNull(),
  ],
  [
    'a site that is a number',
    белов('sites', ['ТЦ', 7]),
    () => expect(маркер(человек('e-2'), 'sites')).not.toBeNull(),
  ],
  [
    'a person whose id is dropped',
    белов('employee_id', DROP),
    () => expect(маркер(document.querySelector('tbody'), 'employee_id')).not.toBeNull(),
  ],
  [
    'amounts that came as null',
    белов('amounts', null),
    () => expect(маркер(document.querySelector('tbody'), 'amounts')).not.toBeNull(),
  ],
  [
    'an amount as text',
    белов('amounts', { advance: '500000' }),
    () => expect(маркер(человек('e-2'), 'advance')).not.toBeNull(),
  ],
  [
    'a person that is null',
    { ...ОТЧЁТ, items: [ОРЛОВ, null] },
    () => expect(маркер(document.querySelector('tbody'))).not.toBeNull(),
  ],
  ['a kind that is null', { ...ОТЧЁТ, kinds: [ФОРМА, null] }, () => expect(маркер(виды())).not.toBeNull()],
  ['a kind without a title', аванс('title', null), () => expect(маркер(виды(), 'title')).not.toBeNull()],
  [
    'a kind whose people came as text',
    аванс('people', '1'),
    () => expect(маркер(виды(), 'people')).not.toBeNull(),
  ],
  [
    'a kind whose sum has a fraction',
    аванс('total', 0.5),
    () => expect(маркер(виды(), 'total')).not.toBeNull(),
  ],
  [
    'a month total as null',
    { ...ОТЧЁТ, total: null },
    () => {
      expect(маркер(виды(), 'total')).not.toBeNull();
      expect(маркер(document.querySelector('[data-итог-удержаний]'), 'total')).not.toBeNull();
    },
  ],
  [
    'kinds absent',
    { ...ОТЧЁТ, kinds: undefined },
    () => expect(человек('e-2')).toHaveTextContent('Белов А.'),
  ],
  [
    'calculated sheets as text',
    { ...ОТЧЁТ, sheets_calculated: '2' },
    () => expect(document.querySelector('[data-посчитано-ведомостей]')).toBeNull(),
  ],
];

describe('the deductions drawn from an answer one version off', () => {
  it.each(CASES)('%s fails only its own field', async (_name, answer, проверка) => {
    server.on('GET /api/v1/reports/deductions', answer);
    await renderSection('/payroll/deductions?f.period=2026-07');
    await screen.findByText('Орлов Г.');
    await waitFor(проверка);
    expect(screen.queryByText(CRASH)).toBeNull();
    expect(nb(человек('e-1')?.textContent)).toContain('1 000');
    expect(маркер(человек('e-1'))).toBeNull();
    expect(pageWords()).not.toMatch(/\b(undefined|null|NaN)\b/);
  });

  it('a chosen kind orders the people it can read and keeps the one it cannot in the table', async () => {
    const третий = { ...ОРЛОВ, employee_id: 'e-3', employee_name: 'Кузнецов О.', amounts: { uniform: 0.5 } };
    server.on('GET /api/v1/reports/deductions', { ...ОТЧЁТ, items: [третий, ОРЛОВ, БЕЛОВ] });
    await renderSection('/payroll/deductions?f.period=2026-07&f.deduction=uniform');
    await screen.findByText('Орлов Г.');
    const строки = [...document.querySelectorAll('tbody tr')].map((tr) => tr.getAttribute('data-человек'));
    expect(строки).toEqual(['e-1', 'e-3']);
    expect(маркер(человек('e-3'), 'uniform')).not.toBeNull();
    expect(pageWords()).not.toMatch(/\b(undefined|null|NaN)\b/);
  });

  it.each([
    ['absent', undefined],
    ['null', null],
  ])('a list of people %s reads as a month with nothing withheld', async (_n, items) => {
    server.on('GET /api/v1/reports/deductions', { ...ОТЧЁТ, items });
    await renderSection('/payroll/deductions?f.period=2026-07');
    expect(await screen.findByText('За июль 2026 ничего не удержано')).toBeTruthy();
    expect(screen.queryByText(CRASH)).toBeNull();
  });

  it('draws the sound sample without a marker', async () => {
    server.on('GET /api/v1/reports/deductions', ОТЧЁТ);
    await renderSection('/payroll/deductions?f.period=2026-07');
    await screen.findByText('Белов А.');
    expect(document.querySelector('[data-unreadable]')).toBeNull();
  });
});
