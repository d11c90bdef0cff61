// An attached picture is fetched through the request door by its path only, and each failure says
// its own words with a way to try again.
import { fireEvent, render, screen, waitFor } from '@testing-library/react';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { ApiError } from '@/shared/errors/api-error';
import { AttachmentImage, путьФайла } from '.';

const requestFile = vi.hoisted(() => vi.fn());
vi.mock('@/shared/api/client', () => ({ requestFile }));

beforeEach(() => {
  requestFile.mockReset();
  URL.createObjectURL = vi.fn(() => 'blob:local/1');
  URL.revokeObjectURL = vi.fn();
});

describe('путьФайла', () => {
  it.each([
    ['https://files.example.org/api/v1/files/7?sig=a', '/api/v1/files/7?sig=a'],
    ['/api/v1/files/7', '/api/v1/files/7'],
    ['http://[bad', 'http://[bad'],
  ])('%s → %s', (address, path) => {
    expect(путьФайла(address)).toBe(path);
  });
});

describe('AttachmentImage', () => {
  it('says that no address came instead of waiting forever', () => {
    render(<AttachmentImage url={null} alt="Чек" что="чек" />);
    expect(
      screen.getByText('Адрес файла не пришёл. Запись есть, открыть чек нечем — сообщите администратору.'),
    ).toBeInTheDocument();
    expect(requestFile).not.toHaveBeenCalled();
  });

  it('fetches only the path of a full address through the door and shows the local copy', async () => {
    requestFile.mockResolvedValue({ blob: new Blob(['x']), filename: 'чек.png' });
    render(<AttachmentImage url="https://other.host/api/v1/files/7" alt="Чек" что="чек" />);
    expect(requestFile).toHaveBeenCalledWith('/api/v1/files/7');
    expect(await screen.findByRole('img', { name: 'Чек' })).toHaveAttribute('src', 'blob:local/1');
  });

  it("shows the server's cause and tries again on request", async () => {
    requestFile.mockRejectedValueOnce(
      new ApiError({ code: 'forbidden', message: 'Файл вам не открыт' }, 403),
    );
    requestFile.mockResolvedValueOnce({ blob: new Blob(['x']), filename: 'f' });
    render(<AttachmentImage url="/api/v1/files/7" alt="Чек" что="чек" />);
    expect(await screen.findByText('Файл вам не открыт')).toBeInTheDocument();
    fireEvent.click(screen.getByRole('button', { name: 'Показать чек ещё раз' }));
    expect(await screen.findByRole('img')).toBeInTheDocument();
    expect(requestFile).toHaveBeenCalledTimes(2);
  });

  it('bytes that are no picture get their own words, never a broken image', async () => {
    requestFile.mockResolvedValue({ blob: new Blob(['%PDF']), filename: 'чек.pdf' });
    render(<AttachmentImage url="/api/v1/files/7" alt="Чек" что="чек" />);
    fireEvent.error(await screen.findByRole('img'));
    await waitFor(() => expect(screen.getByText('Чек не открывается как изображение.')).toBeInTheDocument());
    expect(screen.queryByRole('img')).toBeNull();
  });

  it('an answer after unmounting is dropped', async () => {
    let resolve!: (v: unknown) => void;
    requestFile.mockReturnValue(new Promise((r) => (resolve = r)));
    const view = render(<AttachmentImage url="/api/v1/files/7" alt="Чек" что="чек" />);
    view.unmount();
    resolve({ blob: new Blob(['x']), filename: 'f' });
    await Promise.resolve();
    expect(URL.createObjectURL).not.toHaveBeenCalled();
  });
});
