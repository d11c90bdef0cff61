// The one way «Суточные расходы» reads and changes server data: keys under the root "money", a
// read hook per list or record, a write hook per money action, and one reset after every action.
// Decisions:
// - A key holds the very parameter object sent. Lists and the summary keep the previous answer
//   while new parameters load, since a vanished sum reads as lost money.
// - Nothing shows done before the answer; a success makes "money", "people" and "payroll" stale
//   together, unawaited (`useСбросПослеДействия`), as one acceptance moves another section's debt.
// - Every confirmation says what happened: a `confirm_immediately` transfer is told as done, with
//   the receiver's name. Bulk acceptance has no toast; the queue's band tells it.
// - The archive pages by the messages read, its limit fixed (the server refuses over 200).
// - Writes take the form's key; a refused decision names the state by its title, and finding the
//   claim as asked is an earlier press's success (`decisionAlreadyDone`).
// - A filing uploads its receipt first (`fileClaim`); a failed upload files nothing.
import {
  keepPreviousData,
  useInfiniteQuery,
  useMutation,
  useQuery,
  useQueryClient,
  type InfiniteData,
} from '@tanstack/react-query';
import { useCallback } from 'react';
import * as accountable from '@/shared/api/endpoints/accountable';
import {
  fetchArchive,
  fetchArchiveAuthors,
  fetchArchiveChats,
  type ArchiveParams,
  type ArchiveSearch,
} from '@/shared/api/endpoints/chat-archive';
import {
  fetchCashFlow,
  fetchCashTrend,
  type CashFlowQuery,
  type CashTrendParams,
} from '@/shared/api/endpoints/reports';
import { DICTIONARY_STALE_MS } from '@/shared/dictionaries/свежесть';
import { ApiError } from '@/shared/errors/api-error';
import { подтверждение } from '@/shared/ui/toast/подтверждение';
import { CLAIM_STATUS_TITLES } from './dictionaries';
import { вФразе } from './показ';

export { DICTIONARY_STALE_MS };

export const moneyKeys = {
  all: ['money'] as const,
  dashboard: (params: accountable.DashboardQuery) => ['money', 'dashboard', params] as const,
  persons: (params: accountable.PersonsQuery) => ['money', 'persons', params] as const,
  person: (personId: string) => ['money', 'person', personId] as const,
  me: ['money', 'me'] as const,
  categories: ['money', 'categories'] as const,
  issues: (params: accountable.IssuesQuery) => ['money', 'issues', params] as const,
  returns: (params: accountable.ReturnsQuery) => ['money', 'returns', params] as const,
  transfers: (params: accountable.TransfersQuery) => ['money', 'transfers', params] as const,
  claims: (params: accountable.ClaimsQuery) => ['money', 'claims', params] as const,
  claim: (claimId: string) => ['money', 'claim', claimId] as const,
};

/** The archive's own keys, written by its hooks under the same root. */
export const archiveKeys = {
  search: (params: ArchiveParams) => ['money', 'archive', params] as const,
  chats: ['money', 'archive', 'chats'] as const,
  authors: (chat: string | null) => ['money', 'archive', 'authors', chat] as const,
};

/** The roots every money action makes stale, in this order. */
export const КОРНИ_ПОСЛЕ_ДЕЙСТВИЯ = [['money'], ['people'], ['payroll']] as const;

// ── Reads ─────────────────────────────────────────────────────────────────────────────

export function useDashboard(params: accountable.DashboardQuery = {}, включено = true) {
  return useQuery({
    queryKey: moneyKeys.dashboard(params),
    queryFn: ({ signal }) => accountable.fetchDashboard(params, { signal }),
    placeholderData: keepPreviousData,
    enabled: включено,
  });
}

export function usePersons(params: accountable.PersonsQuery = {}) {
  return useQuery({
    queryKey: moneyKeys.persons(params),
    queryFn: ({ signal }) => accountable.fetchPersons(params, { signal }),
    placeholderData: keepPreviousData,
  });
}

/** One person's card; nothing is sent without an id. */
export function usePerson(personId: string | null) {
  return useQuery({
    queryKey: moneyKeys.person(personId ?? ''),
    queryFn: ({ signal }) => accountable.fetchPerson(personId!, { signal }),
    enabled: personId !== null && personId !== '',
  });
}

