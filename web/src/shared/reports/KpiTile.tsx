// One indicator of a summary (the money section's period summary, the payroll section's month
// summary): a computed figure, a computed zero with its reason, or a figure not computable yet,
// each in its own form; where the figure is explained, the whole tile leads there.
// Decisions:
// - A zero is a grey "0" with the server's reason; an unknown figure is the reason and what is
//   missing in words, never a dash, zero or spinner, since a director decides payment on it.
// - An unknown figure leads nowhere even with an address: there is nothing to explain yet.
// - The whole tile is the target (a link, or a button unfolding in place), in a group named by
//   its title; "Подробно" stands at the same place in every tile, its arrow down for unfolding
//   (turned while open), right for leaving.
// - A count uses the hours format, the same digits as every other count.
import { RiArrowDownSLine, RiArrowRightSLine } from '@remixicon/react';
import type { ReactNode } from 'react';
import { Link } from 'react-router';
import type { KpiOut } from '@/shared/api/endpoints/accountable';
import { formatHours } from '@/shared/hours/format';
import { formatRubles } from '@/shared/money/format';
import { cnExt } from '@/utils/cn';
import { titleWhenCut } from '@/utils/title-when-cut';

interface Общее {
  title: string;
  value: KpiOut;
  footnote?: string | null;
}

export type KpiTileProps = Общее &
  (
    | { href: string; onOpen?: never; открыто?: never }
    | { onOpen: () => void; открыто?: boolean; href?: never }
    | { href?: undefined; onOpen?: undefined; открыто?: never }
  );

/** The figure of a computed value: roubles when an amount came, else the count. */
export function числоПоказателя(value: KpiOut): string {
  if (value.amount !== null) return formatRubles(value.amount);
  if (value.count !== null) return formatHours(String(value.count));
  return formatRubles(null);
}

function Тело({ value, footnote }: { value: KpiOut; footnote?: string | null }) {
  if (value.state === 'unknown') {
    return (
      <div className="flex flex-col gap-1">
        <p className="text-label-md text-text-sub-600">{value.reason}</p>
        {value.expected_from && <p className="text-paragraph-xs text-text-soft-400">{value.expected_from}</p>}
      </div>
    );
  }
  if (value.state === 'zero') {
    return (
      <div className="flex flex-col gap-1">
        <span className="w-fit rounded-md bg-bg-weak-50 px-1.5 text-title-h5 tabular-nums text-text-sub-600">
          {value.amount !== null ? formatRubles(0) : '0'}
        </span>
        <p className="text-paragraph-xs text-text-sub-600">{value.reason}</p>
      </div>
    );
  }
  return (
    <div className="flex flex-col gap-1">
      <span className="text-title-h5 tabular-nums text-text-strong-950">{числоПоказателя(value)}</span>
      {footnote && <p className="text-paragraph-xs text-text-sub-600">{footnote}</p>}
      {value.reason && <p className="text-paragraph-xs text-text-soft-400">{value.reason}</p>}
    </div>
  );
}

export function KpiTile({ title, value, footnote, href, onOpen, открыто = false }: KpiTileProps) {
  const известно = value.state !== 'unknown';
  const ссылка = известно && href !== undefined;
  const раскрытие = известно && !ссылка && onOpen !== undefined;
  const голова = (
    <div className="flex min-w-0 items-center justify-between gap-2">
      <span className="min-w-0 truncate text-paragraph-xs text-text-sub-600" onMouseEnter={titleWhenCut}>
        {title}
      </span>
      {(ссылка || раскрытие) && (
        <span className="flex shrink-0 items-center gap-0.5 text-label-xs text-primary-base">
          {раскрытие && открыто ? 'Свернуть' : 'Подробно'}
          {ссылка ? (
            <RiArrowRightSLine className="size-4" aria-hidden />
          ) : (
            <RiArrowDownSLine
              className={cnExt('size-4 transition-transform', открыто && 'rotate-180')}
              aria-hidden
            />
          )}
        </span>
      )}
    </div>
  );
  const содержимое: ReactNode = (
    <>
      {голова}
      <Тело value={value} footnote={footnote} />
    </>
  );
  const поверхность = 'flex h-full w-full flex-col gap-2 p-4 text-left';
  const нажимаемая =
    'rounded-xl outline-none transition duration-200 ease-out hover:bg-bg-weak-50 focus-visible:ring-2 focus-visible:ring-inset focus-visible:ring-primary-base';
  return (
    <div
      role="group"
      aria-label={title}
      data-показатель={value.state}
      className="min-w-0 rounded-xl border border-stroke-soft-200 bg-bg-white-0"
    >
      {ссылка ? (
        <Link to={href} className={cnExt(поверхность, нажимаемая)}>
          {содержимое}
        </Link>
      ) : раскрытие ? (
        <button
          type="button"
          aria-expanded={открыто}
          onClick={onOpen}
          className={cnExt(поверхность, нажимаемая)}
        >
          {содержимое}
        </button>
      ) : (
        <div className={поверхность}>{содержимое}</div>
      )}
    </div>
  );
}
