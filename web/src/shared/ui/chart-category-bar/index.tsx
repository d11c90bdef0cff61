// One bar that shows what a sum consists of, with a legend.
// Decisions:
// - Shares come from a linear scale of [0, total] onto [0, 100]; a total of zero (or one that is
//   not a finite positive number) draws the empty figure instead of NaN widths.
// - Each segment's fill grows in after the first render, 0.12 s after the one before it.
// - Legend items are keyed by their labels, so labels are unique.
import { scaleLinear } from 'd3-scale';
import { useEffect, useState, type CSSProperties, type HTMLAttributes } from 'react';
import { cnExt } from '@/utils/cn';

export const COLORS = ['bg-warning-base', 'bg-away-base', 'bg-stable-base'];

/** Each value's share of the total in per cent; null when the total gives no scale. */
export function долиКатегорий(values: number[]): number[] | null {
  const clean = values.map((v) => (Number.isFinite(v) && v > 0 ? v : 0));
  const total = clean.reduce((a, b) => a + b, 0);
  if (!(total > 0)) return null;
  const scale = scaleLinear().domain([0, total]).range([0, 100]);
  return clean.map((v) => scale(v));
}

export interface CategoryBarChartProps extends HTMLAttributes<HTMLDivElement> {
  data: { label: string; value: number }[];
  wrapperClassName?: string;
  categoryClassName?: string;
  colors?: string[];
  showLabels?: boolean;
}

export function CategoryBarChart({
  data,
  wrapperClassName,
  categoryClassName,
  colors = COLORS,
  showLabels = true,
  className,
  ...rest
}: CategoryBarChartProps) {
  const [mounted, setMounted] = useState(false);
  useEffect(() => setMounted(true), []);
  const shares = долиКатегорий(data.map((d) => d.value));
  if (!shares)
    return <CategoryBarChartEmpty labels={data.map((d) => d.label)} className={className} {...rest} />;
  return (
    <div className={cnExt('flex flex-col gap-3', className)} {...rest}>
      <div className={cnExt('flex w-full gap-[5px]', wrapperClassName)}>
        {data.map((d, i) => (
          <div
            key={d.label}
            className={cnExt('relative h-2 rounded-sm transition-all duration-300', categoryClassName)}
            style={{ width: `${shares[i]}%` }}
          >
            {mounted && (
              <div
                className={cnExt(
                  'chart-category-cell-load absolute inset-y-0 left-0 h-full rounded-sm',
                  colors[i % colors.length],
                )}
                style={{ '--i': i } as CSSProperties}
              />
            )}
          </div>
        ))}
      </div>
      {showLabels && (
        <div className="flex flex-wrap gap-4">
          {data.map((d, i) => (
            <div key={d.label} className="flex items-center gap-1">
              <span
                className={cnExt(
                  'size-3 rounded-full border-2 border-stroke-white-0 shadow-regular-sm',
                  colors[i % colors.length],
                )}
              />
              <span className="text-label-xs text-text-sub-600">{d.label}</span>
            </div>
          ))}
        </div>
      )}
    </div>
  );
}

export function CategoryBarChartEmpty({
  labels,
  className,
  ...rest
}: { labels: string[] } & HTMLAttributes<HTMLDivElement>) {
  return (
    <div className={cnExt('flex flex-col gap-3', className)} {...rest}>
      <div className="flex w-full gap-[5px]">
        {labels.map((label) => (
          <div key={label} className="h-2.5 flex-1 rounded-sm bg-bg-soft-200" />
        ))}
      </div>
      <div className="flex flex-wrap gap-4">
        {labels.map((label) => (
          <div key={label} className="flex items-center gap-1 text-label-xs text-text-disabled-300">
            <span className="size-3 rounded-full border-2 border-stroke-white-0 bg-current shadow-regular-sm" />
            {label}
          </div>
        ))}
      </div>
    </div>
  );
}
