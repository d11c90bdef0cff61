// What a panel of the official contour knows of the screen under it: the period in the address,
// the row it was opened for, taken from the period's grid, and the payment moment every payment
// date of the contour is sent as.
// Decisions:
// - The period is read exactly as the screen reads it: a non-empty `f.official`, else the newest
//   period. An empty `f.official=` counts as absent, so a cut link cannot send the screen and a
//   panel to different periods.
// - A row is found in the UNFILTERED grid of that period: a link to a row may come from a
//   colleague whose state filter hides it here. A panel never fetches a row of its own (there is
//   no such call), so a panel can never show a balance the grid no longer has.
// - A grid answer kept on screen from another period is not this period's grid: until the asked
//   period's answer comes the panel is loading, never showing a row of the previous period.
// - The payment moment is 09:00 UTC of the chosen day, written by concatenation and never through
//   `Date`: the server prints payment dates in UTC, and every zone of Russia (UTC+2 to UTC+12)
//   keeps the same calendar day at that hour, while midnight would move the day west of Greenwich.
// - A payment date left empty or typed only in part is a field error said before anything is
//   sent (`ошибкаДатыВыплаты`): read as a moment it once threw inside the press and left the press
//   stuck with no word said.
import { useCallback } from 'react';
import { useLocation, useNavigate } from 'react-router';
import type { OfficialPeriodOut, OfficialRowOut, StateOptionOut } from '@/shared/api/endpoints/official';
import { useAuthStore } from '@/shared/auth/store';
import { can } from '@/shared/rbac/permissions';
import { buildSearch, parseSearch, pushPanel } from '@/shared/routing/search';
import { FILTER_OFFICIAL_PERIOD } from '../../route';
import { useGrid, usePeriods } from '../queries';
import { VIEW_PERMISSION } from '../права';

/** The period id the address names: a non-empty `f.official`, else null. */
export function периодИзАдреса(filters: Readonly<Record<string, string>>): string | null {
  const id = filters[FILTER_OFFICIAL_PERIOD];
  return id ? id : null;
}

interface ПериодАдреса {
  id: string | null;
  /** The registry that names the newest period has not answered yet. */
  ждём: boolean;
  /** The registry's failure, when the period had to come from it. */
  сбой: unknown;
  повторить: () => void;
}

function usePeriodOfAddress(): ПериодАдреса {
  const { search } = useLocation();
  const названный = периодИзАдреса(parseSearch(search).filters);
  const видит = can(
    useAuthStore((s) => s.permissions),
    VIEW_PERMISSION,
  );
  const реестр = usePeriods(undefined, видит && названный === null);
  const { refetch } = реестр;
  if (названный !== null) return { id: названный, ждём: false, сбой: null, повторить: () => {} };
  return {
    id: реестр.data?.items[0]?.id ?? null,
    ждём: видит && реестр.data === undefined && !реестр.error,
    сбой: реестр.error,
    повторить: () => void refetch(),
  };
}

/** The period of the screen under the panel; null while the registry has not come or is empty. */
export function useCurrentPeriodId(): string | null {
  return usePeriodOfAddress().id;
}

/** What a panel gets from the grid of the current period. */
export interface СтрокаПанели {
  row: OfficialRowOut | null;
  period: OfficialPeriodOut | null;
  weeks: number[];
  states: StateOptionOut[];
  isPending: boolean;
  error: unknown;
  retry: () => void;
}

const НИЧЕГО: never[] = [];

export function useRowFromGrid(rowId: string): СтрокаПанели {
  const { id: periodId, ждём, сбой, повторить } = usePeriodOfAddress();
  const сетка = useGrid(periodId);
  const своя = сетка.data && сетка.data.period.id === periodId ? сетка.data : undefined;
  return {
    row: своя?.rows.find((r) => r.id === rowId) ?? null,
    period: своя?.period ?? null,
    weeks: своя?.weeks ?? НИЧЕГО,
    states: своя?.states ?? НИЧЕГО,
    isPending: periodId === null ? ждём : своя === undefined && !сетка.error,
    error: periodId === null ? сбой : сетка.error,
    retry: periodId === null ? повторить : () => void сетка.refetch(),
  };
}

/** Puts another panel of the contour on the stack, over the one that asks. */
export function usePushPanel(): (kind: string, id: string) => void {
  const { pathname, search } = useLocation();
  const navigate = useNavigate();
  return useCallback(
    (kind: string, id: string) =>
      navigate({ pathname, search: buildSearch(pushPanel(parseSearch(search), { view: kind, id })) }),
    [navigate, pathname, search],
  );
}

const ДЕНЬ = /^\d{4}-\d{2}-\d{2}$/;

export const ДАТА_ВЫПЛАТЫ = {
  пусто: 'Поставьте дату выплаты: без неё транш не провести.',
  недописана: 'Дата выплаты набрана не целиком или такой даты нет. Допишите её как 15.08.2026.',
} as const;

/** Why the payment date cannot be sent (the field's ISO value and its typed text), or null. */
export function ошибкаДатыВыплаты(день: string, набрано: string): string | null {
  if (ДЕНЬ.test(день)) return null;
  return /\d/.test(набрано) ? ДАТА_ВЫПЛАТЫ.недописана : ДАТА_ВЫПЛАТЫ.пусто;
}

/** The payment moment of a calendar day: `2026-08-15` → `2026-08-15T09:00:00Z`. */
export function вМоментВыплаты(день: string): string {
  if (!ДЕНЬ.test(день)) throw new Error(`день выплаты пишется как ГГГГ-ММ-ДД, получено «${день}»`);
  return `${день}T09:00:00Z`;
}