export function useMyAccountable(enabled = true) {
  return useQuery({
    queryKey: moneyKeys.me,
    queryFn: ({ signal }) => accountable.fetchMyAccountable({ signal }),
    enabled,
  });
}

export function useCategories() {
  return useQuery({
    queryKey: moneyKeys.categories,
    queryFn: ({ signal }) => accountable.fetchCategories({ signal }),
    staleTime: DICTIONARY_STALE_MS,
  });
}

export function useIssues(params: accountable.IssuesQuery, включено = true) {
  return useQuery({
    queryKey: moneyKeys.issues(params),
    queryFn: ({ signal }) => accountable.fetchIssues(params, { signal }),
    placeholderData: keepPreviousData,
    enabled: включено,
  });
}

export function useReturns(params: accountable.ReturnsQuery) {
  return useQuery({
    queryKey: moneyKeys.returns(params),
    queryFn: ({ signal }) => accountable.fetchReturns(params, { signal }),
    placeholderData: keepPreviousData,
  });
}

export function useTransfers(params: accountable.TransfersQuery) {
  return useQuery({
    queryKey: moneyKeys.transfers(params),
    queryFn: ({ signal }) => accountable.fetchTransfers(params, { signal }),
    placeholderData: keepPreviousData,
  });
}

export function useClaims(params: accountable.ClaimsQuery = {}) {
  return useQuery({
    queryKey: moneyKeys.claims(params),
    queryFn: ({ signal }) => accountable.fetchClaims(params, { signal }),
    placeholderData: keepPreviousData,
  });
}

/** One claim; nothing is sent without an id. */
export function useClaim(claimId: string | null) {
  return useQuery({
    queryKey: moneyKeys.claim(claimId ?? ''),
    queryFn: ({ signal }) => accountable.fetchClaim(claimId!, { signal }),
    enabled: claimId !== null && claimId !== '',
  });
}

export function useCashFlow(params: CashFlowQuery, включено = true) {
  return useQuery({
    queryKey: ['money', 'cash-flow', params] as const,
    queryFn: () => fetchCashFlow(params),
    placeholderData: keepPreviousData,
    enabled: включено,
  });
}

/** The thirty-day strip always ends today, so its key holds no month and month paging keeps it. */
export function useCashTrend(params: CashTrendParams = {}) {
  return useQuery({
    queryKey: ['money', 'cash-trend', params] as const,
    queryFn: () => fetchCashTrend(params),
    placeholderData: keepPreviousData,
  });
}

export type ПоискВАрхиве = Omit<ArchiveParams, 'offset'> & { limit: number };

/** The offset of the next archive page, or undefined when everything found has been read. */
export function следующееСмещение(
  последняя: ArchiveSearch,
  все: readonly ArchiveSearch[],
): number | undefined {
  if (последняя.items.length === 0) return undefined;
  const прочитано = все.reduce((n, страница) => n + страница.items.length, 0);
  return прочитано >= последняя.total ? undefined : прочитано;
}

export function useArchiveSearch(params: ПоискВАрхиве) {
  return useInfiniteQuery<
    ArchiveSearch,
    Error,
    InfiniteData<ArchiveSearch, number>,
    readonly unknown[],
    number
  >({
    queryKey: archiveKeys.search(params),
    queryFn: ({ pageParam }) => fetchArchive({ ...params, offset: pageParam }),
    initialPageParam: 0,
    getNextPageParam: (последняя, все) => следующееСмещение(последняя, все),
    placeholderData: keepPreviousData,
  });
}

export function useArchiveChats() {
  return useQuery({ queryKey: archiveKeys.chats, queryFn: () => fetchArchiveChats() });
}

export function useArchiveAuthors(chat?: string | null) {
  const key = chat ? chat : null;
  return useQuery({ queryKey: archiveKeys.authors(key), queryFn: () => fetchArchiveAuthors(key) });
}

// ── Writes ────────────────────────────────────────────────────────────────────────────

/** The reset after a money action: the section, people and payroll made stale, none awaited. */
export function useСбросПослеДействия(): () => void {
  const client = useQueryClient();
  return useCallback(() => {
    for (const queryKey of КОРНИ_ПОСЛЕ_ДЕЙСТВИЯ) void client.invalidateQueries({ queryKey: [...queryKey] });
  }, [client]);
}

