// The labelled value: one component for every labelled number, so equal numbers look equal.
// Decisions:
// - Three sizes carry three meanings: the single answer of a SCREEN ("главный"), the answer of a
//   BLOCK ("важный"), any other value; "тревожный" is red and "приглушённый" the secondary text
//   colour, not the pale `text-soft-400`, which turns "0" into a smudge.
// - Labels are `text-sub-600` and wrap with balanced lines, never cut: a label that reads worse
//   than its number answers nothing.
// - A changed value lights once (the `fresh` animation) on the number only, with 4px of padding
//   offset by an equal negative margin, so the highlight never moves the number. Only plain text or
//   a number is highlighted; the span is re-keyed per change so a second change replays it.
// - The metric row maps its column count to five literal class names: the class scanner only
//   knows classes written whole.
import type { ReactNode } from 'react';
import { cnExt } from '@/utils/cn';
import { useСвежесть } from './свежесть';

export { useСвежесть, ЖИВЁТ_МС } from './свежесть';

export type MetricTone = 'главный' | 'обычный' | 'важный' | 'тревожный' | 'приглушённый';

export const КЕГЛЬ_ВЕЛИЧИНЫ: Record<MetricTone, string> = {
  главный: 'text-title-h4',
  важный: 'text-title-h5',
  обычный: 'text-label-lg',
  тревожный: 'text-label-lg',
  приглушённый: 'text-label-lg',
};

const ЦВЕТ: Record<MetricTone, string> = {
  главный: 'text-text-strong-950',
  важный: 'text-text-strong-950',
  обычный: 'text-text-strong-950',
  тревожный: 'text-error-base',
  приглушённый: 'text-text-sub-600',
};

export interface MetricProps {
  label: string;
  value: ReactNode;
  note?: ReactNode;
  tone?: MetricTone;
  className?: string;
}

export function Metric({ label, value, note, tone = 'обычный', className }: MetricProps) {
  const text = typeof value === 'string' || typeof value === 'number' ? String(value) : null;
  const свежо = useСвежесть(text);
  return (
    <div className={cnExt('flex min-w-0 flex-col gap-0.5', className)}>
      <div className="text-balance text-paragraph-xs text-text-sub-600">{label}</div>
      <div
        key={свежо && text !== null ? text : undefined}
        data-свежо={свежо && text !== null ? '' : undefined}
        className={cnExt(
          '-mx-1 w-fit rounded px-1 tabular-nums',
          КЕГЛЬ_ВЕЛИЧИНЫ[tone],
          ЦВЕТ[tone],
          свежо && text !== null && 'animate-fresh',
        )}
      >
        {value}
      </div>
      {note && <div className="text-paragraph-xs text-text-sub-600">{note}</div>}
    </div>
  );
}

const КОЛОНКИ = {
  2: 'zarn-metrics-2',
  3: 'zarn-metrics-3',
  4: 'zarn-metrics-4',
  5: 'zarn-metrics-5',
  6: 'zarn-metrics-6',
} as const;

export function MetricRow({
  children,
  columns = 4,
  className,
}: {
  children: ReactNode;
  columns?: 2 | 3 | 4 | 5 | 6;
  className?: string;
}) {
  return <div className={cnExt('min-w-0 [&>*]:min-w-0', КОЛОНКИ[columns], className)}>{children}</div>;
}
