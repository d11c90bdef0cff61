// Shapes of wire records: a small checker that tells whether an answer has exactly the keys and
// value kinds a record of the server interface declares (`check`, strict, for the contract test of
// the fake server's answers), and the lenient reading of a real server's answer (`conform`).
// Decisions:
// - `conform` repairs only what a screen cannot survive and nothing could mean otherwise: a list
//   that is absent, null or not a list reads as empty (a missing list once crashed a row on
//   `receipts[0]`). Everything else stays as it came, and each deviation is reported, so the
//   answer is never stored (`conformAnswer`) and its rows show their own markers.
// - The lenient reading accepts keys the record does not declare and empty lists: a server one
//   version ahead adds fields, and an empty list is an answer.
// - `s.object<T>` takes one shape per key of the TypeScript record, so a field added to or
//   removed from a record without its shape fails the type-check: the shape and the type cannot
//   drift apart. Keys that may be absent are marked `s.optional(…)`, and the type demands it.
// - A key the record does not declare is an error: a field invented on either side only gives an
//   empty screen, so the fake server must answer exactly the declared fields.
// - Money must be a safe integer (`s.kopecks`), decimals a decimal text (`s.decimal`), dates a
//   year-month-day text (`s.date`): a fixture built from a float or a Date fails here, not on screen.
// - Each shape names what it is made of (`parts`), so a test can walk every declared record and
//   hold its optional fields against the contract's "may be absent".
// - `s.list` demands at least one item unless told otherwise: an empty list would pass any item
//   shape and prove nothing about the fixtures.

import { markAnswerUnpersistable } from './не-хранить';

/** The lenient reading of a value: the value (with its lists repaired) and what deviated. */
export interface Conformed {
  value: unknown;
  problems: string[];
}

/** What a shape is made of, so a test can walk the declared records and their fields. */
export type ShapeParts =
  | { readonly kind: 'object'; readonly fields: Readonly<Record<string, Shape | OptionalShape>> }
  | { readonly kind: 'array' | 'record'; readonly item: Shape }
  | { readonly kind: 'nullable'; readonly inner: Shape }
  | { readonly kind: 'oneOf'; readonly forms: readonly Shape[] };

export interface Shape {
  readonly optional?: false;
  readonly parts?: ShapeParts;
  check(value: unknown, at: string): string[];
  conform(value: unknown, at: string): Conformed;
}
export interface OptionalShape {
  readonly optional: true;
  readonly inner: Shape;
  check(value: unknown, at: string): string[];
  conform(value: unknown, at: string): Conformed;
}

type OptionalKeys<T> = { [K in keyof T]-?: Record<never, never> extends Pick<T, K> ? K : never }[keyof T];
/** One shape per key of T; the keys T lets be absent need `s.optional`. */
export type ShapeOf<T> = { [K in keyof T]-?: K extends OptionalKeys<T> ? OptionalShape : Shape };

const DATE = /^\d{4}-\d{2}-\d{2}$/;
const DECIMAL = /^-?\d+(?:\.\d+)?$/;

const describe = (value: unknown) =>
  value === null ? 'null' : Array.isArray(value) ? 'array' : typeof value;

function leaf(name: string, test: (value: unknown) => boolean): Shape {
  const check = (value: unknown, at: string) =>
    test(value) ? [] : [`${at}: expected ${name}, got ${describe(value)} ${JSON.stringify(value)}`];
  return { check, conform: (value, at) => ({ value, problems: check(value, at) }) };
}

const isPlain = (value: unknown): value is Record<string, unknown> =>
  typeof value === 'object' && value !== null && !Array.isArray(value);

function isMoment(value: unknown): boolean {
  return (
    typeof value === 'string' &&
    /^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}/.test(value) &&
    !Number.isNaN(Date.parse(value))
  );
}

