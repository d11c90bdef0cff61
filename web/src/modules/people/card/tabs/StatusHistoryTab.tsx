// The card's tab "История статусов": every change of the person's state in the server's order, with
// when, by whom and on what basis.
// Decisions:
// - The records stand in the order the server gives (newest first there); the screen does not
//   re-sort a journal.
// - An empty history says in which state the person has stood since creation: "empty" alone would
//   read as a failed load.
// - Each record draws inside a boundary of its own and each of its lines on its own: a field in
//   another form is the marker on its line, the other records stay.
import { RiHistoryLine } from '@remixicon/react';
import type { EmployeeOut, StatusHistoryOut } from '@/shared/api/endpoints/people';
import type { ApiError } from '@/shared/errors/api-error';
import { countLabel } from '@/shared/text/plural';
import { EmptyState, ScreenState, Skeleton } from '@/shared/ui/screen-state';
import { drawOr, RecordBoundary } from '@/shared/ui/unreadable';
import { statusTitle } from '../../dictionaries';
import { useStatusHistoryQuery } from '../../queries';
import { ТекстСервера } from '../../показ';
import { строкиЗаписи, ФОРМЫ_СМЕН } from '../история';

export function StatusHistoryTab({ employee }: { employee: EmployeeOut }) {
  const история = useStatusHistoryQuery(employee.id);
  return (
    <div className="flex max-w-3xl flex-col gap-3 p-5 узко:p-4">
      <ScreenState
        data={история.data}
        error={история.error as ApiError | null}
        subject="история статусов"
        isEmpty={(d) => d.items.length === 0}
        onRetry={() => void история.refetch()}
        loading={
          <div aria-hidden className="flex flex-col gap-3">
            <Skeleton className="h-4 w-2/3" />
            <Skeleton className="h-4 w-1/2" />
            <Skeleton className="h-4 w-3/5" />
          </div>
        }
        empty={
          <EmptyState
            icon={RiHistoryLine}
            title="Статус ни разу не менялся"
            description={
              <>
                Человек с заведения так и стоит в состоянии «
                {drawOr(() => statusTitle(employee.status), 'status', employee.id)}». Первая запись появится
                здесь, как только статус сменят.
              </>
            }
          />
        }
      >
        {(d) => (
          <>
            <h3 className="text-label-sm text-text-strong-950">{countLabel(d.items.length, ФОРМЫ_СМЕН)}</h3>
            <ol className="flex flex-col rounded-xl bg-bg-white-0 px-4 ring-1 ring-inset ring-stroke-soft-200">
              {d.items.map((запись, i) => (
                <li
                  key={запись?.id ?? i}
                  className="flex flex-col gap-0.5 border-b border-stroke-soft-200 py-3 last:border-b-0"
                >
                  <RecordBoundary resetKey={запись} record={запись?.id}>
                    <Запись запись={запись} />
                  </RecordBoundary>
                </li>
              ))}
            </ol>
          </>
        )}
      </ScreenState>
    </div>
  );
}

function Запись({ запись }: { запись: StatusHistoryOut }) {
  const с = строкиЗаписи(запись);
  const id = запись.id;
  return (
    <>
      <span className="text-label-sm text-text-strong-950">{drawOr(с.что, 'status_to', id)}</span>
      <span className="text-paragraph-xs text-text-sub-600">{drawOr(с.когда, 'changed_at', id)}</span>
      <ТекстСервера className="text-paragraph-xs text-text-sub-600">
        {drawOr(с.основание, 'basis', id)}
      </ТекстСервера>
    </>
  );
}
