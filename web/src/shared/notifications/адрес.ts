// Where a notification leads: to the section with the filter already applied, by its `entity`.
// Decisions:
// - The addresses are literal paths, not built from the sections' address modules: importing the
//   sections here would pull their code into the always-drawn rail. They must equal the sections'
//   own views: the claims queue with the claim's panel, the accountable desk, the month's pay
//   sheets, the register filtered to people with an unpaid debt.
// - Cash requests, issues, transfers and accountable persons have no screen of their own in the
//   office client, so they lead to the accountable desk, where the person and the balance are; a
//   link to a view that does not exist would be worse than none. A debt notification holds the
//   debt, not the person, so it leads to the register filtered by debt, where the person shows.
// - The entity's id is percent-encoded into the address (an id is outside input: a ":" or "," in
//   it would otherwise change the panel stack it names).
// - Any other entity, or none, is no link.
import type { NotificationItem } from '@/shared/api/endpoints/notifications';
import { buildSearch, EMPTY_SEARCH } from '@/shared/routing/search';

export function адресУведомления(item: Pick<NotificationItem, 'entity' | 'entity_id'>): string | null {
  switch (item.entity) {
    case 'expense_claim':
      return item.entity_id
        ? `/money/claims${buildSearch({ ...EMPTY_SEARCH, panels: [{ view: 'claim', id: item.entity_id }] })}`
        : '/money/claims';
    case 'cash_request':
    case 'cash_issue':
    case 'cash_transfer':
    case 'accountable_person':
      return '/money/accountable';
    case 'payroll':
      return '/payroll/sheets';
    case 'debt':
      return '/people/employees?f.debt=true';
    default:
      return null;
  }
}
