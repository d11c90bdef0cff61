// First-time hints: the coordinator's choice and its pause, one hint per shell, the condition that
// keeps a lesson unseen, a hint that never takes the keyboard, the memory across people, and
// automation.
import { act, fireEvent, render, screen } from '@testing-library/react';
import { QueryClient, QueryClientProvider, useQuery } from '@tanstack/react-query';
import userEvent from '@testing-library/user-event';
import { useRef, useState } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { UserPayload } from '@/shared/api/types';
import { useAuthStore } from '@/shared/auth/store';
import { КЛЮЧ_АВТОМАТИКИ, КЛЮЧ_ПАМЯТИ, запомнитьПоказ, подсказкиРазрешены, ужеВидел } from './память';
import { Подсказка, ПодсказкиНаЭкране } from './Подсказка';
import { УРОКИ, текстУрока, type КлючУрока } from './уроки';

function войти(id: string) {
  const user: UserPayload = {
    id,
    display_name: id,
    login: id,
    roles: [],
    permissions: [],
    hidden_fields: [],
  };
  act(() => useAuthStore.setState({ user, status: 'authenticated', accessToken: 't' }));
}

function Spot({ урок, когда = true }: { урок: КлючУрока; когда?: boolean }) {
  const ref = useRef<HTMLButtonElement>(null);
  return (
    <>
      <button ref={ref}>{урок}</button>
      <Подсказка урок={урок} якорь={ref} когда={когда} />
    </>
  );
}

const заголовок = (ключ: КлючУрока) => УРОКИ.find((у) => у.ключ === ключ)!.заголовок;
const подождать = (мс: number) => act(() => vi.advanceTimersByTime(мс));

let webdriver: boolean;
beforeEach(() => {
  vi.useFakeTimers();
  webdriver = false;
  Object.defineProperty(navigator, 'webdriver', { get: () => webdriver, configurable: true });
  войти('A');
});
afterEach(() => {
  vi.useRealTimers();
  act(() => useAuthStore.setState({ user: null, status: 'anonymous', accessToken: null }));
});

describe('coordinator', () => {
  it('shows only the earlier lesson, 700 ms after the last announcement, and no second one in the shell', () => {
    function Screen() {
      const [работа, setРабота] = useState(false);
      return (
        <ПодсказкиНаЭкране>
          <Spot урок="тема-оформления" />
          <button onClick={() => setРабота(true)}>работа</button>
          {работа && <Spot урок="дела-это-очередь" />}
        </ПодсказкиНаЭкране>
      );
    }
    const { unmount } = render(<Screen />);
    подождать(500);
    fireEvent.click(screen.getByText('работа'));
    подождать(600);
    expect(screen.queryByRole('dialog')).toBeNull();
    подождать(100);
    expect(screen.getByRole('dialog', { name: заголовок('дела-это-очередь') })).toBeInTheDocument();
    expect(ужеВидел('A', 'дела-это-очередь')).toBe(true);

    fireEvent.click(screen.getByRole('button', { name: 'Понятно' }));
    подождать(5000);
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(ужеВидел('A', 'тема-оформления')).toBe(false);

    unmount();
    render(<Screen />);
    подождать(700);
    expect(screen.getByRole('dialog', { name: заголовок('тема-оформления') })).toBeInTheDocument();
  });

  it('chooses only once nothing is being read, so a slow answer does not hand the hint to the rail', async () => {
    const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
    let ответить: (дела: string[]) => void = () => {};
    function Queue() {
      const дела = useQuery({
        queryKey: ['cases'],
        queryFn: () => new Promise<string[]>((done) => (ответить = done)),
      });
      return <Spot урок="дела-это-очередь" когда={дела.data !== undefined} />;
    }
    render(
      <QueryClientProvider client={client}>
        <ПодсказкиНаЭкране>
          <Spot урок="помощник" />
          <Queue />
        </ПодсказкиНаЭкране>
      </QueryClientProvider>,
    );
    подождать(3000);
    expect(screen.queryByRole('dialog')).toBeNull();
    await act(async () => ответить(['дело']));
    подождать(10);
    подождать(700);
    expect(screen.getByRole('dialog', { name: заголовок('дела-это-очередь') })).toBeInTheDocument();
    expect(ужеВидел('A', 'помощник')).toBe(false);
    client.clear();
  });

  it('keeps a lesson unseen while its condition does not hold, and shows it once it does', () => {
    function Screen() {
      const [много, setМного] = useState(false);
      return (
        <ПодсказкиНаЭкране>
          <Spot урок="порядок-подотчёта" когда={много} />
          <button onClick={() => setМного(true)}>ещё человек</button>
        </ПодсказкиНаЭкране>
      );
    }
    render(<Screen />);
    подождать(2000);
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(ужеВидел('A', 'порядок-подотчёта')).toBe(false);
    fireEvent.click(screen.getByText('ещё человек'));
    подождать(700);
    expect(screen.getByRole('dialog', { name: заголовок('порядок-подотчёта') })).toBeInTheDocument();
  });

  it('counts a hint left open as seen, and starts afresh for another person signing in', () => {
    const { rerender } = render(
      <ПодсказкиНаЭкране>
        <Spot урок="помощник" />
      </ПодсказкиНаЭкране>,
    );
    подождать(700);
    rerender(<ПодсказкиНаЭкране>{null}</ПодсказкиНаЭкране>);
    expect(ужеВидел('A', 'помощник')).toBe(true);
    войти('B');
    rerender(
      <ПодсказкиНаЭкране>
        <Spot урок="помощник" />
      </ПодсказкиНаЭкране>,
    );
    подождать(700);
    expect(screen.getByRole('dialog', { name: заголовок('помощник') })).toBeInTheDocument();
    expect(JSON.parse(localStorage.getItem(КЛЮЧ_ПАМЯТИ)!)).toEqual({ хозяин: 'B', видел: ['помощник'] });
  });

  it('stays away under automation unless the switch says "да"', () => {
    webdriver = true;
    const { unmount } = render(
      <ПодсказкиНаЭкране>
        <Spot урок="помощник" />
      </ПодсказкиНаЭкране>,
    );
    подождать(2000);
    expect(screen.queryByRole('dialog')).toBeNull();
    unmount();
    localStorage.setItem(КЛЮЧ_АВТОМАТИКИ, 'да');
    render(
      <ПодсказкиНаЭкране>
        <Spot урок="помощник" />
      </ПодсказкиНаЭкране>,
    );
    подождать(700);
    expect(screen.getByRole('dialog', { name: заголовок('помощник') })).toBeInTheDocument();
  });
});

