// Where the creation panel's links lead: a sheet of the month (with the month in the address, so the
// registry beside it shows the same month), or the month's recalculation panel on top of this one.
import { useLocation } from 'react-router';
import { buildSearch, parseSearch, pushPanel, type SearchState } from '@/shared/routing/search';
import { formatPeriodKey, type Period } from '@/shared/time/period';
import { FILTER_PERIOD, PANEL_SHEET_RECALC } from '../../route';
import { сВедомостью } from '../адрес';

/** Where the panel's links lead: a sheet of the month, or the recalculation panel on top. */
export interface Адреса {
  ведомость: (payrollId: string) => string;
  пересчёт: () => string;
}

export function useSheetAddresses(месяц: Period): Адреса {
  const { pathname, search } = useLocation();
  const ключ = formatPeriodKey(месяц);
  const s = parseSearch(search);
  return {
    ведомость: (payrollId) => {
      const сМесяцем: SearchState = { ...s, filters: { ...s.filters, [FILTER_PERIOD]: ключ } };
      return `${pathname}${buildSearch(сВедомостью(сМесяцем, payrollId))}`;
    },
    пересчёт: () => `${pathname}${buildSearch(pushPanel(s, { view: PANEL_SHEET_RECALC, id: ключ }))}`,
  };
}
