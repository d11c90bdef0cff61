// The claims acceptance queue (`/money/claims`): submitted claims under three switches, receipts
// as thumbnails, accepted from the row or in bulk, returned or rejected with a reason typed in
// place. Built for decisions per press: twenty claims in ten.
// Decisions:
// - It always asks the submitted claims plus the switches that are on; `f.min` counts only as a
//   whole non-negative number of kopecks, so "5e5" or "-1" never reach the server.
// - Marks, presses and the bulk result live while mounted, never in the address; counts and sums
//   come from marked rows on screen, since a claim decided elsewhere may stay in the set.
// - Each row has its own press (`useOneActionPerItem`): a decision on B never unlocks or hides A.
//   Every press on a claim shares the claim's latch with the claim panel and the card's reversal,
//   and the bulk leaves out the marked claims whose decision is in flight, saying how many: a held
//   rejection of cl-1, then the bulk, once sent `claim_ids ["cl-1","cl-2"]`. Only the claims sent
//   leave the marks after a bulk success; the ones left out keep theirs.
// - The marked sum is added as whole kopecks (`sumKopecks`): an amount that cannot be read makes
//   the sum unreadable, never a zero term.
// - The mark bar keeps the bulk button's height from the start, so the first mark never moves the
//   rows under the pointer.
// - Nothing is optimistic: a decision moves a balance and may create a debt; the claim leaves at
//   the refetch. A refused bulk keeps the marks and shows its envelope in the band.
// - A refusal finding the claim as asked is a decision that went through: it leaves the marks.
// - The empty queue tells a filtered selection («Снять отбор») from a queue where nothing waits.
// - Each claim stands in its own boundary; a sum that cannot be shown marks its own place.
import { RiFileListLine, RiFilterOffLine } from '@remixicon/react';
import { useId, useState } from 'react';
import { NOT_SENT, recordInFlight, RefusalLine, ServerRefusal, useOneAction, useOneActionPerItem } from '@/shared/forms';
import { useNavigate } from 'react-router';
import { ListPane } from '@/layout/ListPane';
import type { BulkAcceptOut, ClaimOut, ClaimsQuery } from '@/shared/api/endpoints/accountable';
import { kopecks } from '@/shared/api/types';
import { useAuthStore } from '@/shared/auth/store';
import type { ApiError } from '@/shared/errors/api-error';
import { formatKopecks, formatRubles } from '@/shared/money/format';
import { sumKopecks } from '@/shared/money/hanging';
import { can } from '@/shared/rbac/permissions';
import type { SearchState } from '@/shared/routing/search';
import { countLabel } from '@/shared/text/plural';
import * as Alert from '@/shared/ui/alert';
import * as Button from '@/shared/ui/button';
import { CheckboxField } from '@/shared/ui/checkbox-field';
import { ListSkeleton } from '@/shared/ui/list-row';
import { EmptyState, ScreenState } from '@/shared/ui/screen-state';
import * as Switch from '@/shared/ui/switch';
import { drawOr } from '@/shared/ui/unreadable';
import { CLAIM_FORMS } from '../dictionaries';
import { вФразе, ЗаписьСписка, ключЗаписи, моментСреза } from '../показ';
import { claimRecord, decisionAlreadyDone, useBulkAccept, useClaims, useDecideClaim } from '../queries';
import {
  claimPanelPath,
  clearFiltersPath,
  FILTER_MIN_AMOUNT,
  FILTER_RECEIPT,
  FILTER_ROUND,
  RECEIPT_NONE,
  ROUND_ON,
  VIEW_CLAIMS,
} from '../route';
import { ClaimRow, РЕШЕНИЕ_В_ПУТИ } from './ClaimRow';

/** The threshold the "large claims" switch writes: 5 000 ₽. */
export const ПОРОГ_КРУПНЫХ = 500_000;
export const ФИЛЬТРЫ_ОЧЕРЕДИ = [FILTER_RECEIPT, FILTER_MIN_AMOUNT, FILTER_ROUND] as const;

/** `f.min` as kopecks when it is a whole non-negative safe number; otherwise none. */
export function порогИзАдреса(raw: string | undefined): number | undefined {
  if (raw === undefined || !/^\d+$/.test(raw)) return undefined;
  const n = Number(raw);
  return Number.isSafeInteger(n) ? n : undefined;
}

export interface ОтборОчереди {
  безЧека: boolean;
  от: number | undefined;
  круглые: boolean;
}

export function отборОчереди(search: SearchState): ОтборОчереди {
  return {
    безЧека: search.filters[FILTER_RECEIPT] === RECEIPT_NONE,
    от: порогИзАдреса(search.filters[FILTER_MIN_AMOUNT]),
    круглые: search.filters[FILTER_ROUND] === ROUND_ON,
  };
}

/** What the queue asks: always the submitted claims, then only the filters that are on. */
export function запросОчереди(отбор: ОтборОчереди): ClaimsQuery {
  return {
    status: ['submitted'],
    ...(отбор.безЧека ? { no_receipt: true } : {}),
    ...(отбор.от !== undefined ? { amount_from: kopecks(отбор.от) } : {}),
    ...(отбор.круглые ? { round_only: true } : {}),
  };
}

