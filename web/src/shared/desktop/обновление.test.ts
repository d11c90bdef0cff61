// @vitest-environment jsdom
// Self-update with fake timers and a fake bridge: nothing is asked in a tab, the first pass at
// 30 s and then every 5 minutes, a held update is never downloaded again, a failed download
// leaves "нет" and the next pass retries, one pass at a time, notes from the same answer, a
// rejected install returns to "готово"; the version comparison; the tablet's store pass.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { забытьПлатформу } from './index';
import {
  поддельныйХост as host,
  вызовы as calls,
  type Обработчик as Handler,
  type ПоддельныйКанал,
} from './поддельный-хост';
import {
  КЛЮЧ_ПАМЯТИ_МАГАЗИНА,
  ОТСРОЧКА_МАГАЗИНА_МС,
  забытьОбновление,
  проверитьВерсиюВМагазине,
  проверитьОбновление,
  прочестьПамятьМагазина,
  следитьЗаОбновлениями,
  сравнитьВерсии,
  установитьОбновление,
  useОбновление,
  версияСистемы,
  ссылкаНаМагазин,
} from './обновление';

const OFFER = {
  rid: 3,
  currentVersion: '1.0.25',
  version: '1.0.26',
  date: null,
  body: 'Новое\n• быстрее',
  rawJson: {},
};

beforeEach(() => {
  vi.useFakeTimers();
});

afterEach(() => {
  vi.useRealTimers();
  delete window.__ZARN__;
  забытьПлатформу();
  забытьОбновление();
});

describe('the watch on the computer', () => {
  it('asks nothing in a browser tab and never shows a version', async () => {
    const fetch = vi.spyOn(globalThis, 'fetch');
    const stop = следитьЗаОбновлениями();
    await vi.advanceTimersByTimeAsync(60 * 60_000);
    stop();
    expect(fetch).not.toHaveBeenCalled();
    expect(useОбновление.getState().этап).toBe('нет');
  });

  it('checks first at 30 seconds, then every 5 minutes, until stopped', async () => {
    const invoke = host({ платформа: () => 'linux', 'plugin:updater|check': () => null });
    const stop = следитьЗаОбновлениями();
    await vi.advanceTimersByTimeAsync(29_999);
    expect(calls(invoke, 'plugin:updater|check')).toHaveLength(0);
    await vi.advanceTimersByTimeAsync(1);
    expect(calls(invoke, 'plugin:updater|check')).toHaveLength(1);
    await vi.advanceTimersByTimeAsync(299_999);
    expect(calls(invoke, 'plugin:updater|check')).toHaveLength(1);
    await vi.advanceTimersByTimeAsync(1);
    expect(calls(invoke, 'plugin:updater|check')).toHaveLength(2);
    stop();
    await vi.advanceTimersByTimeAsync(3_600_000);
    expect(calls(invoke, 'plugin:updater|check')).toHaveLength(2);
    expect(calls(invoke, 'платформа')).toHaveLength(1);
  });

  it('a watch stopped during its first pause never asks', async () => {
    const invoke = host({ платформа: () => 'linux', 'plugin:updater|check': () => null });
    следитьЗаОбновлениями()();
    await vi.advanceTimersByTimeAsync(3_600_000);
    expect(invoke).not.toHaveBeenCalled();
  });

  it('downloads at once, announces the version with the notes of the same answer, and never again', async () => {
    const invoke = host({
      платформа: () => 'linux',
      'plugin:updater|check': () => OFFER,
      'plugin:updater|download': () => 7,
    });
    const stop = следитьЗаОбновлениями();
    await vi.advanceTimersByTimeAsync(30_000);
    expect(useОбновление.getState()).toMatchObject({
      этап: 'готово',
      версия: '1.0.26',
      заметки: 'Новое\n• быстрее',
    });
    const download = calls(invoke, 'plugin:updater|download');
    expect(download).toHaveLength(1);
    expect(download[0]![1]).toMatchObject({ rid: 3 });
    expect((download[0]![1] as { onEvent: ПоддельныйКанал }).onEvent.закрыт).toBe(true);
    await vi.advanceTimersByTimeAsync(3 * 300_000);
    stop();
    expect(calls(invoke, 'plugin:updater|check')).toHaveLength(1);
    expect(calls(invoke, 'plugin:updater|download')).toHaveLength(1);
    await expect(проверитьОбновление()).resolves.toBe(true);
  });

  it('a found version whose download fails leaves "нет", and the next pass tries again', async () => {
    let downloads = 0;
    const invoke = host({
      платформа: () => 'windows',
      'plugin:updater|check': () => ({ ...OFFER, body: null }),
      'plugin:updater|download': () => {
        downloads += 1;
        if (downloads === 1) throw 'обновление 1.0.26 не загружено: подпись не сходится с пакетом обновления';
        return 8;
      },
    });
    const stop = следитьЗаОбновлениями();
    await vi.advanceTimersByTimeAsync(30_000);
    expect(useОбновление.getState()).toMatchObject({ этап: 'нет', версия: null });
    await vi.advanceTimersByTimeAsync(300_000);
    stop();
    expect(calls(invoke, 'plugin:updater|check')).toHaveLength(2);
    expect(useОбновление.getState()).toMatchObject({ этап: 'готово', версия: '1.0.26', заметки: null });
  });

  it.each([
    ['a rejected check', { 'plugin:updater|check': () => Promise.reject('сервер обновлений недоступен') }],
    ['a check without a version', { 'plugin:updater|check': () => ({ rid: 1 }) }],
    [
      'a download that answers no resource',
      { 'plugin:updater|check': () => OFFER, 'plugin:updater|download': () => null },
    ],
  ])('%s is silent and leaves "нет"', async (_name, commands) => {
    host({ платформа: () => 'linux', ...commands });
    await expect(проверитьОбновление()).resolves.toBe(false);
    expect(useОбновление.getState().этап).toBe('нет');
  });

  it('one pass at a time: a pass started while another downloads returns at once', async () => {
    let release: (rid: number) => void = () => {};
    const invoke = host({
      платформа: () => 'linux',
      'plugin:updater|check': () => OFFER,
      'plugin:updater|download': () => new Promise<number>((r) => (release = r)),
    });
    const first = проверитьОбновление();
    await vi.advanceTimersByTimeAsync(0);
    expect(calls(invoke, 'plugin:updater|download')).toHaveLength(1);
    await expect(проверитьОбновление()).resolves.toBe(false);
    release(9);
    await expect(first).resolves.toBe(true);
    expect(calls(invoke, 'plugin:updater|check')).toHaveLength(1);
    expect(calls(invoke, 'plugin:updater|download')).toHaveLength(1);
  });
});

