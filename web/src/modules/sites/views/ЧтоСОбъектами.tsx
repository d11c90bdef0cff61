// The staffing summary «Что с объектами» that fills the detail column of the objects view while
// no site is open: where people are missing, in words, with the seven shortest sites.
// Decisions:
// - The figures are the server's report as it stands and are never recomputed from the list rows,
//   which carry neither the posts' norms nor today's live assignments.
// - No total of assigned against required people: summed over all sites it answers no question
//   and reads as a calculation error. The total shortage is said in words.
// - A site's bar shows how full it is, not how short, so a full bar reads as good; a site whose
//   posts require nobody has an empty bar, never a division by zero.
// - Short sites go by their shortage, largest first; equal shortages keep the report's order (the
//   sort is stable).
import { RiAlertLine, RiCheckboxCircleLine } from '@remixicon/react';
import { Link } from 'react-router';
import type { StaffingOut } from '@/shared/api/endpoints/reports';
import { countLabel } from '@/shared/text/plural';
import * as Button from '@/shared/ui/button';
import * as ProgressBar from '@/shared/ui/progress-bar';
import { НА_ОБЪЕКТАХ, НЕ_ХВАТАЕТ_ЛЮДЕЙ, ОБЪЕКТЫ } from '../components/слова';

export const ВИДНО_КОРОТКИХ = 7;
const МИНУС = '\u2212';

export interface ЧтоСОбъектамиProps {
  сводка: StaffingOut;
  /** The address of a site's card. */
  ссылка: (siteId: string) => string;
  /** The address that opens the new-site wizard. */
  заведение: string;
}

export function ЧтоСОбъектами({ сводка, ссылка, заведение }: ЧтоСОбъектамиProps) {
  const короткие = сводка.items
    .map((item, i) => ({ item, i }))
    .filter(({ item }) => item.deficit > 0)
    .sort((a, b) => b.item.deficit - a.item.deficit || a.i - b.i)
    .map(({ item }) => item);
  const нехватка = сводка.total_deficit > 0;
  const сверх = короткие.length - ВИДНО_КОРОТКИХ;

  return (
    <div className="flex h-full min-h-0 flex-col overflow-y-auto">
      <section
        aria-label="Что с объектами"
        className="mx-auto flex w-full max-w-metrics flex-col gap-4 p-5 узко:p-4"
      >
        <div className="flex items-start gap-3">
          {нехватка ? (
            <RiAlertLine className="mt-0.5 size-5 shrink-0 text-error-base" aria-hidden />
          ) : (
            <RiCheckboxCircleLine className="mt-0.5 size-5 shrink-0 text-success-base" aria-hidden />
          )}
          <div className="flex min-w-0 flex-col gap-1">
            <h3 className="text-label-lg text-text-strong-950">
              {нехватка ? 'Где не хватает людей' : 'Объекты укомплектованы'}
            </h3>
            <p className="text-paragraph-sm text-text-sub-600">
              {нехватка
                ? `Не хватает ${countLabel(сводка.total_deficit, НЕ_ХВАТАЕТ_ЛЮДЕЙ)} на ${countLabel(сводка.understaffed_sites, НА_ОБЪЕКТАХ)}.`
                : 'На сегодня закрыты все посты: людей хватает везде.'}
            </p>
          </div>
        </div>
        {короткие.length > 0 && (
          <ul className="flex flex-col rounded-xl bg-bg-white-0 ring-1 ring-inset ring-stroke-soft-200">
            {короткие.slice(0, ВИДНО_КОРОТКИХ).map((s) => (
              <li key={s.site_id} className="border-b border-stroke-soft-200 last:border-b-0">
                <Link
                  to={ссылка(s.site_id)}
                  data-короткий={s.site_id}
                  className="цель-тача flex flex-col gap-1.5 px-4 py-3 outline-none transition duration-200 ease-out hover:bg-bg-weak-50 focus-visible:ring-2 focus-visible:ring-inset focus-visible:ring-primary-base"
                >
                  <span className="flex min-w-0 items-baseline justify-between gap-3">
                    <span className="min-w-0 truncate text-label-sm text-text-strong-950">{s.site_name}</span>
                    <span className="shrink-0 text-label-sm tabular-nums text-error-base">
                      {МИНУС}
                      {s.deficit}
                    </span>
                  </span>
                  <span className="flex items-center gap-3">
                    <ProgressBar.Root
                      value={s.assigned}
                      max={s.required}
                      aria-label={`Укомплектованность: ${s.assigned} из ${s.required}`}
                    />
                    <span className="shrink-0 text-paragraph-xs tabular-nums text-text-sub-600">
                      {s.assigned} из {s.required}
                    </span>
                  </span>
                </Link>
              </li>
            ))}
          </ul>
        )}
        {сверх > 0 && (
          <p className="text-paragraph-sm text-text-sub-600">
            и ещё {countLabel(сверх, ОБЪЕКТЫ)} с нехваткой
          </p>
        )}
        <div>
          <Button.Root variant="neutral" mode="stroke" size="small" asChild>
            <Link to={заведение}>Завести объект</Link>
          </Button.Root>
        </div>
      </section>
    </div>
  );
}
