// "Мой вход" as a person fills it: the order of the checks, what the body carries, the adoption of
// the new sign-in before "done", a refusal that keeps what was typed, and a reset on every closing.
import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { useState } from 'react';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import type * as Users from '@/shared/api/endpoints/users';
import type { AuthResponse } from '@/shared/api/types';
import type * as Session from '@/shared/auth/session';
import { ApiError } from '@/shared/errors/api-error';
import { forgetActions } from '@/shared/forms';
import { ЗакрытьСвоюЗаписьДиалог } from './ЗакрытьСвоюЗаписьДиалог';
import { ГОТОВО, ЗАМЕТКА_НЕТ_ФРАЗЫ, ЗАМЕТКА_НЕЧЕГО, МойВходДиалог, проверитьВход } from './МойВходДиалог';

const changeMyCredentials = vi.hoisted(() => vi.fn());
const deleteMyself = vi.hoisted(() => vi.fn());
const adoptSession = vi.hoisted(() => vi.fn());
vi.mock('@/shared/api/endpoints/users', async (original) => ({
  ...(await original<typeof Users>()),
  changeMyCredentials,
  deleteMyself,
}));
vi.mock('@/shared/auth/session', async (original) => ({
  ...(await original<typeof Session>()),
  adoptSession,
}));

const ФРАЗА_11 = 'одиннадцать';
const ФРАЗА_12 = 'двенадцать!!';

describe('checks of "Сохранить"', () => {
  const поля = (п: Partial<{ имя: string; нынешняя: string; новая: string; повтор: string }>) => ({
    имя: 'kozlova',
    нынешняя: 'старая фраза',
    новая: '',
    повтор: '',
    ...п,
  });
  it.each([
    [
      'no current phrase',
      поля({ нынешняя: '', имя: 'marina' }),
      { итог: 'заметка', заметка: ЗАМЕТКА_НЕТ_ФРАЗЫ, фокус: 'нынешняя' },
    ],
    ['nothing changes', поля({}), { итог: 'заметка', заметка: ЗАМЕТКА_НЕЧЕГО }],
    ['an emptied name and no phrase', поля({ имя: '   ' }), { итог: 'заметка', заметка: ЗАМЕТКА_НЕЧЕГО }],
    ['a phrase of 11', поля({ новая: ФРАЗА_11, повтор: ФРАЗА_11 }), { итог: 'фокус', фокус: 'новая' }],
    ['a repetition left empty', поля({ новая: ФРАЗА_12 }), { итог: 'фокус', фокус: 'повтор' }],
    [
      'a repetition that differs',
      поля({ новая: ФРАЗА_12, повтор: 'двенадцать!' }),
      { итог: 'фокус', фокус: 'повтор' },
    ],
    [
      'the name only',
      поля({ имя: '  marina ' }),
      { итог: 'отправить', тело: { current_password: 'старая фраза', login: 'marina' } },
    ],
    [
      'the phrase only, of 12',
      поля({ новая: ФРАЗА_12, повтор: ФРАЗА_12 }),
      { итог: 'отправить', тело: { current_password: 'старая фраза', password: ФРАЗА_12 } },
    ],
    [
      'both, the phrase sent as typed',
      поля({ имя: 'marina', новая: ' двенадцать! ', повтор: ' двенадцать! ' }),
      {
        итог: 'отправить',
        тело: { current_password: 'старая фраза', login: 'marina', password: ' двенадцать! ' },
      },
    ],
  ])('%s', (_, данные, итог) => {
    expect(проверитьВход(данные, 'kozlova')).toEqual(итог);
  });
});

const ОТВЕТ = { access_token: 'at-new', refresh_token: 'rt-new', expires_in: 900 } as unknown as AuthResponse;

function Door() {
  const [open, setOpen] = useState(true);
  const [client] = useState(() => new QueryClient());
  return (
    <QueryClientProvider client={client}>
      <button onClick={() => setOpen(true)}>открыть</button>
      <МойВходДиалог open={open} onClose={() => setOpen(false)} login="kozlova" onOpenClosing={() => {}} />
    </QueryClientProvider>
  );
}

const подпись = (label: string) => new RegExp(`^${label}\\s*\\*?$`);
const поле = (label: string) =>
  screen.getByLabelText(подпись(label), { selector: 'input' }) as HTMLInputElement;
