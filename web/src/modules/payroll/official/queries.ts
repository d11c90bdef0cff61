// The official contour in the query cache: the period registry, a period's grid, the previews of
// closing and reopening, writ orders and a person's history across periods, and the fifteen
// actions of the contour with their confirmations. Screens and panels of the contour never call
// the official endpoints for these themselves; the pay-sheet registry reads `usePeriods` to name
// the official period linked to a sheet.
// Decisions:
// - Every key begins with `official`, so one invalidation of the root resets the whole contour.
//   A hook given no id sends nothing and holds the word "нет" in the id's place.
// - The grid key keeps the filter (state and the trimmed search), because the server filters:
//   a filtered answer must never be shown under the unfiltered key that the panels read, nor the
//   other way round. The search is trimmed once, so the key and the request always agree.
// - The previous answer stays on screen while the next key loads: a spinner never replaces a sum
//   that was already shown. Screens tell an old slice from the asked one by its period.
// - After every action but name matching the whole root is reset, not patched: several answers
//   carry a fresh grid, but one built without the screen's filter, so writing it into the cache
//   would put unfiltered rows under a filtered key. Resetting costs one request and keeps rows,
//   totals, the review counters and both previews consistent with one another. Matching writes
//   nothing on the server, so it resets nothing.
// - A write settles only after the official queries on screen have been asked again: the screen
//   queues its row writes, and each next body must be built from rows that hold the previous one.
// - A failed write leaves the cache as it is; the caller shows the envelope beside its action.
// - Every call that creates a record carries the form's idempotency key (a period, a tranche, a
//   reversing record, a writ order); the form's action owns the key.
// - «Проставить проценты» and the import read the period's unfiltered grid inside the write, just
//   before it leaves: the count of changed percents is taken against that read, and the import's
//   whole row bodies are built from it. A body built from a grid that was not there once went out
//   with the percent, the state and the note empty and lifted the bailiffs' withholdings.
// - `usePeriods(…, false)` sends nothing: screens pass false to a person without the view right,
//   whose request the server would only refuse.
import {
  keepPreviousData,
  useMutation,
  useQuery,
  useQueryClient,
  type QueryClient,
} from '@tanstack/react-query';
import * as official from '@/shared/api/endpoints/official';
import type {
  BulkPayOut,
  MatchLineIn,
  OfficialGridOut,
  OfficialRowOut,
  RowIn,
  TrancheIn,
  WritOrderIn,
} from '@/shared/api/endpoints/official';
import type { DecimalString } from '@/shared/api/types';
import { подтверждение, type Объявление } from '@/shared/ui/toast/подтверждение';

/** The grid's server-side filter: a row-state code and a surname search. */
export interface GridFilter {
  state?: string;
  q?: string;
}

const НЕТ = 'нет';
const ВСЕ = 'все';

/** The filter as the key and the request both see it: absent and empty are one thing. */
function отбор(filter: GridFilter): { state: string; q: string } {
  return { state: filter.state ?? '', q: (filter.q ?? '').trim() };
}

export const officialKeys = {
  /** The root: resetting it resets the whole contour. */
  все: ['official'] as const,
  периоды: (year?: number) => ['official', 'periods', year ?? ВСЕ] as const,
  сетка: (periodId: string | null, filter: GridFilter = {}) => {
    const { state, q } = отбор(filter);
    return ['official', 'grid', periodId ?? НЕТ, state, q] as const;
  },
  предпросмотрЗакрытия: (periodId: string | null) => ['official', 'close-preview', periodId ?? НЕТ] as const,
  предпросмотрОткрытия: (periodId: string | null) => ['official', 'reopen-preview', periodId ?? НЕТ] as const,
  документы: (employeeId: string | null | undefined, activeOnly: boolean) =>
    ['official', 'writ-orders', employeeId ?? ВСЕ, activeOnly] as const,
  человек: (employeeId: string | null) => ['official', 'employee', employeeId ?? НЕТ] as const,
};

// ── Reads ─────────────────────────────────────────────────────────────────────────────────

/** The period registry, newest first; with `включено` false nothing is sent and nothing is held. */
export function usePeriods(year?: number, включено = true) {
  return useQuery({
    queryKey: officialKeys.периоды(year),
    queryFn: ({ signal }) => official.fetchPeriods(year === undefined ? {} : { year }, { signal }),
    placeholderData: keepPreviousData,
    enabled: включено,
  });
}

/** One person's rows of every period, with their totals and writ orders. */
export function useEmployeeCircuit(employeeId: string | null) {
  return useQuery({
    queryKey: officialKeys.человек(employeeId),
    queryFn: ({ signal }) => official.fetchEmployeeCircuit(employeeId!, { signal }),
    enabled: employeeId !== null,
  });
}

