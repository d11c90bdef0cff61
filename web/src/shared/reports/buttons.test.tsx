// The export and print buttons: the words of a failure in any form, the right checked before any
// request, a second press refused, a closed save dialog without a toast, the success toast with the
// name the file was saved under, and the door's fallback name when the server sends none.
import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import * as reports from '@/shared/api/endpoints/reports';
import { SERVER_ADDRESS_KEY } from '@/shared/api/server-address';
import type { FileResponse } from '@/shared/api/types';
import { useAuthStore } from '@/shared/auth/store';
import { ApiError } from '@/shared/errors/api-error';
import { назначитьПоказ, type Подтверждение } from '@/shared/ui/toast/подтверждение';
import { deferred } from '@test/unit/answers';
import { signIn } from '@test/unit/session';
import { ExportButton, МЕСТО_НЕ_ВЫБРАНО, НЕТ_ПРАВА_ВЫГРУЖАТЬ, УЖЕ_СОБИРАЕТСЯ } from './ExportButton';
import { PrintButton } from './PrintButton';
import { текстОшибки } from './текст-ошибки';

const platform = vi.hoisted(() => ({
  сохранитьФайл: vi.fn<(blob: Blob, имя: string) => Promise<string | null>>(),
  напечатать: vi.fn<() => Promise<void>>(),
}));
vi.mock('@/shared/desktop', () => platform);

const file = (filename: string): FileResponse => ({ blob: new Blob(['x']), filename });

let toasts: Подтверждение[];
beforeEach(() => {
  toasts = [];
  назначитьПоказ((п) => toasts.push(п));
  platform.сохранитьФайл.mockReset().mockImplementation(async (_blob, имя) => имя);
  platform.напечатать.mockReset().mockResolvedValue(undefined);
  signIn(['core.report.export']);
});
afterEach(() => {
  назначитьПоказ(null);
  useAuthStore.getState().setAnonymous();
  vi.unstubAllGlobals();
});

const press = async (name: RegExp | string) => {
  await act(async () => {
    fireEvent.click(screen.getByRole('button', { name }));
  });
};

describe('текстОшибки', () => {
  it.each([
    ['a text, trimmed', '  печать недоступна: окно ещё не готово ', 'печать недоступна: окно ещё не готово'],
    ['a blank text', '   ', 'запас'],
    ['an empty text', '', 'запас'],
    ['an error', new Error('диск полон'), 'диск полон'],
    ['an error without words', new Error(''), 'запас'],
    [
      'a server refusal',
      new ApiError({ code: 'forbidden', message: 'Нет доступа к отчёту' }, 403),
      'Нет доступа к отчёту',
    ],
    ['an object with a message', { message: ' сбой моста ' }, 'сбой моста'],
    ['an object with a non-text message', { message: 42 }, 'запас'],
    ['a number', 42, 'запас'],
    ['nothing', undefined, 'запас'],
    ['null', null, 'запас'],
  ])('%s', (_name, error, expected) => expect(текстОшибки(error, 'запас')).toBe(expected));
});

