// The heading of a full-width view: the section's name and data slice, nothing else (filters go
// into a `Toolbar` under it).
// Decisions:
// - Items stand on one baseline: the small data-slice note on the right would float above the
//   title if centred.
// - 16 points of side padding in a narrow window, the margin every narrow surface shares.
import type { ReactNode } from 'react';
import { cnExt } from '@/utils/cn';

export interface SectionHeaderProps {
  title: string;
  subtitle?: ReactNode;
  aside?: ReactNode;
  className?: string;
}

export function SectionHeader({ title, subtitle, aside, className }: SectionHeaderProps) {
  return (
    <header
      className={cnExt(
        'flex shrink-0 items-baseline justify-between gap-3 border-b border-stroke-soft-200 bg-bg-white-0 px-5 py-3 узко:px-4',
        className,
      )}
    >
      <div className="flex min-w-0 flex-col">
        <h1 className="text-label-lg text-text-strong-950">{title}</h1>
        {subtitle !== undefined && subtitle !== null && (
          <div className="text-paragraph-sm text-text-sub-600">{subtitle}</div>
        )}
      </div>
      {aside !== undefined && aside !== null && (
        <div className="shrink-0 text-paragraph-xs text-text-soft-400">{aside}</div>
      )}
    </header>
  );
}
