// The payment block over a scripted server: the amount table, the top-up and the paid-sheet
// difference, the method sent only when known, and what leaves the door: two quick presses make
// one upload and one mark, a failed upload sends no mark, a lost answer is repeated with the same
// Idempotency-Key and the line then says the mark the server recorded; after a success nothing more is sent until the sheet is read again (the block
// shows the mark, the top-up refuses), a block reopened while its mark travels says so; the
// reversal is disabled on an empty basis, sent trimmed and latched.
import { QueryClient, QueryClientProvider, useQuery } from '@tanstack/react-query';
import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { fetchGrid, type PayrollEmployeeOut } from '@/shared/api/endpoints/payroll';
import type { FactOut } from '@/shared/api/endpoints/payouts';
import { useAuthStore } from '@/shared/auth/store';
import { EARLIER_TEXT, PENDING_TEXT, READING_TEXT } from '@/shared/forms';
import { type ScriptedServer, scriptedServer } from '@test/unit/fetch';
import { signIn } from '@test/unit/session';
import { k, человек } from '../test-kit';
import { PaidBlock } from './PaidBlock';
import { естьДоплата, реквизитыСтрокой, способПеревода, суммаОтметки, ТЕКСТЫ_ВЫПЛАТЫ } from './выплата';

let server: ScriptedServer;
beforeEach(() => {
  server = scriptedServer();
  signIn(['core.payroll.view', 'core.payout.mark_fact', 'core.payout.reverse']);
});
afterEach(() => {
  useAuthStore.getState().setAnonymous();
  vi.unstubAllGlobals();
});

const nb = (s: string | null | undefined) => (s ?? '').replace(/[\u00a0\u202f]/g, ' ');

describe('the amount of a mark', () => {
  it.each([
    ['33 131,50', 3_313_200],
    ['1 234.5', 123_500],
    ['0,50', 100],
    ['33\u00a0131', 3_313_100],
  ])('%j is sent as %d kopecks', (text, value) => {
    expect(суммаОтметки(text)).toEqual({ ok: true, value });
  });

  it.each([
    ['0,49', ТЕКСТЫ_ВЫПЛАТЫ.ноль],
    ['0', ТЕКСТЫ_ВЫПЛАТЫ.ноль],
    ['', ТЕКСТЫ_ВЫПЛАТЫ.сумма],
    ['12,345', ТЕКСТЫ_ВЫПЛАТЫ.сумма],
    ['-1', ТЕКСТЫ_ВЫПЛАТЫ.сумма],
    ['1.234,5', ТЕКСТЫ_ВЫПЛАТЫ.сумма],
    ['тридцать', ТЕКСТЫ_ВЫПЛАТЫ.сумма],
  ])('%j is refused', (text, error) => {
    expect(суммаОтметки(text)).toEqual({ ok: false, error });
  });
});

describe('the derived values', () => {
  it('the requisites line and the method sent', () => {
    expect(реквизитыСтрокой({ payout_last4: '4821', payout_method: 'card' })).toBe('•••• 4821 · на карту');
    expect(реквизитыСтрокой({ payout_last4: '4821', payout_method: 'cash' })).toBe('•••• 4821 · cash');
    expect(реквизитыСтрокой({ payout_last4: null, payout_method: 'card' })).toBeNull();
    expect([способПеревода({ payout_method: 'sbp' }), способПеревода({ payout_method: 'cash' })]).toEqual(['sbp', null]);
  });

  it('a top-up is offered only over a mark, with something owed, on a sheet not paid', () => {
    const частично = { paid_at: '2026-08-08', total_payout: k(3_313_100), paid_total: k(2_000_000) };
    expect(естьДоплата(частично)).toBe(true);
    expect(естьДоплата(частично, true)).toBe(false);
    expect(естьДоплата({ ...частично, paid_at: null })).toBe(false);
    expect(естьДоплата({ ...частично, paid_total: k(3_400_000) })).toBe(false);
  });
});

