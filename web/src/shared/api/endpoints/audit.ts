// The audit module of the server interface: the read-only journal of actions. One module, one
// namespace: import it as `* as audit`.
// Decisions:
// - Read only: the journal is written by the actions themselves, in their own transactions; there
//   is no call that writes into it from the client.
// - Paging goes by the cursor `before_id` (the records older than this number), never by an offset:
//   new records arriving while the person pages must not shift the pages.
// - `entity` and `action` are lists sent as repeated keys; keys without a value are left out.
// - A page is taken by its record's shape (`conformAnswer`): missing records read as none, and a
//   deviating page is never written to the stored cache.
import { request } from '@/shared/api/client';
import { queryString } from '@/shared/api/query';
import { conformAnswer } from '@/shared/api/shape';
import { auditPageShape } from './shapes/audit';

const PAGE = auditPageShape();

export interface AuditEntry {
  /** Dense and increasing: the cursor of paging. */
  id: number;
  at: string;
  user_id?: string | null;
  /** The account's name as of today. */
  user_name?: string | null;
  entity: string;
  entity_id?: string | null;
  entity_ref?: string | null;
  /** What exactly was changed, in words, built by the server when reading. */
  subject?: string | null;
  action: string;
  field?: string | null;
  old_value?: string | null;
  new_value?: string | null;
  basis?: string | null;
  request_id?: string | null;
  scope_note?: string | null;
}

export interface AuditPage {
  items: AuditEntry[];
  total: number;
  generated_at: string;
}

export interface AuditParams {
  entity?: string[];
  entity_id?: string;
  action?: string[];
  user_id?: string;
  since?: string;
  until?: string;
  /** The records older than this number. */
  before_id?: number;
  limit?: number;
}

export function fetchAudit(params: AuditParams = {}): Promise<AuditPage> {
  const query = queryString({
    entity: params.entity,
    entity_id: params.entity_id,
    action: params.action,
    user_id: params.user_id,
    since: params.since,
    until: params.until,
    before_id: params.before_id,
    limit: params.limit,
  });
  return request<AuditPage>(`/api/v1/audit${query}`).then((answer) => conformAnswer(PAGE, answer, 'fetchAudit'));
}
