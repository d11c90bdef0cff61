// The four states of every data view (loading, empty, error, data) and their blocks.
// Decisions:
// - `ScreenState`'s type requires all four branches, so a data-only screen does not build.
// - Cached data beats a fresh error: with data (fresh, restored or kept while loading) the data or
//   empty branch shows whatever a background load does; the skeleton only when there never was any.
// - The error block names what failed and the server's words; a `next_action` that only says to
//   press "Повторить" is dropped (the button is right below), other steps stay.
// - A value that is no `ApiError` still gets a block, "Сбой в программе" with its text, since
//   showing an error must never fail.
// - An empty state has a picture only where content has not appeared yet; filters, a closed site
//   or a failed load keep an icon (the person must act). Motion is decided here once for all.
// - Skeletons fill with `bg-soft-200`, since the weak shade equals the right column's grey field.
import { RiErrorWarningFill, RiRestartLine } from '@remixicon/react';
import type { ComponentType, ReactNode } from 'react';
import { cnExt } from '@/utils/cn';
import * as Button from '../button';
import { ошибкаКакКонверт } from '../error-alert/конверт';
import { Illustration, естьОживление, type ИмяКартинки } from '../illustration';
import { ОживлённаяКартинка } from '../illustration/Оживлённая';
import type { ApiError } from '@/shared/errors/api-error';

export interface ScreenStateProps<T> {
  data: T | undefined;
  error: ApiError | null;
  subject: string;
  isEmpty: (data: T) => boolean;
  loading: ReactNode;
  empty: ReactNode;
  onRetry: () => void;
  children: (data: T) => ReactNode;
}

export function ScreenState<T>({
  data,
  error,
  subject,
  isEmpty,
  loading,
  empty,
  onRetry,
  children,
}: ScreenStateProps<T>) {
  if (data !== undefined) return <>{isEmpty(data) ? empty : children(data)}</>;
  if (error) return <ErrorState subject={subject} error={error} onRetry={onRetry} />;
  return <>{loading}</>;
}

/** Whether a next step only captions the "Повторить" button below it. */
function толькоПовторить(nextAction: string | undefined): boolean {
  return nextAction !== undefined && nextAction.toLocaleLowerCase('ru').includes('повторить');
}

export function ErrorState({
  subject,
  error,
  onRetry,
}: {
  subject: string;
  error: ApiError | unknown;
  onRetry: () => void;
}) {
  const envelope = ошибкаКакКонверт(error);
  return (
    <div role="alert" className="flex flex-col items-center gap-3 p-6 text-center">
      <div className="flex size-10 items-center justify-center rounded-full bg-error-lighter">
        <RiErrorWarningFill className="size-5 text-error-base" aria-hidden />
      </div>
      <div className="flex max-w-md flex-col gap-1">
        <p className="text-label-sm text-text-strong-950">Не удалось загрузить: {subject}</p>
        <p className="text-paragraph-sm text-text-sub-600">{envelope.message}</p>
        {envelope.hint && <p className="text-paragraph-xs text-text-sub-600">{envelope.hint}</p>}
        {envelope.next_action && !толькоПовторить(envelope.next_action) && (
          <p className="text-paragraph-xs text-text-sub-600">{envelope.next_action}</p>
        )}
      </div>
      <Button.Root variant="neutral" mode="stroke" size="small" type="button" onClick={onRetry}>
        <Button.Icon as={RiRestartLine} />
        Повторить
      </Button.Root>
    </div>
  );
}

export interface EmptyStateProps {
  icon?: ComponentType<{ className?: string }>;
  illustration?: ИмяКартинки;
  title: ReactNode;
  description: ReactNode;
  action?: ReactNode;
  className?: string;
}

export function EmptyState({
  icon: Icon,
  illustration,
  title,
  description,
  action,
  className,
}: EmptyStateProps) {
  return (
    <div className={cnExt('flex flex-col items-center gap-3 p-6 text-center', className)}>
      {illustration ? (
        естьОживление(illustration) ? (
          <ОживлённаяКартинка имя={illustration} />
        ) : (
          <Illustration имя={illustration} />
        )
      ) : (
        Icon && (
          <div className="flex size-10 items-center justify-center rounded-full bg-bg-weak-50">
            <Icon className="size-5 text-text-soft-400" aria-hidden />
          </div>
        )
      )}
      <div className="flex max-w-md flex-col gap-1">
        <p className="text-label-sm text-text-strong-950">{title}</p>
        <div className="text-paragraph-sm text-text-sub-600">{description}</div>
      </div>
      {action && <div className="flex flex-wrap items-center justify-center gap-3">{action}</div>}
    </div>
  );
}

export function Skeleton({ className }: { className?: string }) {
  return <div aria-hidden className={cnExt('animate-pulse rounded-md bg-bg-soft-200', className)} />;
}

export function GridSkeleton({ rows = 8, band = true }: { rows?: number; band?: boolean }) {
  return (
    <div aria-hidden data-скелет="сетка" className="flex flex-col gap-2">
      {band && (
        <div className="grid grid-cols-4 gap-2">
          {[0, 1, 2, 3].map((i) => (
            <Skeleton key={i} className="h-11" />
          ))}
        </div>
      )}
      <Skeleton className="h-8 w-full" />
      <div className="flex flex-col gap-1">
        {Array.from({ length: rows }, (_, i) => (
          <Skeleton key={i} className="h-6 w-full" />
        ))}
      </div>
    </div>
  );
}