describe('the bubble and the keyboard', () => {
  it('opens while a field is typed in without taking a key, stays open as focus moves, and is reached by Tab', async () => {
    vi.useRealTimers(); // user-event's own steps wait on real timers; the test waits on the bubble
    const user = userEvent.setup();
    function Form() {
      const ref = useRef<HTMLInputElement>(null);
      return (
        <ПодсказкиНаЭкране>
          <input ref={ref} aria-label="Сумма" />
          <input aria-label="Основание" />
          <Подсказка урок="помощник" якорь={ref} />
        </ПодсказкиНаЭкране>
      );
    }
    render(<Form />);
    const field = screen.getByLabelText('Сумма');
    await user.click(field);
    await user.keyboard('12');
    expect(
      await screen.findByRole('dialog', { name: заголовок('помощник') }, { timeout: 60_000 }),
    ).toBeInTheDocument();
    await user.keyboard('34 5{Enter}6');
    expect(field).toHaveValue('1234 56');
    expect(field).toHaveFocus();
    await user.tab();
    expect(screen.getByLabelText('Основание')).toHaveFocus();
    expect(screen.getByRole('dialog')).toBeInTheDocument();
    await user.tab();
    expect(screen.getByRole('button', { name: 'Понятно' })).toHaveFocus();
    await user.keyboard('{Enter}');
    expect(screen.queryByRole('dialog')).toBeNull();
  });
});

describe('memory', () => {
  it('belongs to one person: another person replaces it, the first then sees everything anew', () => {
    запомнитьПоказ('A', 'помощник');
    запомнитьПоказ('A', 'тема-оформления');
    запомнитьПоказ('A', 'помощник');
    expect(JSON.parse(localStorage.getItem(КЛЮЧ_ПАМЯТИ)!)).toEqual({
      хозяин: 'A',
      видел: ['помощник', 'тема-оформления'],
    });
    const таблица = () =>
      [ужеВидел('A', 'помощник'), ужеВидел('B', 'помощник'), ужеВидел('B', 'дела-это-очередь')] as const;
    expect(таблица()).toEqual([true, false, false]);
    запомнитьПоказ('B', 'дела-это-очередь');
    expect(таблица()).toEqual([false, false, true]);
  });

  it.each([
    ['not JSON', '{хозяин'],
    ['an array', '["A"]'],
    ['no owner', '{"видел":["помощник"]}'],
    ['a list that is no list', '{"хозяин":"A","видел":"помощник"}'],
  ])('reads %s as nothing seen and replaces it at the next showing', (_, stored) => {
    localStorage.setItem(КЛЮЧ_ПАМЯТИ, stored);
    expect(ужеВидел('A', 'помощник')).toBe(false);
    запомнитьПоказ('A', 'помощник');
    expect(JSON.parse(localStorage.getItem(КЛЮЧ_ПАМЯТИ)!)).toEqual({ хозяин: 'A', видел: ['помощник'] });
  });

  it('survives a storage that refuses', () => {
    vi.spyOn(Storage.prototype, 'getItem').mockImplementation(() => {
      throw new Error('закрыто');
    });
    vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => {
      throw new Error('закрыто');
    });
    expect(() => запомнитьПоказ('A', 'помощник')).not.toThrow();
    expect(ужеВидел('A', 'помощник')).toBe(false);
    webdriver = true;
    expect(подсказкиРазрешены()).toBe(false);
  });

  it('reads the keyless step without a keyboard when the lesson has one', () => {
    const помощник = УРОКИ.find((у) => у.ключ === 'помощник')!;
    const тема = УРОКИ.find((у) => у.ключ === 'тема-оформления')!;
    expect(текстУрока(помощник, false)).toMatch(/^Здесь открываются поиск/);
    expect(текстУрока(помощник, true)).toMatch(/^Ctrl\+K открывает/);
    expect(текстУрока(тема, false)).toBe(тема.текст);
  });
});
