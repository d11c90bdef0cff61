// The presses of the official panels that once went wrong, over a scripted server: a blank or
// half-typed payment date is said under «Дата выплаты» and sends nothing, and the next press with a
// whole date sends once (it once threw inside the click, said nothing and left the guard set, so
// every later press said «Запрос уже на сервере»); the writ order's dates are refused in words (a
// half-typed «Действует по» once went as open-ended, an empty «Действует с» as ''); and a panel
// closed while its write travelled says, once opened again, that the last press was sent and what
// became of it.
import { act, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { useAuthStore } from '@/shared/auth/store';
import { EARLIER_TEXT, PENDING_TEXT } from '@/shared/forms';
import { type ScriptedServer, scriptedServer } from '@test/unit/fetch';
import { testQueryClient } from '@test/unit/render';
import { signIn } from '@test/unit/session';
import { сеткаКонтура, строкаКонтура, траншКонтура } from '../../test-kit';
import { ДАТА_ВЫПЛАТЫ } from './context';
import { ReviewPanel } from './ReviewPanel';
import { TranchesPanel } from './TranchesPanel';
import { ТЕКСТЫ_ДОКУМЕНТА, WritOrdersPanel } from './WritOrdersPanel';

let server: ScriptedServer;
beforeEach(() => {
  server = scriptedServer();
  signIn(['core.official.view', 'core.official.edit', 'core.official.reverse_tranche']);
});
afterEach(() => {
  useAuthStore.getState().setAnonymous();
  vi.unstubAllGlobals();
});

const tranche = траншКонтура;

const grid = сеткаКонтура([строкаКонтура()], {
  review: {
    unpaid_tranches: 1,
    unpaid_total: 300_000,
    overpaid_rows: 0,
    overpaid_total: 0,
    nothing_to_check: false,
    summary: 'На разбор',
  },
});

const PAY = 'POST /api/v1/official/tranches/t3/pay';

function mount(panel: React.ReactNode, path = '/payroll/official?f.official=op-1') {
  server.on('GET /api/v1/official/periods/op-1/grid', grid);
  const { wrapper: Provider } = testQueryClient();
  return render(
    <Provider>
      <MemoryRouter initialEntries={[path]}>{panel}</MemoryRouter>
    </Provider>,
  );
}

const поле = (label: string) => screen.getByLabelText(new RegExp(`^${label}`)) as HTMLInputElement;
/** The text the field's description points at: its error, hint and server words. */
const подПолем = (input: HTMLElement) =>
  (input.getAttribute('aria-describedby') ?? '')
    .split(' ')
    .filter(Boolean)
    .map((id) => document.getElementById(id)?.textContent ?? '')
    .join(' ');

describe('the payment date of a tranche', () => {
  it('blank, then half-typed: said under the field, nothing sent; a whole date then sends once', async () => {
    server.on(PAY, tranche({ paid_at: '2026-08-15T09:00:00Z' }));
    mount(<TranchesPanel id="or-1" onClose={() => {}} />);
    const провести = within(await screen.findByText(/Неделя 3/).then((e) => e.closest('li')!)).getByRole(
      'button',
      { name: 'Провести' },
    );
    const дата = поле('Дата выплаты');
    fireEvent.change(дата, { target: { value: '' } });
    fireEvent.click(провести);
    await waitFor(() => expect(подПолем(дата)).toContain(ДАТА_ВЫПЛАТЫ.пусто));
    fireEvent.change(дата, { target: { value: '15.08' } });
    fireEvent.click(провести);
    await waitFor(() => expect(подПолем(дата)).toContain(ДАТА_ВЫПЛАТЫ.недописана));
    expect(server.callsTo(PAY)).toHaveLength(0);
    expect(screen.queryByText(PENDING_TEXT)).toBeNull();

    fireEvent.change(дата, { target: { value: '15.08.2026' } });
    fireEvent.click(провести);
    await waitFor(() => expect(server.callsTo(PAY)).toHaveLength(1));
    expect(server.callsTo(PAY)[0]!.body).toEqual({ paid_at: '2026-08-15T09:00:00Z' });
    expect(screen.queryByText(PENDING_TEXT)).toBeNull();
  });

  it('a new tranche ticked as paid with a blank date: said under the field, nothing sent', async () => {
    const ADD = 'POST /api/v1/official/rows/or-1/tranches';
    server.on(ADD, tranche({ id: 't4' }));
    mount(<TranchesPanel id="or-1" onClose={() => {}} />);
    await screen.findByText(/Неделя 3/);
    const дата = поле('Дата выплаты');
    fireEvent.change(дата, { target: { value: '31.12.20' } });
    fireEvent.change(поле('Сумма'), { target: { value: '3 000' } });
    fireEvent.click(screen.getByRole('checkbox', { name: /Сразу отметить выданным/ }));
    fireEvent.click(screen.getByRole('button', { name: 'Завести транш' }));
    await waitFor(() => expect(подПолем(дата)).toContain(ДАТА_ВЫПЛАТЫ.недописана));
    expect(server.callsTo(ADD)).toHaveLength(0);
    fireEvent.change(дата, { target: { value: '15.08.2026' } });
    fireEvent.click(screen.getByRole('button', { name: 'Завести транш' }));
    await waitFor(() => expect(server.callsTo(ADD)).toHaveLength(1));
    expect(server.callsTo(ADD)[0]!.body).toMatchObject({ amount: 300_000, paid_at: '2026-08-15T09:00:00Z' });
  });

  it('«Провести все» with a blank date: said under the field, no window, nothing sent', async () => {
    const BULK = 'POST /api/v1/official/periods/op-1/tranches/pay';
    server.on(BULK, { paid: 1, already_paid: 0, skipped: [], grid });
    mount(
      <ReviewPanel id="op-1" onClose={() => {}} />,
      '/payroll/official?f.official=op-1&p=official-review:op-1',
    );
    const все = await screen.findByRole('button', { name: /^Провести все/ });
    const дата = поле('Дата выплаты');
    fireEvent.change(дата, { target: { value: '' } });
    fireEvent.click(все);
    await waitFor(() => expect(подПолем(дата)).toContain(ДАТА_ВЫПЛАТЫ.пусто));
    expect(screen.queryByRole('dialog')).toBeNull();
    fireEvent.change(дата, { target: { value: '15.08.2026' } });
    fireEvent.click(все);
    fireEvent.click(within(await screen.findByRole('dialog')).getByRole('button', { name: 'Провести' }));
    await waitFor(() => expect(server.callsTo(BULK)).toHaveLength(1));
    expect(server.callsTo(BULK)[0]!.body).toEqual({ tranche_ids: ['t3'], paid_at: '2026-08-15T09:00:00Z' });
  });
});

describe('the writ order’s dates', () => {
  const CREATE = 'POST /api/v1/official/writ-orders';
  async function open() {
    server.on('GET /api/v1/official/writ-orders', { items: [], total: 0 });
    server.on(CREATE, { id: 'w1' });
    mount(<WritOrdersPanel id="e1" onClose={() => {}} />);
    fireEvent.click(await screen.findByRole('button', { name: 'Завести исполнительный документ' }));
    fireEvent.change(поле('Процент удержания'), { target: { value: '70' } });
    fireEvent.change(поле('Основание'), { target: { value: 'постановление пристава' } });
  }

  it('a half-typed «Действует по» is refused under it, never sent as open-ended', async () => {
    await open();
    fireEvent.change(поле('Действует по'), { target: { value: '31.12.20' } });
    fireEvent.click(screen.getByRole('button', { name: 'Завести документ' }));
    await waitFor(() => expect(подПолем(поле('Действует по'))).toContain(ТЕКСТЫ_ДОКУМЕНТА.конецНедописан));
    expect(server.callsTo(CREATE)).toHaveLength(0);
  });

  it('an empty «Действует с» is refused under it, never sent as an empty date', async () => {
    await open();
    fireEvent.change(поле('Действует с'), { target: { value: '' } });
    fireEvent.click(screen.getByRole('button', { name: 'Завести документ' }));
    await waitFor(() => expect(подПолем(поле('Действует с'))).toContain(ТЕКСТЫ_ДОКУМЕНТА.начало));
    fireEvent.change(поле('Действует с'), { target: { value: '01.08' } });
    fireEvent.click(screen.getByRole('button', { name: 'Завести документ' }));
    await waitFor(() => expect(подПолем(поле('Действует с'))).toContain(ТЕКСТЫ_ДОКУМЕНТА.началоНедописано));
    expect(server.callsTo(CREATE)).toHaveLength(0);

    fireEvent.change(поле('Действует с'), { target: { value: '01.08.2026' } });
    fireEvent.click(screen.getByRole('button', { name: 'Завести документ' }));
    await waitFor(() => expect(server.callsTo(CREATE)).toHaveLength(1));
    expect(server.callsTo(CREATE)[0]!.body).toMatchObject({ date_from: '2026-08-01', date_to: null });
    expect(server.callsTo(CREATE)[0]!.headers.get('Idempotency-Key')).toBeTruthy();
  });
});

describe('a panel closed while its write travels', () => {
  it('the tranche panel opened again says the press is on the server, refuses another, then says it went through', async () => {
    let answer: (v: unknown) => void = () => {};
    server.on(PAY, () => new Promise((r) => (answer = r)));
    const first = mount(<TranchesPanel id="or-1" onClose={() => {}} />);
    const li = () => screen.getByText(/Неделя 3/).closest('li')!;
    await screen.findByText(/Неделя 3/);
    fireEvent.click(within(li()).getByRole('button', { name: 'Провести' }));
    await waitFor(() => expect(server.callsTo(PAY)).toHaveLength(1));
    first.unmount();

    mount(<TranchesPanel id="or-1" onClose={() => {}} />);
    await screen.findByText(/Неделя 3/);
    expect(within(li()).getByText(EARLIER_TEXT.pending)).toBeTruthy();
    fireEvent.click(within(li()).getByRole('button', { name: 'Проводим…' }));
    expect(within(li()).getByText(PENDING_TEXT)).toBeTruthy();
    expect(server.callsTo(PAY)).toHaveLength(1);
    await act(async () => answer(tranche({ paid_at: '2026-08-14T09:00:00Z' })));
    await waitFor(() => expect(within(li()).getByText(EARLIER_TEXT.done)).toBeTruthy());
  });

  it('the writ panel opened again says what became of the press made before it was closed', async () => {
    const CREATE = 'POST /api/v1/official/writ-orders';
    let fail: (e: unknown) => void = () => {};
    server.on('GET /api/v1/official/writ-orders', { items: [], total: 0 });
    server.on(CREATE, () => new Promise((_, reject) => (fail = reject)));
    const first = mount(<WritOrdersPanel id="e1" onClose={() => {}} />);
    fireEvent.click(await screen.findByRole('button', { name: 'Завести исполнительный документ' }));
    fireEvent.change(поле('Процент удержания'), { target: { value: '70' } });
    fireEvent.change(поле('Основание'), { target: { value: 'постановление пристава' } });
    fireEvent.click(screen.getByRole('button', { name: 'Завести документ' }));
    await waitFor(() => expect(server.callsTo(CREATE)).toHaveLength(1));
    first.unmount();
    await act(async () => fail(new TypeError('сеть')));

    mount(<WritOrdersPanel id="e1" onClose={() => {}} />);
    expect(await screen.findByText(EARLIER_TEXT.failed)).toBeTruthy();
  });
});
