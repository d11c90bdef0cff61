// @vitest-environment jsdom
// The platform layer by platform: one question to the host, the tab's download and print, the
// window's dialog and file write naming the file written, the tablet's cache folder and share
// sheet, and rejections passed through as the host's text.
import { act, renderHook } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { useПлатформа } from './где-мы';
import { десктоп, забытьПлатформу, напечатать, платформа, сохранитьФайл } from './index';
import { поддельныйХост as host, type Обработчик as Handler } from './поддельный-хост';

afterEach(() => {
  delete window.__ZARN__;
  забытьПлатформу();
});

describe('платформа', () => {
  it('asks the host once for any number of callers', async () => {
    const invoke = host({ платформа: async () => 'linux' });
    const [a, b] = await Promise.all([платформа(), платформа()]);
    expect([a, b]).toEqual(['linux', 'linux']);
    expect(invoke).toHaveBeenCalledTimes(1);
    await expect(десктоп()).resolves.toBe(true);
  });

  it.each([
    ['no host', null],
    ['a rejected question', { платформа: () => Promise.reject('нет') }],
    ['an unknown answer', { платформа: () => 'beos' }],
  ])('means a browser tab with %s', async (_name, commands) => {
    if (commands) host(commands as Record<string, Handler>);
    await expect(платформа()).resolves.toBe('браузер');
    await expect(десктоп()).resolves.toBe(false);
  });

  it('useПлатформа is null on the first render, then the answer', async () => {
    host({ платформа: async () => 'windows' });
    const { result } = renderHook(() => useПлатформа());
    expect(result.current).toBeNull();
    await act(async () => {
      await платформа();
    });
    expect(result.current).toBe('windows');
  });
});

describe('in a browser tab', () => {
  it('downloads through a link and prints with window.print', async () => {
    const clicked: { download: string; href: string }[] = [];
    vi.spyOn(HTMLAnchorElement.prototype, 'click').mockImplementation(function (this: HTMLAnchorElement) {
      clicked.push({ download: this.download, href: this.href });
    });
    URL.createObjectURL = vi.fn(() => 'blob:zarn/1');
    URL.revokeObjectURL = vi.fn();
    await expect(сохранитьФайл(new Blob(['x']), '../Ведомость.xlsx')).resolves.toBe('Ведомость.xlsx');
    expect(clicked).toEqual([{ download: 'Ведомость.xlsx', href: 'blob:zarn/1' }]);
    expect(URL.revokeObjectURL).toHaveBeenCalledWith('blob:zarn/1');
    expect(document.querySelector('a[download]')).toBeNull();
    const print = vi.spyOn(window, 'print').mockImplementation(() => undefined);
    await напечатать();
    expect(print).toHaveBeenCalledTimes(1);
  });
});

describe('in the program’s window', () => {
  it('writes exactly the blob’s bytes to the chosen path and names the file the host wrote', async () => {
    const written: { path?: string; bytes?: number[] }[] = [];
    const invoke = host({
      платформа: () => 'linux',
      'plugin:dialog|save': () => '/home/u/мои люди.xlsx',
      'plugin:fs|write_file': (_a, o) => {
        written.push({ path: o?.headers?.path, bytes: Array.from(o?.body ?? []) });
        return 'мои люди.xlsx';
      },
    });
    await expect(сохранитьФайл(new Blob([new Uint8Array([1, 2, 250])]), 'Отчёт.xlsx')).resolves.toBe(
      'мои люди.xlsx',
    );
    expect(invoke.mock.calls[1]![1]).toEqual({
      options: { defaultPath: 'Отчёт.xlsx', filters: [{ name: 'Книга Excel', extensions: ['xlsx'] }] },
    });
    expect(written).toEqual([{ path: encodeURIComponent('/home/u/мои люди.xlsx'), bytes: [1, 2, 250] }]);
  });

  it.each([
    ['a Linux path', '/home/u/мои люди.xlsx', 'мои люди.xlsx'],
    ['a Windows path', 'C:\\Users\\u\\Отчёт за март.xlsx', 'Отчёт за март.xlsx'],
  ])('names the chosen file from %s when the host answers no name', async (_name, path, name) => {
    host({ платформа: () => 'windows', 'plugin:dialog|save': () => path, 'plugin:fs|write_file': () => null });
    await expect(сохранитьФайл(new Blob(['x']), 'Отчёт.xlsx')).resolves.toBe(name);
  });

  it('resolves null and writes nothing when the dialog is closed', async () => {
    const invoke = host({ платформа: () => 'windows', 'plugin:dialog|save': () => null });
    await expect(сохранитьФайл(new Blob(['x']), 'a.xlsx')).resolves.toBeNull();
    expect(invoke.mock.calls.map((c) => c[0])).toEqual(['платформа', 'plugin:dialog|save']);
  });

  it.each([
    ['a failed write', () => сохранитьФайл(new Blob(['x']), 'a.xlsx'), 'не удалось записать файл: нет места'],
    [
      'a failed print',
      () => напечатать(),
      'не удалось открыть печать: принтер занят. Сохраните файл и напечатайте из него',
    ],
  ])('%s rejects with exactly the host’s text', async (_name, act, text) => {
    host({
      платформа: () => 'linux',
      'plugin:dialog|save': () => '/tmp/a.xlsx',
      'plugin:fs|write_file': () => Promise.reject('не удалось записать файл: нет места'),
      печать_окна: () =>
        Promise.reject('не удалось открыть печать: принтер занят. Сохраните файл и напечатайте из него'),
    });
    await expect(act()).rejects.toBe(text);
  });
});

describe('on the tablet', () => {
  it('writes into the cache folder and hands the file to the share sheet', async () => {
    let shared = false;
    const invoke = host({
      платформа: () => 'ipad',
      'plugin:fs|write_file': () => null,
      'plugin:path|resolve_directory': () => '/var/cache',
      'plugin:path|join': (a) => (a.paths as string[]).join('/'),
      'plugin:zarnios|share': () => shared,
      'plugin:zarnios|print': () => null,
    });
    await expect(сохранитьФайл(new Blob(['x']), 'a.xlsx')).resolves.toBeNull();
    shared = true;
    await expect(сохранитьФайл(new Blob(['x']), 'a.xlsx')).resolves.toBe('a.xlsx');
    expect(invoke.mock.calls.map((c) => c[0])).not.toContain('plugin:dialog|save');
    expect(invoke.mock.calls[1]![2]!.headers).toEqual({ path: 'a.xlsx', options: '{"baseDir":16}' });
    expect(invoke.mock.calls.at(-1)![1]).toEqual({ payload: { path: '/var/cache/a.xlsx' } });
    await напечатать();
    expect(invoke.mock.calls.at(-1)![0]).toBe('plugin:zarnios|print');
  });
});
