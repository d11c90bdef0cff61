// Who is in the register, in the detail column while nobody is open: one row per state with people,
// in tab order, each a link that works like its tab, with its count and a bar.
// Decisions:
// - All six states are listed (those with people), so the rows always add up to the number over
//   the list; the link is named with the tab's title ("Уволены", not "Уволен 25", which would read
//   as one person).
// - "Кто в выборке" when a search or filter narrows the selection; the state filter alone does not
//   count, so the tab "Резерв" on a clean address keeps "Кто в реестре".
// - The bars are relative to the largest count (at least 1), carry no label and are hidden from
//   screen readers; the block keeps a readable width instead of the whole column.
// - The links are in the feature dark colour: the primary colour on the column's weak ground
//   measured under 4.5:1.
// - The caller shows it only for a complete answer: counted from part of a page it would be
//   presented as the register's total.
import { Link } from 'react-router';
import type { EmployeeOut, EmployeeStatus } from '@/shared/api/endpoints/people';
import { countLabel } from '@/shared/text/plural';
import { PERSON_FORMS } from '../dictionaries';
import { countTabs, REGISTRY_TAB_TITLES, TAB_STATUS_ORDER } from '../registry-tabs';

export interface СоставРеестраProps {
  people: readonly EmployeeOut[];
  total: number;
  /** The same view and search with the state filter set to that state. */
  ссылка: (status: EmployeeStatus) => string;
  narrowed: boolean;
}

export function СоставРеестра({ people, total, ссылка, narrowed }: СоставРеестраProps) {
  const counts = countTabs(people);
  const строки = TAB_STATUS_ORDER.filter((s) => counts[s] > 0);
  const наибольшее = Math.max(1, ...строки.map((s) => counts[s]));
  return (
    <section aria-labelledby="состав-реестра" className="flex max-w-metrics flex-col gap-3 p-6">
      <div className="flex flex-col gap-1">
        <h3 id="состав-реестра" className="text-label-md text-text-strong-950">
          {narrowed ? 'Кто в выборке' : 'Кто в реестре'}
        </h3>
        <p className="text-paragraph-sm text-text-sub-600">
          {countLabel(total, PERSON_FORMS)} · нажмите состояние, чтобы оставить в списке только их
        </p>
      </div>
      <table className="w-full border-collapse text-paragraph-sm">
        <tbody>
          {строки.map((s) => (
            <tr key={s} className="border-b border-stroke-soft-200 last:border-b-0">
              <td className="w-32 py-2 pr-3">
                <Link
                  to={ссылка(s)}
                  className="цель-тача relative text-label-sm text-feature-dark underline decoration-transparent underline-offset-4 hover:decoration-current focus:outline-none focus-visible:decoration-current"
                >
                  {REGISTRY_TAB_TITLES[s]}
                </Link>
              </td>
              <td className="w-16 py-2 pr-3 text-right tabular-nums text-text-strong-950">{counts[s]}</td>
              <td className="py-2" aria-hidden>
                <div
                  className="h-2 rounded-full bg-primary-base"
                  style={{ width: `${(counts[s] / наибольшее) * 100}%` }}
                />
              </td>
            </tr>
          ))}
        </tbody>
      </table>
    </section>
  );
}