/** A money action: the server call, its confirmation (none: no toast) and the reset on success. */
function useMoneyAction<I, R>(mutationFn: (input: I) => Promise<R>, meta?: ReturnType<typeof подтверждение>) {
  const сброс = useСбросПослеДействия();
  return useMutation({ mutationFn, meta, onSuccess: () => сброс() });
}

type СКлючом<B> = { body: B; idempotencyKey: string };

export function useUpdatePersonSettings() {
  return useMoneyAction(
    ({
      personId,
      body,
      idempotencyKey,
    }: {
      personId: string;
      body: accountable.PersonSettingsIn;
      idempotencyKey: string;
    }) => accountable.updatePersonSettings(personId, body, idempotencyKey),
  );
}

export function useRegisterIssue() {
  return useMoneyAction(
    ({ body, idempotencyKey }: СКлючом<accountable.IssueIn>) =>
      accountable.registerIssue(body, idempotencyKey),
    подтверждение('Деньги выданы'),
  );
}

/** A reversal of one record: its id, the written basis and the dialog's key. */
export interface ReversalInput {
  recordId: string;
  basis: string;
  idempotencyKey: string;
}

export function useReverseIssue() {
  return useMoneyAction(
    ({ recordId, basis, idempotencyKey }: ReversalInput) =>
      accountable.reverseIssue(recordId, basis, idempotencyKey),
    подтверждение('Выдача отменена'),
  );
}

export function useReverseReturn() {
  return useMoneyAction(
    ({ recordId, basis, idempotencyKey }: ReversalInput) =>
      accountable.reverseReturn(recordId, basis, idempotencyKey),
    подтверждение('Возврат отменён'),
  );
}

/** The words of a reversal repeated after it went through: the record is already cancelled. */
export const REVERSAL_ALREADY_DONE = 'Запись уже отменена: прошлое нажатие дошло.';

/** A refusal that says the record is already reversed is the success of an earlier press. */
export function reversalAlreadyDone(error: unknown): string | null {
  return ApiError.is(error) && error.code === 'already_reversed' ? REVERSAL_ALREADY_DONE : null;
}

export function useRegisterReturn() {
  return useMoneyAction(
    ({ body, idempotencyKey }: СКлючом<accountable.ReturnIn>) =>
      accountable.registerReturn(body, idempotencyKey),
    подтверждение('Возврат принят'),
  );
}

type ПередачаВход = СКлючом<accountable.TransferIn>;

/** The words of a recorded transfer: done at once, or waiting for the receiver. */
export function словаПередачи(input: ПередачаВход, result: accountable.TransferOut): string {
  if (input.body.confirm_immediately === true || result.status === 'accepted')
    return `Передача записана: остаток у ${вФразе(result.to_employee_name)}`;
  return 'Передача отправлена: ждём подтверждения сменщика';
}

export function useStartTransfer() {
  return useMoneyAction(
    ({ body, idempotencyKey }: ПередачаВход) => accountable.startTransfer(body, idempotencyKey),
    подтверждение<ПередачаВход, accountable.TransferOut>(словаПередачи),
  );
}

export function useConfirmTransfer() {
  return useMoneyAction(
    ({ transferId, idempotencyKey }: { transferId: string; idempotencyKey: string }) =>
      accountable.confirmTransfer(transferId, idempotencyKey),
    подтверждение('Передача принята'),
  );
}

export function useDeclineTransfer() {
  return useMoneyAction(
    ({
      transferId,
      reason,
      idempotencyKey,
    }: {
      transferId: string;
      reason: string;
      idempotencyKey: string;
    }) => accountable.declineTransfer(transferId, reason, idempotencyKey),
    подтверждение('Передача отклонена: деньги остались на том, кто передавал'),
  );
}

/** The receipt upload of a filing failed: nothing was filed, and the form says so in its own words. */
export class ReceiptUploadFailed extends Error {
  constructor(readonly failure: unknown) {
    super('receipt upload failed');
  }
}

/** A filing: the claim under the form's key and, when a photo was chosen, the photo uploaded first. */
export interface ClaimFiling extends СКлючом<accountable.ClaimIn> {
  receipt?: Blob | null;
  /** Told once the photo has arrived, before the claim is sent. */
  onUploaded?: () => void;
}

