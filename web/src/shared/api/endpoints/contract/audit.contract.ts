// Contract rows of the audit module: the journal paged by cursor, its lists as repeated keys.
import * as audit from '../audit';
import { defineContract } from './harness';
import { s } from '@/shared/api/shape';

const entry = s.object<audit.AuditEntry>({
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

const page = (nonEmpty: boolean) =>
  s.object<audit.AuditPage>({
    items: s.array(entry, { nonEmpty }),
    total: s.integer,
    generated_at: s.moment,
  });

export default defineContract({
  module: 'audit',
  ids: {},
  cases: [
    {
      name: 'fetchAudit without a filter sends no query string',
      call: () => audit.fetchAudit(),
      method: 'GET',
      path: '/api/v1/audit',
      shape: page(true),
    },
    {
      name: 'fetchAudit repeats the list keys and pages by the cursor',
      call: () =>
        audit.fetchAudit({
          limit: 20,
          before_id: 300,
          action: ['update', 'reverse'],
          entity: ['employee', 'cash_issue'],
          since: '2026-05-01',
        }),
      method: 'GET',
      path: '/api/v1/audit',
      query:
        '?entity=employee&entity=cash_issue&action=update&action=reverse&since=2026-05-01&before_id=300&limit=20',
      shape: page(false),
    },
  ],
});
