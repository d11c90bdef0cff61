// Answers one server version off, made on purpose: the tests' way to ask whether a screen survives
// a field missing or null, a string where a number belongs, a fraction or an over-large kopeck
// figure, an unknown code, or a list that is not there.
// Decisions:
// - One spoiling per record, never all at once: the first seven records of a list each get one
//   kind, in turn, so a single load of a screen meets every kind in its own row and the rest of the
//   list stays sound. An answer that is one record gets one kind, chosen by its path.
// - The field a kind takes is chosen in turn by the record's place among the fields that suit the
//   kind, so neighbouring rows spoil different fields. Ids are never spoiled: a record without its
//   id is another fault than a record the screen cannot read.
// - The list envelope (`items`, `total`, `generated_at`) stays as it was: a broken envelope is a
//   broken answer, which the request door's own tests cover.
// - Deterministic: the same answer and path spoil the same way in every run.

export const SPOILS = [
  'drop',
  'null',
  'wrong-type',
  'fraction',
  'beyond-2^53',
  'unknown-code',
  'no-list',
] as const;
export type Spoil = (typeof SPOILS)[number];

type Rec = Record<string, unknown>;
const isRecord = (v: unknown): v is Rec => typeof v === 'object' && v !== null && !Array.isArray(v);
const isId = (k: string) => k === 'id' || k.endsWith('_id') || k.endsWith('_ids');
const CODE = /(^|_)(status|state|level|kind|type|code|stage|method|source|role)$/;

function candidates(rec: Rec, kind: Spoil): string[] {
  const keys = Object.keys(rec).filter((k) => !isId(k));
  switch (kind) {
    case 'drop':
      return keys;
    case 'null':
      return keys.filter((k) => rec[k] !== null);
    case 'wrong-type':
      return keys.filter((k) => typeof rec[k] === 'string' || typeof rec[k] === 'number');
    case 'fraction':
    case 'beyond-2^53':
      return keys.filter((k) => Number.isInteger(rec[k]) && k !== 'version');
    case 'unknown-code':
      return keys.filter((k) => typeof rec[k] === 'string' && CODE.test(k));
    case 'no-list':
      return keys.filter((k) => Array.isArray(rec[k]));
  }
}

/** Spoils one field of the record by the kind; the field spoiled, or null when none suits it. */
export function spoilRecord(rec: Rec, kind: Spoil, turn: number): string | null {
  const fit = candidates(rec, kind);
  if (fit.length === 0) return null;
  const key = fit[turn % fit.length]!;
  const value = rec[key];
  switch (kind) {
    case 'drop':
    case 'no-list':
      delete rec[key];
      break;
    case 'null':
      rec[key] = null;
      break;
    case 'wrong-type':
      rec[key] = typeof value === 'string' ? 40_817 : 'сорок';
      break;
    case 'fraction':
      rec[key] = (value as number) + 0.5;
      break;
    case 'beyond-2^53':
      rec[key] = 2 ** 53 + 2;
      break;
    case 'unknown-code':
      rec[key] = 'code_of_a_newer_server';
      break;
  }
  return key;
}

function hash(text: string): number {
  let h = 0;
  for (const ch of text) h = (h * 31 + ch.charCodeAt(0)) >>> 0;
  return h;
}

/** The lists of records an answer holds at its top (a list answer's `items`, a card's own lists). */
function recordLists(body: Rec): Rec[][] {
  return Object.values(body).filter((v): v is Rec[] => Array.isArray(v) && v.length > 0 && v.every(isRecord));
}

/** A spoiled copy of an answer; what was spoiled is listed as "kind field" per record. */
export function spoilAnswer(body: unknown, path: string): { body: unknown; spoiled: string[] } {
  const copy = structuredClone(body) as unknown;
  const spoiled: string[] = [];
  if (!isRecord(copy)) return { body: copy, spoiled };
  const isList = Array.isArray(copy.items);
  const lists = recordLists(copy);
  lists.forEach((list, l) => {
    list.slice(0, SPOILS.length).forEach((rec, i) => {
      const kind = SPOILS[(i + l) % SPOILS.length]!;
      const field = spoilRecord(rec, kind, i);
      if (field) spoiled.push(`${kind} ${field}`);
    });
  });
  if (!isList) {
    const kind = SPOILS[hash(path) % SPOILS.length]!;
    const field = spoilRecord(copy, kind, hash(path));
    if (field) spoiled.push(`${kind} ${field}`);
  }
  return { body: copy, spoiled };
}
