// Shared vocabulary of the fake server: the error envelope, the failure type a handler throws, the
// reply shapes a handler returns, and the per-request context with its auth and permission checks.
// Decisions:
// - Every failure leaves in the server's error envelope (code, message, optional hint, next_action,
//   fields, details), including the server's own faults, so the interface never sees a bare page.
// - A handler returns a value: a plain object or array is a 200 JSON answer, `undefined` is 204,
//   and `json`/`file`/`noContent` build the other shapes. Only what a handler returns successfully
//   is stored for idempotency replay.
import type { IncomingMessage } from 'node:http';
import type { FakeState } from './state';

export interface ErrorEnvelope {
  code: string;
  message: string;
  hint?: string;
  next_action?: string;
  fields?: Record<string, string>;
  details?: Record<string, unknown>;
}

export class HttpError extends Error {
  constructor(
    readonly status: number,
    readonly envelope: ErrorEnvelope,
    readonly headers: Record<string, string> = {},
  ) {
    super(envelope.message);
  }
}

/** Throws an answer in the error envelope. */
export function fail(status: number, code: string, message: string, extra: Omit<ErrorEnvelope, 'code' | 'message'> = {}): never {
  throw new HttpError(status, { code, message, ...extra });
}

export const notFound = (what = 'Запись не найдена'): never =>
  fail(404, 'not_found', what, { next_action: 'Обновите список: запись могла быть удалена' });

/**
 * Refuses (428) a write sent without an Idempotency-Key, for routes where a repeat without one
 * would make a second record of money or goods; `what` names the write ("Денежная операция").
 */
export function requireKey(ctx: RequestContext, what: string): void {
  if (!ctx.header('idempotency-key'))
    fail(428, 'idempotency_key_required', `${what} отправляется с ключом повтора`, {
      next_action: 'Обновите программу',
    });
}

export const conflict = (message = 'Запись уже изменили', extra: Omit<ErrorEnvelope, 'code' | 'message'> = {}): never =>
  fail(409, 'version_conflict', message, { next_action: 'Обновите данные и повторите изменение', ...extra });

export interface JsonReply {
  kind: 'json';
  status: number;
  body: unknown;
  headers?: Record<string, string>;
}
export interface FileReply {
  kind: 'file';
  status: number;
  data: Buffer;
  contentType: string;
  filename: string | null;
  headers?: Record<string, string>;
}
export interface EmptyReply {
  kind: 'empty';
  status: number;
  headers?: Record<string, string>;
}
export type Reply = JsonReply | FileReply | EmptyReply;

export const json = (body: unknown, status = 200, headers?: Record<string, string>): JsonReply => ({
  kind: 'json',
  status,
  body,
  ...(headers ? { headers } : {}),
});
export const noContent = (): EmptyReply => ({ kind: 'empty', status: 204 });
export const file = (data: Buffer | string, filename: string | null, contentType: string): FileReply => ({
  kind: 'file',
  status: 200,
  data: typeof data === 'string' ? Buffer.from(data, 'utf8') : data,
  contentType,
  filename,
});

export const XLSX = 'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet';

export function isReply(value: unknown): value is Reply {
  return (
    typeof value === 'object' &&
    value !== null &&
    'kind' in value &&
    ['json', 'file', 'empty'].includes((value as { kind: string }).kind) &&
    'status' in value
  );
}

/** The signed-in person as the fake server knows them. */
export interface FakeUser {
  id: string;
  login: string;
  display_name: string;
  employee_id: string | null;
  roles: string[];
  permissions: string[];
  hidden_fields: string[];
}

export interface UploadedPart {
  name: string;
  filename: string | null;
  contentType: string | null;
  data: Buffer;
}

export interface RequestContext {
  req: IncomingMessage;
  state: FakeState;
  method: string;
  /** The decoded path without the query string. */
  path: string;
  params: Record<string, string>;
  query: URLSearchParams;
  /** The parsed JSON body, or undefined when none was sent. */
  body: unknown;
  /** Multipart parts, when the request was a form upload. */
  parts: UploadedPart[];
  /** The raw body bytes. */
  raw: Buffer;
  header(name: string): string | undefined;
  /** The signed-in person, or a 401 in the envelope. */
  user(): FakeUser;
  /** The signed-in person or null, for routes that also serve anonymous callers. */
  optionalUser(): FakeUser | null;
  can(code: string): boolean;
  /** A 403 in the envelope unless the person holds one of the codes. */
  requireAny(...codes: string[]): FakeUser;
  /** The body as an object, or a 422 when it is not one. */
  objectBody(): Record<string, unknown>;
}
