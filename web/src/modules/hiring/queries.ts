// The hiring section's query layer: the key factory `hiringKeys` (root `['hiring']`) and every
// query and mutation hook, each a thin wrapper over one call of `./api` with what it reads and
// what it makes stale.
// Decisions:
// - No hook declares a confirmation: each screen tells the outcome in place.
// - Invalidation is scoped: the whole root goes stale only for changes that touch list, funnel and
//   card together (a candidate, stage, tags, promotion, duplicates, entries, intake); narrower ones
//   stale their own keys, so confirming one reply does not refetch six lists.
// - The creation's one-time duplicate warning sits under the never-fetched `duplicateWarning(id)`,
//   which every invalidation passes over, so the card opened after the wizard still shows it.
// - Mutations never retry, since every check writes a journal row; a repeat is the form's own
//   press with its key (`Keyed`). An erased entry is purged from every cached list at once, since
//   the stored cache must not keep erased data; the exchange log arrives without service details.
// - Lists keep previous rows while loading; the directory (`users`) needs `core.user.view`.
import {
  keepPreviousData,
  useMutation,
  useQuery,
  useQueryClient,
  type QueryClient,
  type QueryKey,
} from '@tanstack/react-query';
import { newIdempotencyKey } from '@/shared/api/idempotency';
import type { ListResponse } from '@/shared/api/types';
import { listUsers, type UserOut } from '@/shared/api/endpoints/users';
import type { ApiError } from '@/shared/errors/api-error';
import * as blacklist from './api/blacklist';
import * as candidates from './api/candidates';
import * as dialogs from './api/dialogs';
import * as platform from './api/platform';

export { newIdempotencyKey };

const ПЯТЬ_МИНУТ = 5 * 60_000;

export const CHECKS_LIMIT = 200;
export const DRAFTS_LIMIT = 500;
export const DIALOGS_LIMIT = 200;
export const LIBRARY_LIMIT = 500;
export const EXCHANGE_LIMIT = 100;

export interface DraftsParams {
  import_id?: string;
  verdict?: string;
}
export interface VacanciesParams {
  account_id?: string;
  state?: string;
}
export interface DialogsParams {
  status?: string;
  account_id?: string;
}
export interface LibraryParams {
  step_code?: string;
  status?: string;
  account_id?: string;
}

export const hiringKeys = {
  all: ['hiring'] as const,
  candidates: (params: candidates.CandidatesQuery) => ['hiring', 'candidates', params] as const,
  candidate: (id: string) => ['hiring', 'candidate', id] as const,
  statusHistory: (id: string) => ['hiring', 'status-history', id] as const,
  ticket: (id: string) => ['hiring', 'ticket', id] as const,
  duplicates: (status: candidates.DuplicateReviewStatus) => ['hiring', 'duplicates', status] as const,
  duplicateSearch: (params: candidates.DuplicateSearchQuery) =>
    ['hiring', 'duplicate-search', params] as const,
  funnel: (since: string | undefined, stuckDays: number | undefined) =>
    ['hiring', 'funnel', since, stuckDays] as const,
  recruiters: (since: string | undefined) => ['hiring', 'recruiters', since] as const,
  blacklist: (params: blacklist.BlacklistQuery) => ['hiring', 'blacklist', params] as const,
  entry: (id: string) => ['hiring', 'entry', id] as const,
  checks: (candidateId: string | undefined) => ['hiring', 'checks', candidateId] as const,
  imports: () => ['hiring', 'imports'] as const,
  drafts: (params: DraftsParams) => ['hiring', 'drafts', params] as const,
  accounts: () => ['hiring', 'accounts'] as const,
  exchange: (accountId: string) => ['hiring', 'exchange', accountId] as const,
  vacancies: (params: VacanciesParams) => ['hiring', 'vacancies', params] as const,
  dialogs: (params: DialogsParams) => ['hiring', 'dialogs', params] as const,
  dialog: (id: string) => ['hiring', 'dialog', id] as const,
  assistantSettings: () => ['hiring', 'assistant-settings'] as const,
  script: (accountId: string | undefined) => ['hiring', 'script', accountId] as const,
  library: (params: LibraryParams) => ['hiring', 'library', params] as const,
  duplicateWarning: (id: string) => ['hiring', 'duplicate-warning', id] as const,
};

