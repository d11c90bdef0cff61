// The sites of a month with and without a sheet, the search key of a name, whether a sheet holds
// money and the fingerprint of a creation request. The registry's bottom line and the creation
// panel both read `разделитьОбъекты`, so they name the same number.
// Decisions:
// - Sites without a sheet are counted against the UNFILTERED registry: a filtered one would report
//   a site as lacking a sheet when its sheet merely failed the filter, and creating it would be
//   refused.
// - A site with sheets for two legal entities counts once, as having a sheet (the first one met):
//   opening one is enough, and the server will not create another. Administrative sheets have no
//   site and never count.
// - Money is a server fact: a sheet has money only when it was really calculated
//   (`calculated_employees` above 0) and pays out above 0; nobody to calculate, not calculated and
//   calculated to zero all count as without money.
// - The search folds case with the Russian locale and «ё» into «е»: people type «щелково» for
//   Щёлково.
// - The fingerprint sorts the ids as plain strings, so the same selection after a broken connection
//   gives the same idempotency key, and names «все» only when the sites are not named at all.
// - A sheet or site of another server version (no site id, a name that is not text) is counted as
//   far as it can be read and never throws: the bottom line of the registry must not take the
//   list down with it.
import type { PayrollOut } from '@/shared/api/endpoints/payroll';
import type { SiteOut } from '@/shared/api/endpoints/org';
import { formatPeriodKey, type Period } from '@/shared/time/period';
import { поле } from './чтение';

export interface ОбъектСВедомостью {
  объект: SiteOut;
  ведомость: PayrollOut;
}

export interface СоставОбъектов {
  безВедомости: SiteOut[];
  сВедомостью: ОбъектСВедомостью[];
}

type Объект = Pick<SiteOut, 'id' | 'name'>;

export function разделитьОбъекты<S extends Объект>(
  объекты: readonly S[],
  ведомости: readonly Pick<PayrollOut, 'site_id'>[],
): { безВедомости: S[]; сВедомостью: { объект: S; ведомость: PayrollOut }[] } {
  const поОбъекту = new Map<string, PayrollOut>();
  for (const в of ведомости) {
    const site = поле(в, 'site_id');
    if (typeof site === 'string' && !поОбъекту.has(site)) поОбъекту.set(site, в as PayrollOut);
  }
  const имя = (о: Объект) => (typeof о.name === 'string' ? о.name : '');
  const порядок = [...объекты].sort((а, б) => имя(а).localeCompare(имя(б), 'ru'));
  const безВедомости: S[] = [];
  const сВедомостью: { объект: S; ведомость: PayrollOut }[] = [];
  for (const объект of порядок) {
    const ведомость = поОбъекту.get(объект.id);
    if (ведомость) сВедомостью.push({ объект, ведомость });
    else безВедомости.push(объект);
  }
  return { безВедомости, сВедомостью };
}

/** Trimmed, lower case in the Russian locale, «ё» as «е». */
export function ключПоиска(текст: string): string {
  return текст.trim().toLocaleLowerCase('ru').replaceAll('ё', 'е');
}

/** True for an empty query, else when the name's key contains it. */
export function названиеПодходит(название: string, запрос: string): boolean {
  return запрос === '' || ключПоиска(название).includes(запрос);
}

export function естьДеньги(в: Pick<PayrollOut, 'calculated_employees' | 'totals'>): boolean {
  return в.calculated_employees > 0 && в.totals.total_payout > 0;
}

/** "2026-07|все", or "2026-07|" and the ids sorted as plain strings, joined by ",". */
export function отпечатокСоздания(месяц: Period, объекты: readonly string[] | null): string {
  const ключ = formatPeriodKey(месяц);
  if (объекты === null) return `${ключ}|все`;
  const ids = [...объекты].sort((а, б) => (а < б ? -1 : а > б ? 1 : 0));
  return `${ключ}|${ids.join(',')}`;
}
