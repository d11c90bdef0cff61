// The card field and the card's field list.
// Decisions:
// - A missing value says so in short words ("не заполнено"), pale, so filled values stand out when
//   a card is scanned top to bottom; the consequence (`missingNote`) shows only then.
// - A loading value is a skeleton half as wide as the field: a full-width bar would promise a long
//   value. The note hides while pending.
// - A titled list carries its title above the definition list, not inside it: a list holds only
//   its terms and values, or assistive technology misreads the title as a broken entry.
import type { ReactNode } from 'react';
import { cnExt } from '@/utils/cn';
import { Skeleton } from '../screen-state';

export interface FieldRowProps {
  label: string;
  value: ReactNode | null;
  missing?: string;
  missingNote?: ReactNode;
  pending?: boolean;
  note?: ReactNode;
}

export function FieldRow({
  label,
  value,
  missing = 'не заполнено',
  missingNote,
  pending,
  note,
}: FieldRowProps) {
  return (
    <div className="flex flex-col gap-0.5 border-b border-stroke-soft-200 py-2 last:border-b-0">
      <dt className="text-paragraph-xs text-text-soft-400">{label}</dt>
      <dd className="flex flex-col gap-0.5">
        {pending ? (
          <Skeleton className="h-5 w-1/2" />
        ) : value === null || value === undefined ? (
          <>
            <span className="text-paragraph-sm text-text-soft-400">{missing}</span>
            {missingNote && <span className="text-paragraph-xs text-text-sub-600">{missingNote}</span>}
          </>
        ) : (
          <span className="text-paragraph-sm text-text-strong-950">{value}</span>
        )}
        {!pending && note && <span className="text-paragraph-xs text-text-sub-600">{note}</span>}
      </dd>
    </div>
  );
}

export function FieldList({
  title,
  children,
  className,
}: {
  title?: string;
  children: ReactNode;
  className?: string;
}) {
  const box = cnExt(
    'flex flex-col rounded-xl bg-bg-white-0 px-4 py-1 ring-1 ring-inset ring-stroke-soft-200',
    className,
  );
  if (!title) return <dl className={box}>{children}</dl>;
  return (
    <div className={box}>
      <div className="border-b border-stroke-soft-200 py-2 text-label-sm text-text-strong-950">{title}</div>
      <dl className="flex flex-col">{children}</dl>
    </div>
  );
}
