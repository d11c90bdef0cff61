// The one module that calls into the desktop host. The host injects its bridge into the page as
// `window.__ZARN__` before any script of the interface runs; every host and plugin command of the
// interface goes through `вызватьХост` here, so aligning with the host's bridge touches one file.
// Decisions:
// - No bridge means a browser tab: `естьХост` is false and a call rejects with plain text, as a
//   host command itself would, so callers handle one kind of failure.
// - A rejection of the host is passed on untouched (plain text, or an object with `message` from a
//   refused permission check): callers show it inside their own sentence.
// - Raw bytes (a file to write) travel as the call's body with their own headers, never inside the
//   JSON arguments, so a 20 MB workbook is not turned into a JSON array of numbers.
// - A channel (a callback the host sends messages to, such as a download's progress) is made here
//   too; a bridge without channels gives none, and the caller leaves the argument out.

export interface ПараметрыВызова {
  /** Call headers, for example the target path of a file write. */
  headers?: Record<string, string>;
  /** Raw bytes of the call. */
  body?: Uint8Array;
}

export interface КаналХоста {
  close(): void;
}

export interface МостХоста {
  invoke(command: string, args?: Record<string, unknown>, options?: ПараметрыВызова): Promise<unknown>;
  Channel?: new (onmessage: (message: unknown) => void) => КаналХоста;
}

declare global {
  interface Window {
    __ZARN__?: МостХоста;
  }
}

function мост(): МостХоста | null {
  const candidate = typeof window === 'undefined' ? undefined : window.__ZARN__;
  return candidate && typeof candidate.invoke === 'function' ? candidate : null;
}

/** Whether the page runs inside the desktop host (its bridge is present). */
export function естьХост(): boolean {
  return мост() !== null;
}

/** Calls a host or plugin command; resolves with its answer or rejects with the host's text. */
export function вызватьХост<T = unknown>(
  command: string,
  args: Record<string, unknown> = {},
  options?: ПараметрыВызова,
): Promise<T> {
  const bridge = мост();
  if (!bridge) return Promise.reject('программа открыта не в своём окне: команда хоста недоступна');
  try {
    return bridge.invoke(command, args, options) as Promise<T>;
  } catch (error) {
    return Promise.reject(error);
  }
}

/** A callback the host can send messages to, passed as a call's argument; null without a bridge. */
export function каналХоста(onmessage: (message: unknown) => void): КаналХоста | null {
  const bridge = мост();
  if (!bridge || typeof bridge.Channel !== 'function') return null;
  try {
    return new bridge.Channel(onmessage);
  } catch {
    return null;
  }
}
