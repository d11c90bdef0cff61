// The palette as a person uses it: Ctrl+K, the chosen row for Enter, the people search's pause and
// its single request, and the question handed to the assistant exactly once.
import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { StrictMode } from 'react';
import { createMemoryRouter, RouterProvider } from 'react-router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type * as Assistant from '@/shared/api/endpoints/assistant';
import type * as People from '@/shared/api/endpoints/people';
import type { UserPayload } from '@/shared/api/types';
import { useAuthStore } from '@/shared/auth/store';
import { Палитра, type ЗначкиРазделов } from './Палитра';

const listEmployees = vi.hoisted(() => vi.fn());
const ask = vi.hoisted(() => vi.fn());
const fetchAssistantQueries = vi.hoisted(() => vi.fn());
vi.mock('@/shared/api/endpoints/people', async (original) => ({
  ...(await original<typeof People>()),
  listEmployees,
}));
vi.mock('@/shared/api/endpoints/assistant', async (original) => ({
  ...(await original<typeof Assistant>()),
  ask,
  fetchAssistantQueries,
}));

const Значок = () => <svg />;
const ЗНАЧКИ = new Proxy({}, { get: () => Значок }) as ЗначкиРазделов;

function войти(permissions: string[]) {
  const user: UserPayload = {
    id: 'u1',
    display_name: 'Лебедева Марина',
    login: 'findir',
    roles: ['finance'],
    permissions,
    hidden_fields: [],
  };
  useAuthStore.setState({ user, permissions, status: 'authenticated', accessToken: 't' });
}

function открыть(path = '/money/accountable', strict = false) {
  const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  const router = createMemoryRouter([{ path: '*', element: <Палитра значки={ЗНАЧКИ} /> }], {
    initialEntries: [path],
  });
  const дерево = (
    <QueryClientProvider client={client}>
      <RouterProvider router={router} />
    </QueryClientProvider>
  );
  render(strict ? <StrictMode>{дерево}</StrictMode> : дерево);
  return router;
}

const поле = () => screen.getByPlaceholderText('Экран, фамилия или вопрос про деньги');
const напечатать = (text: string) => fireEvent.change(поле(), { target: { value: text } });
const enter = () => fireEvent.keyDown(поле(), { key: 'Enter' });
const ctrlK = (init: KeyboardEventInit = { key: 'k', ctrlKey: true }) =>
  act(() => {
    window.dispatchEvent(new KeyboardEvent('keydown', { ...init, bubbles: true, cancelable: true }));
  });
const выбрано = () => document.querySelector('[cmdk-item][aria-selected="true"]')?.textContent;

const ЧЕЛОВЕК = {
  id: 'e/7',
  display_name: 'Журавлёв Пётр',
  site_name: null,
  status: 'reserve',
};

beforeEach(() => {
  Element.prototype.scrollIntoView = vi.fn();
  listEmployees.mockReset();
  ask.mockReset();
  fetchAssistantQueries.mockReset().mockResolvedValue({ items: [], total: 0, limit: 50, offset: 0 });
  войти(['core.accountable.view', 'core.payroll.view', 'core.employee.view', 'core.dashboard.view']);
});
afterEach(() => {
  vi.useRealTimers();
  act(() => useAuthStore.setState({ user: null, permissions: [], status: 'anonymous', accessToken: null }));
});