describe('installing', () => {
  async function ready(commands: Record<string, Handler>) {
    const invoke = host({
      платформа: () => 'linux',
      'plugin:updater|check': () => OFFER,
      'plugin:updater|download': () => 7,
      ...commands,
    });
    await проверитьОбновление();
    return invoke;
  }

  it('installs the held update, then restarts', async () => {
    const invoke = await ready({
      'plugin:updater|install': () => null,
      'plugin:process|restart': () => null,
    });
    await установитьОбновление();
    expect(calls(invoke, 'plugin:updater|install')[0]![1]).toEqual({ updateRid: 3, bytesRid: 7 });
    expect(calls(invoke, 'plugin:process|restart')).toHaveLength(1);
    expect(useОбновление.getState().этап).toBe('ставится');
  });

  it('a rejected install returns to "готово" and can be pressed again', async () => {
    let installs = 0;
    const invoke = await ready({
      'plugin:updater|install': () => {
        installs += 1;
        if (installs === 1) throw 'обновление 1.0.26 не установлено: нет места';
        return null;
      },
      'plugin:process|restart': () => null,
    });
    await установитьОбновление();
    expect(useОбновление.getState()).toMatchObject({ этап: 'готово', версия: '1.0.26' });
    expect(calls(invoke, 'plugin:process|restart')).toHaveLength(0);
    await установитьОбновление();
    expect(calls(invoke, 'plugin:process|restart')).toHaveLength(1);
  });

  it('after an install whose restart failed, the next press only restarts', async () => {
    let restarts = 0;
    const invoke = await ready({
      'plugin:updater|install': () => null,
      'plugin:process|restart': () => {
        restarts += 1;
        if (restarts === 1) throw 'не удалось перезапустить программу: нет файла';
        return null;
      },
    });
    await установитьОбновление();
    expect(useОбновление.getState().этап).toBe('готово');
    await установитьОбновление();
    expect(calls(invoke, 'plugin:updater|install')).toHaveLength(1);
    expect(calls(invoke, 'plugin:process|restart')).toHaveLength(2);
  });

  it('nothing downloaded: nothing happens', async () => {
    const invoke = host({ платформа: () => 'linux' });
    await установитьОбновление();
    expect(invoke).not.toHaveBeenCalled();
    expect(useОбновление.getState().этап).toBe('нет');
  });
});

describe('сравнитьВерсии', () => {
  it.each([
    ['1.0.10', '1.0.9', 1],
    ['1.0.9', '1.0.10', -1],
    ['1.0', '1.0.0', 0],
    ['1.x', '1.0', 0],
    ['2', '1.99.99', 1],
    ['1.0.25', '1.0.25', 0],
    ['', '0.0.0', 0],
  ])('%s against %s gives %i', (а, б, ответ) => {
    expect(сравнитьВерсии(а, б)).toBe(ответ);
  });
});

