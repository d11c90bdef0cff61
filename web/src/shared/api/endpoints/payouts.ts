// The payouts module of the server interface: a person's payout-details applications and the
// payout marks (facts of a transfer) with their reversal and the bulk mark of a whole sheet.
// Decisions:
// - No full card number exists on the client: `card_number` goes to the server once, inside the
//   application, and only the last four digits ever come back.
// - A mark is a money record, and a second mark for the same calculation can be lawful (money
//   sent in parts), so `markPaid` requires an idempotency key: only the key tells a repeat from a
//   real second payout. The server would accept a mark without one; this side never sends one so.
// - A mark is never edited: a wrong one is undone by `reverseFact`, a counter-record with a basis.
// - The bulk mark has no key: it marks only the people still without a mark, so a repeat marks
//   nobody twice (the server answers 409 once the sheet no longer allows it).
// - An application takes the form's key when its caller gives one: a repeat after a lost answer
//   then gets the application made back instead of replacing it by a copy.
// - Path parameters are percent-encoded; the two reads take no abort signal. Reads and the answers
//   of writes alike are read by their record's shape (`shapes/payouts`): a list of marks that came
//   as null reads as empty, a deviating answer is never stored and is told on the console, and a
//   screen draws the figure it cannot read as the marker (a bulk mark answered `total_amount`
//   4500000.5 once left its bar at «Записываем…»).
import { request } from '@/shared/api/client';
import { queryString } from '@/shared/api/query';
import { conformAnswer } from '@/shared/api/shape';
import type { Kopecks, ListResponse } from '@/shared/api/types';
import { APPLICATION, APPLICATION_LIST, BULK_FACT, FACT, FACT_LIST, type PAYOUT_METHODS } from './shapes/payouts';

const seg = (id: string) => encodeURIComponent(id);

export { PAYOUT_METHODS } from './shapes/payouts';
/** A bank card, or the fast payment system by phone number; the server accepts no other word. */
export type PayoutMethod = (typeof PAYOUT_METHODS)[number];

/** A payout-details application; exactly one is active per person, the others are history. */
export interface ApplicationOut {
  id: string;
  employee_id: string;
  employee_name: string;
  method: PayoutMethod;
  application_date?: string | null;
  bank_name?: string | null;
  card_last4?: string | null;
  phone?: string | null;
  recipient_name?: string | null;
  bik?: string | null;
  corr_account?: string | null;
  settlement_account?: string | null;
  doc_file_id?: string | null;
  is_active: boolean;
  created_at: string;
}

export interface ApplicationIn {
  employee_id: string;
  method: PayoutMethod;
  application_date?: string | null;
  bank_name?: string | null;
  /** The full number, sent only here and never kept on the client. */
  card_number?: string | null;
  phone?: string | null;
  recipient_name?: string | null;
  bik?: string | null;
  corr_account?: string | null;
  settlement_account?: string | null;
  doc_file_id?: string | null;
}

/** A payout mark; a reversal carries `reversal_of_id` pointing at the mark it reverses. */
export interface FactOut {
  id: string;
  payroll_employee_id: string;
  employee_id: string;
  employee_name: string;
  amount: Kopecks;
  paid_at: string;
  method_used?: PayoutMethod | null;
  last4?: string | null;
  proof_file_id?: string | null;
  reversal_of_id?: string | null;
  reversal_basis?: string | null;
}

export interface FactIn {
  payroll_employee_id: string;
  amount: Kopecks;
  method_used?: PayoutMethod | null;
  proof_file_id?: string | null;
  /** The day of the transfer; empty is today, a future day is refused by the server. */
  paid_on?: string | null;
}

/** Marking the whole sheet paid: no amount is asked, what was calculated is paid. */
export interface BulkFactIn {
  payroll_id: string;
  proof_file_id?: string | null;
  paid_on?: string | null;
}

export interface BulkFactRow {
  payroll_employee_id: string;
  employee_id: string;
  employee_name: string;
  amount: Kopecks;
  skipped_reason: string | null;
}

export interface BulkFactOut {
  created: number;
  skipped: number;
  total_amount: Kopecks;
  rows: BulkFactRow[];
}

export type ApplicationsQuery = { employee_id?: string; only_active?: boolean };
export type FactsQuery = { employee_id?: string; payroll_employee_id?: string };

export async function fetchApplications(
  params: ApplicationsQuery = {},
): Promise<ListResponse<ApplicationOut>> {
  const answer = await request<ListResponse<ApplicationOut>>(
    `/api/v1/payouts/applications${queryString(params)}`,
  );
  return conformAnswer(APPLICATION_LIST, answer, 'payout applications');
}

/** A new application; a repeat under the same key answers the application made instead of a second one. */
export async function createApplication(body: ApplicationIn, idempotencyKey: string): Promise<ApplicationOut> {
  const answer = await request<ApplicationOut>('/api/v1/payouts/applications', {
    method: 'POST',
    body,
    idempotencyKey,
    keyRequired: true,
  });
  return conformAnswer(APPLICATION, answer, 'payout application');
}

export async function fetchFacts(params: FactsQuery = {}): Promise<ListResponse<FactOut>> {
  const answer = await request<ListResponse<FactOut>>(`/api/v1/payouts/facts${queryString(params)}`);
  return conformAnswer(FACT_LIST, answer, 'payout marks');
}

/** Answers the reversing mark; the person returns to the list of those to be paid. */
export async function reverseFact(factId: string, basis: string): Promise<FactOut> {
  const answer = await request<FactOut>(`/api/v1/payouts/facts/${seg(factId)}/reverse`, {
    method: 'POST',
    body: { basis },
  });
  return conformAnswer(FACT, answer, 'payout reversal');
}

/** Marks everyone of the sheet still without a mark for their whole total. */
export async function markPaidBulk(body: BulkFactIn): Promise<BulkFactOut> {
  const answer = await request<BulkFactOut>('/api/v1/payouts/facts/bulk', { method: 'POST', body });
  return conformAnswer(BULK_FACT, answer, 'bulk payout marks');
}

/** One payout mark; a repeat under the same key answers the mark already made. */
export async function markPaid(body: FactIn, idempotencyKey: string): Promise<FactOut> {
  const answer = await request<FactOut>('/api/v1/payouts/facts', {
    method: 'POST',
    body,
    idempotencyKey,
    keyRequired: true,
  });
  return conformAnswer(FACT, answer, 'payout mark');
}