/** The user directory's agreed key (root `users`): active accounts. */
export const USER_DIRECTORY_KEY = ['users', 'list', 'active'] as const;

const ПРЕДУПРЕЖДЕНИЕ = 'duplicate-warning';

/** Makes each key stale, passing over the never-fetched duplicate warnings. */
export function обновить(client: QueryClient, keys: readonly QueryKey[]): void {
  for (const queryKey of keys) {
    void client.invalidateQueries({ queryKey, predicate: (q) => q.queryKey[1] !== ПРЕДУПРЕЖДЕНИЕ });
  }
}

type Err = ApiError;

// ——— Candidates ———

export function useCandidatesQuery(params: candidates.CandidatesQuery) {
  return useQuery<ListResponse<candidates.CandidateBrief>, Err>({
    queryKey: hiringKeys.candidates(params),
    queryFn: ({ signal }) => candidates.listCandidates(params, signal),
    placeholderData: keepPreviousData,
  });
}

export function useCandidateQuery(id: string) {
  return useQuery<candidates.CandidateOut, Err>({
    queryKey: hiringKeys.candidate(id),
    queryFn: ({ signal }) => candidates.getCandidate(id, signal),
  });
}

export function useStatusHistoryQuery(id: string) {
  return useQuery<ListResponse<candidates.CandidateStatusHistoryOut>, Err>({
    queryKey: hiringKeys.statusHistory(id),
    queryFn: ({ signal }) => candidates.listStatusHistory(id, signal),
  });
}

/** A missing fact (404) is normal, not a failure, so nothing is retried. */
export function useTicketCompensationQuery(id: string, enabled: boolean) {
  return useQuery<candidates.TicketCompensationOut, Err>({
    queryKey: hiringKeys.ticket(id),
    queryFn: ({ signal }) => candidates.fetchTicketCompensation(id, signal),
    enabled,
    retry: false,
  });
}

/** The warning stored by the creating hook; never fetched. */
export function useDuplicateWarning(id: string): candidates.CandidateDuplicateReport | undefined {
  const { data } = useQuery<candidates.CandidateDuplicateReport | null>({
    queryKey: hiringKeys.duplicateWarning(id),
    queryFn: () => null,
    enabled: false,
    staleTime: Infinity,
  });
  return data ?? undefined;
}

export function useDuplicateReviewsQuery(status: candidates.DuplicateReviewStatus) {
  return useQuery<ListResponse<candidates.DuplicateReviewOut>, Err>({
    queryKey: hiringKeys.duplicates(status),
    queryFn: ({ signal }) => candidates.listDuplicateReviews(status, signal),
    placeholderData: keepPreviousData,
  });
}

export function useDuplicateSearchQuery(params: candidates.DuplicateSearchQuery, enabled: boolean) {
  return useQuery<candidates.CandidateDuplicateReport, Err>({
    queryKey: hiringKeys.duplicateSearch(params),
    queryFn: ({ signal }) => candidates.searchDuplicates(params, signal),
    enabled,
  });
}

export function useFunnelQuery(since: string | undefined, stuckDays: number | undefined) {
  return useQuery<candidates.FunnelOut, Err>({
    queryKey: hiringKeys.funnel(since, stuckDays),
    queryFn: ({ signal }) => candidates.fetchFunnel({ since, stuck_days: stuckDays }, signal),
    placeholderData: keepPreviousData,
  });
}

export function useRecruiterLoadQuery(since: string | undefined) {
  return useQuery<candidates.RecruitersOut, Err>({
    queryKey: hiringKeys.recruiters(since),
    queryFn: ({ signal }) => candidates.fetchRecruiterLoad(since, signal),
    placeholderData: keepPreviousData,
  });
}

