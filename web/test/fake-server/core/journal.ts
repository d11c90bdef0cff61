// The journal of actions written by every area's writes, as the server writes it inside each
// change's transaction: a successful write under /api/v1/ adds a record naming the table, the
// record and the verb, the record's title and, for a change, the field with its old and new value.
// Decisions:
// - Written once here from the route's path and method, not in each area, so the journal's
//   default view of today shows every section's changes, not only accounts.
// - What changed is read from the record itself: it is found by the id in the path among its
//   area's records (`TABLES` names the store) before the write and again after it, and the state
//   when it moved and each field the request names whose value moved make a line with both
//   values; a created record's sum is its line's new value; a `basis` or `reason` in the request
//   is the line's basis. A POST to a record the path names (a firing, an acceptance) is a change. (Demo writes once read «изменил · настройка системы» with no setting and
//   no values, where the seeded lines carry them.)
// - The subject is the record's title (`title`, a name, a person's name), or the title of the
//   record of the path when the answer has none, such as a document of an employee.
// - A write whose area journals itself (through `записатьВЖурнал`, so no area imports the audit
//   area) is not written twice: the record count before and after tells.
// - Paths that change no records (sign-in, read marks, uploads, the assistant's question, the
//   demo switch), replays and failed writes are not journaled.
import { stamp } from './calendar';
import type { FakeState } from './state';

/** Path prefixes under /api/v1/ by table and the store its records live in, most specific first. */
const TABLES: readonly [RegExp, string, string][] = [
  [/^accountable\/issues/, 'cash_issue', 'accountable'],
  [/^accountable\/returns/, 'cash_return', 'accountable'],
  [/^accountable\/transfers/, 'cash_transfer', 'accountable'],
  [/^accountable\/claims/, 'expense_claim', 'accountable'],
  [/^accountable\/persons/, 'accountable_person', 'accountable'],
  [/^employees\/[^/]+\/documents/, 'employee_document', 'people'],
  [/^employees/, 'employee', 'people'],
  [/^assignments/, 'assignment', 'people'],
  [/^debts/, 'debt', 'losses'],
  [/^uniform\/issues/, 'uniform_issue', 'losses'],
  [/^uniform\/items\/[^/]+\/prices/, 'uniform_price', 'losses'],
  [/^uniform\/items/, 'uniform_item', 'losses'],
  [/^official\/writ-orders/, 'writ_order', 'official'],
  [/^official\/(tranches|rows\/[^/]+\/tranches|periods\/[^/]+\/tranches)/, 'official_tranche', 'official'],
  [/^official\/rows/, 'official_row', 'official'],
  [/^official\/periods\/[^/]+\/rows/, 'official_row', 'official'],
  [/^official\/periods/, 'official_period', 'official'],
  [/^payouts\/facts/, 'payout_fact', 'payouts'],
  [/^payouts\/applications/, 'payout_application', 'payouts'],
  [/^payroll\/rows/, 'payroll_row', 'payroll'],
  [/^payroll\/[^/]+\/employees/, 'payroll_employee', 'payroll'],
  [/^payroll\/(sites\/[^/]+\/template|templates)/, 'payroll_template', 'payroll'],
  [/^payroll/, 'payroll', 'payroll'],
  [/^timesheets/, 'timesheet', 'timesheet'],
  [/^sites\/[^/]+\/posts/, 'post', 'org'],
  [/^sites/, 'site', 'org'],
  [/^customers/, 'customer', 'org'],
  [/^contracts/, 'contract', 'org'],
  [/^legal-entities/, 'legal_entity', 'org'],
  [/^settings/, 'app_setting', 'settings'],
  [/^hiring\/candidates/, 'candidate', 'hiring'],
  [/^hiring\/blacklist\/drafts/, 'blacklist_draft', 'hiring'],
  [/^hiring\/blacklist/, 'blacklist_entry', 'hiring'],
  [/^hiring\/dialogs/, 'dialog', 'hiring'],
  [/^hiring\/library/, 'answer_library', 'hiring'],
];

/** The verb of a path's last segment; otherwise the method's. */
const VERBS: Readonly<Record<string, string>> = {
  reverse: 'reverse',
  approve: 'approve',
  'second-approve': 'second_approve',
  submit: 'submit',
  reject: 'reject',
  'write-off': 'write_off',
  reopen: 'period_reopen',
};

const METHODS: Readonly<Record<string, string>> = { POST: 'create', PUT: 'update', PATCH: 'update', DELETE: 'delete' };

export interface JournalCase {
  table: string;
  action: string;
  /** The first id segment of the path: the record, or the record it belongs to. */
  entityId: string | null;
  /** The record itself when the path names it: the first id after the table's own words. */
  recordId: string | null;
  /** The store the table's records live in. */
  store: string;
}

/** An id segment holds a digit, or is a setting's dotted key. */
const isId = (segment: string) => /\d/.test(segment) || /^[a-z_]+\.[a-z_.]+$/.test(segment);

/** What a write to this path journals, or null for a path that changes no record. */
export function journalCase(method: string, path: string): JournalCase | null {
  if (!path.startsWith('/api/v1/') || !(method in METHODS)) return null;
  const rest = path.slice('/api/v1/'.length);
  const found = TABLES.find(([pattern]) => pattern.test(rest));
  if (!found) return null;
  const segments = rest.split('/');
  const last = segments.at(-1) ?? '';
  const id = segments.find((s, i) => i > 0 && isId(s) && !(s in VERBS)) ?? null;
  const own = rest.slice(rest.match(found[0])![0].length).split('/');
  const recordId = own.find((s) => isId(s) && !(s in VERBS)) ?? null;
  // A POST to a record that exists (a firing, an acceptance, a confirmation) changes it.
  const action = VERBS[last] ?? (method === 'POST' && recordId ? 'update' : METHODS[method]!);
  return { table: found[1], action, entityId: id, recordId, store: found[2] };
}

