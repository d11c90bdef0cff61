// @vitest-environment jsdom
// The server address: precedence of the kept address, normalising typed text, text that is no
// address at all, and the health check's reasons against a scripted fetch.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import {
  адресМожноСохранить,
  адресПодходитПланшету,
  checkServerAddress,
  isServerAddress,
  normalizeServerAddress,
  NOT_AN_ADDRESS,
  SERVER_ADDRESS_KEY,
  serverAddress,
  serverAddressIsCustom,
  setServerAddress,
  сброситьАдресЗапуска,
} from './server-address';

afterEach(() => {
  сброситьАдресЗапуска();
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

describe('normalizeServerAddress', () => {
  it.each([
    ['  zarn.example.ru/ ', 'https://zarn.example.ru'],
    ['192.168.1.10:8000', 'http://192.168.1.10:8000'],
    ['LOCALHOST:55800', 'http://LOCALHOST:55800'],
    ['HTTPS://Zarn.Example.ru//', 'HTTPS://Zarn.Example.ru'],
    ['zarn.example.ru:8443', 'https://zarn.example.ru:8443'],
    ['127.0.0.1', 'http://127.0.0.1'],
    ['///', ''],
    ['', ''],
  ])('%j → %j', (raw, expected) => expect(normalizeServerAddress(raw)).toBe(expected));

  it.each([
    ['', true],
    ['https://a.ru', true],
    ['a.ru', true],
    ['http://a.ru', false],
    ['10.0.0.1:80', false],
  ])('tablet accepts %j: %s', (raw, ok) => expect(адресПодходитПланшету(raw)).toBe(ok));
});

describe('isServerAddress', () => {
  it.each([
    ['zarn.company.ru', true],
    ['192.168.1.10:8000/', true],
    ['HTTPS://Zarn.Example.ru/api', true],
    ['https://зарн.рф', true],
    ['localhost:55800', true],
    ['htp:/// ::: зарн%%%', false],
    ['ftp://zarn.company.ru', false],
    ['http:/zarn.company.ru', false],
    ['https:///zarn', false],
    ['zarn company.ru', false],
    ['zarn.company.ru/%zz', false],
    ['zarn.company.ru:99999', false],
  ])('%j: %s', (raw, expected) => expect(isServerAddress(raw)).toBe(expected));
});

describe('the address in force', () => {
  it('is the build default until a person keeps one, and the kept one after', () => {
    expect(serverAddress()).toBe(__DEFAULT_SERVER_ADDRESS__);
    expect(serverAddressIsCustom()).toBe(false);
    setServerAddress(' zarn.example.ru/ ');
    expect(localStorage.getItem(SERVER_ADDRESS_KEY)).toBe('https://zarn.example.ru');
    expect(serverAddress()).toBe('https://zarn.example.ru');
    expect(serverAddressIsCustom()).toBe(true);
    setServerAddress('');
    expect(localStorage.getItem(SERVER_ADDRESS_KEY)).toBeNull();
    expect(serverAddressIsCustom()).toBe(false);
  });

  it('holds the address for the run when storage refuses it', () => {
    vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => {
      throw new DOMException('full', 'QuotaExceededError');
    });
    expect(адресМожноСохранить()).toBe(false);
    expect(setServerAddress('10.0.0.5:9000')).toBe(false);
    expect(serverAddress()).toBe('http://10.0.0.5:9000');
    expect(serverAddressIsCustom()).toBe(true);
  });

  it('says when storage took the address, and the probe leaves nothing behind', () => {
    expect(адресМожноСохранить()).toBe(true);
    expect(localStorage.length).toBe(0);
    expect(setServerAddress('zarn.example.ru')).toBe(true);
  });

  it('falls back to the build default when storage cannot be read', () => {
    vi.spyOn(Storage.prototype, 'getItem').mockImplementation(() => {
      throw new DOMException('denied', 'SecurityError');
    });
    expect(serverAddress()).toBe(__DEFAULT_SERVER_ADDRESS__);
  });
});

describe('checkServerAddress', () => {
  let reply: (url: string, signal: AbortSignal) => Promise<Response>;
  const urls: string[] = [];
  beforeEach(() => {
    urls.length = 0;
    vi.stubGlobal(
      'fetch',
      vi.fn((url: string, init: RequestInit) => {
        urls.push(url);
        return reply(url, init.signal!);
      }),
    );
  });

  it.each([
    ['a health answer', () => new Response('{"status":"ok"}'), { ok: true }],
    [
      '200 that is not JSON',
      () => new Response('<html></html>'),
      { ok: false, reason: 'по адресу отвечает не сервер Зарна' },
    ],
    [
      'JSON without status',
      () => new Response('{"ok":1}'),
      { ok: false, reason: 'по адресу отвечает не сервер Зарна' },
    ],
    ['404', () => new Response('nope', { status: 404 }), { ok: false, reason: 'сервер ответил 404' }],
    [
      'a refused connection',
      () => Promise.reject(new TypeError('Failed to fetch')),
      { ok: false, reason: 'по этому адресу никто не отвечает' },
    ],
  ])('%s', async (_name, answer, expected) => {
    reply = async () => answer();
    await expect(checkServerAddress('zarn.example.ru/')).resolves.toEqual(expected);
    expect(urls).toEqual(['https://zarn.example.ru/api/v1/health']);
  });

  it('gives up after five seconds', async () => {
    vi.useFakeTimers();
    reply = (_url, signal) =>
      new Promise((_resolve, reject) =>
        signal.addEventListener('abort', () => reject(new DOMException('aborted', 'AbortError'))),
      );
    const result = checkServerAddress('127.0.0.1:1');
    await vi.advanceTimersByTimeAsync(4999);
    let settled = false;
    void result.then(() => (settled = true));
    await Promise.resolve();
    expect(settled).toBe(false);
    await vi.advanceTimersByTimeAsync(1);
    await expect(result).resolves.toEqual({
      ok: false,
      reason: 'сервер не ответил за пять секунд: проверьте адрес и сеть',
    });
  });

  it('refuses text that is no address as such, without a request', async () => {
    reply = async () => new Response('{"status":"ok"}');
    await expect(checkServerAddress('htp:/// ::: зарн%%%')).resolves.toEqual({
      ok: false,
      reason: NOT_AN_ADDRESS,
    });
    expect(urls).toEqual([]);
  });

  it('refuses the empty text without a request', async () => {
    reply = async () => new Response('{}');
    await expect(checkServerAddress('  / ')).resolves.toEqual({ ok: false, reason: 'адрес пустой' });
    expect(urls).toEqual([]);
  });
});
