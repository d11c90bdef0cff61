// The one list row of every list: title, subtitle under it, a mark on the right; a different
// meaning of a row is a different view, not a different component.
// Decisions:
// - The body is a router link with the row marker (`ПРИЗНАК_СТРОКИ`), so arrows walk rows, not
//   links; its focus ring is INSET, since the column's edge clips an outer one.
// - The 4-point vertical padding stands once, on the link, so a row is 44–48 points (a second copy
//   made 55 and showed a third fewer people).
// - Marks go to the second line (on the title's they cut the surname); a value such as an amount
//   stays on the title's line, right-aligned in tabular digits.
// - The selection slot stands outside the link, so a checkbox tap selects. It always shows, since
//   a box shown only on hover left an empty gutter on every row; a cut title gives its whole text
//   on hover.
// - Lives in the kit, re-exported by the layout's list keyboard, so the kit never imports up.
// - A virtualised list may give every row one `height`, so it need not measure its rows: the
//   people register measured each row as it was drawn, a forced layout of the page per search.
import type { ReactNode } from 'react';
import { Link } from 'react-router';
import { cnExt } from '@/utils/cn';
import { titleWhenCut } from '@/utils/title-when-cut';
import { Skeleton } from '../screen-state';
import { ПРИЗНАК_СТРОКИ } from './признак';

export { ПРИЗНАК_СТРОКИ } from './признак';

export interface ListRowProps {
  to: string;
  selected: boolean;
  title: string;
  subtitle: ReactNode;
  badge?: ReactNode;
  value?: ReactNode;
  blockInset?: boolean;
  select?: ReactNode;
  wrapTitle?: boolean;
  wrapSubtitle?: boolean;
  /** One height for every row of the list, in points; absent: the row's content decides. */
  height?: number;
}

export function ListRow({
  to,
  selected,
  title,
  subtitle,
  badge,
  value,
  blockInset = false,
  select,
  wrapTitle = false,
  wrapSubtitle = false,
  height,
}: ListRowProps) {
  const style = height === undefined ? undefined : { height };
  const sides = blockInset ? 'px-5' : 'px-4';
  const fill = selected ? 'bg-bg-weak-50' : 'hover:bg-bg-weak-50';
  const link = (
    <Link
      to={to}
      aria-current={selected ? 'true' : undefined}
      {...{ [ПРИЗНАК_СТРОКИ]: '' }}
      className={cnExt(
        'flex min-w-0 flex-1 items-center gap-2 py-1 outline-none transition duration-200 ease-out',
        'focus-visible:ring-2 focus-visible:ring-inset focus-visible:ring-primary-base',
        !select && [sides, fill],
      )}
    >
      <div className="flex min-w-0 flex-1 flex-col gap-0.5">
        <div className="flex min-w-0 items-baseline justify-between gap-3">
          <span
            className={cnExt('min-w-0 flex-1 text-label-sm text-text-strong-950', !wrapTitle && 'truncate')}
            onMouseEnter={titleWhenCut}
          >
            {title}
          </span>
          {value !== undefined && value !== null && (
            <span className="shrink-0 text-label-sm tabular-nums text-text-strong-950">{value}</span>
          )}
        </div>
        <div className="flex min-w-0 items-center justify-between gap-3">
          <span
            className={cnExt(
              'min-w-0 flex-1 text-paragraph-xs text-text-sub-600',
              !wrapSubtitle && 'truncate',
            )}
            onMouseEnter={titleWhenCut}
          >
            {subtitle}
          </span>
          {badge && <div className="flex shrink-0">{badge}</div>}
        </div>
      </div>
    </Link>
  );

  if (!select)
    return (
      <div className={cnExt('border-b border-stroke-soft-200', height !== undefined && 'flex')} style={style}>
        {link}
      </div>
    );
  return (
    <div
      style={style}
      className={cnExt(
        'flex items-center gap-3 border-b border-stroke-soft-200 transition duration-200 ease-out',
        sides,
        fill,
      )}
    >
      <div data-выбор-строки="" className="shrink-0">
        {select}
      </div>
      {link}
    </div>
  );
}

export function ListSkeleton({ rows = 6, blockInset = false }: { rows?: number; blockInset?: boolean }) {
  return (
    <div aria-hidden>
      {Array.from({ length: rows }, (_, i) => (
        <div
          key={i}
          className={cnExt(
            'flex flex-col gap-1.5 border-b border-stroke-soft-200 py-3',
            blockInset ? 'px-5' : 'px-4',
          )}
        >
          <Skeleton className="h-3.5 w-2/3" />
          <Skeleton className="h-3 w-5/6" />
        </div>
      ))}
    </div>
  );
}