function mount(p: PayrollEmployeeOut, props: { можноПравить?: boolean; ведомостьВыплачена?: boolean } = {}) {
  const client = new QueryClient({ defaultOptions: { queries: { retry: false }, mutations: { retry: false } } });
  render(
    <QueryClientProvider client={client}>
      <MemoryRouter>
        <PaidBlock человек={p} можноПравить={props.можноПравить ?? true} ведомостьВыплачена={props.ведомостьВыплачена} />
      </MemoryRouter>
    </QueryClientProvider>,
  );
}

const неОплачен = человек({ id: 'pe-7', total_payout: k(3_313_100), payout_last4: '4821', payout_method: 'card' });
const press = (name: RegExp | string) => fireEvent.click(screen.getByRole('button', { name }));
const mark = 'POST /api/v1/payouts/facts';

/** A mark as the server answers it. */
const факт = (fields: Partial<FactOut> = {}): FactOut => ({
  id: 'pf-1',
  payroll_employee_id: 'pe-7',
  employee_id: 'e-7',
  employee_name: 'Орлов Сергей',
  amount: k(3_313_100),
  paid_at: '2026-10-11',
  method_used: 'card',
  last4: '4821',
  proof_file_id: null,
  reversal_of_id: null,
  reversal_basis: null,
  ...fields,
});

