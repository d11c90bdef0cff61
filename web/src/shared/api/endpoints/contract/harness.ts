// The contract-test harness of the server interface. Each module of `endpoints/` has one table
// file here (`<module>.contract.ts`, default-exporting a `ContractTable`), found by the tests
// of this folder without a shared list:
// - `recording.test.ts` calls every function with sample arguments against a recording fetch and
//   compares what left the door with the row: method, path, query (in order), JSON body, the
//   multipart fields, the `Idempotency-Key` header by the row's policy and the content type;
// - `fake-server.test.ts` calls the same functions against the fake server and checks that each
//   answer has the row's shape;
// - `optional-fields.test.ts` walks the rows' answers and holds every record's optional fields
//   against what the contract lets be absent or null.
// Decisions:
// - In the recording run every id holds "/", a space, "?" and "#": a path parameter that is not
//   percent-encoded as one segment changes the route or cuts the query, and the row's path (built
//   from the encoded ids) shows it. The live run uses the seeded ids the table names.
// - The idempotency policy is checked from both sides: `required` and `optional` rows must send
//   the key they are given, `optional` rows must send none when given none, and `none` rows must
//   never send one. A missing key on a money record is a double payment; a key where none belongs
//   replays an old answer for a new request.
// - The content type is derived, not declared: a JSON body must travel as "application/json", a
//   form and a bodiless request with no hand-written content type at all (a hand-written multipart
//   header loses its boundary).
// - An explicit null in a body stays and an absent key stays absent: bodies are compared after the
//   JSON round trip with strict equality, so `{ a: null }` and `{}` differ.
// - The abort convention is checked too: a row marked `signal` must hand the caller's own signal to
//   the network call (a read that drops it keeps loading after its screen is gone), and every other
//   row must send none (a write cancelled with its panel may already be done on the server).
import { expect } from 'vitest';
import type { HttpMethod } from '@/shared/api/client';
import { s, type Shape } from '@/shared/api/shape';

export type IdempotencyPolicy = 'required' | 'optional' | 'none';

/** The placeholder of a file part in an expected multipart form. */
export const FILE_PART = '(file)';

export interface ContractReply {
  /** 200 unless told (204 answers with no body). */
  status?: number;
  /** The JSON answer; `{}` when absent. */
  json?: unknown;
  /** Answer with file bytes instead, with this Content-Disposition (none when null). */
  file?: { disposition: string | null };
}

export interface ContractCase<Ids extends string = string> {
  /** What the row checks; the test's name. */
  name: string;
  /**
   * Calls the endpoint function with sample arguments. `key` is the idempotency key to pass on, or
   * undefined when the row's policy or run gives none; `signal` is the caller's abort signal, for
   * the rows that declare `signal`.
   */
  call: (
    id: Readonly<Record<Ids, string>>,
    key: string | undefined,
    signal?: AbortSignal,
  ) => Promise<unknown>;
  /** The function takes the caller's abort signal and must hand exactly that one to the network call. */
  signal?: boolean;
  method: HttpMethod;
  /** The expected path without query, built from the percent-encoded ids. */
  path: string | ((id: Readonly<Record<Ids, string>>) => string);
  /** The exact query string with its leading "?", in the order the server expects; absent: none. */
  query?: string;
  /** The expected JSON body; absent: the request carries no body at all. */
  body?: unknown;
  /** The expected multipart fields (text, or `FILE_PART` for a file). */
  form?: Record<string, string>;
  /** Default `none`. */
  idempotency?: IdempotencyPolicy;
  /** How the recording fetch answers. */
  reply?: ContractReply;
  /** Checks what the function resolved with in the recording run. */
  result?: (value: unknown) => void;
  /** The shape of the fake server's answer. */
  shape?: Shape;
  /** Why the row is left out of the live run (a route whose answer depends on an earlier step). */
  skipLive?: string;
  /** Seeded ids for the live run of this row only (an open assignment, a pending transfer…). */
  liveIds?: Partial<Record<Ids, string>>;
}

export interface ContractTable<Ids extends string = string> {
  /** The module's file name under `endpoints/`. */
  module: string;
  /** The seeded ids of the fake server the live run passes, by name. */
  ids: Readonly<Record<Ids, string>>;
  cases: ContractCase<Ids>[];
  /**
   * Exported functions of the module that are not server calls (guards, text helpers); every other
   * exported function must have a row whose name begins with its name.
   */
  helpers?: string[];
}

/** Keeps the ids' names checked across a table's rows. */
export function defineContract<Ids extends string>(table: ContractTable<Ids>): ContractTable<Ids> {
  return table;
}

/** The sample ids of the recording run: every one needs percent-encoding. */
export function recordingIds<Ids extends string>(ids: Readonly<Record<Ids, string>>): Record<Ids, string> {
  const out = {} as Record<Ids, string>;
  for (const name of Object.keys(ids) as Ids[]) out[name] = `${name}/1 ?#`;
  return out;
}

