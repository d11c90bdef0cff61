// Filing a claim and deciding claims: the filing body (recipient only for its category, the amount
// to whole roubles), one upload for a double press, an upload failure that files nothing and keeps
// the fields, the date refusal under its field; the queue's request per filter, its marks and bulk
// line, the reason checked in the row, each row's own press and failure, the thumbnail's states,
// the claim panel's refusals, a repeated acceptance told as done, and a panel opened again.
import { act, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { EARLIER_TEXT, forgetActions } from '@/shared/forms';
import type { BulkAcceptOut, CategoryOut, ClaimOut } from '@/shared/api/endpoints/accountable';
import type * as client from '@/shared/api/client';
import { requestFile } from '@/shared/api/client';
import { kopecks } from '@/shared/api/types';
import { deferred, list } from '@test/unit/answers';
import { type ScriptedServer, scriptedServer } from '@test/unit/fetch';
import { choose, named, press, typeInto } from '@test/unit/presses';
import { renderAt } from '@test/unit/render';
import { signIn } from '@test/unit/session';
import { ClaimsQueue, запросОчереди, отборОчереди, строкаПриёмки } from '../views/ClaimsQueue';
import { ReceiptThumb, ТЕКСТЫ_МИНИАТЮРЫ } from '../components/ReceiptThumb';
import { parseSearch } from '@/shared/routing/search';
import { ВСЕ_ПРАВА } from '../test-kit';
import { ClaimPanel, отказРешения, ТЕКСТЫ_ЗАЯВКИ_ПАНЕЛИ } from './ClaimPanel';
import { NewClaimPanel, ТЕКСТЫ_ЗАЯВКИ } from './NewClaimPanel';

vi.setConfig({ testTimeout: 90_000 });

vi.mock('@/shared/api/client', async (original) => {
  const real = await original<typeof client>();
  return { ...real, requestFile: vi.fn(real.requestFile) };
});

let server: ScriptedServer;
beforeEach(() => {
  forgetActions();
  server = scriptedServer();
  signIn([...ВСЕ_ПРАВА, 'core.accountable.claim_reject']);
});
afterEach(() => vi.unstubAllGlobals());

const nbsp = (s: string | null | undefined) => (s ?? '').replace(/[\u00a0\u202f]/g, ' ');

const категория = (id: string, title: string, needs = false, debt = false) =>
  ({ id, title, needs_recipient: needs, creates_debt: debt, is_active: true }) as CategoryOut;

const заявка = (id: string, изменения: Partial<ClaimOut> = {}): ClaimOut =>
  ({
    id,
    person_name: 'Иванов Пётр',
    recipient_name: null,
    category_title: 'Топливо',
    title: `Чек ${id}`,
    amount: kopecks(100_000),
    spent_at: '2026-12-15',
    status: 'submitted',
    receipts: [],
    reject_reason: null,
    debt_id: null,
    debt_annulled: false,
    debt_repaid: null,
    balance_after: null,
    warning: null,
    ...изменения,
  }) as ClaimOut;

describe('filing a claim', () => {
  function open() {
    server.on(
      'GET /api/v1/accountable/categories',
      list([категория('cat-1', 'Топливо'), категория('cat-7', 'Аванс сотруднику', true, true)]),
    );
    server.on('GET /api/v1/legal-entities', list([{ id: 'le-1', name: 'ООО «Зарн»', short_name: 'Зарн' }]));
    server.on(
      'GET /api/v1/employees',
      list([{ id: 'emp-5', display_name: 'Гусельников Олег', status: 'on_shift', fired_at: null }]),
    );
    renderAt('/money/accountable/r/ap-1', <NewClaimPanel id="ap-1" onClose={() => {}} />);
  }
  const pickFile = (name = 'чек.png') =>
    fireEvent.change(document.getElementById('claim-receipt')!, {
      target: { files: [new File(['x'], name, { type: 'image/png' })] },
    });

  it('a category without a recipient sends null even after a pick, and the amount in whole roubles', async () => {
    open();
    await choose('Категория расхода', 'Аванс сотруднику');
    await choose('Кому выдали', 'Гусельников Олег');
    await choose('Категория расхода', 'Топливо');
    expect(screen.queryByLabelText(named('Кому выдали'))).toBeNull();
    await waitFor(() =>
      expect(screen.getByRole('combobox', { name: named('Юридическое лицо') })).toHaveTextContent('Зарн'),
    );
    typeInto('За что', '  Бензин  ');
    typeInto('Сумма', '1 200,50');
    fireEvent.click(screen.getByLabelText('Чека нет: расход без подтверждающего документа'));
    server.on('POST /api/v1/accountable/claims', заявка('cl-9', { amount: kopecks(120_100) }));
    press('Подать заявку');
    expect(nbsp((await screen.findByText(/^Заявка подана/)).textContent)).toContain(
      'Заявка подана: 1 201 ₽, Топливо.',
    );
    const [call] = server.callsTo('POST /api/v1/accountable/claims');
    expect(call!.body).toMatchObject({
      accountable_person_id: 'ap-1',
      expense_category_id: 'cat-1',
      legal_entity_id: 'le-1',
      title: 'Бензин',
      amount: 120_100,
      no_receipt: true,
      recipient_employee_id: null,
      receipt_file_ids: [],
    });
    expect(typeof (call!.body as { spent_at: string }).spent_at).toBe('string');
    expect(screen.getByLabelText(named('За что'))).toHaveValue('');
    expect(screen.getByRole('combobox', { name: named('Категория расхода') })).toHaveTextContent('Топливо');
    expect(server.callsTo('GET /api/v1/employees')).toHaveLength(1);
  });

  it('refuses a category that needs a recipient without one, with its consequence', async () => {
    open();
    server.on(
      'GET /api/v1/employees',
      list([
        { id: 'emp-5', display_name: 'Гусельников Олег', status: 'on_shift', fired_at: null },
        { id: 'emp-6', display_name: 'Гусев Илья', status: 'on_shift', fired_at: null },
      ]),
    );
    await choose('Категория расхода', 'Аванс сотруднику');
    typeInto('За что', 'Аванс');
    typeInto('Сумма', '500');
    fireEvent.click(screen.getByLabelText('Чека нет: расход без подтверждающего документа'));
    await waitFor(() => expect(screen.getByRole('combobox', { name: named('Кому выдали') })).toBeEnabled());
    press('Подать заявку');
    expect(screen.getByRole('status')).toHaveTextContent(
      'Категория «Аванс сотруднику» заводит получателю долг, поэтому нужно имя. Выберите, кому вы отдали деньги или вещи.',
    );
    expect(server.callsTo('POST /api/v1/accountable/claims')).toHaveLength(0);
  });

  it('a double press uploads once, then files with the uploaded id', async () => {
    open();
    await choose('Категория расхода', 'Топливо');
    typeInto('За что', 'Бензин');
    typeInto('Сумма', '100');
    pickFile();
    const upload = deferred<unknown>();
    server.on('POST /api/v1/files', () => upload.promise);
    server.on('POST /api/v1/accountable/claims', заявка('cl-9'));
    press('Подать заявку');
    await screen.findByRole('button', { name: 'Грузим чек…' });
    press('Грузим чек…');
    expect(screen.getByRole('status')).toHaveTextContent(ТЕКСТЫ_ЗАЯВКИ.ждём);
    await act(async () => upload.resolve({ id: 'file-9' }));
    await screen.findByText(/^Заявка подана/);
    expect(server.callsTo('POST /api/v1/files')).toHaveLength(1);
    expect(server.callsTo('POST /api/v1/accountable/claims')[0]!.body).toMatchObject({
      no_receipt: false,
      receipt_file_ids: ['file-9'],
    });
  });

  it('an upload failure files nothing and keeps the fields; a future date stands under the date only', async () => {
    open();
    await choose('Категория расхода', 'Топливо');
    typeInto('За что', 'Бензин');
    typeInto('Сумма', '100');
    pickFile();
    server.on('POST /api/v1/files', { code: 'unsupported_file', message: 'Такой файл не принимается' }, 415);
    press('Подать заявку');
    expect(
      await screen.findByText('Снимок чека не загрузился: Такой файл не принимается'),
    ).toBeInTheDocument();
    expect(server.callsTo('POST /api/v1/accountable/claims')).toHaveLength(0);
    expect(screen.getByLabelText(named('За что'))).toHaveValue('Бензин');

    server.on('POST /api/v1/files', { id: 'file-9' });
    server.on(
      'POST /api/v1/accountable/claims',
      { code: 'date_in_future', message: 'Дата расхода не может быть в будущем', hint: 'сегодня 17.12.2026' },
      422,
    );
    typeInto('Когда потратили', '01.01.2030');
    press('Подать заявку');
    expect(
      await screen.findByText('Дата расхода не может быть в будущем: сегодня 17.12.2026'),
    ).toBeInTheDocument();
    expect(screen.queryByRole('alert')).toBeNull();
  });
});

describe('the claims queue', () => {
  it.each([
    ['', { status: ['submitted'] }],
    [
      '?f.receipt=none&f.min=500000&f.round=on',
      { status: ['submitted'], no_receipt: true, amount_from: 500_000, round_only: true },
    ],
    ['?f.min=100000', { status: ['submitted'], amount_from: 100_000 }],
    ['?f.min=5e5', { status: ['submitted'] }],
    ['?f.min=-1', { status: ['submitted'] }],
    ['?f.min=99999999999999999999', { status: ['submitted'] }],
    ['?f.entity=le-1&f.person=ap-1', { status: ['submitted'] }],
  ])('%s asks %j', (query, asked) => {
    expect(запросОчереди(отборОчереди(parseSearch(query)))).toEqual(asked);
  });

  it('puts debts before skips in the bulk line, and only the count with neither', () => {
    const r = (изм: Partial<BulkAcceptOut>): BulkAcceptOut => ({
      accepted: 4,
      accepted_amount: kopecks(4_785_000),
      skipped: 0,
      skipped_reasons: {},
      debts_created: 0,
      ...изм,
    });
    expect(nbsp(строкаПриёмки(r({})))).toBe('Принято 4 на 47 850.');
    expect(
      nbsp(
        строкаПриёмки(
          r({
            debts_created: 2,
            skipped: 2,
            skipped_reasons: { a: 'Отчёт уже разобран', b: 'Нет получателя' },
          }),
        ),
      ),
    ).toBe('Принято 4 на 47 850. Заведено долгов: 2. Пропущено 2: Отчёт уже разобран; Нет получателя.');
  });

  function queue(path: string, items: ClaimOut[]) {
    let rows = items;
    server.on('GET /api/v1/accountable/claims', () => list(rows));
    const opened = vi.fn();
    const cleared = vi.fn();
    const view = renderAt(
      path,
      <ClaimsQueue
        search={parseSearch(path.split('?')[1] ?? '')}
        onFilter={() => {}}
        onClearFilters={cleared}
        onOpenClaim={opened}
      />,
    );
    return { ...view, opened, cleared, drop: (id: string) => (rows = rows.filter((c) => c.id !== id)) };
  }
  const row = (id: string) => document.querySelector(`[data-заявка="${id}"]`) as HTMLElement;

  it('three marked, one accepted from its row: the bulk button counts and sums the other two', async () => {
    const q = queue('/money/claims', [
      заявка('cl-1'),
      заявка('cl-2', { amount: kopecks(250_000) }),
      заявка('cl-3'),
    ]);
    await screen.findByText('Чек cl-1');
    for (const id of ['cl-1', 'cl-2', 'cl-3'])
      fireEvent.click(screen.getByLabelText(`Отметить заявку «Чек ${id}»`));
    expect(screen.getByRole('checkbox', { name: 'Отметить все 3' })).toBeChecked();
    server.on('POST /api/v1/accountable/claims/cl-1/accept', () => {
      q.drop('cl-1');
      return заявка('cl-1', { status: 'accepted' });
    });
    fireEvent.click(within(row('cl-1')).getByRole('button', { name: 'Принять' }));
    await waitFor(() => expect(row('cl-1')).toBeNull());
    expect(nbsp(screen.getByRole('button', { name: /^Принять 2/ }).textContent)).toBe('Принять 2 на 3 500');
    server.on('POST /api/v1/accountable/claims/bulk-accept', {
      accepted: 2,
      accepted_amount: kopecks(350_000),
      skipped: 0,
      skipped_reasons: {},
      debts_created: 0,
    });
    fireEvent.click(screen.getByRole('button', { name: /^Принять 2/ }));
    expect(nbsp((await screen.findByText(/^Принято 2/)).textContent)).toBe('Принято 2 на 3 500.');
    expect(server.callsTo('POST /api/v1/accountable/claims/bulk-accept')[0]!.body).toEqual({
      claim_ids: ['cl-2', 'cl-3'],
    });
  });

  it('a refused bulk acceptance keeps the marks and shows its envelope in the band', async () => {
    queue('/money/claims', [заявка('cl-1')]);
    await screen.findByText('Чек cl-1');
    fireEvent.click(screen.getByRole('checkbox', { name: 'Отметить все 1' }));
    server.on(
      'POST /api/v1/accountable/claims/bulk-accept',
      { code: 'forbidden', message: 'Недостаточно прав' },
      403,
    );
    fireEvent.click(screen.getByRole('button', { name: /^Принять 1/ }));
    expect(await screen.findByText('Недостаточно прав')).toBeInTheDocument();
    expect(screen.getByLabelText('Отметить заявку «Чек cl-1»')).toBeChecked();
  });

  it('rejecting from the row needs a reason that is not only spaces; the field takes the focus', async () => {
    queue('/money/claims', [заявка('cl-1')]);
    await screen.findByText('Чек cl-1');
    fireEvent.click(within(row('cl-1')).getByRole('button', { name: 'Ещё' }));
    fireEvent.click(await screen.findByRole('button', { name: 'Отклонить с причиной' }));
    const field = await screen.findByLabelText(named('Причина отклонения'));
    await waitFor(() => expect(field).toHaveFocus());
    fireEvent.change(field, { target: { value: '   ' } });
    fireEvent.click(within(row('cl-1')).getByRole('button', { name: 'Отклонить' }));
    expect(
      screen.getByText('Причина обязательна: человеку в поле надо понять, что исправить.'),
    ).toBeInTheDocument();
    expect(server.callsTo('POST /api/v1/accountable/claims/cl-1/reject')).toHaveLength(0);
    server.on(
      'POST /api/v1/accountable/claims/cl-1/reject',
      { code: 'claim_not_submitted', message: 'Отчёт уже разобран' },
      409,
    );
    fireEvent.change(field, { target: { value: ' не по работе ' } });
    fireEvent.click(within(row('cl-1')).getByRole('button', { name: 'Отклонить' }));
    expect(await screen.findByText('Отчёт уже разобран')).toBeInTheDocument();
    expect(server.callsTo('POST /api/v1/accountable/claims/cl-1/reject')[0]!.body).toEqual({
      reason: 'не по работе',
    });
    expect(screen.getByLabelText(named('Причина отклонения'))).toHaveValue(' не по работе ');
  });

  it('a row whose rejection travels refuses «Принять» in words and sends one decision for the claim', async () => {
    queue('/money/claims', [заявка('cl-1')]);
    await screen.findByText('Чек cl-1');
    const answer = deferred<ClaimOut>();
    server.on('POST /api/v1/accountable/claims/cl-1/reject', () => answer.promise);
    server.on('POST /api/v1/accountable/claims/cl-1/accept', заявка('cl-1', { status: 'accepted' }));
    fireEvent.click(within(row('cl-1')).getByRole('button', { name: 'Ещё' }));
    fireEvent.click(await screen.findByRole('button', { name: 'Отклонить с причиной' }));
    fireEvent.change(await screen.findByLabelText(named('Причина отклонения')), {
      target: { value: 'не по работе' },
    });
    fireEvent.click(within(row('cl-1')).getByRole('button', { name: 'Отклонить' }));
    await within(row('cl-1')).findByRole('button', { name: 'Отклоняем…' });
    fireEvent.click(within(row('cl-1')).getByRole('button', { name: 'Принять' }));
    fireEvent.click(within(row('cl-1')).getByRole('button', { name: 'Отклоняем…' }));
    expect(within(row('cl-1')).getByRole('status')).toHaveTextContent(
      'Решение уже отправлено, ждём ответ сервера.',
    );
    expect(server.callsTo('POST /api/v1/accountable/claims/cl-1/accept')).toHaveLength(0);
    expect(server.callsTo('POST /api/v1/accountable/claims/cl-1/reject')).toHaveLength(1);
    await act(async () => answer.resolve(заявка('cl-1', { status: 'rejected' })));
    await waitFor(() => expect(within(row('cl-1')).queryByRole('status')).toBeNull());
  });

  it('one decision per claim: a rejection held in the panel, the panel closed, keeps the row and the bulk off that claim', async () => {
    server.on('GET /api/v1/accountable/claims/cl-1', заявка('cl-1'));
    const reject = deferred<ClaimOut>();
    server.on('POST /api/v1/accountable/claims/cl-1/reject', () => reject.promise);
    server.on('POST /api/v1/accountable/claims/cl-1/accept', заявка('cl-1', { status: 'accepted' }));
    server.on('POST /api/v1/accountable/claims/bulk-accept', {
      accepted: 1,
      accepted_amount: kopecks(100_000),
      skipped: 0,
      skipped_reasons: {},
      debts_created: 0,
    });
    const panel = renderAt('/money/claims?p=claim:cl-1', <ClaimPanel id="cl-1" onClose={() => {}} />);
    await screen.findByText('Чек cl-1');
    typeInto('Причина отклонения или возврата', 'не по работе');
    press('Отклонить');
    await screen.findByRole('button', { name: 'Принимаем…' });
    panel.unmount();
    server.on('GET /api/v1/accountable/claims', list([заявка('cl-1'), заявка('cl-2')]));
    renderAt(
      '/money/claims',
      <ClaimsQueue search={parseSearch('')} onFilter={() => {}} onClearFilters={() => {}} onOpenClaim={() => {}} />,
      { keepPresses: true },
    );
    await screen.findByText('Чек cl-2');
    // the row's opposite decision is refused with words and sends nothing
    fireEvent.click(within(row('cl-1')).getByRole('button', { name: 'Принять' }));
    expect(within(row('cl-1')).getByRole('status')).toHaveTextContent(ТЕКСТЫ_ЗАЯВКИ_ПАНЕЛИ.ждём);
    // the bulk leaves the claim in flight out and says so
    fireEvent.click(screen.getByRole('checkbox', { name: 'Отметить все 2' }));
    fireEvent.click(screen.getByRole('button', { name: /^Принять 2/ }));
    expect(await screen.findByText(/^Не вошли в пачку: 1 заявка/)).toBeInTheDocument();
    await screen.findByText(/^Принято 1/);
    expect(server.callsTo('POST /api/v1/accountable/claims/bulk-accept').map((c) => c.body)).toEqual([
      { claim_ids: ['cl-2'] },
    ]);
    expect(server.callsTo('POST /api/v1/accountable/claims/cl-1/accept')).toHaveLength(0);
    // the left-out claim keeps its mark; once its decision is answered the row is free again
    expect(screen.getByLabelText('Отметить заявку «Чек cl-1»')).toBeChecked();
    await act(async () => reject.resolve(заявка('cl-1', { status: 'rejected' })));
    await waitFor(() => expect(within(row('cl-1')).queryByRole('status')).toBeNull());
    expect(server.callsTo('POST /api/v1/accountable/claims/cl-1/reject')).toHaveLength(1);
  });

  it.each([
    ['null', null],
    ['a text', '1000'],
  ])('a marked amount that came as %s makes the marked sum unreadable, never a zero term', async (_n, bad) => {
    queue('/money/claims', [заявка('cl-1'), заявка('cl-2', { amount: bad as unknown as ClaimOut['amount'] })]);
    await screen.findByText('Чек cl-2');
    fireEvent.click(screen.getByRole('checkbox', { name: 'Отметить все 2' }));
    expect(nbsp(screen.getByRole('button', { name: /^Принять 2/ }).textContent)).toBe('Принять 2 на не читается');
  });

  it("row A's failure stands under A only, and deciding B neither sends A again nor hides its failure", async () => {
    queue('/money/claims', [заявка('cl-1'), заявка('cl-2')]);
    await screen.findByText('Чек cl-2');
    const a = deferred<ClaimOut>();
    server.on('POST /api/v1/accountable/claims/cl-1/accept', () => a.promise);
    server.on('POST /api/v1/accountable/claims/cl-2/accept', заявка('cl-2', { status: 'accepted' }));
    fireEvent.click(within(row('cl-1')).getByRole('button', { name: 'Принять' }));
    await within(row('cl-1')).findByRole('button', { name: 'Принимаем…' });
    fireEvent.click(within(row('cl-2')).getByRole('button', { name: 'Принять' }));
    await waitFor(() =>
      expect(server.callsTo('POST /api/v1/accountable/claims/cl-2/accept')).toHaveLength(1),
    );
    // B decided: A still travels and refuses a second press.
    await waitFor(() =>
      expect(within(row('cl-2')).getByRole('button', { name: 'Принять' })).toBeInTheDocument(),
    );
    fireEvent.click(within(row('cl-1')).getByRole('button', { name: 'Принимаем…' }));
    expect(server.callsTo('POST /api/v1/accountable/claims/cl-1/accept')).toHaveLength(1);
    await act(async () => a.reject(new Error('нет связи')));
    await act(async () => {});
    expect(await within(row('cl-1')).findByRole('alert')).toBeInTheDocument();
    expect(within(row('cl-2')).queryByRole('alert')).toBeNull();
    expect(document.querySelector('[data-полоса-итога]')).toBeNull();
    const keys = server
      .callsTo('POST /api/v1/accountable/claims/cl-1/accept')
      .concat(server.callsTo('POST /api/v1/accountable/claims/cl-2/accept'))
      .map((c) => c.headers.get('Idempotency-Key'));
    expect(keys.every(Boolean)).toBe(true);
    expect(keys[0]).not.toBe(keys[1]);
  });

  it('the filtered empty queue clears all three filters in one step', async () => {
    const q = queue('/money/claims?f.round=on', []);
    await screen.findByText('Под этот отбор заявок нет');
    press('Снять отбор');
    expect(q.cleared).toHaveBeenCalledWith(['receipt', 'min', 'round']);
  });
});

describe('the receipt thumbnail', () => {
  it('says a document has no preview for a 204, and reads unreadable bytes as unreadable', async () => {
    URL.createObjectURL ??= () => 'blob:x';
    URL.revokeObjectURL ??= () => {};
    vi.mocked(requestFile).mockResolvedValueOnce({ blob: new Blob([]), filename: 'file' });
    const { rerender } = render(<ReceiptThumb url="http://srv/api/v1/files/f1/thumb?w=80" alt="Чек" />);
    expect(await screen.findByRole('img', { name: ТЕКСТЫ_МИНИАТЮРЫ.безПревью })).toBeInTheDocument();
    expect(requestFile).toHaveBeenLastCalledWith('/api/v1/files/f1/thumb?w=80');
    const late = deferred<{ blob: Blob; filename: string }>();
    vi.mocked(requestFile).mockReturnValueOnce(late.promise);
    rerender(<ReceiptThumb url="http://srv/api/v1/files/f2/thumb" alt="Чек" />);
    expect(screen.queryByRole('img', { name: ТЕКСТЫ_МИНИАТЮРЫ.безПревью })).toBeNull();
    vi.mocked(requestFile).mockResolvedValueOnce({ blob: new Blob(['не картинка']), filename: 'file' });
    rerender(<ReceiptThumb url="http://srv/api/v1/files/f3/thumb" alt="Чек" />);
    const img = await screen.findByRole('img', { name: 'Чек' });
    // The answer for the address no longer shown arrives late and is dropped.
    await act(async () => late.resolve({ blob: new Blob([]), filename: 'file' }));
    expect(screen.queryByRole('img', { name: ТЕКСТЫ_МИНИАТЮРЫ.безПревью })).toBeNull();
    fireEvent.error(img);
    expect(screen.getByRole('img', { name: ТЕКСТЫ_МИНИАТЮРЫ.нечитается })).toBeInTheDocument();
  });

  it('shows the dashed square without a receipt and asks nothing', () => {
    vi.mocked(requestFile).mockClear();
    render(<ReceiptThumb url={null} alt="Чек" />);
    expect(screen.getByRole('img', { name: ТЕКСТЫ_МИНИАТЮРЫ.безЧека })).toBeInTheDocument();
    expect(requestFile).not.toHaveBeenCalled();
  });
});

describe('the claim panel', () => {
  it.each([
    ['accept without the right', 'accept', [], '', ТЕКСТЫ_ЗАЯВКИ_ПАНЕЛИ.безПрава],
    [
      'reverse without the right',
      'reverse',
      ['core.accountable.claim_accept'],
      'x',
      ТЕКСТЫ_ЗАЯВКИ_ПАНЕЛИ.безПраваСторно,
    ],
    [
      'a reversal without a basis',
      'reverse',
      ['core.accountable.reverse'],
      '  ',
      ТЕКСТЫ_ЗАЯВКИ_ПАНЕЛИ.основаниеСторно,
    ],
    [
      'a return of spaces',
      'return',
      ['core.accountable.claim_reject'],
      ' ',
      'Причина обязательна: человеку в поле надо понять, что исправить.',
    ],
  ] as const)('refuses %s', (_, decision, rights, text, words) => {
    expect(отказРешения(decision, rights, text)?.текст).toBe(words);
  });

  it('lets a reasoned decision with any text and an acceptance without one go', () => {
    expect(отказРешения('reject', ['core.accountable.claim_reject'], 'а')).toBeNull();
    expect(отказРешения('accept', ['core.accountable.claim_accept'], '')).toBeNull();
  });

  it('shows no decision reason for a submitted claim and the no-reason words for an accepted one', async () => {
    server.on('GET /api/v1/accountable/claims/cl-1', заявка('cl-1'));
    const view = renderAt('/money/claims?p=claim:cl-1', <ClaimPanel id="cl-1" onClose={() => {}} />);
    await screen.findByText('Расход без подтверждающего документа: человек отметил это явно.');
    expect(screen.queryByText('Причина решения')).toBeNull();
    view.unmount();
    server.on('GET /api/v1/accountable/claims/cl-2', заявка('cl-2', { status: 'accepted' }));
    signIn(['core.accountable.view', 'core.accountable.claim_accept']);
    renderAt('/money/claims?p=claim:cl-2', <ClaimPanel id="cl-2" onClose={() => {}} />);
    expect(await screen.findByText('решение вынесено без письменной причины')).toBeInTheDocument();
    press('Сторнировать');
    expect(await screen.findByText(ТЕКСТЫ_ЗАЯВКИ_ПАНЕЛИ.безПраваСторно)).toBeInTheDocument();
  });
});

describe('a decision repeated after a lost answer', () => {
  it('an acceptance whose retry finds the claim accepted is told as done, by the title of the state', async () => {
    let status: ClaimOut['status'] = 'submitted';
    server.on('GET /api/v1/accountable/claims/cl-1', () => заявка('cl-1', { status }));
    renderAt('/money/claims?p=claim:cl-1', <ClaimPanel id="cl-1" onClose={() => {}} />);
    await screen.findByText('Чек cl-1');
    server.on('POST /api/v1/accountable/claims/cl-1/accept', () => {
      // the acceptance ran on the server, and the answer was lost on the way back
      status = 'accepted';
      return Promise.reject(new TypeError('Failed to fetch'));
    });
    press('Принять');
    await screen.findByRole('alert');
    server.on(
      'POST /api/v1/accountable/claims/cl-1/accept',
      {
        code: 'claim_not_submitted',
        message: 'Отчёт уже разобран',
        hint: 'Сейчас он в состоянии «accepted»',
      },
      409,
    );
    await waitFor(() => expect(screen.getByRole('button', { name: 'Принять' })).toBeInTheDocument());
    press('Принять');
    expect(await screen.findByText('Решение уже записано. Состояние заявки: Принята.')).toBeInTheDocument();
    expect(screen.queryByRole('alert')).toBeNull();
    expect(document.body.textContent).not.toContain('accepted');
    const keys = server
      .callsTo('POST /api/v1/accountable/claims/cl-1/accept')
      .map((c) => c.headers.get('Idempotency-Key'));
    expect(keys).toHaveLength(2);
    expect(keys[0]).toBeTruthy();
    expect(keys[1]).toBe(keys[0]);
    // the panel follows the claim's new state: an accepted claim offers the reversal
    expect(await screen.findByRole('button', { name: 'Сторнировать' })).toBeInTheDocument();
  });

  it('a refusal that finds another state names it by its title and is no success', async () => {
    server.on('GET /api/v1/accountable/claims/cl-1', заявка('cl-1'));
    renderAt('/money/claims?p=claim:cl-1', <ClaimPanel id="cl-1" onClose={() => {}} />);
    await screen.findByText('Чек cl-1');
    server.on(
      'POST /api/v1/accountable/claims/cl-1/accept',
      {
        code: 'claim_not_submitted',
        message: 'Отчёт уже разобран',
        hint: 'Сейчас он в состоянии «rejected»',
      },
      409,
    );
    press('Принять');
    expect(await screen.findByRole('alert')).toHaveTextContent('Сейчас он в состоянии «Отклонена»');
    expect(screen.getByRole('alert')).not.toHaveTextContent('rejected');
    expect(screen.queryByText(/Решение уже записано/)).toBeNull();
  });

  it('a panel closed while its decision travelled, opened again, refuses a press and then says it went through', async () => {
    server.on('GET /api/v1/accountable/claims/cl-1', заявка('cl-1'));
    const answer = deferred<ClaimOut>();
    server.on('POST /api/v1/accountable/claims/cl-1/accept', () => answer.promise);
    const first = renderAt('/money/claims?p=claim:cl-1', <ClaimPanel id="cl-1" onClose={() => {}} />);
    await screen.findByText('Чек cl-1');
    press('Принять');
    await screen.findByRole('button', { name: 'Принимаем…' });
    first.unmount();
    renderAt('/money/claims?p=claim:cl-1', <ClaimPanel id="cl-1" onClose={() => {}} />, {
      keepPresses: true,
    });
    expect(await screen.findByText(EARLIER_TEXT.pending)).toBeInTheDocument();
    press('Принимаем…');
    expect(screen.getByText(ТЕКСТЫ_ЗАЯВКИ_ПАНЕЛИ.ждём)).toBeInTheDocument();
    await act(async () => answer.resolve(заявка('cl-1', { status: 'accepted' })));
    expect(await screen.findByText(EARLIER_TEXT.done)).toBeInTheDocument();
    expect(server.callsTo('POST /api/v1/accountable/claims/cl-1/accept')).toHaveLength(1);
  });
});
