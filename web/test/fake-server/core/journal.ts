// The journal of actions written by every area's writes, as the server writes it inside each
// change's transaction: a successful write under /api/v1/ adds one record naming the table, the
// record and the verb.
// Decisions:
// - Written once here from the route's path and method, not in each area, so the journal's
//   default view of today shows every section's changes, not only accounts.
// - A write whose area journals itself (field and both values, through `записатьВЖурнал`, so no
//   area imports the audit area) is not written twice: the record count before and after tells.
// - Paths that change no records (sign-in, read marks, uploads, the assistant's question, the
//   demo switch), replays and failed writes are not journaled.
import { stamp } from './calendar';
import type { FakeState } from './state';

/** Path prefixes under /api/v1/ by table, most specific first. */
const TABLES: readonly [RegExp, string][] = [
  [/^accountable\/issues/, 'cash_issue'],
  [/^accountable\/returns/, 'cash_return'],
  [/^accountable\/transfers/, 'cash_transfer'],
  [/^accountable\/claims/, 'expense_claim'],
  [/^accountable\/persons/, 'accountable_person'],
  [/^employees\/[^/]+\/documents/, 'employee_document'],
  [/^employees/, 'employee'],
  [/^assignments/, 'assignment'],
  [/^debts/, 'debt'],
  [/^uniform\/issues/, 'uniform_issue'],
  [/^uniform\/items\/[^/]+\/prices/, 'uniform_price'],
  [/^uniform\/items/, 'uniform_item'],
  [/^official\/writ-orders/, 'writ_order'],
  [/^official\/(tranches|rows\/[^/]+\/tranches|periods\/[^/]+\/tranches)/, 'official_tranche'],
  [/^official\/rows/, 'official_row'],
  [/^official\/periods\/[^/]+\/rows/, 'official_row'],
  [/^official\/periods/, 'official_period'],
  [/^payouts\/facts/, 'payout_fact'],
  [/^payouts\/applications/, 'payout_application'],
  [/^payroll\/rows/, 'payroll_row'],
  [/^payroll\/[^/]+\/employees/, 'payroll_employee'],
  [/^payroll\/(sites\/[^/]+\/template|templates)/, 'payroll_template'],
  [/^payroll/, 'payroll'],
  [/^timesheets/, 'timesheet'],
  [/^sites\/[^/]+\/posts/, 'post'],
  [/^sites/, 'site'],
  [/^customers/, 'customer'],
  [/^contracts/, 'contract'],
  [/^legal-entities/, 'legal_entity'],
  [/^settings/, 'app_setting'],
  [/^hiring\/candidates/, 'candidate'],
  [/^hiring\/blacklist\/drafts/, 'blacklist_draft'],
  [/^hiring\/blacklist/, 'blacklist_entry'],
  [/^hiring\/dialogs/, 'dialog'],
  [/^hiring\/library/, 'answer_library'],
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
  /** The record: the first id segment after the table's own words. */
  entityId: string | null;
}

/** What a write to this path journals, or null for a path that changes no record. */
export function journalCase(method: string, path: string): JournalCase | null {
  if (!path.startsWith('/api/v1/') || !(method in METHODS)) return null;
  const rest = path.slice('/api/v1/'.length);
  const found = TABLES.find(([pattern]) => pattern.test(rest));
  if (!found) return null;
  const segments = rest.split('/');
  const last = segments.at(-1) ?? '';
  const id = segments.find((s, i) => i > 0 && /\d/.test(s) && !(s in VERBS)) ?? null;
  return { table: found[1], action: VERBS[last] ?? METHODS[method]!, entityId: id };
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

/** Journals one successful write unless its area did so itself. */
export function journalWrite(
  state: FakeState,
  method: string,
  path: string,
  userId: string | null,
  entriesBefore: number,
): void {
  const found = journalCase(method, path);
  if (!found || !state.has('audit')) return;
  if (state.store('audit').entries.length !== entriesBefore) return;
  записатьВЖурнал(state, {
    user_id: userId,
    entity: found.table,
    entity_id: found.entityId,
    action: found.action,
  });
}

/** How many journal records there are now (0 without the audit area). */
export function journalSize(state: FakeState): number {
  return state.has('audit') ? state.store('audit').entries.length : 0;
}