describe('palette', { timeout: 20_000 }, () => {
  it('toggles with Ctrl+K, Cmd+K and the Russian-layout key, and starts empty on each opening', () => {
    открыть();
    ctrlK();
    напечатать('вед');
    ctrlK({ key: 'K', metaKey: true });
    expect(screen.queryByPlaceholderText('Экран, фамилия или вопрос про деньги')).toBeNull();
    ctrlK({ key: 'л', code: 'KeyK', ctrlKey: true });
    expect(поле()).toHaveValue('');
  });

  it('lists the current section first before any letter and lets Enter open the first screen', () => {
    const router = открыть('/payroll/timesheet');
    const кнопка = screen.getByRole('button', { name: /^Найти/ });
    expect(кнопка).toHaveAccessibleDescription('Найти экран или человека, спросить словами');
    fireEvent.click(кнопка);
    const строки = [...document.querySelectorAll('[cmdk-item]')].map((el) => el.textContent);
    expect(строки[0]).toMatch(/^ВедомостиРасчёт/);
    expect(строки.at(-1)).toBe('Спросить про деньги словами');
    enter();
    expect(router.state.location.pathname).toBe('/payroll/sheets');
  });

  it('opens the pay sheets for "dtl" typed in the English layout', () => {
    const router = открыть();
    ctrlK();
    напечатать('dtl');
    expect(выбрано()).toMatch(/^Ведомости/);
    enter();
    expect(router.state.location.pathname).toBe('/payroll/sheets');
  });

  it('waits 250 ms after the last letter, sends one request, and Enter then opens the card', async () => {
    vi.useFakeTimers();
    let ответить!: (v: unknown) => void;
    listEmployees.mockReturnValue(new Promise((r) => (ответить = r)));
    const router = открыть();
    ctrlK();
    напечатать('ж');
    act(() => vi.advanceTimersByTime(300));
    expect(listEmployees).not.toHaveBeenCalled();
    напечатать('жу');
    act(() => vi.advanceTimersByTime(200));
    напечатать('жур');
    act(() => vi.advanceTimersByTime(200));
    expect(listEmployees).not.toHaveBeenCalled();
    act(() => vi.advanceTimersByTime(50));
    expect(listEmployees).toHaveBeenCalledOnce();
    expect(listEmployees.mock.calls[0]![0]).toEqual({ q: 'жур', limit: 6 });
    expect(screen.getByText('Ищу среди людей…')).toBeInTheDocument();
    expect(выбрано()).toMatch(/^Спросить: жур/);

    await act(async () => {
      ответить({ items: [ЧЕЛОВЕК], total: 1, limit: 6, offset: 0 });
      await vi.advanceTimersByTimeAsync(0);
    });
    expect(screen.getByText('Журавлёв Пётр')).toBeInTheDocument();
    expect(screen.getByText('Резерв')).toBeInTheDocument();
    expect(выбрано()).toMatch(/^Журавлёв Пётр/);
    enter();
    expect(router.state.location.pathname).toBe('/people/employees/r/e%2F7');
    expect(listEmployees).toHaveBeenCalledOnce();
  });

  it('never searches people without the right, and a failed search leaves the screens and the question', async () => {
    vi.useFakeTimers();
    войти(['core.payroll.view']);
    открыть();
    ctrlK();
    напечатать('вед');
    act(() => vi.advanceTimersByTime(500));
    expect(listEmployees).not.toHaveBeenCalled();

    войти(['core.payroll.view', 'core.employee.view']);
    listEmployees.mockRejectedValue(new Error('сеть'));
    напечатать('ведо');
    await act(() => vi.advanceTimersByTimeAsync(300));
    await act(() => vi.advanceTimersByTimeAsync(10));
    expect(listEmployees).toHaveBeenCalledOnce();
    expect(screen.queryByText('Люди')).toBeNull();
    expect(выбрано()).toMatch(/^Ведомости/);
  });

  it('hands the trimmed question to the assistant, asked exactly once under StrictMode', async () => {
    ask.mockResolvedValue({
      answer: 'На руках у подотчётных 12 000 ₽',
      facts: [{ title: 'На руках', value: '12 000 ₽' }],
      source: 'Подотчёт',
      link: '//evil.example/money',
      by_model: false,
      numbers_verified: true,
    });
    открыть('/money/accountable', true);
    ctrlK();
    напечатать('  сколько денег в полях ');
    enter();
    expect(await screen.findByText('На руках у подотчётных 12 000 ₽')).toBeInTheDocument();
    expect(ask).toHaveBeenCalledOnce();
    expect(ask).toHaveBeenCalledWith('сколько денег в полях', []);
    expect(screen.getByLabelText('Вопрос про деньги')).toHaveValue('сколько денег в полях');
    expect(screen.queryByText('Открыть экран')).toBeNull();
    await waitFor(() => expect(screen.getByText('Подотчёт')).toBeInTheDocument());
  });
});
