// The update bar: nothing in a browser tab; the ready version with "Обновить" and "Позже"; "Позже"
// hides it for exactly two hours and it comes back by itself; hidden while the update panel is
// open; both buttons disabled while installing, and a rejected install brings "Обновить" back;
// the store's wording on the tablet.
import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { забытьПлатформу } from '@/shared/desktop';
import { useОбновление, забытьОбновление, проверитьОбновление } from '@/shared/desktop/обновление';
import { поддельныйХост as host } from '@/shared/desktop/поддельный-хост';
import { ПлашкаОбновления } from './ПлашкаОбновления';
import { useОкноОбновленияОткрыто } from './ЧтоНового/хуки';

const bar = () => screen.queryByRole('note');

beforeEach(() => {
  vi.useFakeTimers();
});

afterEach(() => {
  vi.useRealTimers();
  delete window.__ZARN__;
  забытьПлатформу();
  забытьОбновление();
  useОкноОбновленияОткрыто.setState({ открыто: false });
});

describe('ПлашкаОбновления', () => {
  it('shows nothing in a browser tab, however long it stands', async () => {
    render(<ПлашкаОбновления />);
    await act(() => vi.advanceTimersByTimeAsync(3_600_000));
    expect(bar()).toBeNull();
  });

  it('appears once the watch has downloaded a version, and «Позже» hides it for exactly two hours', async () => {
    host({
      платформа: () => 'linux',
      'plugin:updater|check': () => ({ rid: 1, version: '1.0.26', body: null }),
      'plugin:updater|download': () => 2,
    });
    render(<ПлашкаОбновления />);
    expect(bar()).toBeNull();
    await act(() => vi.advanceTimersByTimeAsync(30_000));
    expect(bar()).toHaveTextContent(
      'Готова новая версия 1.0.26. Обновление займёт около полуминуты, программа откроется снова.',
    );
    fireEvent.click(screen.getByRole('button', { name: 'Позже' }));
    expect(bar()).toBeNull();
    await act(() => vi.advanceTimersByTimeAsync(7_200_000 - 1));
    expect(bar()).toBeNull();
    await act(() => vi.advanceTimersByTimeAsync(1));
    expect(bar()).not.toBeNull();
    expect(useОбновление.getState().этап).toBe('готово');
  });

  it('hides while the update panel is open', () => {
    useОбновление.getState().объявитьГотовым('1.0.26');
    render(<ПлашкаОбновления />);
    expect(bar()).not.toBeNull();
    act(() => useОкноОбновленияОткрыто.setState({ открыто: true }));
    expect(bar()).toBeNull();
    act(() => useОкноОбновленияОткрыто.setState({ открыто: false }));
    expect(bar()).not.toBeNull();
  });

  it('disables both buttons while installing; a rejected install brings «Обновить» back', async () => {
    let fail: (why: string) => void = () => {};
    const invoke = host({
      платформа: () => 'linux',
      'plugin:updater|check': () => ({ rid: 1, version: '1.0.26' }),
      'plugin:updater|download': () => 2,
      'plugin:updater|install': () => new Promise((_r, reject) => (fail = reject)),
    });
    await проверитьОбновление();
    render(<ПлашкаОбновления />);
    fireEvent.click(screen.getByRole('button', { name: 'Обновить' }));
    expect(screen.getByRole('button', { name: 'Устанавливаю…' })).toBeDisabled();
    expect(screen.getByRole('button', { name: 'Позже' })).toBeDisabled();
    fireEvent.click(screen.getByRole('button', { name: 'Устанавливаю…' }));
    expect(invoke.mock.calls.filter((c) => c[0] === 'plugin:updater|install')).toHaveLength(1);
    await act(async () => fail('обновление 1.0.26 не установлено: нет места'));
    expect(screen.getByRole('button', { name: 'Обновить' })).toBeEnabled();
    expect(bar()).not.toHaveTextContent('нет места');
  });

  it('on the tablet names the store', () => {
    useОбновление.getState().объявитьВМагазине('1.0.4', 0, null);
    render(<ПлашкаОбновления />);
    expect(bar()).toHaveTextContent(
      'Вышла новая версия «Zuvuz Erozoveruz» 1.0.4. Обновить можно в App Store, это меньше минуты: ваши данные на сервере и останутся на месте.',
    );
    expect(screen.getByRole('button', { name: 'Обновить' })).toBeEnabled();
  });
});
