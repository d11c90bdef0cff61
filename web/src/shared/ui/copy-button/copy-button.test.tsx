// The copy button says "Скопировано" for two seconds from the first press; a refusal explains how
// to copy by hand.
import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { КнопкаКопирования } from '.';

function clipboard(writeText: (text: string) => Promise<void>) {
  Object.defineProperty(navigator, 'clipboard', { value: { writeText }, configurable: true });
}

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

describe('КнопкаКопирования', () => {
  it('two presses within two seconds keep "Скопировано" until two seconds after the first', async () => {
    const writeText = vi.fn(() => Promise.resolve());
    clipboard(writeText);
    render(<КнопкаКопирования что="ABC-123" подпись="Скопировать код" />);
    await act(async () => fireEvent.click(screen.getByRole('button')));
    expect(writeText).toHaveBeenCalledWith('ABC-123');
    expect(screen.getByRole('button')).toHaveTextContent('Скопировано');
    act(() => vi.advanceTimersByTime(1000));
    await act(async () => fireEvent.click(screen.getByRole('button')));
    act(() => vi.advanceTimersByTime(1000));
    expect(screen.getByRole('button')).toHaveTextContent('Скопировать код');
  });

  it('a refusal shows the manual-copy line for two seconds', async () => {
    clipboard(() => Promise.reject(new Error('denied')));
    render(<КнопкаКопирования что="x" подпись="Скопировать ссылку" />);
    await act(async () => fireEvent.click(screen.getByRole('button')));
    expect(
      screen.getByText('Скопировать не вышло — выделите написанное рядом и скопируйте сами.'),
    ).toBeInTheDocument();
    act(() => vi.advanceTimersByTime(2000));
    expect(screen.queryByText(/Скопировать не вышло/)).toBeNull();
  });
});
