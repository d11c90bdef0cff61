// How a pay-sheet panel opens before it has anything of its own to show: the reason there is
// nothing (no right, no sheet chosen), the load failure with «Повторить», or a skeleton while the
// open sheet's grid has not arrived. The row, person and review panels open the same way.
// Decisions:
// - The order is fixed: `nothing` first (a switched-off query stays pending for ever, and a
//   skeleton would then spin for ever), then the error (it wins over a grid still in the cache),
//   then the skeleton. Only then does a panel look its id up in the grid.
// - The skeleton also stands while the previous sheet's answer is still on screen: a panel never
//   reads a sheet other than the open one.
import type { ReactNode } from 'react';
import type { PayrollGridOut } from '@/shared/api/endpoints/payroll';
import { ErrorState, Skeleton } from '@/shared/ui/screen-state';
import type { СеткаПанели } from './context';

export function ОткрытиеПанели({
  состояние,
  предмет,
  высокий = false,
  children,
}: {
  состояние: СеткаПанели;
  /** The subject of the load-error sentence, in the accusative: "строку ведомости". */
  предмет: string;
  /** A tall block under the bar (the person panel). */
  высокий?: boolean;
  children: (grid: PayrollGridOut) => ReactNode;
}) {
  const { nothing, error, grid, retry } = состояние;
  if (nothing !== null) {
    return (
      <p className="text-paragraph-sm text-text-sub-600" data-панель-нет="">
        {nothing}
      </p>
    );
  }
  if (error) return <ErrorState subject={предмет} error={error} onRetry={retry} />;
  if (!grid) {
    return (
      <div className="flex flex-col gap-3" data-панель-грузится="" aria-busy="true">
        <Skeleton className="h-5 w-2/3" />
        <Skeleton className={высокий ? 'h-80 w-full' : 'h-40 w-full'} />
      </div>
    );
  }
  return <>{children(grid)}</>;
}