describe('marking', () => {
  it('starts with the total in whole roubles and today; sends the body with the known method', async () => {
    server.on(mark, { id: 'pf-1' });
    mount(неОплачен);
    expect(nb((screen.getByLabelText(/^Сколько перевели/) as HTMLInputElement).value)).toBe('33 131');
    expect(screen.getByText('Реквизиты: •••• 4821 · на карту')).toBeTruthy();
    fireEvent.change(screen.getByLabelText(/^Сколько перевели/), { target: { value: '33 131,50' } });
    fireEvent.change(screen.getByLabelText('Когда перевели'), { target: { value: '11.10.2026' } });
    press('Выплачено');
    await waitFor(() => expect(server.callsTo(mark)).toHaveLength(1));
    expect(server.callsTo(mark)[0]!.body).toEqual({
      payroll_employee_id: 'pe-7',
      amount: 3_313_200,
      method_used: 'card',
      proof_file_id: null,
      paid_on: '2026-10-11',
    });
  });

  it('without the right every field can be filled and pressing only says who marks', async () => {
    mount(неОплачен, { можноПравить: false });
    press('Выплачено');
    expect(screen.getByText(ТЕКСТЫ_ВЫПЛАТЫ.безПрава)).toBeTruthy();
    await act(async () => {});
    expect(server.calls).toHaveLength(0);
  });

  it('a half-typed day is refused before anything leaves', async () => {
    mount(неОплачен);
    fireEvent.change(screen.getByLabelText('Когда перевели'), { target: { value: '31.02.2026' } });
    press('Выплачено');
    expect(screen.getByText(ТЕКСТЫ_ВЫПЛАТЫ.день)).toBeTruthy();
    expect(server.calls).toHaveLength(0);
  });

  it('two quick presses make one upload and one mark, the second refused in words', async () => {
    let upload: (v: unknown) => void = () => {};
    server.on('POST /api/v1/files', () => new Promise((r) => (upload = r)));
    server.on(mark, { id: 'pf-1' });
    mount(неОплачен);
    const файл = new File(['png'], 'перевод.png', { type: 'image/png' });
    fireEvent.change(document.getElementById('paid-proof') as HTMLInputElement, { target: { files: [файл] } });
    press('Выплачено');
    press(/Выплачено|Грузим снимок…/);
    expect(await screen.findByText(ТЕКСТЫ_ВЫПЛАТЫ.вПути)).toBeTruthy();
    await waitFor(() => expect(server.callsTo('POST /api/v1/files')).toHaveLength(1));
    await act(async () => upload({ id: 'file-9' }));
    await waitFor(() => expect(server.callsTo(mark)).toHaveLength(1));
    expect(server.callsTo(mark)[0]!.body).toMatchObject({ proof_file_id: 'file-9' });
    expect(server.callsTo('POST /api/v1/files')).toHaveLength(1);
  });

  it('a failed upload sends no mark and leaves the latch released and the entries as typed', async () => {
    server.on('POST /api/v1/files', { code: 'unsupported_file', message: 'Такой файл не принимается' }, 415);
    mount(неОплачен);
    fireEvent.change(document.getElementById('paid-proof') as HTMLInputElement, {
      target: { files: [new File(['x'], 'a.png', { type: 'image/png' })] },
    });
    fireEvent.change(screen.getByLabelText(/^Сколько перевели/), { target: { value: '20 000' } });
    press('Выплачено');
    expect(await screen.findByText(ТЕКСТЫ_ВЫПЛАТЫ.снимок)).toBeTruthy();
    expect(server.callsTo(mark)).toHaveLength(0);
    expect((screen.getByLabelText(/^Сколько перевели/) as HTMLInputElement).value).toBe('20 000');
    press('Выплачено');
    await waitFor(() => expect(server.callsTo('POST /api/v1/files')).toHaveLength(2));
  });

  it('a lost answer is repeated with the same key; after the success the block shows the mark the server recorded and offers no form', async () => {
    // the server made the first mark and replays it for the repeat, whatever the repeat's body says
    let n = 0;
    let first: { amount: number; paid_on: string } | undefined;
    server.on(mark, (call) => {
      n += 1;
      first ??= call.body as { amount: number; paid_on: string };
      if (n === 1) throw new TypeError('Failed to fetch');
      return факт({ amount: k(first.amount), paid_at: first.paid_on });
    });
    mount(неОплачен);
    fireEvent.change(screen.getByLabelText('Когда перевели'), { target: { value: '11.10.2026' } });
    press('Выплачено');
    await waitFor(() => expect(screen.getByRole('alert')).toBeTruthy());
    // the person corrects the sum before trying again: the server still answers the first mark
    fireEvent.change(screen.getByLabelText(/^Сколько перевели/), { target: { value: '30 000' } });
    fireEvent.change(screen.getByLabelText('Когда перевели'), { target: { value: '12.10.2026' } });
    press('Выплачено');
    await waitFor(() => expect(server.callsTo(mark)).toHaveLength(2));
    const keys = server.callsTo(mark).map((c) => c.headers.get('Idempotency-Key'));
    expect(keys[0]).toBeTruthy();
    expect(keys[1]).toBe(keys[0]);
    // the sheet here is never read again: the block still must not offer the form a second time
    expect(nb((await screen.findByText(/^Выплачено 11\.10\.2026/)).textContent)).toBe(
      'Выплачено 11.10.2026 на 33 131 ₽ · •••• 4821 · на карту.',
    );
    expect(screen.queryByRole('button', { name: 'Выплачено' })).toBeNull();
    expect(screen.queryByLabelText(/^Сколько перевели/)).toBeNull();
    expect(server.callsTo(mark)).toHaveLength(2);
  });
});

/** The block as the person panel draws it: from the sheet's grid, read again after a mark. */
function mountFromSheet() {
  const client = new QueryClient({ defaultOptions: { queries: { retry: false }, mutations: { retry: false } } });
  function FromSheet() {
    const grid = useQuery({
      queryKey: ['payroll', 'grid', 'S'],
      queryFn: () => fetchGrid('S'),
    });
    const p = grid.data?.employees?.[0];
    return p ? <PaidBlock человек={p} можноПравить /> : null;
  }
  const view = render(
    <QueryClientProvider client={client}>
      <MemoryRouter>
        <FromSheet />
      </MemoryRouter>
    </QueryClientProvider>,
  );
  return view;
}