// ——— Blacklist ———

export function useBlacklistQuery(params: blacklist.BlacklistQuery) {
  return useQuery<ListResponse<blacklist.BlacklistEntryOut>, Err>({
    queryKey: hiringKeys.blacklist(params),
    queryFn: ({ signal }) => blacklist.listBlacklist(params, signal),
    placeholderData: keepPreviousData,
  });
}

export function useBlacklistEntryQuery(id: string) {
  return useQuery<blacklist.BlacklistEntryOut, Err>({
    queryKey: hiringKeys.entry(id),
    queryFn: ({ signal }) => blacklist.getBlacklistEntry(id, signal),
  });
}

export function useChecksQuery(candidateId: string | undefined) {
  return useQuery<ListResponse<blacklist.BlacklistCheckLogOut>, Err>({
    queryKey: hiringKeys.checks(candidateId),
    queryFn: ({ signal }) => blacklist.listChecks({ candidate_id: candidateId, limit: CHECKS_LIMIT }, signal),
    placeholderData: keepPreviousData,
  });
}

export function useImportsQuery() {
  return useQuery<ListResponse<blacklist.MessengerImportOut>, Err>({
    queryKey: hiringKeys.imports(),
    queryFn: ({ signal }) => blacklist.listImports(signal),
    placeholderData: keepPreviousData,
  });
}

export function useDraftsQuery(params: DraftsParams) {
  return useQuery<ListResponse<blacklist.BlacklistDraftOut>, Err>({
    queryKey: hiringKeys.drafts(params),
    queryFn: ({ signal }) => blacklist.listDrafts({ ...params, limit: DRAFTS_LIMIT }, signal),
    placeholderData: keepPreviousData,
  });
}

// ——— Job board ———

export function useAccountsQuery() {
  return useQuery<ListResponse<platform.AccountOut>, Err>({
    queryKey: hiringKeys.accounts(),
    queryFn: ({ signal }) => platform.listAccounts(signal),
    placeholderData: keepPreviousData,
  });
}

export function useExchangeLogQuery(accountId: string) {
  return useQuery<ListResponse<platform.ExchangeLine>, Err>({
    queryKey: hiringKeys.exchange(accountId),
    queryFn: ({ signal }) => platform.fetchExchangeLog(accountId, EXCHANGE_LIMIT, signal),
  });
}

export function useVacanciesQuery(params: VacanciesParams) {
  return useQuery<ListResponse<platform.VacancyOut>, Err>({
    queryKey: hiringKeys.vacancies(params),
    queryFn: ({ signal }) => platform.listVacancies(params, signal),
    placeholderData: keepPreviousData,
  });
}

// ——— Assistant ———

export function useDialogsQuery(params: DialogsParams) {
  return useQuery<ListResponse<dialogs.DialogRow>, Err>({
    queryKey: hiringKeys.dialogs(params),
    queryFn: ({ signal }) => dialogs.listDialogs({ ...params, limit: DIALOGS_LIMIT }, signal),
    placeholderData: keepPreviousData,
  });
}

export function useDialogQuery(id: string) {
  return useQuery<dialogs.DialogLog, Err>({
    queryKey: hiringKeys.dialog(id),
    queryFn: ({ signal }) => dialogs.fetchDialog(id, signal),
  });
}

export function useAssistantSettingsQuery() {
  return useQuery<ListResponse<dialogs.AssistantSettings>, Err>({
    queryKey: hiringKeys.assistantSettings(),
    queryFn: ({ signal }) => dialogs.listAssistantSettings(signal),
    placeholderData: keepPreviousData,
  });
}

/** The conversation script changes about once a month. */
export function useScriptQuery(accountId: string | undefined) {
  return useQuery<ListResponse<dialogs.ScriptStep>, Err>({
    queryKey: hiringKeys.script(accountId),
    queryFn: ({ signal }) => dialogs.listScript(accountId, signal),
    staleTime: ПЯТЬ_МИНУТ,
  });
}

