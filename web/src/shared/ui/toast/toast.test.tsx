// The toast queue and the confirmation bridge: at most five, each with its own timer, dropped and
// dismissed toasts never fire later; confirmations declared in a mutation's meta.
import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { useEffect, type ReactNode } from 'react';
import * as Toast from '.';
import { назначитьПоказ, подтвердить, подтверждение, изМеты } from './подтверждение';

let api: ReturnType<typeof Toast.useToast>;
function Grab() {
  api = Toast.useToast();
  return null;
}
function Shell({ children }: { children?: ReactNode }) {
  return (
    <Toast.Provider>
      <Grab />
      {children}
      <Toast.Viewport />
    </Toast.Provider>
  );
}
const titles = () => screen.queryAllByRole('listitem').map((li) => li.textContent);

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

describe('toast queue', () => {
  it('keeps the five newest, and a dropped toast never closes another later', () => {
    render(<Shell />);
    act(() => {
      for (let i = 1; i <= 6; i++) api.addToast({ title: `t${i}` });
    });
    expect(titles()).toEqual(['t2', 't3', 't4', 't5', 't6']);
    act(() => vi.advanceTimersByTime(4999));
    expect(titles()).toHaveLength(5);
    act(() => vi.advanceTimersByTime(1));
    expect(titles()).toEqual([]);
  });

  it('closes each toast 5 s after it was added, independently; duration 0 stays', () => {
    render(<Shell />);
    act(() => {
      api.addToast({ title: 'first' });
      api.addToast({ title: 'forever', duration: 0 });
    });
    act(() => vi.advanceTimersByTime(3000));
    act(() => {
      api.addToast({ title: 'second' });
    });
    act(() => vi.advanceTimersByTime(2000));
    expect(titles()).toEqual(['forever', 'second']);
    act(() => vi.advanceTimersByTime(3000));
    expect(titles()).toEqual(['forever']);
    act(() => vi.advanceTimersByTime(60_000));
    expect(titles()).toEqual(['forever']);
  });

  it('the close button removes a toast at once and cancels its timer', () => {
    render(<Shell />);
    act(() => {
      api.addToast({ title: 'a' });
    });
    fireEvent.click(screen.getByRole('button', { name: 'Закрыть' }));
    expect(titles()).toEqual([]);
    expect(vi.getTimerCount()).toBe(0);
  });

  it('gives different ids to toasts added in the same millisecond', () => {
    render(<Shell />);
    vi.setSystemTime(1_000_000);
    vi.spyOn(Math, 'random').mockReturnValueOnce(0.5).mockReturnValueOnce(0.5).mockReturnValue(0.25);
    let ids: string[] = [];
    act(() => {
      ids = [api.addToast({ title: 'a' }), api.addToast({ title: 'b' })];
    });
    expect(ids[0]).toMatch(/^toast-1000000-[0-9a-z]{5}$/);
    expect(ids[0]).not.toBe(ids[1]);
  });

  it('throws its message outside a provider', () => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    expect(() => render(<Grab />)).toThrow('Toast.useToast must be used within <Toast.Provider>');
  });

  it('clears pending timers when the provider unmounts', () => {
    const view = render(<Shell />);
    act(() => {
      api.addToast({ title: 'a' });
    });
    view.unmount();
    expect(vi.getTimerCount()).toBe(0);
  });
});

describe('confirmation bridge', () => {
  it.each([
    ['fixed phrase', подтверждение('Ведомость закрыта'), undefined, { что: 'Ведомость закрыта' }],
    [
      'phrase and detail',
      подтверждение('Состояние изменено', 'Во вкладке «Уволены»'),
      undefined,
      { что: 'Состояние изменено', подробность: 'Во вкладке «Уволены»' },
    ],
    [
      'computed by input',
      подтверждение((input: { решение: string }) => (input.решение === 'accept' ? 'Чек принят' : null)),
      { решение: 'accept' },
      { что: 'Чек принят' },
    ],
    [
      'computed to null',
      подтверждение((input: { решение: string }) => (input.решение === 'accept' ? 'Чек принят' : null)),
      { решение: 'x' },
      null,
    ],
    ['computed empty', подтверждение(() => ''), {}, null],
    ['detail function returning nothing', подтверждение('Готово', () => undefined), {}, { что: 'Готово' }],
  ])('%s', (_, meta, input, expected) => {
    expect(изМеты(meta, input, {})).toEqual(expected);
  });

  it.each([
    ['no meta', undefined],
    ['null', null],
    ['a text', 'x'],
    ['an empty object', {}],
    ['a text declaration', { подтверждение: 'x' }],
    ['an empty phrase', { подтверждение: { что: '' } }],
    ['a number phrase', { подтверждение: { что: 5 } }],
    ['a computed bare text', { подтверждение: { посчитать: () => 'Чек принят' } }],
    ['a computed object phrase', { подтверждение: { посчитать: () => ({ что: { текст: 'Чек принят' } }) } }],
    [
      'a computed phrase that throws',
      {
        подтверждение: {
          посчитать: () => {
            throw new TypeError("Cannot read properties of undefined (reading 'title')");
          },
        },
      },
    ],
  ])('a malformed meta (%s) gives nothing', (_, meta) => {
    expect(изМеты(meta)).toBeNull();
  });

  it('a phrase that throws gives no toast and leaves the detail out when it is not text', () => {
    const broken = подтверждение((input: { строка: { title: string } }) => `Принято: ${input.строка.title}`);
    expect(изМеты(broken, {}, {})).toBeNull();
    const odd = { подтверждение: { посчитать: () => ({ что: 'Чек принят', подробность: { a: 1 } }) } };
    expect(изМеты(odd)).toEqual({ что: 'Чек принят' });
  });

  it('drops confirmations without a display and shows them through a registered one', () => {
    expect(() => подтвердить({ что: 'x' })).not.toThrow();
    function Display() {
      const { addToast } = Toast.useToast();
      useEffect(() => {
        назначитьПоказ((п) => addToast({ variant: 'success', title: п.что, description: п.подробность }));
        return () => назначитьПоказ(null);
      }, [addToast]);
      return null;
    }
    const view = render(
      <Shell>
        <Display />
      </Shell>,
    );
    act(() => подтвердить({ что: 'Ведомость закрыта' }));
    expect(screen.getByRole('listitem')).toHaveAttribute('data-variant', 'success');
    expect(titles()).toEqual(['Ведомость закрыта']);
    view.unmount();
    expect(() => подтвердить({ что: 'после' })).not.toThrow();
  });
});
