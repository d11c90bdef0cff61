// The staffing summary «Что с объектами» in the objects view's detail column while no site is
// open: where people are missing, in words, with the seven shortest sites.
// Decisions:
// - The figures are the server's report, never recomputed from list rows, which lack the posts'
//   norms and today's assignments.
// - No total of assigned against required: summed over all sites it answers no question. The
//   total shortage is said in words.
// - A bar shows fullness, so full reads good; a site requiring nobody has an empty bar.
// - Short sites go by shortage, largest first, ties in the report's order.
// - Every figure is read where drawn: a bad count shows the marker, an undrawable site fails its
//   own line, an unreadable shortage is listed last with the marker rather than dropped.
import { UnreadableField } from '@/shared/api/types';
import { RiAlertLine, RiCheckboxCircleLine } from '@remixicon/react';
import { Link } from 'react-router';
import { MINUS } from '@/shared/money/decimal';
import type { SiteStaffing, StaffingOut } from '@/shared/api/endpoints/reports';
import { countLabel } from '@/shared/text/plural';
import * as Button from '@/shared/ui/button';
import * as ProgressBar from '@/shared/ui/progress-bar';
import { UNREADABLE } from '@/shared/ui/unreadable';
import { НА_ОБЪЕКТАХ, НЕ_ХВАТАЕТ_ЛЮДЕЙ, ОБЪЕКТЫ } from '../components/слова';
import { idЗаписи, Имя, нарисовать, нужныйТекст, СтрокаИлиМетка, счёт, этоСчёт } from '../components/чтение';

export const ВИДНО_КОРОТКИХ = 7;

export interface ЧтоСОбъектамиProps {
  сводка: StaffingOut;
  /** The address of a site's card. */
  ссылка: (siteId: string) => string;
  /** The address that opens the new-site wizard. */
  заведение: string;
}

/** A site's shortage as the report gives it; null when it cannot be read. */
function нехваткаСтроки(item: unknown): number | null {
  const deficit =
    typeof item === 'object' && item !== null ? (item as { deficit?: unknown }).deficit : undefined;
  return этоСчёт(deficit) ? deficit : null;
}

export function ЧтоСОбъектами({ сводка, ссылка, заведение }: ЧтоСОбъектамиProps) {
  const строки: unknown[] = Array.isArray(сводка.items) ? сводка.items : [];
  const короткие = строки
    .map((item, i) => ({ item: item as SiteStaffing, i, нехватка: нехваткаСтроки(item) }))
    .filter(({ нехватка }) => нехватка === null || нехватка > 0)
    .sort((a, b) => (b.нехватка ?? -Infinity) - (a.нехватка ?? -Infinity) || a.i - b.i);
  const итог = этоСчёт(сводка.total_deficit) ? сводка.total_deficit : null;
  // Neither a total nor the sites: nothing to say, and "укомплектованы" would be a guess.
  if (итог === null && !Array.isArray(сводка.items))
    throw new UnreadableField('total_deficit', сводка.total_deficit);
  const нехватка = итог !== null ? итог > 0 : короткие.length > 0;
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
              {нехватка ? (
                <>
                  Не хватает{' '}
                  {нарисовать(
                    () => countLabel(счёт(сводка.total_deficit, 'total_deficit'), НЕ_ХВАТАЕТ_ЛЮДЕЙ),
                    undefined,
                  )}{' '}
                  на{' '}
                  {нарисовать(
                    () => countLabel(счёт(сводка.understaffed_sites, 'understaffed_sites'), НА_ОБЪЕКТАХ),
                    undefined,
                  )}
                  .
                </>
              ) : (
                'На сегодня закрыты все посты: людей хватает везде.'
              )}
            </p>
          </div>
        </div>
        {короткие.length > 0 && (
          <ul className="flex flex-col rounded-xl bg-bg-white-0 ring-1 ring-inset ring-stroke-soft-200">
            {короткие.slice(0, ВИДНО_КОРОТКИХ).map(({ item, i }) => (
              <li key={i} className="border-b border-stroke-soft-200 last:border-b-0">
                <СтрокаИлиМетка record={item} id={idЗаписи(item, 'site_id')}>
                  <КороткийОбъект строка={item} ссылка={ссылка} />
                </СтрокаИлиМетка>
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

/** One short site: its name, the shortage, how full it is. */
function КороткийОбъект({ строка: s, ссылка }: { строка: SiteStaffing; ссылка: (siteId: string) => string }) {
  const id = нужныйТекст(s.site_id, 'site_id');
  const имя = нужныйТекст(s.site_name, 'site_name');
  const есть = этоСчёт(s.assigned) && этоСчёт(s.required);
  return (
    <Link
      to={ссылка(id)}
      data-короткий={id}
      className="цель-тача flex flex-col gap-1.5 px-4 py-3 outline-none transition duration-200 ease-out hover:bg-bg-weak-50 focus-visible:ring-2 focus-visible:ring-inset focus-visible:ring-primary-base"
    >
      <span className="flex min-w-0 items-baseline justify-between gap-3">
        <Имя className="min-w-0 truncate text-label-sm text-text-strong-950">{имя}</Имя>
        <span className="shrink-0 text-label-sm tabular-nums text-error-base">
          {нарисовать(() => `${MINUS}${счёт(s.deficit, 'deficit')}`, id)}
        </span>
      </span>
      <span className="flex items-center gap-3">
        <ProgressBar.Root
          value={есть ? s.assigned : 0}
          max={есть ? s.required : 0}
          aria-label={
            есть ? `Укомплектованность: ${s.assigned} из ${s.required}` : `Укомплектованность: ${UNREADABLE}`
          }
        />
        <span className="shrink-0 text-paragraph-xs tabular-nums text-text-sub-600">
          {нарисовать(() => счёт(s.assigned, 'assigned'), id)} из{' '}
          {нарисовать(() => счёт(s.required, 'required'), id)}
        </span>
      </span>
    </Link>
  );
}