export function encodedIds<Ids extends string>(ids: Readonly<Record<Ids, string>>): Record<Ids, string> {
  const out = {} as Record<Ids, string>;
  for (const name of Object.keys(ids) as Ids[]) out[name] = encodeURIComponent(ids[name]);
  return out;
}

/** One request as it left the door, reduced to what the contract fixes. */
export interface ObservedRequest {
  method: string;
  path: string;
  query: string;
  contentType: string | null;
  idempotencyKey: string | null;
  body?: unknown;
  form?: Record<string, string>;
}

/** What a row expects for one run (with or without a key). */
export function expectedRequest<Ids extends string>(
  row: ContractCase<Ids>,
  encoded: Readonly<Record<Ids, string>>,
  key: string | undefined,
): ObservedRequest {
  const expected: ObservedRequest = {
    method: row.method,
    path: typeof row.path === 'function' ? row.path(encoded) : row.path,
    query: row.query ?? '',
    contentType: 'body' in row ? 'application/json' : null,
    idempotencyKey: key ?? null,
  };
  if ('body' in row) expected.body = row.body;
  if (row.form) expected.form = row.form;
  return expected;
}

/** The runs of a row by its policy: the key it is given, or none. */
export function keyRuns(policy: IdempotencyPolicy = 'none'): (string | undefined)[] {
  if (policy === 'required') return ['contract-key-1'];
  if (policy === 'optional') return ['contract-key-1', undefined];
  return [undefined];
}

function observe(input: RequestInfo | URL, init: RequestInit = {}): ObservedRequest {
  const url = new URL(typeof input === 'string' ? input : input instanceof URL ? input.href : input.url);
  const headers = new Headers(init.headers);
  const observed: ObservedRequest = {
    method: (init.method ?? 'GET').toUpperCase(),
    // The raw path as sent: URL keeps percent-escapes, so an unencoded "/" shows as a new segment.
    path: url.pathname,
    query: url.search,
    contentType: headers.get('Content-Type'),
    idempotencyKey: headers.get('Idempotency-Key'),
  };
  const body = init.body;
  if (typeof body === 'string') {
    observed.body = JSON.parse(body);
  } else if (body instanceof FormData) {
    const form: Record<string, string> = {};
    for (const [name, value] of body.entries()) form[name] = typeof value === 'string' ? value : FILE_PART;
    observed.form = form;
  } else if (body !== undefined && body !== null) {
    observed.body = { unexpected: Object.prototype.toString.call(body) };
  }
  return observed;
}

function replyOf(reply: ContractReply = {}): Response {
  if (reply.file) {
    const headers = new Headers({ 'Content-Type': 'application/octet-stream' });
    if (reply.file.disposition !== null) headers.set('Content-Disposition', reply.file.disposition);
    return new Response(new Uint8Array([80, 75, 3, 4]), { status: reply.status ?? 200, headers });
  }
  if (reply.status === 204) return new Response(null, { status: 204 });
  return new Response(JSON.stringify(reply.json ?? {}), {
    status: reply.status ?? 200,
    headers: { 'Content-Type': 'application/json' },
  });
}

/** A fetch that records every request (and the abort signal it got) and answers with the row's reply. */
export function recordingFetch(reply?: ContractReply) {
  const requests: ObservedRequest[] = [];
  const signals: (AbortSignal | undefined)[] = [];
  const fetchStub = async (input: RequestInfo | URL, init?: RequestInit): Promise<Response> => {
    requests.push(observe(input, init));
    signals.push(init?.signal ?? undefined);
    return replyOf(reply);
  };
  return { fetch: fetchStub as typeof fetch, requests, signals };
}

/** A shape for a downloaded file: some bytes and the name the server gave. */
export function fileShape(filename: string): Shape {
  return s.custom((value, at) => {
    const v = value as { blob?: unknown; filename?: unknown } | null;
    const errors: string[] = [];
    if (!(v?.blob instanceof Blob) || v.blob.size === 0) errors.push(`${at}.blob: expected file bytes`);
    if (v?.filename !== filename) errors.push(`${at}.filename: expected «${filename}», got «${String(v?.filename)}»`);
    return errors;
  });
}

/** The function resolved with nothing (a 204 answer). */
export const resolvesEmpty = (value: unknown) => {
  if (value !== undefined) throw new Error(`expected no value, got ${JSON.stringify(value)}`);
};

/** The function resolved with a downloaded file of this name (the server's, or the fallback). */
export const resolvesFile = (filename: string) => (file: unknown) =>
  expect((file as { filename: string }).filename).toBe(filename);

/** A shape of "no content": the call completed without a value. */
export const noContentShape: Shape = s.custom((value, at) =>
  value === undefined ? [] : [`${at}: expected no content, got ${JSON.stringify(value)}`],
);
