// The progress bar: a 6px track holding a bar whose width is the value's share of `max`.
// Decisions:
// - The share is min(max, max(value, 0)) ÷ max: below zero the bar is empty, above `max` full, and
//   `aria-valuenow` still reports the value as given.
// - A `max` of zero or less, or a value that is not a number, draws an empty bar: dividing by it
//   would give an "NaN%" or infinite width, which the browser drops and the bar shows stale.
import type { HTMLAttributes, Ref } from 'react';
import { tv, type VariantProps } from '@/utils/tv';

export const progressBarVariants = tv({
  slots: {
    root: 'h-1.5 w-full overflow-hidden rounded-full bg-bg-soft-200',
    progress: 'h-full rounded-full transition-all duration-300 ease-out',
  },
  variants: {
    color: {
      blue: { progress: 'bg-information-base' },
      red: { progress: 'bg-error-base' },
      orange: { progress: 'bg-warning-base' },
      green: { progress: 'bg-success-base' },
    },
  },
  defaultVariants: { color: 'blue' },
});

/** The filled share in per cent, always a finite number from 0 to 100. */
export function доляВПроцентах(value: number, max: number): number {
  if (!Number.isFinite(max) || max <= 0 || Number.isNaN(value)) return 0;
  return (Math.min(max, Math.max(value, 0)) / max) * 100;
}

export type ProgressBarRootProps = VariantProps<typeof progressBarVariants> &
  Omit<HTMLAttributes<HTMLDivElement>, 'color'> & { value?: number; max?: number; ref?: Ref<HTMLDivElement> };

export function Root({ value = 0, max = 100, color, className, ref, ...rest }: ProgressBarRootProps) {
  const { root, progress } = progressBarVariants({ color });
  return (
    <div
      ref={ref}
      role="progressbar"
      aria-valuemin={0}
      aria-valuenow={value}
      aria-valuemax={max}
      className={root({ class: className })}
      {...rest}
    >
      <div className={progress()} style={{ width: `${доляВПроцентах(value, max)}%` }} />
    </div>
  );
}
Root.displayName = 'ProgressBarRoot';


/** The family as one value, for `import { ProgressBar }` beside `import * as ProgressBar`. */
export const ProgressBar = { Root: Root };
