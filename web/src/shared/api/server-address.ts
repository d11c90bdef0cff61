// Where the interface finds its server: the address a person kept on this device, else the build's
// default, else the page's own origin, else the local development server; how typed text becomes
// an address; and the health check an address passes before it is kept.
// Decisions:
// - The address is read anew at every use, so a change applies to the very next request and the
//   next connection of the live channel.
// - A kept address wins over the build's: a person who once set one never sets it again after an
//   update. When local storage refuses to keep it (private mode, a restricted web view), the
//   address still applies in memory until the program restarts, and that run's value wins over a
//   stale stored one.
// - Text without a scheme gets "http://" only for localhost, 127.0.0.1 and IPv4 addresses (local
//   servers are mostly unencrypted) and "https://" otherwise; without a scheme the network call
//   would take the text for a relative path and knock on its own page.
// - The health check runs outside the request door (no token, no envelope) with its own limit of
//   five seconds: without one the web view waits a minute or more on an unreachable address. It
//   never rejects; it answers a reason in words for every failure.
// - Text that is not an address (another or misspelt scheme, spaces, no host, a broken
//   percent sign) is refused as such before anything is asked: sent anyway, it failed inside the
//   web view and read as "nobody answers at this address", which sent the person looking for a
//   dead server instead of a typo.
// - Keeping tells whether the address reached storage, and `адресМожноСохранить` asks storage
//   beforehand with a key of its own: the settings must not report "saved" for an address that
//   is gone after a restart, and must know it before ending the session at the old server.
// - An address a person chose (`keepServerAddress`) is kept only where storage keeps it; when it
//   does not, the address in force stays and nothing is held for the run. The sign-in screen's
//   panel once said "saved" over a refused store and sent this run to the new address while the
//   next start would go back to the old one. Holding for the run stays for the demonstration's
//   own address, which the program sets and removes itself.
export const SERVER_ADDRESS_KEY = 'zarn.server-address';
export const DEV_FALLBACK_ADDRESS = 'http://127.0.0.1:55800';
export const HEALTH_PATH = '/api/v1/health';
export const HEALTH_TIMEOUT_MS = 5000;

/** The address held for this run when storage refused to keep it ('' means "removed"). */
let heldForRun: string | undefined;

function storedAddress(): string | null {
  if (heldForRun !== undefined) return heldForRun || null;
  try {
    const value = globalThis.localStorage?.getItem(SERVER_ADDRESS_KEY);
    return value ? value : null;
  } catch {
    return null;
  }
}

function buildDefault(): string | null {
  const value = typeof __DEFAULT_SERVER_ADDRESS__ === 'string' ? __DEFAULT_SERVER_ADDRESS__.trim() : '';
  return value ? normalizeServerAddress(value) : null;
}

function sameOriginAllowed(): boolean {
  if (import.meta.env.DEV) return false;
  const protocol = globalThis.location?.protocol;
  return protocol === 'http:' || protocol === 'https:';
}

/** The address requests go to now; the empty text means the page's own origin. */
export function serverAddress(): string {
  const stored = storedAddress();
  if (stored) return stored;
  const fallback = buildDefault();
  if (fallback) return fallback;
  if (sameOriginAllowed()) return '';
  return DEV_FALLBACK_ADDRESS;
}

/** Whether a person's own address is in force (stored, or held for this run). */
export function serverAddressIsCustom(): boolean {
  return storedAddress() !== null;
}

/** Whether the kept address, the build default or the same origin gives an address. */
export function serverAddressConfigured(): boolean {
  return storedAddress() !== null || buildDefault() !== null || sameOriginAllowed();
}

const LOCAL_HOST = /^(?:localhost|127\.0\.0\.1|\d+\.\d+\.\d+\.\d+)(?::\d+)?$/i;

