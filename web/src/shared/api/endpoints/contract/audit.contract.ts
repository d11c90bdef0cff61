// Contract rows of the audit module: the journal paged by cursor, its lists as repeated keys.
// The page's shape is the product's own (`../shapes/audit`), the one the endpoint reads by.
import * as audit from '../audit';
import { auditPageShape } from '../shapes/audit';
import { defineContract } from './harness';

export default defineContract({
  module: 'audit',
  ids: {},
  cases: [
    {
      name: 'fetchAudit without a filter sends no query string',
      call: () => audit.fetchAudit(),
      method: 'GET',
      path: '/api/v1/audit',
      shape: auditPageShape({ nonEmpty: true }),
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
      shape: auditPageShape(),
    },
  ],
});
