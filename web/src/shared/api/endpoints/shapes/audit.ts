// The record shapes of the audit journal's answers: one definition, read by the endpoint function
// (leniently, through `conformAnswer`) and by the contract table (strictly).
// Decision: a page may be empty (a filter that matches nothing); the contract's first row asks for
// a page with records, so the page shape takes whether it must hold any.
import { s } from '@/shared/api/shape';
import type * as audit from '../audit';

export const auditEntryShape = s.object<audit.AuditEntry>({
  id: s.integer,
  at: s.moment,
  user_id: s.optional(s.nullable(s.text)),
  user_name: s.optional(s.nullable(s.string)),
  entity: s.text,
  entity_id: s.optional(s.nullable(s.string)),
  entity_ref: s.optional(s.nullable(s.string)),
  subject: s.optional(s.nullable(s.string)),
  action: s.text,
  field: s.optional(s.nullable(s.string)),
  old_value: s.optional(s.nullable(s.string)),
  new_value: s.optional(s.nullable(s.string)),
  basis: s.optional(s.nullable(s.string)),
  request_id: s.optional(s.nullable(s.string)),
  scope_note: s.optional(s.nullable(s.string)),
});

/** One page of the journal; `nonEmpty` demands records (for the strict check of a known page). */
export const auditPageShape = (options: { nonEmpty?: boolean } = {}) =>
  s.object<audit.AuditPage>({
    items: s.array(auditEntryShape, options),
    total: s.integer,
    generated_at: s.moment,
  });