/** The working form of typed text: a scheme, a host, an optional port and path, no trailing slash. */
export function normalizeServerAddress(raw: string): string {
  const text = raw.trim().replace(/\/+$/, '');
  if (!text) return '';
  if (/^https?:\/\//i.test(text)) return text;
  if (LOCAL_HOST.test(text)) return `http://${text}`;
  return `https://${text}`;
}

/** Whether the tablet accepts the address: empty (same origin) or HTTPS. */
export function адресПодходитПланшету(raw: string): boolean {
  const address = normalizeServerAddress(raw);
  return address === '' || /^https:\/\//i.test(address);
}

/**
 * Keeps the normalised address, or removes the kept one when the text is empty. True when storage
 * took it; false when it applies for this run only.
 */
export function setServerAddress(raw: string): boolean {
  const address = normalizeServerAddress(raw);
  try {
    const storage = globalThis.localStorage;
    if (!storage) throw new Error('no storage');
    if (address) storage.setItem(SERVER_ADDRESS_KEY, address);
    else storage.removeItem(SERVER_ADDRESS_KEY);
    heldForRun = undefined;
    return true;
  } catch {
    heldForRun = address;
    return false;
  }
}

const PROBE_KEY = 'zarn.server-address.probe';

/** Whether this device's storage keeps a value now (written and removed under a key of its own). */
export function адресМожноСохранить(): boolean {
  try {
    const storage = globalThis.localStorage;
    if (!storage) return false;
    storage.setItem(PROBE_KEY, '1');
    storage.removeItem(PROBE_KEY);
    return true;
  } catch {
    return false;
  }
}

/** Why a chosen address is not kept on a device that keeps no settings. */
export const ХРАНИЛИЩЕ_НЕ_ДЕРЖИТ =
  'это устройство не даёт программе хранить настройки, и после перезапуска адрес бы потерялся';

/**
 * Keeps an address a person chose, only where storage keeps it: true when kept; false when storage
 * refuses, and then the address in force stays as it was.
 */
export function keepServerAddress(raw: string): boolean {
  if (!адресМожноСохранить()) return false;
  const before = heldForRun;
  if (setServerAddress(raw)) return true;
  heldForRun = before;
  return false;
}

export type AddressCheck = { ok: true } | { ok: false; reason: string };

export const NOT_AN_ADDRESS = 'это не адрес сервера: проверьте, как он набран';

/** Whether normalised text is an address a request can go to: http(s), a host, nothing broken. */
export function isServerAddress(raw: string): boolean {
  const text = raw.trim();
  // A scheme of its own ("ftp:", a misspelt "htp:/") is not made into https by normalising.
  if (/^[a-z][a-z0-9+.-]*:\//i.test(text) && !/^https?:\/\/[^/]/i.test(text)) return false;
  const address = normalizeServerAddress(text);
  if (!address || /[\s\u0000-\u001f\u007f]/.test(address)) return false;
  if (/%(?![0-9a-f]{2})/i.test(address)) return false;
  try {
    const url = new URL(address);
    return (url.protocol === 'http:' || url.protocol === 'https:') && url.hostname !== '';
  } catch {
    return false;
  }
}

/** Checks that a server of this system answers at the address. Never rejects. */
export async function checkServerAddress(raw: string): Promise<AddressCheck> {
  const address = normalizeServerAddress(raw);
  if (!address) return { ok: false, reason: 'адрес пустой' };
  if (!isServerAddress(raw)) return { ok: false, reason: NOT_AN_ADDRESS };
  const controller = new AbortController();
  let timedOut = false;
  const timer = setTimeout(() => {
    timedOut = true;
    controller.abort();
  }, HEALTH_TIMEOUT_MS);
  try {
    let response: Response;
    try {
      response = await fetch(`${address}${HEALTH_PATH}`, {
        method: 'GET',
        signal: controller.signal,
        credentials: 'omit',
        cache: 'no-store',
      });
    } catch {
      return timedOut
        ? { ok: false, reason: 'сервер не ответил за пять секунд: проверьте адрес и сеть' }
        : { ok: false, reason: 'по этому адресу никто не отвечает' };
    }
    if (!response.ok) return { ok: false, reason: `сервер ответил ${response.status}` };
    let body: unknown;
    try {
      body = JSON.parse(await response.text());
    } catch {
      if (timedOut) return { ok: false, reason: 'сервер не ответил за пять секунд: проверьте адрес и сеть' };
      body = null;
    }
    if (typeof body === 'object' && body !== null && !Array.isArray(body) && 'status' in body)
      return { ok: true };
    return { ok: false, reason: 'по адресу отвечает не сервер Зарна' };
  } finally {
    clearTimeout(timer);
  }
}

/** For tests: forget the address held for this run. */
export function сброситьАдресЗапуска(): void {
  heldForRun = undefined;
}