export function useLibraryQuery(params: LibraryParams) {
  return useQuery<ListResponse<dialogs.LibraryEntry>, Err>({
    queryKey: hiringKeys.library(params),
    queryFn: ({ signal }) => dialogs.listLibrary({ ...params, limit: LIBRARY_LIMIT }, signal),
    placeholderData: keepPreviousData,
  });
}

// ——— The user directory (root `users`) ———

/** Read only when `enabled` (the person holds `core.user.view`). */
export function useUserDirectoryQuery(enabled: boolean) {
  return useQuery<ListResponse<UserOut>, Err>({
    queryKey: USER_DIRECTORY_KEY,
    queryFn: ({ signal }) => listUsers({ active_only: true }, signal),
    enabled,
    staleTime: ПЯТЬ_МИНУТ,
  });
}

// ——— Mutations ———

/** A mutation that never retries and makes `stale(variables, answer)` stale after a success. */
function useHiringMutation<TData, TVariables>(
  mutationFn: (variables: TVariables) => Promise<TData>,
  stale: (variables: TVariables, data: TData) => readonly QueryKey[],
  before?: (client: QueryClient, variables: TVariables, data: TData) => void,
) {
  const client = useQueryClient();
  return useMutation<TData, Err, TVariables>({
    mutationFn,
    retry: false,
    onSuccess: (data, variables) => {
      before?.(client, variables, data);
      обновить(client, stale(variables, data));
    },
  });
}

const ALL = [hiringKeys.all];

/** What every keyed write takes besides its own input: the form's idempotency key. */
export interface Keyed {
  key: string;
}

export function useCreateCandidateMutation() {
  return useHiringMutation(
    (v: Keyed & { body: candidates.CandidateIn }) => candidates.createCandidate(v.body, v.key),
    () => ALL,
    (client, _v, created) => {
      const warning = created.duplicate_warning;
      if (warning?.found) client.setQueryData(hiringKeys.duplicateWarning(created.id), warning);
    },
  );
}

export function usePatchCandidateMutation(id: string) {
  return useHiringMutation(
    (body: candidates.CandidatePatch) => candidates.patchCandidate(id, body),
    () => ALL,
  );
}

export function useCandidateStatusMutation(id: string) {
  return useHiringMutation(
    (v: Keyed & { body: candidates.CandidateStatusChangeIn }) =>
      candidates.changeCandidateStatus(id, v.body, v.key),
    () => ALL,
  );
}

export function useAddNoteMutation(id: string) {
  return useHiringMutation(
    (v: Keyed & { text: string }) => candidates.addNote(id, v.text, v.key),
    () => [hiringKeys.candidate(id)],
  );
}

export function useAddTagsMutation(id: string) {
  return useHiringMutation(
    (v: Keyed & { tags: readonly string[] }) => candidates.addTags(id, v.tags, v.key),
    () => ALL,
  );
}

export function usePromoteMutation(id: string) {
  return useHiringMutation(
    (v: Keyed & { body: candidates.PromoteIn }) => candidates.promoteCandidate(id, v.body, v.key),
    () => [hiringKeys.all, ['people']],
  );
}

export function useMergeMutation() {
  return useHiringMutation(
    (v: { keepId: string; mergeId: string }) => candidates.mergeCandidates(v.keepId, v.mergeId),
    () => ALL,
  );
}

export function useDecideDuplicateMutation() {
  return useHiringMutation(
    (v: Keyed & { reviewId: string; decision: 'merge' | 'separate'; keepId: string | null }) =>
      candidates.decideDuplicate(v.reviewId, v.decision, v.keepId, v.key),
    () => ALL,
  );
}

/** A mutation, not a query: every check writes a journal row. */
export function useCheckCandidateMutation(candidateId: string) {
  return useHiringMutation(
    (v: Keyed & { stage: blacklist.CheckStage }) =>
      blacklist.checkBlacklist({ candidate_id: candidateId, stage: v.stage }, v.key),
    () => [hiringKeys.candidate(candidateId), ['hiring', 'checks'], ['hiring', 'candidates']],
  );
}

