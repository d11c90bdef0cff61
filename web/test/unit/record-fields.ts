// Walks the declared shapes of the server's answers down to their records, for the tests that hold
// each record's optional fields against what the contract lets be absent or null.
// Decisions:
// - A record is named by where it is declared: the shapes file, the exported shape and the path
//   inside it (`payslip:payslipShape.parts[].tariff_lines[]`), so a table row points at one record
//   and a failure says where to look. A record met twice (one shape reused) keeps its first name.
// - Records are found from two ends: the exported shapes (zero-argument shape factories included)
//   and the answers of the contract tables. A record that only a contract row answers with is named
//   by its table and row, so a record with an optional field cannot hide from the table test.
// - "Takes null" is asked of the field's own check, not read from its make-up: a field typed as
//   anything takes null without saying so.
import { expect, it } from 'vitest';
import type { OptionalShape, Shape } from '@/shared/api/shape';
import type { ContractTable } from '@/shared/api/endpoints/contract/harness';

type Field = Shape | OptionalShape;

const isShape = (value: unknown): value is Field =>
  typeof value === 'object' && value !== null && 'check' in value && 'conform' in value;

/** The shape under its optional and nullable wrappers. */
function bare(field: Field): Shape {
  let shape: Field = field;
  for (;;) {
    if (shape.optional) shape = shape.inner;
    else if (shape.parts?.kind === 'nullable') shape = shape.parts.inner;
    else return shape;
  }
}

/** Every record (object shape) reachable from the roots, by the name it is first met under. */
export function recordsOf(roots: Iterable<readonly [string, unknown]>): Map<Shape, string> {
  const found = new Map<Shape, string>();
  const walk = (field: Field, name: string) => {
    const shape = bare(field);
    const parts = shape.parts;
    if (!parts) return;
    if (parts.kind === 'object') {
      if (found.has(shape)) return;
      found.set(shape, name);
      for (const [key, inner] of Object.entries(parts.fields)) walk(inner, `${name}.${key}`);
    } else if (parts.kind === 'array' || parts.kind === 'record') walk(parts.item, `${name}[]`);
    else if (parts.kind === 'oneOf') parts.forms.forEach((form, i) => walk(form, `${name}|${i + 1}`));
  };
  for (const [name, value] of roots) if (isShape(value)) walk(value, name);
  return found;
}

/** The exported shapes of shapes files (as `import.meta.glob` hands them), named `file:export`. */
export function exportedShapes(files: Record<string, Record<string, unknown>>): [string, unknown][] {
  const roots: [string, unknown][] = [];
  for (const [path, exports] of Object.entries(files)) {
    const file = path.replace(/^.*\//, '').replace(/\.ts$/, '');
    for (const [name, value] of Object.entries(exports)) {
      if (isShape(value)) roots.push([`${file}:${name}`, value]);
      else if (typeof value === 'function' && value.length === 0) {
        const made: unknown = (value as () => unknown)();
        if (isShape(made)) roots.push([`${file}:${name}()`, made]);
      }
    }
  }
  return roots;
}

/** The answers of the contract tables' rows, named `table › row`. */
export function contractAnswers(tables: readonly ContractTable[]): [string, unknown][] {
  return tables.flatMap((table) =>
    table.cases
      .filter((row) => row.shape)
      .map((row): [string, unknown] => [`${table.module} › ${row.name}`, row.shape]),
  );
}

/** The fields of a record: which may be absent, and which of those take null. */
export function fieldsOf(record: Shape): { absent: string[]; takesNull: (key: string) => boolean } {
  const parts = record.parts;
  if (parts?.kind !== 'object') throw new Error('not a record');
  const absent = Object.entries(parts.fields)
    .filter(([, field]) => field.optional)
    .map(([key]) => key)
    .sort();
  const takesNull = (key: string) => {
    const field = parts.fields[key];
    return field !== undefined && field.check(null, key).length === 0;
  };
  return { absent, takesNull };
}

/** A record found by its name among the records walked. */
export function recordNamed(records: Map<Shape, string>, name: string): Shape | undefined {
  for (const [shape, at] of records) if (at === name) return shape;
  return undefined;
}

/**
 * One record of the contract that lets fields be absent: its name, where its shape is declared,
 * the fields that may be absent, and the fields that may be absent or null (space-separated).
 */
export type RecordRow = readonly [record: string, at: string, mayBeAbsent: string, absentOrNull: string];

const words = (text: string) => text.split(' ').filter(Boolean);

/**
 * Holds the walked records against the rows: each row's record lets be absent exactly what the row
 * says and takes null where the row says, and every record with a field that may be absent has a row.
 */
export function describeOptionalFields(
  rows: readonly RecordRow[],
  roots: Iterable<readonly [string, unknown]>,
) {
  const records = recordsOf(roots);

  it.each(rows)(
    '%s (%s) lets be absent and null what the contract does',
    (_record, at, mayBeAbsent, absentOrNull) => {
      const record = recordNamed(records, at);
      expect(record, `no record is declared at ${at}`).toBeDefined();
      const fields = fieldsOf(record!);
      expect(fields.absent).toEqual([...words(mayBeAbsent), ...words(absentOrNull)].sort());
      expect(words(absentOrNull).filter((key) => !fields.takesNull(key))).toEqual([]);
    },
  );

  it('every record with a field that may be absent has its row, once', () => {
    const listed = rows.map(([, at]) => at);
    expect(new Set(listed).size).toBe(listed.length);
    const missing = [...records]
      .filter(([shape]) => fieldsOf(shape).absent.length > 0)
      .map(([, at]) => at)
      .filter((at) => !listed.includes(at));
    expect(missing).toEqual([]);
  });
}