/** A period's grid under the filter; the totals and review counters always cover the period. */
export function useGrid(periodId: string | null, filter: GridFilter = {}, включено = true) {
  const { state, q } = отбор(filter);
  return useQuery({
    queryKey: officialKeys.сетка(periodId, filter),
    queryFn: ({ signal }) =>
      official.fetchGrid(periodId!, { state: state || undefined, q: q || undefined }, { signal }),
    placeholderData: keepPreviousData,
    enabled: periodId !== null && включено,
  });
}

/**
 * The period's unfiltered grid asked again now: what a row body or a before-state is built from,
 * so a body never carries a colleague's older values back (the row write holds no version).
 */
export function свежаяСеткаПериода(client: QueryClient, periodId: string) {
  return client.fetchQuery({
    queryKey: officialKeys.сетка(periodId),
    queryFn: ({ signal }) => official.fetchGrid(periodId, {}, { signal }),
    staleTime: 0,
  });
}

/** What closing would do; asked in advance so the closing window opens with its numbers. */
export function useClosePreview(periodId: string | null, включено = true) {
  return useQuery({
    queryKey: officialKeys.предпросмотрЗакрытия(periodId),
    queryFn: ({ signal }) => official.fetchClosePreview(periodId!, { signal }),
    placeholderData: keepPreviousData,
    enabled: periodId !== null && включено,
  });
}

/** What reopening would undo; asked only for a closed period and the reopen right. */
export function useReopenPreview(periodId: string | null, включено = true) {
  return useQuery({
    queryKey: officialKeys.предпросмотрОткрытия(periodId),
    queryFn: ({ signal }) => official.fetchReopenPreview(periodId!, { signal }),
    placeholderData: keepPreviousData,
    enabled: periodId !== null && включено,
  });
}

/** Writ orders of a person (or of everyone), optionally only those in force. */
export function useWritOrders(employeeId?: string | null, activeOnly = false) {
  return useQuery({
    queryKey: officialKeys.документы(employeeId, activeOnly),
    queryFn: ({ signal }) =>
      official.fetchWritOrders({ employee_id: employeeId ?? undefined, active_only: activeOnly }, { signal }),
    placeholderData: keepPreviousData,
  });
}

// ── Writes ────────────────────────────────────────────────────────────────────────────────

/** Makes every official query stale; what is on screen is asked again at once. */
function сбросить(client: QueryClient): Promise<void> {
  return client.invalidateQueries({ queryKey: officialKeys.все });
}

function useOfficialWrite<V, R>(
  mutationFn: (variables: V) => Promise<R>,
  meta?: { подтверждение: Объявление },
) {
  const client = useQueryClient();
  // The change settles once what is on screen has been asked again, so the next write of the
  // screen builds its body from the answer that already holds this one.
  return useMutation({ mutationFn, meta, onSuccess: () => сбросить(client) });
}

export interface CreatePeriodVariables {
  year: number;
  month: number;
  /** The form's key; not part of the body. */
  idempotencyKey: string;
}

/** The screen says "Период … заведён и открыт." itself. */
export function useCreatePeriod() {
  return useOfficialWrite(({ year, month, idempotencyKey }: CreatePeriodVariables) =>
    official.createPeriod({ year, month }, idempotencyKey),
  );
}

/** Each body overwrites that person's row whole; the result stands in the cells or the wizard. */
export function useUpsertRows(periodId: string) {
  return useOfficialWrite((rows: RowIn[]) => official.upsertRows(periodId, rows));
}

/** The period's grid could not be read before a write that needs it: nothing was written. */
export class СеткаНеПрочитана extends Error {
  constructor(readonly причина: unknown) {
    super('строки периода не прочитаны, запись не отправлена');
  }
}

/**
 * The import's write: the period's unfiltered grid is read anew, the whole row bodies are built
 * from it by the wizard's `собрать`, and only then do they leave. A failed read sends nothing.
 */
export function useLoadRows(periodId: string) {
  const client = useQueryClient();
  return useOfficialWrite(async (собрать: (rows: readonly OfficialRowOut[]) => RowIn[]) => {
    let свежая: OfficialGridOut;
    try {
      свежая = await свежаяСеткаПериода(client, periodId);
    } catch (error) {
      throw new СеткаНеПрочитана(error);
    }
    return official.upsertRows(periodId, собрать(свежая.rows));
  });
}

/** Writes nothing on the server, so nothing is reset. */
export function useMatchNames(periodId: string) {
  return useMutation({
    mutationFn: (lines: MatchLineIn[]) => official.matchNames(periodId, lines),
    meta: подтверждение('Фамилии сопоставлены'),
  });
}