describe('ExportButton', () => {
  it('without the right refuses in words and sends nothing; without the need for it, it asks', async () => {
    signIn([]);
    const собрать = vi.fn(async () => file('Расчётный лист.xlsx'));
    const { unmount } = render(<ExportButton собрать={собрать} />);
    await press('Выгрузить в Excel');
    expect(screen.getByText(НЕТ_ПРАВА_ВЫГРУЖАТЬ)).toBeInTheDocument();
    expect(собрать).not.toHaveBeenCalled();
    unmount();

    render(<ExportButton собрать={собрать} что="расчётный лист" требуетПраво={false} />);
    await press('Выгрузить расчётный лист');
    expect(собрать).toHaveBeenCalledTimes(1);
    expect(toasts).toEqual([{ что: 'Файл сохранён', подробность: 'Расчётный лист.xlsx' }]);
  });

  it('refuses a second press while the file is built, then saves once', async () => {
    const pending = deferred<FileResponse>();
    const собрать = vi.fn(() => pending.promise);
    render(<ExportButton собрать={собрать} что="реестр выплат" />);
    await press('Выгрузить реестр выплат');
    expect(screen.getByRole('button')).toHaveTextContent('Собираем файл…');
    await press('Собираем файл…');
    expect(screen.getByText(УЖЕ_СОБИРАЕТСЯ)).toBeInTheDocument();
    expect(собрать).toHaveBeenCalledTimes(1);
    await act(async () => pending.resolve(file('Реестр выплат 03.2026.xlsx')));
    expect(screen.getByRole('button')).toHaveTextContent('Выгрузить реестр выплат');
    expect(platform.сохранитьФайл).toHaveBeenCalledTimes(1);
    expect(toasts).toHaveLength(1);
    // The refusal stands until the next press, which clears it.
    expect(screen.getByText(УЖЕ_СОБИРАЕТСЯ)).toBeInTheDocument();
    await press('Выгрузить реестр выплат');
    expect(screen.queryByText(УЖЕ_СОБИРАЕТСЯ)).not.toBeInTheDocument();
  });

  it('names in its toast the file saved, which the person may have named otherwise', async () => {
    platform.сохранитьФайл.mockResolvedValue('my-people.xlsx');
    render(<ExportButton собрать={async () => file('Сотрудники на 18.12.2026.xlsx')} />);
    await press('Выгрузить в Excel');
    expect(platform.сохранитьФайл).toHaveBeenCalledWith(expect.anything(), 'Сотрудники на 18.12.2026.xlsx');
    expect(toasts).toEqual([{ что: 'Файл сохранён', подробность: 'my-people.xlsx' }]);
  });

  it('a closed save dialog says the place was not chosen and shows no toast', async () => {
    platform.сохранитьФайл.mockResolvedValue(null);
    render(<ExportButton собрать={async () => file('a.xlsx')} />);
    await press('Выгрузить в Excel');
    expect(screen.getByText(МЕСТО_НЕ_ВЫБРАНО)).toBeInTheDocument();
    expect(toasts).toEqual([]);
  });

  it.each([
    [
      'the server refusal in its words',
      new ApiError({ code: 'x', message: 'Отчёт ещё не готов.' }, 409),
      'Отчёт ещё не готов',
    ],
    ['a platform text', 'диск только для чтения', 'диск только для чтения'],
    ['nothing readable', 17, 'сервер не отдал файл'],
  ])('a failure shows %s', async (_name, error, words) => {
    render(<ExportButton собрать={() => Promise.reject(error)} />);
    await press('Выгрузить в Excel');
    expect(
      screen.getByText(`Не выгрузилось: ${words}. Повторите — если не поможет, скажите администратору.`),
    ).toBeInTheDocument();
    expect(screen.getByRole('button')).toHaveTextContent('Выгрузить в Excel');
    expect(toasts).toEqual([]);
  });

  it.each([
    ['no Content-Disposition', {}, 'Укомплектованность.xlsx'],
    [
      'a UTF-8 name with folders in it',
      {
        'Content-Disposition': `attachment; filename*=UTF-8''${encodeURIComponent('../../Укомплектованность март.xlsx')}`,
      },
      'Укомплектованность март.xlsx',
    ],
  ])('through the door, %s saves as %j', async (_name, headers, expected) => {
    localStorage.setItem(SERVER_ADDRESS_KEY, 'http://server.test');
    vi.stubGlobal(
      'fetch',
      vi.fn(async () => new Response('PK', { status: 200, headers })),
    );
    render(<ExportButton собрать={() => reports.exportStaffing()} />);
    await press('Выгрузить в Excel');
    await waitFor(() => expect(platform.сохранитьФайл).toHaveBeenCalledWith(expect.anything(), expected));
    expect(toasts).toEqual([{ что: 'Файл сохранён', подробность: expected }]);
  });
});

describe('PrintButton', () => {
  it.each([
    [
      'the platform text, trimmed',
      '  печать недоступна: окно ещё не готово ',
      'печать недоступна: окно ещё не готово',
    ],
    ['an empty text', '', 'система не открыла печать'],
    ['a number', 3, 'система не открыла печать'],
  ])('a failure shows %s', async (_name, error, words) => {
    platform.напечатать.mockRejectedValue(error);
    render(<PrintButton />);
    await press('Напечатать');
    expect(
      screen.getByText(`Не напечаталось: ${words}. Повторите — если не поможет, скажите администратору.`),
    ).toBeInTheDocument();
  });

  it('ignores a press while printing starts, without a word', async () => {
    const pending = deferred<void>();
    platform.напечатать.mockReturnValue(pending.promise);
    render(<PrintButton подпись="Напечатать лист" />);
    await press('Напечатать лист');
    await press('Напечатать лист');
    expect(platform.напечатать).toHaveBeenCalledTimes(1);
    expect(screen.queryByText(/Не напечаталось/)).not.toBeInTheDocument();
    await act(async () => pending.resolve());
    await press('Напечатать лист');
    expect(platform.напечатать).toHaveBeenCalledTimes(2);
  });

  it('marks itself not to print when asked, and drops the icon', () => {
    const { container } = render(<PrintButton скрытьПриПечати безЗначка размер="xxsmall" />);
    expect(container.firstElementChild).toHaveAttribute('data-печать', 'скрыть');
    expect(container.querySelector('svg')).toBeNull();
  });
});