export function useCreateEntryMutation() {
  return useHiringMutation(
    (v: Keyed & { body: blacklist.BlacklistEntryIn }) => blacklist.createBlacklistEntry(v.body, v.key),
    () => ALL,
  );
}

export function useLiftEntryMutation(id: string) {
  return useHiringMutation(
    (v: Keyed & { reason: string }) => blacklist.liftBlacklistEntry(id, v.reason, v.key),
    () => ALL,
  );
}

/** Takes the erased entry out of the cache before anything is fetched again. */
export function вычеркнутьЗапись(client: QueryClient, id: string): void {
  client.removeQueries({ queryKey: hiringKeys.entry(id), exact: true });
  client.setQueriesData<ListResponse<blacklist.BlacklistEntryOut>>(
    { queryKey: ['hiring', 'blacklist'] },
    (old) => {
      if (!old) return old;
      const items = old.items.filter((e) => e.id !== id);
      return items.length === old.items.length ? old : { ...old, items, total: Math.max(0, old.total - 1) };
    },
  );
}

export function useEraseEntryMutation(id: string) {
  return useHiringMutation(
    (v: Keyed & { reason: string }) => blacklist.eraseBlacklistEntry(id, v.reason, v.key),
    () => ALL,
    (client) => вычеркнутьЗапись(client, id),
  );
}

export function useCreateImportMutation() {
  return useHiringMutation(
    (v: Keyed & { groupKind: blacklist.MessengerGroup; fileId: string | null }) =>
      blacklist.createImport(v.groupKind, v.fileId, v.key),
    () => [hiringKeys.imports()],
  );
}

export function useParseImportMutation() {
  return useHiringMutation(
    (v: Keyed & { importId: string; text: string | null }) =>
      blacklist.parseImport(v.importId, v.text, v.key),
    () => [hiringKeys.imports(), ['hiring', 'drafts']],
  );
}

/** A decision to put the person on the list creates an entry. */
export function useDecideDraftMutation() {
  return useHiringMutation(
    (v: Keyed & { draftId: string; body: blacklist.DraftDecisionIn }) =>
      blacklist.decideDraft(v.draftId, v.body, v.key),
    () => [['hiring', 'drafts'], ['hiring', 'blacklist'], hiringKeys.imports()],
  );
}

/** The service creates the account's assistant settings with it. */
export function useCreateAccountMutation() {
  return useHiringMutation(
    (v: Keyed & { body: { title: string; note: string | null } }) => platform.createAccount(v.body, v.key),
    () => [hiringKeys.accounts(), hiringKeys.assistantSettings()],
  );
}

/**
 * Its variables carry the secret, so the mutation leaves the cache as soon as its form goes
 * (`gcTime` 0) instead of staying there for the default five minutes.
 */
export function useSetCredentialsMutation(accountId: string) {
  const client = useQueryClient();
  return useMutation<
    platform.AccountOut,
    Err,
    { kind: platform.KeyKind; client_id: string; client_secret: string }
  >({
    mutationFn: (v) =>
      platform.setCredentials(accountId, v.kind, { client_id: v.client_id, client_secret: v.client_secret }),
    retry: false,
    gcTime: 0,
    onSuccess: () => обновить(client, [hiringKeys.accounts()]),
  });
}

export function useRefreshTokenMutation(accountId: string) {
  return useHiringMutation(
    (kind: platform.KeyKind) => platform.refreshToken(accountId, kind),
    () => [hiringKeys.accounts(), hiringKeys.exchange(accountId)],
  );
}

/** New candidate cards appear in the funnel. */
export function usePollApplicationsMutation(accountId: string) {
  return useHiringMutation(
    () => platform.pollApplications(accountId),
    () => ALL,
  );
}

