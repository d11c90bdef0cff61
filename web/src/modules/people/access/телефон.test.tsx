// Phones: the words of a device and of its address report, and the probe read from the mutation
// cache with fake timers — a double press sends once, under ten seconds after a success nothing is
// sent and the local wait shows with the old result, a 429 keeps the old result, any other failure
// drops it, and the answer outlives the block that asked.
import { act, renderHook, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import * as devices from '@/shared/api/endpoints/devices';
import type { DeviceTestOut } from '@/shared/api/endpoints/devices';
import { ApiError } from '@/shared/errors/api-error';
import { testQueryClient } from '@test/unit/render';
import {
  когдаСообщилАдрес,
  подписьУстройства,
  имяУстройства,
  словаВерсии,
  тонИсхода,
  useПробаУведомлений,
  ПОДОЖДИТЕ,
} from './телефон';

vi.mock('@/shared/api/endpoints/devices', () => ({ testUserDevices: vi.fn(), listUserDevices: vi.fn() }));

const ответ = (summary: string): DeviceTestOut => ({
  test_id: summary,
  summary,
  next_action: null,
  devices: [],
});

describe('words', () => {
  it.each([
    [
      { platform: 'android', device_name: 'samsung SM-A546E', app_version: null },
      'Android · samsung SM-A546E',
    ],
    [{ platform: 'ios', device_name: 'iphone', app_version: ' 2.4.1 ' }, 'iPhone · Зарн 2.4.1'],
    [{ platform: 'tv', device_name: '', app_version: '1.0' }, 'Устройство · Зарн 1.0'],
  ])('%o → %s', (device, text) => expect(подписьУстройства(device)).toBe(text));

  it('shows no name line for "iphone" on ios, and says when the version is unknown', () => {
    expect(имяУстройства({ platform: 'ios', device_name: 'iphone' })).toBeNull();
    expect(словаВерсии('  ')).toBe('версия неизвестна');
  });

  it('takes the error tone for an outcome it does not know', () => {
    expect([
      тонИсхода('sent'),
      тонИсхода('network'),
      тонИсхода('unsupported'),
      тонИсхода('brand_new'),
    ]).toEqual(['success', 'attention', 'neutral', 'error']);
  });

  it.each([
    ['today', new Date(2026, 7, 15, 9, 5), 'Сообщил адрес сегодня в 09:05'],
    ['yesterday', new Date(2026, 7, 14, 23, 50), 'Сообщил адрес вчера в 23:50'],
    ['this year', new Date(2026, 2, 3, 12, 0), 'Сообщил адрес 3 марта'],
    ['last year', new Date(2025, 11, 31, 12, 0), 'Сообщил адрес 31 декабря 2025'],
  ])('the address report of %s', (_name, moment, text) =>
    expect(когдаСообщилАдрес(moment.toISOString(), new Date(2026, 7, 15, 18, 0))).toBe(text),
  );

  it('says so when the moment is missing or unreadable', () => {
    expect(когдаСообщилАдрес(null)).toBe('Время, когда телефон сообщил адрес, не записано');
    expect(когдаСообщилАдрес('вчера')).toBe('Время, когда телефон сообщил адрес, не записано');
  });
});

describe('useПробаУведомлений', () => {
  beforeEach(() => {
    vi.useFakeTimers({ toFake: ['Date'], now: new Date(2026, 7, 15, 12, 0) });
    vi.mocked(devices.testUserDevices).mockReset();
  });
  afterEach(() => vi.useRealTimers());

  it('sends once for a double press, then refuses locally under ten seconds and keeps the result', async () => {
    let release: (v: DeviceTestOut) => void = () => undefined;
    vi.mocked(devices.testUserDevices).mockImplementation(() => new Promise((r) => (release = r)));
    const { wrapper } = testQueryClient();
    const { result } = renderHook(() => useПробаУведомлений('u-1'), { wrapper });
    await act(async () => {
      result.current.запустить();
      result.current.запустить();
    });
    expect(devices.testUserDevices).toHaveBeenCalledTimes(1);
    await waitFor(() => expect(result.current.идёт).toBe(true));
    await act(async () => release(ответ('первая')));
    await waitFor(() => expect(result.current.итог?.данные.summary).toBe('первая'));

    vi.setSystemTime(Date.now() + 9_000);
    act(() => result.current.запустить());
    expect(devices.testUserDevices).toHaveBeenCalledTimes(1);
    expect(result.current.подождать).toBe(ПОДОЖДИТЕ);
    expect(result.current.итог?.данные.summary).toBe('первая');

    vi.setSystemTime(Date.now() + 1_000);
    vi.mocked(devices.testUserDevices).mockResolvedValue(ответ('вторая'));
    await act(async () => result.current.запустить());
    expect(result.current.подождать).toBeNull();
    await waitFor(() => expect(result.current.итог?.данные.summary).toBe('вторая'));
    expect(devices.testUserDevices).toHaveBeenCalledTimes(2);
  });

  it('keeps the old result beside a 429, and drops it after any other failure', async () => {
    const { wrapper } = testQueryClient();
    vi.mocked(devices.testUserDevices).mockResolvedValueOnce(ответ('первая'));
    const { result } = renderHook(() => useПробаУведомлений('u-1'), { wrapper });
    act(() => result.current.запустить());
    await waitFor(() => expect(result.current.итог).not.toBeNull());

    vi.setSystemTime(Date.now() + 11_000);
    const слишкомЧасто = new ApiError({ code: 'rate_limited', message: 'не чаще раза в десять секунд' }, 429);
    vi.mocked(devices.testUserDevices).mockRejectedValueOnce(слишкомЧасто);
    act(() => result.current.запустить());
    await waitFor(() => expect(result.current.подождать?.message).toBe('не чаще раза в десять секунд'));
    expect(result.current.итог?.данные.summary).toBe('первая');
    expect(result.current.отказ).toBeNull();

    vi.mocked(devices.testUserDevices).mockRejectedValueOnce(
      new ApiError({ code: 'internal', message: 'сбой' }, 500),
    );
    act(() => result.current.запустить());
    await waitFor(() => expect(result.current.отказ?.message).toBe('сбой'));
    expect(result.current.итог).toBeNull();
    expect(result.current.подождать).toBeNull();
  });

  it('the answer outlives the block: a new block of the same person reads it', async () => {
    const { wrapper } = testQueryClient();
    vi.mocked(devices.testUserDevices).mockResolvedValue(ответ('первая'));
    const first = renderHook(() => useПробаУведомлений('u-1'), { wrapper });
    act(() => first.result.current.запустить());
    await waitFor(() => expect(first.result.current.итог).not.toBeNull());
    first.unmount();
    const second = renderHook(() => useПробаУведомлений('u-1'), { wrapper });
    expect(second.result.current.итог?.данные.summary).toBe('первая');
    const other = renderHook(() => useПробаУведомлений('u-2'), { wrapper });
    expect(other.result.current.итог).toBeNull();
  });
});
