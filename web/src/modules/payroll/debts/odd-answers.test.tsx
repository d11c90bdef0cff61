// The debts registry drawn from answers of a server one version off: each row of the table spoils
// one field of one debt of a small sound sample (dropped, null, of another kind, a float or an
// amount beyond 2^53, an unknown state, the record itself null, the list absent) and asks that the
// section stays up, prints no "undefined", "null" or "NaN", shows the marker where the field was,
// and draws the debt beside it as usual.
import { screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { useAuthStore } from '@/shared/auth/store';
import { list } from '@test/unit/answers';
import { type ScriptedServer, scriptedServer } from '@test/unit/fetch';
import { signIn } from '@test/unit/session';
import { broken, CRASH, DROP, pageWords, renderSection, долг, словариДолгов } from '../test-kit';

const ОРЛОВ = долг();
const БЕЛОВ = долг({
  id: 'd-2',
  employee_id: 'e-2',
  employee_name: 'Белов Андрей',
  debt_type: 'tickets',
  debt_type_title: 'Билеты',
  initial_amount: 400_000,
  outstanding: 200_000,
});
const КУЗНЕЦОВ = долг({
  id: 'd-3',
  employee_id: 'e-3',
  employee_name: 'Кузнецов Олег',
  outstanding: 100_000,
});

let server: ScriptedServer;
beforeEach(() => {
  // The boundaries report what they caught, and the reads report what deviated: expected here.
  vi.spyOn(console, 'error').mockImplementation(() => undefined);
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
  server = scriptedServer();
  signIn(['core.debt.view']);
  словариДолгов(server, { migrated: true });
});
afterEach(() => {
  useAuthStore.getState().setAnonymous();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

const ряд = (id: string) => document.querySelector<HTMLElement>(`[data-долг="${id}"]`)?.closest('li') ?? null;
const фигуры = () => document.querySelector<HTMLElement>('[data-фигуры-долгов]');
const маркер = (где: ParentNode | null, field?: string) =>
  где?.querySelector(field ? `[data-unreadable="${field}"]` : '[data-unreadable]') ?? null;
const nb = (s: string | null | undefined) => (s ?? '').replace(/[\u00a0\u202f]/g, ' ');

const белов = (field: string, value: unknown) => list([ОРЛОВ, broken(БЕЛОВ, field, value), КУЗНЕЦОВ]);
const ЗА_ПРЕДЕЛОМ = 2 ** 53 + 2;

type Проверка = () => void;
const CASES: [string, unknown, Проверка][] = [
  [
    'a remainder with a fraction of a kopeck',
    белов('outstanding', 200_000.5),
    () => {
      expect(маркер(ряд('d-2'), 'outstanding')).not.toBeNull();
      expect(маркер(фигуры(), 'outstanding')).not.toBeNull();
      expect(screen.queryByText('Из чего сложился остаток')).toBeNull();
    },
  ],
  [
    'a remainder beyond 2^53',
    белов('outstanding', ЗА_ПРЕДЕЛОМ),
    () => expect(маркер(ряд('d-2'), 'outstanding')).not.toBeNull(),
  ],
  [
    'an initial amount as text',
    белов('initial_amount', '400000'),
    () => expect(маркер(ряд('d-2'), 'initial_amount')).not.toBeNull(),
  ],
  [
    'a debt without a name',
    белов('employee_name', null),
    () => {
      expect(маркер(ряд('d-2'), 'employee_name')).not.toBeNull();
      expect(nb(ряд('d-2')?.textContent)).toContain('2 000');
      expect(screen.queryByText('У кого долг больше всех')).toBeNull();
    },
  ],
  [
    'a name dropped',
    белов('employee_name', DROP),
    () => expect(маркер(ряд('d-2'), 'employee_name')).not.toBeNull(),
  ],
  [
    'a type title that is a number',
    белов('debt_type_title', 5),
    () => expect(маркер(ряд('d-2'), 'debt_type_title')).not.toBeNull(),
  ],
  [
    'a creation moment that is a number',
    белов('created_at', 20260501),
    () => expect(маркер(ряд('d-2'), 'created_at')).not.toBeNull(),
  ],
  [
    'an unknown state without a title',
    list([ОРЛОВ, broken(broken(БЕЛОВ, 'status', 'frozen'), 'status_title', DROP)]),
    () => expect(ряд('d-2')).toHaveTextContent('frozen'),
  ],
  [
    'a month plan as text',
    белов('month_plan', '100000'),
    () => expect(маркер(фигуры(), 'month_plan')).not.toBeNull(),
  ],
  [
    'a record that is null',
    list([ОРЛОВ, null, КУЗНЕЦОВ]),
    () => expect(маркер(document.querySelector('ul[aria-label="Долги"]'))).not.toBeNull(),
  ],
  [
    'a total that is text',
    { ...list([ОРЛОВ, БЕЛОВ, КУЗНЕЦОВ]), total: '3' },
    () => expect(screen.queryByText('Из чего сложился остаток')).toBeNull(),
  ],
];

describe('the debts registry drawn from an answer one version off', () => {
  it.each(CASES)('%s fails only its own field', async (_name, answer, проверка) => {
    server.on('GET /api/v1/debts', answer);
    await renderSection('/payroll/debts');
    await screen.findByText('Орлов Геннадий Петрович');
    await waitFor(проверка);
    expect(screen.queryByText(CRASH)).toBeNull();
    expect(ряд('d-1')).toHaveTextContent('Орлов Геннадий Петрович');
    expect(nb(ряд('d-1')?.textContent)).toContain('3 000');
    expect(маркер(ряд('d-1'))).toBeNull();
    expect(pageWords()).not.toMatch(/\b(undefined|null|NaN)\b/);
  });

  it.each([
    ['no list', { total: 0, generated_at: '2026-08-01T09:00:00Z' }],
    ['a null list', { items: null, total: 0 }],
  ])('an answer with %s reads as an empty registry', async (_name, answer) => {
    server.on('GET /api/v1/debts', answer);
    await renderSection('/payroll/debts');
    expect(await screen.findByText('Долгов нет ни за кем')).toBeTruthy();
    expect(screen.queryByText(CRASH)).toBeNull();
    expect(pageWords()).not.toMatch(/\b(undefined|null|NaN)\b/);
  });

  it('draws the sound sample with its cuts and no marker', async () => {
    server.on('GET /api/v1/debts', list([ОРЛОВ, БЕЛОВ, КУЗНЕЦОВ]));
    await renderSection('/payroll/debts');
    await screen.findByText('Из чего сложился остаток');
    expect(screen.getByText('У кого долг больше всех')).toBeTruthy();
    expect(document.querySelector('[data-unreadable]')).toBeNull();
  });
});