/** The grid before and after «Проставить проценты»: the screen reports how many rows changed. */
export interface ApplyWritsOut {
  до: OfficialGridOut;
  после: OfficialGridOut;
}

/** The before-grid is the unfiltered grid read just before the write (the shown one may be filtered). */
export function useApplyWrits(periodId: string) {
  const client = useQueryClient();
  return useOfficialWrite(async (): Promise<ApplyWritsOut> => {
    const до = await свежаяСеткаПериода(client, periodId);
    return { до, после: await official.applyWrits(periodId) };
  });
}

export interface RowWritVariables {
  rowId: string;
  /** A decimal with a point, or null to remove the withholding. */
  percent: DecimalString | null;
  version: number;
}

export function useSetRowWrit() {
  return useOfficialWrite(({ rowId, percent, version }: RowWritVariables) =>
    official.setRowWrit(rowId, percent, version),
  );
}

export interface RowStateVariables {
  rowId: string;
  state: string;
  version: number;
}

export function useSetRowState() {
  return useOfficialWrite(({ rowId, state, version }: RowStateVariables) =>
    official.setRowState(rowId, state, version),
  );
}

export interface StatesVariables {
  periodId: string;
  rowIds: string[];
  state: string;
}

/** The screen reports the changed and the skipped rows. */
export function useSetStates() {
  return useOfficialWrite(({ periodId, rowIds, state }: StatesVariables) =>
    official.setStates(periodId, rowIds, state),
  );
}

export interface AddTrancheVariables {
  rowId: string;
  body: TrancheIn;
  /** The form's key: kept across failed attempts, renewed by the form after a success. */
  idempotencyKey: string;
}

export function useAddTranche() {
  return useOfficialWrite(
    ({ rowId, body, idempotencyKey }: AddTrancheVariables) =>
      official.addTranche(rowId, body, idempotencyKey),
    подтверждение('Транш добавлен'),
  );
}

export interface PayTrancheVariables {
  trancheId: string;
  /** A moment built by `вМоментВыплаты`. */
  paidAt: string;
}

export function usePayTranche() {
  return useOfficialWrite(
    ({ trancheId, paidAt }: PayTrancheVariables) => official.payTranche(trancheId, paidAt),
    подтверждение('Транш отмечен выплаченным'),
  );
}

export interface PayTranchesVariables {
  trancheIds: string[];
  paidAt: string;
}

/** The toast of carrying out many tranches: counted by the ids sent. */
export function словаВыплаты({ trancheIds }: PayTranchesVariables): string {
  return trancheIds.length === 1 ? 'Транш отмечен выплаченным' : `Траншей отмечено: ${trancheIds.length}`;
}

export function usePayTranches(periodId: string) {
  return useOfficialWrite(
    ({ trancheIds, paidAt }: PayTranchesVariables) => official.payTranches(periodId, trancheIds, paidAt),
    подтверждение<PayTranchesVariables, BulkPayOut>((variables) => словаВыплаты(variables)),
  );
}

export interface ReverseTrancheVariables {
  trancheId: string;
  basis: string;
  /** The form's key; not part of the body. */
  idempotencyKey: string;
}

export function useReverseTranche() {
  return useOfficialWrite(
    ({ trancheId, basis, idempotencyKey }: ReverseTrancheVariables) =>
      official.reverseTranche(trancheId, basis, idempotencyKey),
    подтверждение('Выплата транша отменена'),
  );
}

export interface RefuseCarryVariables {
  rowId: string;
  basis: string;
  version: number;
}

export function useRefuseCarry() {
  return useOfficialWrite(
    ({ rowId, basis, version }: RefuseCarryVariables) => official.refuseCarry(rowId, basis, version),
    подтверждение('Отказ от переноса записан'),
  );
}

/** Takes the period's version. */
export function useClosePeriod(periodId: string) {
  return useOfficialWrite(
    (version: number) => official.closePeriod(periodId, version),
    подтверждение('Официальный период закрыт'),
  );
}

export interface ReopenVariables {
  version: number;
  basis: string;
}

export function useReopenPeriod(periodId: string) {
  return useOfficialWrite(
    ({ version, basis }: ReopenVariables) => official.reopenPeriod(periodId, version, basis),
    подтверждение('Официальный период открыт заново'),
  );
}

export interface CreateWritOrderVariables {
  body: WritOrderIn;
  /** The form's key; not part of the body. */
  idempotencyKey: string;
}

export function useCreateWritOrder() {
  return useOfficialWrite(
    ({ body, idempotencyKey }: CreateWritOrderVariables) => official.createWritOrder(body, idempotencyKey),
    подтверждение('Постановление пристава заведено'),
  );
}
