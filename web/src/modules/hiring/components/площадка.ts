// What the job-board screens of the hiring section share: the names of the two credential sets,
// moments written to the minute, and whether the server address carries a secret unencrypted.
// Decisions:
// - A set is named by the service's `kind_title`; the fallback names stand only while the
//   account has not arrived or the service sent an empty title, so a renamed set shows its new
//   name everywhere at once.
// - Moments of the job board (a key's lifetime, an exchange, a placement) are written
//   "DD.MM.YYYY, HH:MM" in local time, built from the fields, never from the browser's locale.
// - A secret typed into a form travels unencrypted when the server address is plain http to
//   another machine. Loopback stays on the machine and is not warned about; an empty address means
//   the page's own origin, which is judged the same way. The form then must not claim that the
//   secret leaves "зашифрованным": it says the opposite, in words, before the press.
import { serverAddress } from '@/shared/api/server-address';
import { formatDateDMY, parseMoment } from '@/shared/time/format';
import type { AccountOut, KeyKind } from '../api/platform';

export const KEY_KINDS: readonly KeyKind[] = ['company', 'employee'];

export const KEY_FALLBACK_TITLES: Readonly<Record<KeyKind, string>> = {
  company: 'Ключ компании',
  employee: 'Ключ сотрудника',
};

/** The account's own name of a set, else the fallback name. */
export function названиеНабора(account: Pick<AccountOut, 'credentials'> | undefined, kind: KeyKind): string {
  const title = account?.credentials.find((c) => c.kind === kind)?.kind_title?.trim();
  return title ? title : KEY_FALLBACK_TITLES[kind];
}

const два = (n: number) => String(n).padStart(2, '0');

/** "14.08.2026, 10:05" in local time, or null for a missing or unreadable moment. */
export function моментДоМинуты(значение: string | null | undefined): string | null {
  const момент = parseMoment(значение);
  if (!момент) return null;
  return `${formatDateDMY(момент)}, ${два(момент.getHours())}:${два(момент.getMinutes())}`;
}

const LOOPBACK = /^(?:localhost|127(?:\.\d{1,3}){3}|\[::1\])$/i;

/** Whether a request to this address crosses the network unencrypted (http, not loopback). */
export function адресНезашифрован(адрес: string = serverAddress()): boolean {
  let url: URL;
  try {
    url = new URL(адрес || globalThis.location?.origin || '');
  } catch {
    return false;
  }
  if (url.protocol !== 'http:') return false;
  return !LOOPBACK.test(url.hostname);
}