const ввести = (label: string, value: string) => fireEvent.change(поле(label), { target: { value } });
const сохранить = () => fireEvent.click(screen.getByText(/^(Сохранить|Меняем…)$/));

const безОтвета = () => new ApiError({ code: 'network_error', message: 'Нет связи с сервером' }, null);

beforeEach(() => {
  forgetActions();
  deleteMyself.mockReset();
  changeMyCredentials.mockReset();
  adoptSession.mockReset().mockResolvedValue(undefined);
});

// Each case types a dozen fields into a modal: on a loaded machine that is more than five seconds.
describe('own credentials dialog', { timeout: 20_000 }, () => {
  it('refuses 11 characters under the field and sends nothing; 12 pass and are adopted before "done"', async () => {
    let ответить!: (v: AuthResponse) => void;
    changeMyCredentials.mockReturnValue(new Promise((r) => (ответить = r)));
    render(<Door />);
    ввести('Нынешняя фраза', 'старая фраза');
    ввести('Новая фраза', ФРАЗА_11);
    expect(screen.getByText('Не короче 12 знаков.')).toBeInTheDocument();
    ввести('Новая фраза ещё раз', ФРАЗА_11);
    сохранить();
    expect(document.activeElement).toBe(поле('Новая фраза'));
    expect(changeMyCredentials).not.toHaveBeenCalled();

    ввести('Новая фраза', ФРАЗА_12);
    expect(screen.getByText('Не совпадает с новой фразой.')).toBeInTheDocument();
    ввести('Новая фраза ещё раз', ФРАЗА_12);
    for (const поле of ['Нынешняя фраза', 'Новая фраза', 'Новая фраза ещё раз'])
      expect(screen.getByLabelText(подпись(поле), { selector: 'input' })).toHaveAttribute(
        'spellcheck',
        'false',
      );
    expect(поле('Нынешняя фраза')).toHaveAttribute('autocomplete', 'current-password');
    expect(поле('Новая фраза')).toHaveAttribute('autocomplete', 'new-password');
    сохранить();
    сохранить();
    expect(screen.getByText('Меняем…')).toBeInTheDocument();
    expect(changeMyCredentials).toHaveBeenCalledTimes(1);
    expect(changeMyCredentials).toHaveBeenCalledWith(
      { current_password: 'старая фраза', password: ФРАЗА_12 },
      expect.any(String),
    );
    await act(async () => ответить(ОТВЕТ));
    expect(adoptSession).toHaveBeenCalledWith(ОТВЕТ);
    expect(await screen.findByText(ГОТОВО)).toBeInTheDocument();
    expect(screen.queryByLabelText(подпись('Новая фраза'))).toBeNull();
    expect(screen.queryByRole('button', { name: 'Сохранить' })).toBeNull();
    expect(screen.getAllByRole('button', { name: 'Закрыть' })).toHaveLength(2);
  });

  it("says what is missing in the checks' order and moves the focus", () => {
    render(<Door />);
    сохранить();
    expect(screen.getByRole('alert')).toHaveTextContent(ЗАМЕТКА_НЕТ_ФРАЗЫ);
    expect(document.activeElement).toBe(поле('Нынешняя фраза'));
    ввести('Нынешняя фраза', 'старая фраза');
    ввести('Имя входа', '');
    сохранить();
    expect(screen.getByRole('alert')).toHaveTextContent(ЗАМЕТКА_НЕЧЕГО);
    ввести('Новая фраза', ФРАЗА_12);
    сохранить();
    expect(document.activeElement).toBe(поле('Новая фраза ещё раз'));
    expect(screen.queryByRole('alert')).toBeNull();
  });

  it('keeps everything typed under a refusal, and starts afresh when opened again', async () => {
    changeMyCredentials.mockRejectedValue(
      new ApiError({ code: 'wrong_password', message: 'Нынешняя фраза для входа не та' }, 403),
    );
    render(<Door />);
    ввести('Имя входа', 'marina');
    ввести('Нынешняя фраза', 'не та фраза');
    fireEvent.click(screen.getByRole('button', { name: 'Показать фразы' }));
    expect(поле('Нынешняя фраза')).toHaveAttribute('type', 'text');
    сохранить();
    expect(await screen.findByText('Нынешняя фраза для входа не та')).toBeInTheDocument();
    expect(adoptSession).not.toHaveBeenCalled();
    expect([поле('Имя входа').value, поле('Нынешняя фраза').value]).toEqual(['marina', 'не та фраза']);

    fireEvent.click(screen.getByRole('button', { name: 'Отмена' }));
    await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
    fireEvent.click(screen.getByText('открыть'));
    expect([поле('Имя входа').value, поле('Нынешняя фраза').value]).toEqual(['kozlova', '']);
    expect(поле('Нынешняя фраза')).toHaveAttribute('type', 'password');
    expect(screen.queryByText('Нынешняя фраза для входа не та')).toBeNull();
  });
});