export function useCreateVacancyMutation() {
  return useHiringMutation(
    (v: Keyed & { body: platform.VacancyIn }) => platform.createVacancy(v.body, v.key),
    () => [['hiring', 'vacancies']],
  );
}

export function usePublishVacancyMutation() {
  return useHiringMutation(
    (v: Keyed & { vacancyId: string }) => platform.publishVacancy(v.vacancyId, v.key),
    () => [
      ['hiring', 'vacancies'],
      ['hiring', 'exchange'],
    ],
  );
}

export function useRefreshVacancyStatusMutation() {
  return useHiringMutation(
    (vacancyId: string) => platform.refreshVacancyStatus(vacancyId),
    () => [['hiring', 'vacancies']],
  );
}

/** A preview changes nothing, goes without a key and is not followed by a re-read. */
export function useBulkEditMutation() {
  return useHiringMutation(
    (v: { body: platform.BulkEditIn; key?: string }) => platform.bulkEditVacancies(v.body, v.key),
    (_v, answer) => (answer.применено > 0 ? [['hiring', 'vacancies']] : []),
  );
}

export function useBuildBulkUploadMutation() {
  return useHiringMutation(
    (v: Keyed & { accountId: string }) => platform.buildBulkUpload(v.accountId, v.key),
    () => [['hiring', 'vacancies']],
  );
}

/** The four dialog actions change the same two things: the conversation and its list row. */
function диалогИСписок(dialogId: string): readonly QueryKey[] {
  return [hiringKeys.dialog(dialogId), ['hiring', 'dialogs']];
}

export function useApproveMessageMutation(dialogId: string) {
  return useHiringMutation(
    (v: Keyed & { messageId: string }) => dialogs.approveMessage(v.messageId, v.key),
    () => диалогИСписок(dialogId),
  );
}

export function useDiscardMessageMutation(dialogId: string) {
  return useHiringMutation(
    (v: Keyed & { messageId: string }) => dialogs.discardMessage(v.messageId, v.key),
    () => диалогИСписок(dialogId),
  );
}

export function useSendMessageMutation(dialogId: string) {
  return useHiringMutation(
    (v: Keyed & { текст: string }) => dialogs.sendOperatorMessage(dialogId, v.текст, v.key),
    () => диалогИСписок(dialogId),
  );
}

export function useResumeAssistantMutation(dialogId: string) {
  return useHiringMutation(
    (v: Keyed) => dialogs.resumeAssistant(dialogId, v.key),
    () => диалогИСписок(dialogId),
  );
}

/** The mode changes the assistant's behaviour in every open conversation of the account. */
export function useSaveAssistantSettingsMutation(accountId: string) {
  return useHiringMutation(
    (body: dialogs.AssistantSettingsIn) => dialogs.saveAssistantSettings(accountId, body),
    () => [hiringKeys.assistantSettings(), ['hiring', 'dialogs']],
  );
}

const LIBRARY = [['hiring', 'library']] as const;

export function useCreatePhraseMutation() {
  return useHiringMutation(
    (v: Keyed & { body: dialogs.LibraryDraftIn }) => dialogs.createLibraryDraft(v.body, v.key),
    () => LIBRARY,
  );
}

export function useEditPhraseMutation() {
  return useHiringMutation(
    (v: { entryId: string; text: string }) => dialogs.editLibraryEntry(v.entryId, v.text),
    () => LIBRARY,
  );
}

export function useDeletePhraseMutation() {
  return useHiringMutation(
    (entryId: string) => dialogs.deleteLibraryEntry(entryId),
    () => LIBRARY,
  );
}

export function useApprovePhraseMutation() {
  return useHiringMutation(
    (v: Keyed & { entryId: string }) => dialogs.approveLibraryEntry(v.entryId, v.key),
    () => LIBRARY,
  );
}

export function useRetirePhraseMutation() {
  return useHiringMutation(
    (v: Keyed & { entryId: string }) => dialogs.retireLibraryEntry(v.entryId, v.key),
    () => LIBRARY,
  );
}