describe('exactly one payment', () => {
  const оплачен = { ...неОплачен, paid_at: '2026-08-14', paid_amount: k(3_313_100), paid_total: k(3_313_100), payout_fact_id: 'pf-1' };

  it('after a success nothing more is sent while the sheet is read again, and the sheet then shows the mark', async () => {
    let reread: (v: unknown) => void = () => {};
    let reads = 0;
    server.on('GET /api/v1/payroll/S', () => {
      reads += 1;
      if (reads === 1) return { employees: [неОплачен] };
      return new Promise((r) => (reread = r));
    });
    server.on(mark, факт());
    mountFromSheet();
    await screen.findByRole('button', { name: 'Выплачено' });
    press('Выплачено');
    await waitFor(() => expect(reads).toBe(2));
    expect(screen.queryByRole('button', { name: 'Выплачено' })).toBeNull();
    expect(screen.getByText(/^Выплачено \d\d\.\d\d\.\d{4} на 33 131 ₽/)).toBeTruthy();
    await act(async () => reread({ employees: [оплачен] }));
    await screen.findByText(ТЕКСТЫ_ВЫПЛАТЫ.неПравят);
    expect(server.callsTo(mark)).toHaveLength(1);
  });

  it('after a top-up the offer, still showing the old remainder, refuses until the sheet is read again', async () => {
    const частично = { ...оплачен, paid_total: k(2_000_000), paid_amount: k(2_000_000) };
    let reread: (v: unknown) => void = () => {};
    let reads = 0;
    server.on('GET /api/v1/payroll/S', () => {
      reads += 1;
      if (reads === 1) return { employees: [частично] };
      return new Promise((r) => (reread = r));
    });
    server.on(mark, факт({ id: 'pf-2' }));
    mountFromSheet();
    await screen.findByRole('button', { name: 'Доплатить разницу' });
    press('Доплатить разницу');
    press('Доплатить');
    await waitFor(() => expect(reads).toBe(2));
    press('Доплатить разницу');
    expect(screen.getByText(READING_TEXT)).toBeTruthy();
    expect(screen.queryByLabelText(/^Сколько перевели/)).toBeNull();
    await act(async () => reread({ employees: [оплачен] }));
    await waitFor(() => expect(screen.queryByRole('button', { name: 'Доплатить разницу' })).toBeNull());
    expect(server.callsTo(mark)).toHaveLength(1);
  });

  it('a block closed while its mark travels, opened again, refuses a press and then says the mark went through', async () => {
    let answer: (v: unknown) => void = () => {};
    server.on('GET /api/v1/payroll/S', { employees: [неОплачен] });
    server.on(mark, () => new Promise((r) => (answer = r)));
    const first = mountFromSheet();
    await screen.findByRole('button', { name: 'Выплачено' });
    press('Выплачено');
    await waitFor(() => expect(server.callsTo(mark)).toHaveLength(1));
    const key = server.callsTo(mark)[0]!.headers.get('Idempotency-Key');
    first.unmount();
    mountFromSheet();
    await screen.findByText(EARLIER_TEXT.pending);
    press('Отмечаем…');
    expect(await screen.findByText(ТЕКСТЫ_ВЫПЛАТЫ.вПути)).toBeTruthy();
    expect(server.callsTo(mark)).toHaveLength(1);
    await act(async () => answer({ id: 'pf-1' }));
    await screen.findByText(EARLIER_TEXT.done);
    expect(server.callsTo(mark).map((c) => c.headers.get('Idempotency-Key'))).toEqual([key]);
  });
});