describe('the tablet’s store pass', () => {
  const МАГАЗИН = { поиск: 'https://store.test', страница: 'https://apps.test', номер: '6400000001' };
  const NOW = Date.parse('2026-10-21T09:00:00Z');

  function lookup(answers: Record<string, unknown>) {
    return vi.spyOn(globalThis, 'fetch').mockImplementation(async (input) => {
      const url = new URL(String(input));
      const answer = answers[url.searchParams.get('country') ?? ''];
      if (answer === undefined) return new Response('', { status: 500 });
      return new Response(JSON.stringify(answer), { status: 200 });
    });
  }
  const found = (version: string, extra: Record<string, unknown> = {}) => ({
    results: [{ version, minimumOsVersion: '16.0', releaseNotes: 'Новое\n• планшет', ...extra }],
  });
  const userAgent = (ua: string) => vi.spyOn(window.navigator, 'userAgent', 'get').mockReturnValue(ua);
  const IPAD = 'Mozilla/5.0 (iPad; CPU OS 17_4 like Mac OS X) AppleWebKit/605.1.15';

  beforeEach(() => {
    vi.setSystemTime(NOW);
    host({ платформа: () => 'ipad', 'plugin:app|version': () => '1.0.3' });
    userAgent(IPAD);
  });

  it('asks the storefronts in order until one answers and keeps what it said', async () => {
    const fetch = lookup({ vn: found('1.0.4'), us: found('1.0.9') });
    await expect(проверитьВерсиюВМагазине(МАГАЗИН)).resolves.toBe(true);
    expect(fetch.mock.calls.map((c) => String(c[0]))).toEqual([
      'https://store.test/lookup?id=6400000001&country=ru',
      'https://store.test/lookup?id=6400000001&country=vn',
    ]);
    expect(useОбновление.getState()).toMatchObject({
      этап: 'в-магазине',
      версия: '1.0.4',
      заметки: 'Новое\n• планшет',
    });
    expect(прочестьПамятьМагазина()).toEqual({
      проверено: NOW,
      версия: '1.0.4',
      минимальнаяСистема: '16.0',
      заметки: 'Новое\n• планшет',
      отложеноДо: 0,
    });
  });

  it.each([
    ['fresh memory: the store is not asked', { проверено: NOW - 60_000, версия: '1.0.4' }, 0, true],
    ['memory checked in the future is stale', { проверено: NOW + 60_000, версия: '1.0.4' }, 1, true],
    ['memory older than 12 hours is stale', { проверено: NOW - 43_200_000, версия: '1.0.4' }, 1, true],
    ['wrong types read leniently as no check', { проверено: 'вчера', версия: 5, отложеноДо: 'x' }, 1, true],
    ['unreadable memory is no memory', '{oops', 1, true],
  ])('%s', async (_name, memory, asked, shown) => {
    localStorage.setItem(КЛЮЧ_ПАМЯТИ_МАГАЗИНА, typeof memory === 'string' ? memory : JSON.stringify(memory));
    const fetch = lookup({ ru: found('1.0.4') });
    await expect(проверитьВерсиюВМагазине(МАГАЗИН)).resolves.toBe(shown);
    expect(fetch).toHaveBeenCalledTimes(asked);
  });

  it.each([
    ['the store has the running version', found('1.0.3'), IPAD],
    [
      'the tablet’s system is lower than the version needs',
      found('1.0.4', { minimumOsVersion: '18.0' }),
      IPAD,
    ],
    ['no store answers', undefined, IPAD],
  ])('no bar when %s', async (_name, answer, ua) => {
    userAgent(ua);
    lookup(answer === undefined ? {} : { ru: answer });
    await expect(проверитьВерсиюВМагазине(МАГАЗИН)).resolves.toBe(false);
    expect(useОбновление.getState().этап).toBe('нет');
  });

  it('an unknown system version counts as able to run it', async () => {
    userAgent('Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7)');
    lookup({ ru: found('1.0.4', { minimumOsVersion: '99.0' }) });
    await expect(проверитьВерсиюВМагазине(МАГАЗИН)).resolves.toBe(true);
  });

  it('«Позже» hides the store bar for a day and remembers it across restarts', async () => {
    lookup({ ru: found('1.0.4') });
    await проверитьВерсиюВМагазине(МАГАЗИН);
    useОбновление.getState().отложить();
    expect(useОбновление.getState().отложеноДо).toBe(NOW + ОТСРОЧКА_МАГАЗИНА_МС);
    забытьОбновление();
    await проверитьВерсиюВМагазине(МАГАЗИН);
    expect(useОбновление.getState()).toMatchObject({
      этап: 'в-магазине',
      отложеноДо: NOW + ОТСРОЧКА_МАГАЗИНА_МС,
    });
  });

  it('is never asked off the tablet or without the program’s number', async () => {
    const fetch = lookup({ ru: found('1.0.4') });
    await expect(проверитьВерсиюВМагазине({ ...МАГАЗИН, номер: '' })).resolves.toBe(false);
    забытьПлатформу();
    host({ платформа: () => 'linux' });
    await expect(проверитьВерсиюВМагазине(МАГАЗИН)).resolves.toBe(false);
    expect(fetch).not.toHaveBeenCalled();
  });

  it('reads the system version from the user agent and names the store page', () => {
    expect(версияСистемы(IPAD)).toBe('17.4.0');
    expect(версияСистемы('(iPhone; CPU iPhone OS 16_1_2 like Mac OS X)')).toBe('16.1.2');
    expect(версияСистемы('(X11; Linux x86_64)')).toBeNull();
    expect(ссылкаНаМагазин(МАГАЗИН)).toBe('https://apps.test/app/id6400000001');
  });
});