/** The rows on screen that are marked, in list order. */
export function отмеченные(rows: readonly ClaimOut[], set: ReadonlySet<string>): ClaimOut[] {
  return rows.filter((c) => set.has(c?.id));
}

/** The bulk result line: accepted with their sum, then debts, then every skip with its reason. */
export function строкаПриёмки(r: BulkAcceptOut): string {
  let line = `Принято ${r.accepted} на ${formatKopecks(r.accepted_amount)}.`;
  if (r.debts_created > 0) line += ` Заведено долгов: ${r.debts_created}.`;
  if (r.skipped > 0)
    line += ` Пропущено ${r.skipped}: ${Object.values(r.skipped_reasons).map(вФразе).join('; ')}.`;
  return line;
}

/** What the bulk says of the marked claims it left out because their own decision travels. */
export function оставленоВне(n: number): string {
  return `Не вошли в пачку: ${countLabel(n, CLAIM_FORMS)} — решение по ним уже отправлено, ждём ответ сервера.`;
}

export interface ClaimsQueueProps {
  search: SearchState;
  onFilter: (key: string, value: string | null) => void;
  onClearFilters: (keys: readonly string[]) => void;
  onOpenClaim: (claimId: string) => void;
}

export function ClaimsQueue({ search, onFilter, onClearFilters, onOpenClaim }: ClaimsQueueProps) {
  const permissions = useAuthStore((s) => s.permissions);
  const можноПринять = can(permissions, 'core.accountable.claim_accept');
  const можноОтклонить = can(permissions, 'core.accountable.claim_reject');
  const отбор = отборОчереди(search);
  const claims = useClaims(запросОчереди(отбор));
  const решения = useOneActionPerItem(useDecideClaim(), {
    pendingText: РЕШЕНИЕ_В_ПУТИ,
    recordText: РЕШЕНИЕ_В_ПУТИ,
    alreadyDone: decisionAlreadyDone,
  });
  const принятьВсе = useOneAction(useBulkAccept(), { recordText: РЕШЕНИЕ_В_ПУТИ });
  const [отмечено, setОтмечено] = useState<ReadonlySet<string>>(() => new Set());
  const [итог, setИтог] = useState<BulkAcceptOut | null>(null);
  const [оставлено, setОставлено] = useState(0);
  const idБезЧека = useId();
  const idКрупные = useId();
  const idКруглые = useId();

  const строки = claims.data?.items ?? [];
  const марки = отмеченные(строки, отмечено);

  const всеОтмечены = строки.length > 0 && марки.length === строки.length;
  const отобрано = отбор.безЧека || отбор.от !== undefined || отбор.круглые;
  const снять = (id: string) =>
    setОтмечено((set) => {
      const next = new Set(set);
      next.delete(id);
      return next;
    });

  const принятьОтмеченные = () => {
    // One decision per claim: a marked claim whose own decision travels stays out of the bulk.
    const свободные = марки.filter((c) => !recordInFlight(claimRecord(c.id)));
    const ids = свободные.map((c) => c.id);
    принятьВсе.run(
      (key) => {
        setОставлено(марки.length - свободные.length);
        return ids.length === 0 ? NOT_SENT : { claimIds: ids, idempotencyKey: key };
      },
      {
        records: ids.map(claimRecord),
        onSuccess: (r) => {
          if (r) setИтог(r);
          setОтмечено((set) => new Set([...set].filter((id) => !ids.includes(id))));
        },
      },
    );
  };

  const применены = [
    ...(отбор.безЧека ? ['без чека'] : []),
    ...(отбор.от !== undefined ? ['только крупные'] : []),
    ...(отбор.круглые ? ['круглые суммы'] : []),
  ];
  const переключатель = (id: string, label: string, on: boolean, key: string, value: string) => (
    <div className="flex items-center justify-between gap-3">
      <label htmlFor={id} className="text-paragraph-sm text-text-strong-950">
        {label}
      </label>
      <Switch.Root id={id} checked={on} onCheckedChange={(v) => onFilter(key, v ? value : null)} />
    </div>
  );

  return (
    <ListPane
      caption={
        claims.data && Number.isSafeInteger(claims.data.total)
          ? countLabel(claims.data.total, CLAIM_FORMS)
          : 'Очередь приёмки'
      }
      sliceAt={моментСреза(claims.data?.generated_at)}
      appliedFilters={применены}
      filters={
        <>
          {переключатель(idБезЧека, 'Только без чека', отбор.безЧека, FILTER_RECEIPT, RECEIPT_NONE)}
          {переключатель(
            idКрупные,
            `Только крупные, от ${formatRubles(ПОРОГ_КРУПНЫХ)}`,
            отбор.от !== undefined,
            FILTER_MIN_AMOUNT,
            String(ПОРОГ_КРУПНЫХ),
          )}
          {переключатель(idКруглые, 'Только круглые суммы', отбор.круглые, FILTER_ROUND, ROUND_ON)}
        </>
      }
      width="имена"
    >
      {(итог || принятьВсе.error != null || принятьВсе.refusal || оставлено > 0) && (
        <div className="flex flex-col gap-2 px-4 py-2" data-полоса-итога="">
          <RefusalLine text={принятьВсе.refusal} />
          {оставлено > 0 && (
            <p className="text-paragraph-sm text-text-sub-600" role="status" data-оставлено="">
              {оставленоВне(оставлено)}
            </p>
          )}
          <ServerRefusal error={принятьВсе.error} />
          {итог && (
            <Alert.Root variant="lighter" status="success" size="small" role="status">
              <Alert.Icon />
              {drawOr(() => строкаПриёмки(итог), 'accepted_amount')}
            </Alert.Root>
          )}
        </div>
      )}
      {можноПринять && строки.length > 0 && (
        <div className="flex flex-wrap items-center justify-between gap-3 border-b border-stroke-soft-200 px-4 py-2">
          {/* As tall as the bulk button (xsmall), so its coming at the first mark moves nothing. */}
          <div className="flex min-h-8 items-center">
            <CheckboxField
              id="claims-mark-all"
              label={`Отметить все ${строки.length}`}
              checked={всеОтмечены}
              onCheckedChange={(on) => setОтмечено(on ? new Set(строки.map((c) => c?.id)) : new Set())}
            />
          </div>
          {марки.length > 0 && (
            <Button.Root
              variant="primary"
              mode="filled"
              size="xsmall"
              type="button"
              aria-busy={принятьВсе.busy || undefined}
              onClick={принятьОтмеченные}
            >
              {принятьВсе.busy ? (
                'Принимаем…'
              ) : (
                <>
                  Принять {марки.length} на{' '}
                  {drawOr(() => formatKopecks(sumKopecks(марки.map((c) => c.amount))), 'amount')}
                </>
              )}
            </Button.Root>
          )}
        </div>
      )}
      <ScreenState
        data={claims.data}
        error={claims.error as ApiError | null}
        subject="очередь заявок на приёмку"
        isEmpty={(d) => d.items.length === 0}
        loading={<ListSkeleton rows={6} />}
        onRetry={() => void claims.refetch()}
        empty={
          отобрано ? (
            <EmptyState
              icon={RiFileListLine}
              title="Под этот отбор заявок нет"
              description="Список пуст из-за отбора, а не потому, что заявок нет вовсе."
              action={
                <Button.Root
                  variant="neutral"
                  mode="stroke"
                  size="small"
                  type="button"
                  onClick={() => onClearFilters(ФИЛЬТРЫ_ОЧЕРЕДИ)}
                >
                  <Button.Icon as={RiFilterOffLine} />
                  Снять отбор
                </Button.Root>
              }
            />
          ) : (
            <EmptyState
              illustration="заявки"
              title="Очередь пуста"
              description="Отчётов на приёмку нет. Отчёт появится здесь, когда человек с деньгами под отчётом отчитается чеком в приложении."
            />
          )
        }
      >
        {(d) => (
          <ul aria-label="Заявки на приёмку">
            {d.items.map((c, i) => (
              <ЗаписьСписка key={ключЗаписи(c, i)} запись={c}>
                {() => (
                  <ClaimRow
                    claim={c}
                    checked={отмечено.has(c.id)}
                    press={решения.of(c.id)}
                    canDecide={можноПринять}
                    canReject={можноОтклонить}
                    onToggle={(on) =>
                      setОтмечено((set) => {
                        const next = new Set(set);
                        if (on) next.add(c.id);
                        else next.delete(c.id);
                        return next;
                      })
                    }
                    onAccept={() =>
                      решения.run(
                        c.id,
                        (key) => ({ claimId: c.id, decision: 'accept', idempotencyKey: key }),
                        { records: [claimRecord(c.id)], onSuccess: () => снять(c.id) },
                      )
                    }
                    onDecide={(decision, reason) =>
                      решения.run(
                        c.id,
                        (key) => {
                          const текст = reason();
                          return текст === NOT_SENT
                            ? NOT_SENT
                            : { claimId: c.id, decision, reason: текст, idempotencyKey: key };
                        },
                        { records: [claimRecord(c.id)], onSuccess: () => снять(c.id) },
                      )
                    }
                    onOpen={() => onOpenClaim(c.id)}
                  />
                )}
              </ЗаписьСписка>
            ))}
          </ul>
        )}
      </ScreenState>
    </ListPane>
  );
}

/**
 * The queue as the section frame mounts it: the frame's filter setter, and the removal of several
 * filters in one navigation and the claim opener, each one address made by the route module.
 */
export function ОчередьРаздела({
  search,
  onFilter,
}: {
  search: SearchState;
  onFilter: (key: string, value: string | null) => void;
}) {
  const navigate = useNavigate();
  return (
    <ClaimsQueue
      search={search}
      onFilter={onFilter}
      onClearFilters={(keys) => navigate(clearFiltersPath(VIEW_CLAIMS, search, keys))}
      onOpenClaim={(claimId) => navigate(claimPanelPath(search, claimId))}
    />
  );
}