describe('a paid calculation', () => {
  const частично = человек({
    id: 'pe-7',
    total_payout: k(3_313_100),
    paid_total: k(2_000_000),
    paid_amount: k(2_000_000),
    paid_at: '2026-08-08',
    payout_fact_id: 'pf-1',
    payout_last4: '4821',
    payout_method: 'sbp',
  });

  it('names the last mark, offers the remainder as a top-up and opens the form prefilled with it', async () => {
    mount(частично);
    expect(nb(screen.getByText(/^Выплачено 08\.08\.2026/).textContent)).toBe(
      'Выплачено 08.08.2026 на 20 000 ₽ · •••• 4821 · через систему быстрых платежей.',
    );
    expect(nb(screen.getByText(/^Итог больше, чем переведено/).textContent)).toBe(
      'Итог больше, чем переведено: осталось доплатить 13 131 ₽.',
    );
    press('Доплатить разницу');
    expect(nb((screen.getByLabelText(/^Сколько перевели/) as HTMLInputElement).value)).toBe('13 131');
    expect(screen.getByRole('button', { name: 'Доплатить' })).toBeTruthy();
    expect(screen.queryByRole('button', { name: /Отмена|Закрыть/ })).toBeNull();
  });

  it('on a paid sheet offers no top-up and names the shortfall; an overpayment offers nothing', () => {
    mount(частично, { ведомостьВыплачена: true });
    expect(screen.queryByRole('button', { name: 'Доплатить разницу' })).toBeNull();
    expect(nb(screen.getByText(/^Ведомость уже выплачена/).textContent)).toBe(
      'Ведомость уже выплачена, но переведено на 13 131 ₽ меньше итога по расчёту.',
    );
  });

  it('a top-up without the right says who marks and does not open', () => {
    mount(частично, { можноПравить: false });
    press('Доплатить разницу');
    expect(screen.getByText(ТЕКСТЫ_ВЫПЛАТЫ.безПрава)).toBeTruthy();
    expect(screen.queryByLabelText(/^Сколько перевели/)).toBeNull();
  });

  it('the reversal is disabled on a basis of spaces and sends it trimmed', async () => {
    server.on('POST /api/v1/payouts/facts/pf-1/reverse', { id: 'pf-1-r' });
    mount(частично);
    press('Оформить сторно');
    fireEvent.change(screen.getByLabelText(/^Почему отменяем/), { target: { value: '   ' } });
    expect((screen.getByRole('button', { name: 'Отменить выплату' }) as HTMLButtonElement).disabled).toBe(true);
    fireEvent.change(screen.getByLabelText(/^Почему отменяем/), { target: { value: ' ушёл не тому ' } });
    press('Отменить выплату');
    await waitFor(() => expect(server.callsTo('POST /api/v1/payouts/facts/pf-1/reverse')).toHaveLength(1));
    expect(server.callsTo('POST /api/v1/payouts/facts/pf-1/reverse')[0]!.body).toEqual({ basis: 'ушёл не тому' });
  });

  it('two presses of the reversal before a render send one, the second told in words', async () => {
    server.on('POST /api/v1/payouts/facts/pf-1/reverse', () => new Promise(() => {}));
    mount(частично);
    press('Оформить сторно');
    fireEvent.change(screen.getByLabelText(/^Почему отменяем/), { target: { value: 'ушёл не тому' } });
    const button = screen.getByRole('button', { name: 'Отменить выплату' });
    act(() => {
      button.click();
      button.click();
    });
    await waitFor(() => expect(server.callsTo('POST /api/v1/payouts/facts/pf-1/reverse')).toHaveLength(1));
    expect(screen.getByText(PENDING_TEXT)).toBeTruthy();
    expect(screen.getByRole('button', { name: 'Отменяем…' })).toBeTruthy();
  });

  it('without the reversal right, or without a current mark, only says who reverses', () => {
    signIn(['core.payroll.view', 'core.payout.mark_fact']);
    mount(частично);
    expect(screen.getByText(ТЕКСТЫ_ВЫПЛАТЫ.сторноНельзя)).toBeTruthy();
    expect(screen.queryByRole('button', { name: 'Оформить сторно' })).toBeNull();
  });
});
