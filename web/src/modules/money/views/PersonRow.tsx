// One row of the accountable desk: who holds the company's money, how much, how long the oldest
// part has waited for a report, and the marks that say what the number means.
// Decisions:
// - The balance is red only above the person's own threshold; a negative one is not red but
//   marked "компания должна".
// - "на рассмотрении · не отчитано" shows only with both parts above zero, else it repeats the
//   large number. Zero days are not written: it would accuse a person given money today.
// - The threshold's value is not repeated; the card shows it.
// - The row is a link with the list-row marker (arrows and Enter walk the desk), `aria-current`
//   on the open person. Two lines fit 52 points, 16 at the sides; further lines only with content.
// - A bad field fails its own figure (the marker, an unknown level its code, a missing name the
//   dash); the desk holds each row in its own boundary.
import { Link } from 'react-router';
import type { PersonOut } from '@/shared/api/endpoints/accountable';
import { formatKopecks } from '@/shared/money/format';
import { countLabel } from '@/shared/text/plural';
import { ПРИЗНАК_СТРОКИ } from '@/shared/ui/list-row';
import { drawOr } from '@/shared/ui/unreadable';
import { cnExt } from '@/utils/cn';
import { DAY_FORMS, LEVEL_TITLES } from '../dictionaries';
import { ВНЕШНИЙ_ТЕКСТ, названиеКода, сумма, текст, целое } from '../показ';

export interface ПометкаСтроки {
  текст: string;
  тон: 'тревожный' | 'приглушённый';
}

/** The marks at the right of the second line, in order. */
export function пометкиСтроки(p: PersonOut): ПометкаСтроки[] {
  const пометки: ПометкаСтроки[] = [];
  if (p.over_soft_limit && p.soft_limit !== null) пометки.push({ текст: 'выше порога', тон: 'тревожный' });
  if (p.soft_limit === null && (p.balance?.unconfirmed_balance ?? 0) > 0)
    пометки.push({ текст: 'порог не задан', тон: 'приглушённый' });
  if (p.balance?.company_owes === true) пометки.push({ текст: 'компания должна', тон: 'приглушённый' });
  return пометки;
}

/** How long the oldest money has waited, after the level; zero days and nothing waiting are not written. */
export function давностьСтроки(дни: PersonOut['oldest_unreported_days']): string {
  if (дни === null) return '';
  const n = целое(дни, 'oldest_unreported_days');
  return n > 0 ? ` · не отчитывается ${countLabel(n, DAY_FORMS)}` : '';
}

/** "на рассмотрении … · не отчитано …" only when both parts are above zero. */
export function строкаЧастей(p: PersonOut): string | null {
  const under_review = p.balance?.under_review ?? 0;
  const not_reported = p.balance?.not_reported ?? 0;
  if (under_review <= 0 || not_reported <= 0) return null;
  return `на рассмотрении ${formatKopecks(under_review)} · не отчитано ${formatKopecks(not_reported)}`;
}

export function строкаВПути(p: PersonOut): string | null {
  const вПути = p.balance?.in_transit_out ?? 0;
  if (вПути <= 0) return null;
  return `${formatKopecks(вПути)} в пути: передал, получатель ещё не подтвердил`;
}

export interface PersonRowProps {
  person: PersonOut;
  to: string;
  selected: boolean;
}

export function PersonRow({ person, to, selected }: PersonRowProps) {
  const части = drawOr(() => строкаЧастей(person), 'balance.under_review', person.id);
  const вПути = drawOr(() => строкаВПути(person), 'balance.in_transit_out', person.id);
  return (
    <li className="border-b border-stroke-soft-200">
      <Link
        to={to}
        aria-current={selected ? 'true' : undefined}
        {...{ [ПРИЗНАК_СТРОКИ]: '' }}
        className={cnExt(
          'flex min-w-0 flex-col gap-0.5 px-4 py-1 outline-none transition duration-200 ease-out',
          'focus-visible:ring-2 focus-visible:ring-inset focus-visible:ring-primary-base',
          selected ? 'bg-bg-weak-50' : 'hover:bg-bg-weak-50',
        )}
      >
        <div className="flex h-6 min-w-0 items-baseline justify-between gap-3">
          <span
            className={cnExt('min-w-0 flex-1 truncate text-label-sm text-text-strong-950', ВНЕШНИЙ_ТЕКСТ)}
          >
            {текст(person.employee_name)}
          </span>
          <span
            className={cnExt(
              'shrink-0 text-label-lg tabular-nums',
              person.over_soft_limit === true ? 'text-error-base' : 'text-text-strong-950',
            )}
          >
            {сумма(person.balance?.unconfirmed_balance, 'balance.unconfirmed_balance', person.id)}
          </span>
        </div>
        <div className="flex h-4 min-w-0 items-center justify-between gap-3 text-paragraph-xs">
          <span className="min-w-0 flex-1 truncate text-text-sub-600">
            {названиеКода(LEVEL_TITLES, person.level)}
            {drawOr(() => давностьСтроки(person.oldest_unreported_days), 'oldest_unreported_days', person.id)}
          </span>
          {пометкиСтроки(person).map((п) => (
            <span
              key={п.текст}
              className={cnExt('shrink-0', п.тон === 'тревожный' ? 'text-error-base' : 'text-text-soft-400')}
            >
              {п.текст}
            </span>
          ))}
        </div>
        {части && <div className="truncate text-paragraph-xs text-text-sub-600">{части}</div>}
        {вПути && <div className="truncate text-paragraph-xs text-text-sub-600">{вПути}</div>}
      </Link>
    </li>
  );
}
