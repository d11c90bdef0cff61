// A changed value lights once for 1.2 s: never on the first render, never for the same text, and a
// second change within the window restarts it.
import { act, render, renderHook, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { Metric, useСвежесть } from '.';

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

describe('useСвежесть', () => {
  it('flashes for 1200 ms after a change, not on the first render or a same value', () => {
    const { result, rerender } = renderHook(({ v }) => useСвежесть(v), {
      initialProps: { v: '13 311 851,00' },
    });
    expect(result.current).toBe(false);
    rerender({ v: '13 311 851,00' });
    expect(result.current).toBe(false);
    rerender({ v: '13 311 961,00' });
    expect(result.current).toBe(true);
    act(() => vi.advanceTimersByTime(1199));
    expect(result.current).toBe(true);
    act(() => vi.advanceTimersByTime(1));
    expect(result.current).toBe(false);
  });

  it('a second change within the window restarts it', () => {
    const { result, rerender } = renderHook(({ v }) => useСвежесть(v), { initialProps: { v: 'a' } });
    rerender({ v: 'b' });
    act(() => vi.advanceTimersByTime(1000));
    rerender({ v: 'c' });
    act(() => vi.advanceTimersByTime(1000));
    expect(result.current).toBe(true);
    act(() => vi.advanceTimersByTime(200));
    expect(result.current).toBe(false);
  });
});

describe('Metric', () => {
  it('lights only the number of a changed text value, in its tone', () => {
    const { rerender } = render(<Metric label="Остаток" value="0" tone="приглушённый" />);
    const number = () => screen.getByText(/^\d/);
    expect(number()).toHaveClass('text-text-sub-600', 'text-label-lg');
    expect(number()).not.toHaveClass('animate-fresh');
    rerender(<Metric label="Остаток" value="5" tone="приглушённый" />);
    expect(number()).toHaveClass('animate-fresh');
  });

  it('never lights a value that is not text', () => {
    const { rerender } = render(<Metric label="Остаток" value={<b>1</b>} />);
    rerender(<Metric label="Остаток" value={<b>2</b>} />);
    expect(screen.getByText('2').parentElement).not.toHaveClass('animate-fresh');
  });
});