describe('own account writes after a lost answer, and the server’s field texts', { timeout: 20_000 }, () => {
  it('a change retried after no answer carries the same key and is adopted once it is answered', async () => {
    changeMyCredentials.mockRejectedValueOnce(безОтвета()).mockResolvedValueOnce(ОТВЕТ);
    render(<Door />);
    ввести('Имя входа', 'marina');
    ввести('Нынешняя фраза', 'старая фраза');
    сохранить();
    expect(await screen.findByText('Нет связи с сервером')).toBeInTheDocument();
    сохранить();
    expect(await screen.findByText(ГОТОВО)).toBeInTheDocument();
    const [первый, второй] = changeMyCredentials.mock.calls.map((c) => c[1] as string);
    expect(первый).toBeTruthy();
    expect(второй).toBe(первый);
    expect(adoptSession).toHaveBeenCalledTimes(1);
  });

  it('puts each field text of a refusal under its field, and lists none of them again', async () => {
    const тексты = { login: 'Это имя входа уже занято', current_password: 'Фраза не подошла', password: 'Слишком простая' };
    changeMyCredentials.mockRejectedValue(
      new ApiError({ code: 'validation_error', message: 'Проверьте поля формы', fields: тексты }, 422),
    );
    render(<Door />);
    ввести('Имя входа', 'marina');
    ввести('Нынешняя фраза', 'старая фраза');
    ввести('Новая фраза', ФРАЗА_12);
    ввести('Новая фраза ещё раз', ФРАЗА_12);
    сохранить();
    expect(await screen.findByText('Проверьте поля формы')).toBeInTheDocument();
    expect(поле('Имя входа')).toHaveAccessibleDescription(тексты.login);
    expect(поле('Нынешняя фраза')).toHaveAccessibleDescription(тексты.current_password);
    expect(поле('Новая фраза')).toHaveAccessibleDescription(тексты.password);
    for (const текст of Object.values(тексты)) expect(screen.getAllByText(текст)).toHaveLength(1);
  });

  it('closing one’s own account retried after no answer carries the same key, and stays open while it travels', async () => {
    let ответить!: () => void;
    deleteMyself
      .mockRejectedValueOnce(безОтвета())
      .mockImplementationOnce(() => new Promise<void>((r) => (ответить = r)));
    const закрыто = vi.fn();
    function Closing() {
      const [client] = useState(() => new QueryClient());
      const [open, setOpen] = useState(true);
      return (
        <QueryClientProvider client={client}>
          <ЗакрытьСвоюЗаписьДиалог open={open} onClose={() => setOpen(false)} login="kozlova" onClosed={закрыто} />
        </QueryClientProvider>
      );
    }
    render(<Closing />);
    fireEvent.click(screen.getByRole('button', { name: 'Закрыть запись' }));
    expect(await screen.findByText('Нет связи с сервером')).toBeInTheDocument();
    fireEvent.click(screen.getByRole('button', { name: 'Закрыть запись' }));
    fireEvent.click(screen.getByRole('button', { name: 'Отмена' }));
    expect(screen.getByRole('dialog', { name: 'Закрыть свою учётную запись?' })).toBeInTheDocument();
    const [первый, второй] = deleteMyself.mock.calls.map((c) => c[0] as string);
    expect(первый).toBeTruthy();
    expect(второй).toBe(первый);
    await act(async () => ответить());
    await waitFor(() => expect(закрыто).toHaveBeenCalledTimes(1));
  });
});
