// What the summary's blocks share: the four data states of one block's content, a row of a short
// list (name and its line on the left, figures on the right) and the frame of an empty block.
// Decisions:
// - Each block has its own states: a failed block shows its own error with "Повторить", which
//   asks that block's request alone, and the others stand as they are; an answer already shown
//   stays while the next one loads (the hooks keep it), so the skeleton shows only before the
//   first answer.
import type { ComponentType, ReactNode } from 'react';
import type { ApiError } from '@/shared/errors/api-error';
import { EmptyState, ScreenState, Skeleton } from '@/shared/ui/screen-state';

export interface СостоянияБлокаProps<T> {
  запрос: { data: T | undefined; error: unknown; refetch: () => unknown };
  subject: string;
  пусто: (data: T) => boolean;
  empty: ReactNode;
  children: (data: T) => ReactNode;
}

export function СостоянияБлока<T>({ запрос, subject, пусто, empty, children }: СостоянияБлокаProps<T>) {
  return (
    <ScreenState<T>
      data={запрос.data}
      error={(запрос.error as ApiError | null) ?? null}
      subject={subject}
      isEmpty={пусто}
      onRetry={() => void запрос.refetch()}
      loading={
        <div className="flex flex-col gap-3" aria-hidden data-скелет="">
          <Skeleton className="h-16 w-full" />
          <Skeleton className="h-32 w-full" />
        </div>
      }
      empty={empty}
    >
      {children}
    </ScreenState>
  );
}

export function ПустойБлок({
  icon,
  title,
  description,
}: {
  icon?: ComponentType<{ className?: string }>;
  title: string;
  description: ReactNode;
}) {
  return <EmptyState icon={icon} title={title} description={description} className="p-2" />;
}

export function СтрокаСписка({
  название,
  подпись,
  справа,
  ...data
}: {
  название: ReactNode;
  подпись?: ReactNode;
  справа: ReactNode;
} & Record<`data-${string}`, string>) {
  return (
    <li className="flex items-start justify-between gap-4 py-2.5" {...data}>
      <div className="flex min-w-0 flex-col">
        <span className="text-label-sm text-text-strong-950">{название}</span>
        {подпись && <span className="text-paragraph-xs text-text-sub-600">{подпись}</span>}
      </div>
      <div className="flex shrink-0 items-center gap-2 text-label-sm tabular-nums text-text-strong-950">
        {справа}
      </div>
    </li>
  );
}

export function Список({ children, label }: { children: ReactNode; label: string }) {
  return (
    <ul aria-label={label} className="flex flex-col divide-y divide-stroke-soft-200">
      {children}
    </ul>
  );
}
