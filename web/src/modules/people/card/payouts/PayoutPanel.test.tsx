// The requisites panel: two quick presses upload once and create once, the second saying that the
// application is being saved; a failed upload saves nothing and keeps the chosen file; the card
// field is one the browser neither fills nor checks.
import { fireEvent, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import * as accountable from '@/shared/api/endpoints/accountable';
import * as payouts from '@/shared/api/endpoints/payouts';
import * as people from '@/shared/api/endpoints/people';
import { ApiError } from '@/shared/errors/api-error';
import { renderAt } from '@test/unit/render';
import { signIn } from '@test/unit/session';
import { PayoutPanel } from './PayoutPanel';
import { ТЕКСТЫ_ЗАЯВЛЕНИЯ } from './правила';

vi.mock('@/shared/api/endpoints/accountable', async (original) => ({
  ...(await original<typeof accountable>()),
  uploadFile: vi.fn(),
}));
vi.mock('@/shared/api/endpoints/payouts', async (original) => ({
  ...(await original<typeof payouts>()),
  createApplication: vi.fn(),
}));
vi.mock('@/shared/api/endpoints/people', async (original) => ({
  ...(await original<typeof people>()),
  getEmployee: vi.fn(),
}));

beforeEach(() => {
  URL.createObjectURL = vi.fn(() => 'blob:local/1');
  URL.revokeObjectURL = vi.fn();
  signIn(['core.employee.view', 'core.payout.edit']);
  vi.mocked(people.getEmployee).mockResolvedValue({
    id: 'emp-9',
    display_name: 'Петров Иван Ильич',
  } as never);
});
afterEach(() => vi.clearAllMocks());

function open() {
  const onClose = vi.fn();
  renderAt('/people/employees/r/emp-9', <PayoutPanel id="emp-9" onClose={onClose} />);
  const карта = screen.getByLabelText(/Номер карты/);
  fireEvent.change(карта, { target: { value: '2202 2000 1234 5678' } });
  const скан = new File(['x'], 'заявление.png', { type: 'image/png' });
  fireEvent.change(screen.getByLabelText('Скан заявления'), { target: { files: [скан] } });
  return { onClose, карта };
}

const save = () =>
  fireEvent.click(screen.getByRole('button', { name: /Сохранить заявление|Грузим скан…|Сохраняем…/ }));

describe('PayoutPanel', () => {
  it('the card number field is never filled or checked by the browser', () => {
    const { карта } = open();
    expect(карта).toHaveAttribute('autocomplete', 'new-password');
    expect(карта).toHaveAttribute('spellcheck', 'false');
  });

  it('two quick presses upload once and create once', async () => {
    let upload: (v: accountable.FileOut) => void = () => undefined;
    vi.mocked(accountable.uploadFile).mockImplementation(() => new Promise((r) => (upload = r)));
    vi.mocked(payouts.createApplication).mockResolvedValue({ id: 'app-1' } as never);
    const { onClose } = open();
    save();
    save();
    expect(screen.getByText(ТЕКСТЫ_ЗАЯВЛЕНИЯ.ждём)).toBeInTheDocument();
    await waitFor(() => expect(accountable.uploadFile).toHaveBeenCalled());
    await screen.findByRole('button', { name: 'Грузим скан…' });
    expect(accountable.uploadFile).toHaveBeenCalledTimes(1);
    upload({ id: 'file-7' } as accountable.FileOut);
    await waitFor(() => expect(onClose).toHaveBeenCalled());
    expect(payouts.createApplication).toHaveBeenCalledTimes(1);
    expect(vi.mocked(payouts.createApplication).mock.calls[0]![0]).toMatchObject({
      card_number: '2202200012345678',
      doc_file_id: 'file-7',
    });
  });

  it('a failed upload saves nothing and keeps the file', async () => {
    vi.mocked(accountable.uploadFile).mockRejectedValue(
      new ApiError({ code: 'too_large', message: 'велик' }, 413),
    );
    open();
    save();
    await screen.findByText(ТЕКСТЫ_ЗАЯВЛЕНИЯ.скан);
    expect(payouts.createApplication).not.toHaveBeenCalled();
    expect(screen.getByText(/заявление\.png/)).toBeInTheDocument();
  });
});
