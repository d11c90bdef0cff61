// The review panel over a scripted server: the first section lists every row with a tranche to
// carry out (also one whose entered tranche and reversal cancel out), «Провести все» names three
// ordinary tranches and one reversal record apart and sends all four ids once, a partial skip is
// told by name and a window opened again offers what is left, a refusal without the right, and
// overpayments listed as magnitudes.
import { fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { OfficialGridOut, OfficialRowOut, TrancheOut } from '@/shared/api/endpoints/official';
import { useAuthStore } from '@/shared/auth/store';
import { type ScriptedServer, scriptedServer } from '@test/unit/fetch';
import { testQueryClient } from '@test/unit/render';
import { signIn } from '@test/unit/session';
import { траншКонтура } from '../../test-kit';
import { ReviewPanel, итогПроведения } from './ReviewPanel';

let server: ScriptedServer;
beforeEach(() => {
  server = scriptedServer();
  signIn(['core.official.view', 'core.official.edit']);
});
afterEach(() => {
  useAuthStore.getState().setAnonymous();
  vi.unstubAllGlobals();
});

const t = (id: string, amount: number, over: Partial<TrancheOut> = {}) =>
  траншКонтура({ id, label: id, kind: 'main', amount: amount as TrancheOut['amount'], ...over });
const row = (id: string, name: string, tranches: TrancheOut[], over: Record<string, unknown> = {}) =>
  ({
    id,
    employee_id: `e-${id}`,
    employee_name: name,
    tranches,
    planned: 0,
    balance: 0,
    payable: 0,
    is_carried_in: false,
    carry_refused_basis: null,
    state: 'can_pay',
    review_reason: null,
    ...over,
  }) as OfficialRowOut;

const rows = [
  row(
    'r1',
    'Белов А.',
    [t('a', 100_000), t('b', 200_000), t('paid', 50_000, { paid_at: '2026-08-01T09:00:00Z' })],
    { planned: 300_000 },
  ),
  row(
    'r2',
    'Крылова Е.',
    [
      t('c', 300_000, { paid_at: '2026-08-01T09:00:00Z', is_reversed: true }),
      t('c-r', -300_000, { reversal_of_id: 'c' }),
    ],
    { planned: -300_000 },
  ),
  // An entered tranche and its entered reversal: zero planned, still a tranche to carry out.
  row(
    'r3',
    'Соколов В.',
    [t('d', 400_000, { is_reversed: true }), t('d-r', -400_000, { reversal_of_id: 'd' }), t('e', 70_000)],
    { planned: 70_000 },
  ),
  row('r4', 'Орлов Г.', [], { balance: -500_000 }),
];

const grid = (over: Partial<OfficialGridOut> = {}) =>
  ({
    period: { id: 'op-1', title: '15.07.2026 — 14.08.2026' },
    rows,
    review: {
      unpaid_tranches: 5,
      unpaid_total: 70_000,
      overpaid_rows: 1,
      overpaid_total: 500_000,
      nothing_to_check: false,
      summary: 'На разбор',
    },
    can_edit: true,
    blocked_reason: null,
    ...over,
  }) as OfficialGridOut;

function mount() {
  const { wrapper: Provider } = testQueryClient();
  render(
    <Provider>
      <MemoryRouter initialEntries={['/payroll/official?f.official=op-1&p=official-review:op-1']}>
        <ReviewPanel id="op-1" onClose={() => {}} />
      </MemoryRouter>
    </Provider>,
  );
}

const раздел = (key: string) => document.querySelector(`[data-раздел="${key}"]`) as HTMLElement | null;

describe('the review', () => {
  it('lists every row with a tranche to carry out and the overpayments as magnitudes', async () => {
    server.on('GET /api/v1/official/periods/op-1/grid', grid());
    mount();
    await screen.findByRole('button', { name: /^Провести все/ });
    const первый = within(раздел('заведено')!);
    expect(['Белов А.', 'Крылова Е.', 'Соколов В.'].every((n) => первый.queryByText(n))).toBe(true);
    expect(первый.queryByText('Орлов Г.')).toBeNull();
    expect(within(раздел('переплаты')!).getByText('5 000 ₽')).toBeTruthy();
  });

  it('«Провести все»: three ordinary and one reversal apart, all ids once, the skip by name, the rest offered again', async () => {
    const few = [rows[0]!, rows[1]!, row('r5', 'Ильин Д.', [t('f', 30_000)])];
    server.on('GET /api/v1/official/periods/op-1/grid', grid({ rows: few }));
    let release: (v: unknown) => void = () => {};
    server.on('POST /api/v1/official/periods/op-1/tranches/pay', () => new Promise((r) => (release = r)));
    mount();
    fireEvent.click(await screen.findByRole('button', { name: /^Провести все · 4/ }));
    const окно = within(screen.getByRole('dialog'));
    expect(окно.getByText(/^3 транша на 3 300 ₽, дата выплаты \d\d\.\d\d\.\d{4}\./)).toBeTruthy();
    expect(окно.getByText(/^Из них 1 обратная запись на −3 000 ₽/)).toBeTruthy();
    fireEvent.click(окно.getByRole('button', { name: 'Провести' }));
    await waitFor(() => expect(окно.getByRole('button', { name: 'Проводим…' })).toBeTruthy());
    fireEvent.click(окно.getByRole('button', { name: 'Проводим…' }));
    const calls = server.callsTo('POST /api/v1/official/periods/op-1/tranches/pay');
    expect(calls).toHaveLength(1);
    expect((calls[0]!.body as { tranche_ids: string[] }).tranche_ids).toEqual(['a', 'b', 'c-r', 'f']);
    server.on(
      'GET /api/v1/official/periods/op-1/grid',
      grid({ rows: [row('r5', 'Ильин Д.', [t('f', 30_000)])] }),
    );
    release({
      paid: 3,
      already_paid: 0,
      skipped: [{ id: 'f', label: 'Ильин Д.', reason: 'строка занята' }],
      grid: grid(),
    });
    await окно.findByText('Проведено 3. Не легло 1: Ильин Д. — строка занята.');
    fireEvent.click(окно.getByRole('button', { name: 'Закрыть окно' }));
    fireEvent.click(await screen.findByRole('button', { name: /^Провести все · 1\sтранш$/ }));
    expect(within(screen.getByRole('dialog')).getByRole('button', { name: 'Провести' })).toBeTruthy();
  });

  it('without the edit right the press names the reason and opens nothing', async () => {
    signIn(['core.official.view']);
    server.on(
      'GET /api/v1/official/periods/op-1/grid',
      grid({ can_edit: false, blocked_reason: 'Менять официальный контур может финансовый отдел' }),
    );
    mount();
    fireEvent.click(await screen.findByRole('button', { name: /^Провести все/ }));
    expect(screen.getByRole('alert').textContent).toBe('Менять официальный контур может финансовый отдел');
    expect(screen.queryByRole('dialog')).toBeNull();
  });

  it.each([
    [{ paid: 4, already_paid: 0, skipped: [] }, 'Проведено 4.'],
    [{ paid: 2, already_paid: 1, skipped: [] }, 'Проведено 2, уже были отмечены раньше: 1.'],
    [
      {
        paid: 0,
        already_paid: 0,
        skipped: [
          { label: 'А', reason: 'x' },
          { label: 'Б', reason: 'y' },
        ],
      },
      'Проведено 0. Не легло 2: А — x; Б — y.',
    ],
  ])('the answer in words: %j', (answer, words) => {
    expect(итогПроведения(answer)).toBe(words);
  });
});
