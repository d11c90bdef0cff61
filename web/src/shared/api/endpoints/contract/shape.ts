// Shapes of wire records for the contract test: a small checker that tells whether an answer of
// the fake server has exactly the keys and value kinds a record of the server interface declares.
// Decisions:
// - `s.object<T>` takes one shape per key of the TypeScript record, so a field added to or
//   removed from a record without its shape fails the type-check: the shape and the type cannot
//   drift apart. Keys that may be absent are marked `s.optional(…)`, and the type demands it.
// - A key the record does not declare is an error: a field invented on either side only gives an
//   empty screen, so the fake server must answer exactly the declared fields.
// - Money must be a safe integer (`s.kopecks`), decimals a decimal text (`s.decimal`), dates a
//   year-month-day text (`s.date`): a fixture built from a float or a Date fails here, not on screen.
// - `s.list` demands at least one item unless told otherwise: an empty list would pass any item
//   shape and prove nothing about the fixtures.

export interface Shape {
  readonly optional?: false;
  check(value: unknown, at: string): string[];
}
export interface OptionalShape {
  readonly optional: true;
  readonly inner: Shape;
  check(value: unknown, at: string): string[];
}

type OptionalKeys<T> = { [K in keyof T]-?: Record<never, never> extends Pick<T, K> ? K : never }[keyof T];
/** One shape per key of T; the keys T lets be absent need `s.optional`. */
export type ShapeOf<T> = { [K in keyof T]-?: K extends OptionalKeys<T> ? OptionalShape : Shape };

const DATE = /^\d{4}-\d{2}-\d{2}$/;
const DECIMAL = /^-?\d+(?:\.\d+)?$/;

const describe = (value: unknown) =>
  value === null ? 'null' : Array.isArray(value) ? 'array' : typeof value;

function leaf(name: string, test: (value: unknown) => boolean): Shape {
  return {
    check: (value, at) =>
      test(value) ? [] : [`${at}: expected ${name}, got ${describe(value)} ${JSON.stringify(value)}`],
  };
}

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

  literal(...values: readonly (string | number | boolean | null)[]): Shape {
    return leaf(`one of ${values.map((v) => JSON.stringify(v)).join(', ')}`, (v) =>
      values.includes(v as never),
    );
  },
  nullable(inner: Shape): Shape {
    return { check: (value, at) => (value === null ? [] : inner.check(value, at)) };
  },
  optional(inner: Shape): OptionalShape {
    return { optional: true, inner, check: (value, at) => inner.check(value, at) };
  },
  array(item: Shape, options: { nonEmpty?: boolean } = {}): Shape {
    return {
      check(value, at) {
        if (!Array.isArray(value)) return [`${at}: expected a list, got ${describe(value)}`];
        if (options.nonEmpty && value.length === 0) return [`${at}: expected at least one item`];
        return value.flatMap((v, i) => item.check(v, `${at}[${i}]`));
      },
    };
  },
  record(item: Shape): Shape {
    return {
      check(value, at) {
        if (typeof value !== 'object' || value === null || Array.isArray(value))
          return [`${at}: expected an object`];
        return Object.entries(value).flatMap(([k, v]) => item.check(v, `${at}.${k}`));
      },
    };
  },
  object<T>(fields: ShapeOf<T>): Shape {
    const entries = Object.entries(fields) as [string, Shape | OptionalShape][];
    return {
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
    };
  },
  /** One of several shapes (a record with states, such as a figure that is a value, zero or unknown). */
  oneOf(...shapes: Shape[]): Shape {
    return {
      check(value, at) {
        const all = shapes.map((shape) => shape.check(value, at));
        if (all.some((errors) => errors.length === 0)) return [];
        return [`${at}: matches none of ${shapes.length} forms (${all.map((e) => e[0]).join(' | ')})`];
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

/** The errors of `value` against `shape`, one line each; empty when it fits. */
export function shapeErrors(shape: Shape, value: unknown, at = 'answer'): string[] {
  return shape.check(value, at);
}