/** Uploads the receipt (when there is one) as a request of its own, then files the claim citing it. */
export async function fileClaim({ body, idempotencyKey, receipt, onUploaded }: ClaimFiling) {
  let filed = body;
  if (receipt) {
    let fileId: string;
    try {
      fileId = (await accountable.uploadFile(receipt, 'receipt')).id;
    } catch (error) {
      throw new ReceiptUploadFailed(error);
    }
    onUploaded?.();
    filed = { ...body, no_receipt: false, receipt_file_ids: [fileId] };
  }
  return accountable.createClaim(filed, idempotencyKey);
}

export function useCreateClaim() {
  return useMoneyAction(fileClaim, подтверждение('Отчёт по чеку принят'));
}

export type РешениеПоЗаявке = 'accept' | 'reject' | 'return' | 'reverse';

export interface ВходРешения {
  claimId: string;
  decision: РешениеПоЗаявке;
  reason?: string;
  idempotencyKey: string;
}

export const СЛОВА_РЕШЕНИЯ: Readonly<Record<РешениеПоЗаявке, string>> = {
  accept: 'Чек принят',
  reject: 'Чек отклонён: сумма осталась на человеке',
  return: 'Чек возвращён на доработку',
  reverse: 'Приём чека отменён',
};

/** The state each decision leaves the claim in. */
export const DECISION_STATE: Readonly<Record<РешениеПоЗаявке, accountable.ClaimStatus>> = {
  accept: 'accepted',
  reject: 'rejected',
  return: 'returned',
  reverse: 'reversed',
};

/**
 * A refusal of a decision that names the claim's state by its code is told with the state's title
 * («Сейчас он в состоянии «Принята»»); the code and the state the decision asked for stay in
 * `details` (`status`, `asked`) for `decisionAlreadyDone`.
 */
export function refusalWithTitles(error: unknown, decision: РешениеПоЗаявке): unknown {
  const status = accountable.claimStateOf(error);
  if (status === undefined || !ApiError.is(error)) return error;
  const { hint, details } = error.envelope;
  return new ApiError(
    {
      ...error.envelope,
      ...(hint ? { hint: hint.replaceAll(`«${status}»`, `«${CLAIM_STATUS_TITLES[status]}»`) } : {}),
      details: { ...details, status, asked: DECISION_STATE[decision] },
    },
    error.status,
  );
}

/**
 * The identity under which every control deciding one claim shares one latch: the panel, the queue's
 * row and bulk acceptance, the card's reversal.
 */
export const claimRecord = (claimId: string): string => `money.claim:${claimId}`;

/** The words of a refused decision that found the claim already as it asked: a press that went through. */
export function decisionAlreadyDone(error: unknown): string | null {
  if (!ApiError.is(error)) return null;
  const status = accountable.claimStateOf(error);
  return status !== undefined && status === error.envelope.details?.asked
    ? `Решение уже записано. Состояние заявки: ${CLAIM_STATUS_TITLES[status]}.`
    : null;
}

/** One request per decision, under the press's key; a missing reason goes as the empty text. */
export async function отправитьРешение({
  claimId,
  decision,
  reason = '',
  idempotencyKey,
}: ВходРешения): Promise<accountable.ClaimOut> {
  try {
    switch (decision) {
      case 'accept':
        return await accountable.acceptClaim(claimId, idempotencyKey);
      case 'reject':
        return await accountable.rejectClaim(claimId, reason, idempotencyKey);
      case 'return':
        return await accountable.returnClaim(claimId, reason, idempotencyKey);
      case 'reverse':
        return await accountable.reverseClaim(claimId, reason, idempotencyKey);
    }
  } catch (error) {
    throw refusalWithTitles(error, decision);
  }
}

export function useDecideClaim() {
  return useMoneyAction(
    отправитьРешение,
    подтверждение<ВходРешения, accountable.ClaimOut>((input) => СЛОВА_РЕШЕНИЯ[input.decision]),
  );
}

/** No toast: the queue reports the detailed result in its own band. */
export function useBulkAccept() {
  return useMoneyAction(({ claimIds, idempotencyKey }: { claimIds: string[]; idempotencyKey: string }) =>
    accountable.bulkAcceptClaims(claimIds, idempotencyKey),
  );
}