export interface ЗаписьЖурнала {
  user_id: string | null;
  entity: string;
  action: string;
  entity_id?: string | null;
  subject?: string | null;
  field?: string | null;
  old_value?: string | null;
  new_value?: string | null;
  basis?: string | null;
}

/** Writes one record of an action into the journal, numbered next and stamped now. */
export function записатьВЖурнал(state: FakeState, запись: ЗаписьЖурнала): void {
  const entries = state.store('audit').entries;
  const id = entries.reduce((max, e) => Math.max(max, e.id), 0) + 1;
  entries.push({
    id,
    at: stamp(state),
    user_id: запись.user_id,
    entity: запись.entity,
    entity_id: запись.entity_id ?? null,
    entity_ref: null,
    subject: запись.subject ?? null,
    action: запись.action,
    field: запись.field ?? null,
    old_value: запись.old_value ?? null,
    new_value: запись.new_value ?? null,
    basis: запись.basis ?? null,
    request_id: `req-${id}`,
    scope_note: null,
  });
}

type Fields = Record<string, unknown>;

/** The record with this id (or setting key) among its store's lists, then among every store's. */
function findRecord(state: FakeState, store: string, id: string): Fields | null {
  const stores = state.storeEntries().filter(([name]) => name !== 'audit');
  const ordered = [
    ...stores.filter(([name]) => name === store),
    ...stores.filter(([name]) => name !== store),
  ];
  for (const [, value] of ordered) {
    if (!value || typeof value !== 'object') continue;
    for (const list of Object.values(value))
      if (Array.isArray(list))
        for (const r of list)
          if (r && typeof r === 'object' && ((r as Fields).id === id || (r as Fields).key === id))
            return r as Fields;
  }
  return null;
}

/** The plain fields of a record as the journal writes values: text, or null. */
function valuesOf(record: Fields | null): Map<string, string | null> {
  const out = new Map<string, string | null>();
  for (const [k, v] of Object.entries(record ?? {}))
    if (v === null || ['string', 'number', 'boolean'].includes(typeof v))
      out.set(k, v === null ? null : String(v));
  return out;
}

const TITLE_KEYS = ['title', 'display_name', 'name', 'short_name', 'employee_name', 'person_name', 'login'];

function titleOf(record: unknown): string | null {
  if (!record || typeof record !== 'object') return null;
  for (const key of TITLE_KEYS) {
    const v = (record as Fields)[key];
    if (typeof v === 'string' && v.trim()) return v.trim();
  }
  return null;
}

/** Request keys that never name a changed field: the optimistic version and the written reasons. */
const NOT_FIELDS = new Set(['version', 'basis', 'reason']);

/** A write about to run: what it is and its record as it stood. */
export interface PendingWrite {
  found: JournalCase;
  entriesBefore: number;
  before: Map<string, string | null> | null;
}

/** Takes the record of a write before it runs; null for a write the journal does not keep. */
export function journalBegin(state: FakeState, method: string, path: string): PendingWrite | null {
  const found = journalCase(method, path);
  if (!found || !state.has('audit')) return null;
  const record = found.recordId ? findRecord(state, found.store, found.recordId) : null;
  return { found, entriesBefore: journalSize(state), before: record ? valuesOf(record) : null };
}

/** Journals one successful write unless its area did so itself. */
export function journalWrite(
  state: FakeState,
  pending: PendingWrite | null,
  write: { userId: string | null; request: unknown; answer: unknown },
): void {
  if (!pending || state.store('audit').entries.length !== pending.entriesBefore) return;
  const { found, before } = pending;
  const record = found.recordId ? findRecord(state, found.store, found.recordId) : null;
  const owner = found.entityId ? findRecord(state, found.store, found.entityId) : null;
  const request = write.request && typeof write.request === 'object' ? (write.request as Fields) : {};
  const said = ['basis', 'reason'].map((k) => request[k]).find((v) => typeof v === 'string' && v.trim());
  const line = {
    user_id: write.userId,
    entity: found.table,
    entity_id: found.entityId,
    action: found.action,
    subject: titleOf(write.answer) ?? titleOf(record) ?? titleOf(owner),
    basis: typeof said === 'string' ? said.trim() : null,
  };
  const changes: { field: string; old_value: string | null; new_value: string | null }[] = [];
  if (before && record) {
    const after = valuesOf(record);
    const named = Object.keys(request).filter((k) => !NOT_FIELDS.has(k));
    for (const field of new Set(['status', ...named])) {
      if (!after.has(field) || before.get(field) === after.get(field)) continue;
      changes.push({ field, old_value: before.get(field) ?? null, new_value: after.get(field) ?? null });
    }
  } else if (found.action === 'create') {
    const amount = (write.answer as Fields | null)?.amount;
    if (Number.isInteger(amount))
      changes.push({ field: 'amount', old_value: null, new_value: String(amount) });
  }
  if (changes.length === 0) записатьВЖурнал(state, line);
  for (const change of changes) записатьВЖурнал(state, { ...line, ...change });
}

/** How many journal records there are now (0 without the audit area). */
export function journalSize(state: FakeState): number {
  return state.has('audit') ? state.store('audit').entries.length : 0;
}
