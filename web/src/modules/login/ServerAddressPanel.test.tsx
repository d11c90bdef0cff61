// The address panel: it follows `развернуть` until touched, keeps an address only after the
// check, says "saved" only when storage kept it (the old address stays otherwise), refuses plain
// http on the tablet without sending anything, draws refusals as errors, and a new address drops
// the token held for the old server.
import { render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { SERVER_ADDRESS_KEY, serverAddress } from '@/shared/api/server-address';
import { readRefreshToken, установитьХранителя, хранительВПамяти } from '@/shared/auth/refresh-token';
import { refreshSession } from '@/shared/auth/session';
import { ServerAddressPanel } from './ServerAddressPanel';

let reply: (url: string) => Response | Promise<Response>;
const urls: string[] = [];
const bodies: string[] = [];

beforeEach(() => {
  urls.length = 0;
  bodies.length = 0;
  vi.stubGlobal(
    'fetch',
    vi.fn(async (url: string, init: RequestInit = {}) => {
      urls.push(url);
      bodies.push(typeof init.body === 'string' ? init.body : '');
      return reply(url);
    }),
  );
});
afterEach(() => {
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

async function typeAndSave(text: string) {
  const field = screen.getByLabelText('Адрес сервера');
  await userEvent.clear(field);
  await userEvent.type(field, text);
  await userEvent.click(screen.getByRole('button', { name: 'Проверить и сохранить' }));
}

describe('ServerAddressPanel', () => {
  it('names the default server while collapsed, and follows развернуть until touched', async () => {
    const { rerender } = render(<ServerAddressPanel развернуть={false} />);
    expect(screen.getByTestId('сервер-свёрнут')).toHaveTextContent(
      `Сервер по умолчанию: ${__DEFAULT_SERVER_ADDRESS__}`,
    );
    rerender(<ServerAddressPanel развернуть />);
    expect(screen.getByTestId('сервер-открыт')).toBeInTheDocument();
    await userEvent.click(screen.getByRole('button', { name: 'Свернуть' }));
    rerender(<ServerAddressPanel развернуть />);
    expect(screen.getByTestId('сервер-свёрнут')).toBeInTheDocument();
  });

  it('keeps a checked address and names it as the person’s own', async () => {
    reply = () => new Response('{"status":"ok"}');
    render(<ServerAddressPanel развернуть />);
    await typeAndSave(' zarn.company.ru/ ');
    expect(await screen.findByText('Адрес сохранён. Можно входить.')).toBeInTheDocument();
    expect(urls).toEqual(['https://zarn.company.ru/api/v1/health']);
    expect(localStorage.getItem(SERVER_ADDRESS_KEY)).toBe('https://zarn.company.ru');
    await userEvent.click(screen.getByRole('button', { name: 'Свернуть' }));
    expect(screen.getByTestId('сервер-свёрнут')).toHaveTextContent('Сервер: https://zarn.company.ru');
  });

  it('refuses an address that answers as something else, and keeps the old one', async () => {
    localStorage.setItem(SERVER_ADDRESS_KEY, 'https://old.example');
    reply = () => new Response('<html>router login</html>');
    render(<ServerAddressPanel развернуть />);
    await typeAndSave('192.168.1.1');
    expect(await screen.findByRole('alert')).toHaveTextContent(
      'Не сохранила: по адресу отвечает не сервер Зарна.',
    );
    expect(localStorage.getItem(SERVER_ADDRESS_KEY)).toBe('https://old.example');
  });

  it.each([
    ['keeps nothing at all', () => true],
    ['takes its probe but refuses the address', (key: string) => key === SERVER_ADDRESS_KEY],
  ])('on a device whose storage %s, says so and the old address stays', async (_what, refuses) => {
    localStorage.setItem(SERVER_ADDRESS_KEY, 'https://old.example');
    const setItem = Storage.prototype.setItem;
    vi.spyOn(Storage.prototype, 'setItem').mockImplementation(function (this: Storage, key, value) {
      if (refuses(key)) throw new DOMException('full', 'QuotaExceededError');
      setItem.call(this, key, value);
    });
    reply = (url) =>
      url.endsWith('/api/v1/health') ? new Response('{"status":"ok"}') : new Response(null, { status: 204 });
    render(<ServerAddressPanel развернуть />);
    await typeAndSave('zarn.company.ru');
    expect(await screen.findByRole('alert')).toHaveTextContent(
      'Не сохранила: это устройство не даёт программе хранить настройки, и после перезапуска адрес бы потерялся. Действует прежний адрес.',
    );
    expect(screen.queryByText('Адрес сохранён. Можно входить.')).toBeNull();
    expect(serverAddress()).toBe('https://old.example');
    await userEvent.click(screen.getByRole('button', { name: 'Свернуть' }));
    expect(screen.getByTestId('сервер-свёрнут')).toHaveTextContent('Сервер: https://old.example');
  });

  it('on the tablet refuses plain http before sending anything', async () => {
    render(<ServerAddressPanel развернуть толькоЗащищённый />);
    expect(screen.getByLabelText('Адрес сервера')).toHaveAttribute('placeholder', 'zarn.company.ru');
    await typeAndSave('http://10.0.0.2:8000');
    expect(await screen.findByRole('alert')).toHaveTextContent(
      'на планшете работает только защищённый адрес',
    );
    expect(urls).toEqual([]);
  });

  it('drops the token held for the old server, so the next retry carries nothing to the new one', async () => {
    localStorage.setItem(SERVER_ADDRESS_KEY, 'https://old.example');
    const keeper = хранительВПамяти();
    keeper.value = 'OLD-REFRESH';
    установитьХранителя(keeper);
    reply = (url) =>
      url.endsWith('/api/v1/health') ? new Response('{"status":"ok"}') : new Response(null, { status: 204 });
    render(<ServerAddressPanel развернуть />);
    await typeAndSave('zarn.company.ru');
    expect(await screen.findByText('Адрес сохранён. Можно входить.')).toBeInTheDocument();
    expect(localStorage.getItem(SERVER_ADDRESS_KEY)).toBe('https://zarn.company.ru');
    expect(await readRefreshToken()).toBeNull();
    await expect(refreshSession()).resolves.toBe(false); // what the session's retry would do now
    const toNew = urls
      .map((u, i): [string, string] => [u, bodies[i] ?? ''])
      .filter(([u]) => u.startsWith('https://zarn.company.ru'));
    expect(toNew).toEqual([['https://zarn.company.ru/api/v1/health', '']]);
    expect(urls).toContain('https://old.example/api/v1/auth/logout');
  });
});
