// The search box waits 250 ms after the last keystroke, applies at once on Enter, follows the
// address from outside without applying, and keeps letters typed while its own apply travels.
import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { SearchFilter } from '.';

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

function setup(value = '') {
  const onApply = vi.fn();
  const view = render(
    <SearchFilter label="Поиск объекта" placeholder="Название" value={value} onApply={onApply} />,
  );
  const input = screen.getByRole('searchbox', { name: 'Поиск объекта' }) as HTMLInputElement;
  const type = (text: string) => fireEvent.change(input, { target: { value: text } });
  const rerender = (v: string) =>
    view.rerender(<SearchFilter label="Поиск объекта" placeholder="Название" value={v} onApply={onApply} />);
  return { onApply, input, type, rerender };
}

describe('SearchFilter', () => {
  it('five letters typed quickly apply once, 250 ms after the last', () => {
    const { onApply, type } = setup();
    for (const text of ['И', 'Ив', 'Ива', 'Иван', 'Ивано']) {
      type(text);
      act(() => vi.advanceTimersByTime(200));
    }
    expect(onApply).not.toHaveBeenCalled();
    act(() => vi.advanceTimersByTime(50));
    expect(onApply).toHaveBeenCalledExactlyOnceWith('Ивано');
  });

  it('Enter applies at once and the pending wait does not apply again', () => {
    const { onApply, type, input } = setup();
    type('Щит');
    fireEvent.keyDown(input, { key: 'Enter' });
    expect(onApply).toHaveBeenCalledExactlyOnceWith('Щит');
    act(() => vi.advanceTimersByTime(1000));
    expect(onApply).toHaveBeenCalledOnce();
  });

  it('a value from outside replaces the draft without applying', () => {
    const { onApply, input, rerender, type } = setup('старое');
    type('стар');
    rerender('новое');
    expect(input.value).toBe('новое');
    act(() => vi.advanceTimersByTime(1000));
    expect(onApply).not.toHaveBeenCalled();
  });

  it('letters typed while the address catches up with its own apply are kept', () => {
    const { onApply, input, rerender, type } = setup();
    type('Ива');
    act(() => vi.advanceTimersByTime(250));
    expect(onApply).toHaveBeenCalledWith('Ива');
    type('Иван');
    rerender('Ива');
    expect(input.value).toBe('Иван');
    act(() => vi.advanceTimersByTime(250));
    expect(onApply).toHaveBeenLastCalledWith('Иван');
  });
});