export const s = {
  string: leaf('text', (v) => typeof v === 'string'),
  /** Text with at least one character. */
  text: leaf('non-empty text', (v) => typeof v === 'string' && v.length > 0),
  number: leaf('number', (v) => typeof v === 'number' && Number.isFinite(v)),
  integer: leaf('integer', (v) => typeof v === 'number' && Number.isSafeInteger(v)),
  boolean: leaf('boolean', (v) => typeof v === 'boolean'),
  kopecks: leaf('whole kopecks', (v) => typeof v === 'number' && Number.isSafeInteger(v)),
  decimal: leaf('decimal text', (v) => typeof v === 'string' && DECIMAL.test(v)),
  date: leaf('year-month-day text', (v) => typeof v === 'string' && DATE.test(v)),
  moment: leaf('ISO moment', isMoment),
  unknown: leaf('anything', () => true),
  /** A shape of its own check; read as it came. */
  custom(check: (value: unknown, at: string) => string[]): Shape {
    return { check, conform: (value, at) => ({ value, problems: check(value, at) }) };
  },

  literal(...values: readonly (string | number | boolean | null)[]): Shape {
    return leaf(`one of ${values.map((v) => JSON.stringify(v)).join(', ')}`, (v) =>
      values.includes(v as never),
    );
  },
  nullable(inner: Shape): Shape {
    return {
      parts: { kind: 'nullable', inner },
      check: (value, at) => (value === null ? [] : inner.check(value, at)),
      conform: (value, at) => (value === null ? { value, problems: [] } : inner.conform(value, at)),
    };
  },
  optional(inner: Shape): OptionalShape {
    return {
      optional: true,
      inner,
      check: (value, at) => inner.check(value, at),
      conform: (value, at) => (value === undefined ? { value, problems: [] } : inner.conform(value, at)),
    };
  },
  array(item: Shape, options: { nonEmpty?: boolean } = {}): Shape {
    return {
      parts: { kind: 'array', item },
      check(value, at) {
        if (!Array.isArray(value)) return [`${at}: expected a list, got ${describe(value)}`];
        if (options.nonEmpty && value.length === 0) return [`${at}: expected at least one item`];
        return value.flatMap((v, i) => item.check(v, `${at}[${i}]`));
      },
      conform(value, at) {
        if (!Array.isArray(value))
          return { value: [], problems: [`${at}: expected a list, got ${describe(value)}; read as empty`] };
        let changed = false;
        const problems: string[] = [];
        const out = value.map((v, i) => {
          const c = item.conform(v, `${at}[${i}]`);
          if (c.value !== v) changed = true;
          problems.push(...c.problems);
          return c.value;
        });
        return { value: changed ? out : value, problems };
      },
    };
  },
  record(item: Shape): Shape {
    return {
      parts: { kind: 'record', item },
      check(value, at) {
        if (typeof value !== 'object' || value === null || Array.isArray(value))
          return [`${at}: expected an object`];
        return Object.entries(value).flatMap(([k, v]) => item.check(v, `${at}.${k}`));
      },
      conform(value, at) {
        if (!isPlain(value)) return { value, problems: [`${at}: expected an object`] };
        return conformEntries(value, Object.keys(value).map((k) => [k, item]), at);
      },
    };
  },
  object<T>(fields: ShapeOf<T>): Shape {
    const entries = Object.entries(fields) as [string, Shape | OptionalShape][];
    return {
      parts: { kind: 'object', fields: fields as Readonly<Record<string, Shape | OptionalShape>> },
      check(value, at) {
        if (typeof value !== 'object' || value === null || Array.isArray(value))
          return [`${at}: expected an object, got ${describe(value)}`];
        const errors: string[] = [];
        const record = value as Record<string, unknown>;
        for (const [key, shape] of entries) {
          if (!Object.prototype.hasOwnProperty.call(record, key)) {
            if (!shape.optional) errors.push(`${at}.${key}: missing`);
            continue;
          }
          errors.push(...shape.check(record[key], `${at}.${key}`));
        }
        const known = new Set(entries.map(([k]) => k));
        for (const key of Object.keys(record))
          if (!known.has(key)) errors.push(`${at}.${key}: not declared by the record`);
        return errors;
      },
      conform(value, at) {
        if (!isPlain(value)) return { value, problems: [`${at}: expected an object, got ${describe(value)}`] };
        return conformEntries(value, entries, at);
      },
    };
  },
  /** One of several shapes (a record with states, such as a figure that is a value, zero or unknown). */
  oneOf(...shapes: Shape[]): Shape {
    return {
      parts: { kind: 'oneOf', forms: shapes },
      check(value, at) {
        const all = shapes.map((shape) => shape.check(value, at));
        if (all.some((errors) => errors.length === 0)) return [];
        return [`${at}: matches none of ${shapes.length} forms (${all.map((e) => e[0]).join(' | ')})`];
      },
      conform(value, at) {
        const all = shapes.map((shape) => shape.conform(value, at));
        return all.find((c) => c.problems.length === 0) ?? { value, problems: [`${at}: matches none of ${shapes.length} forms`] };
      },
    };
  },
  /** The list answer of the server: `items`, `total`, `generated_at`. */
  list(item: Shape, options: { mayBeEmpty?: boolean } = {}): Shape {
    return s.object<{ items: unknown; total: unknown; generated_at: unknown }>({
      items: s.array(item, { nonEmpty: !options.mayBeEmpty }),
      total: s.integer,
      generated_at: s.moment,
    });
  },
};

/** The declared keys of an object read leniently: children conformed, copied only when repaired. */
function conformEntries(
  record: Record<string, unknown>,
  entries: readonly (readonly [string, Shape | OptionalShape])[],
  at: string,
): Conformed {
  const problems: string[] = [];
  let out: Record<string, unknown> | null = null;
  for (const [key, shape] of entries) {
    const present = Object.prototype.hasOwnProperty.call(record, key);
    if (!present && shape.optional) continue;
    const c = shape.conform(record[key], `${at}.${key}`);
    if (!present && c.value === undefined) problems.push(`${at}.${key}: missing`);
    else problems.push(...c.problems);
    if (c.value !== record[key]) (out ??= { ...record })[key] = c.value;
  }
  return { value: out ?? record, problems };
}

/**
 * A server's answer read leniently by its record's shape: lists repaired, and an answer that
 * deviated kept out of the stored cache. What deviated is told once on the console for whoever
 * looks; the screen shows markers where its rows cannot be drawn.
 */
export function conformAnswer<T>(shape: Shape, answer: T, what = 'answer'): T {
  const { value, problems } = shape.conform(answer, what);
  if (problems.length > 0) {
    markAnswerUnpersistable(value);
    if (typeof console !== 'undefined') console.warn(`${what}: the answer deviates from its record`, problems.slice(0, 5));
  }
  return value as T;
}

/** The errors of `value` against `shape`, one line each; empty when it fits. */
export function shapeErrors(shape: Shape, value: unknown, at = 'answer'): string[] {
  return shape.check(value, at);
}
