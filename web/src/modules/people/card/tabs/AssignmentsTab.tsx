// The card's tab «Назначения»: the person's assignments to posts with their tariffs and the actions
// each offers, and under them the hours by month from the timesheet.
// Decisions:
// - The tab's body lives in ../assignments (one block per assignment, the hours block); this file
//   only lays them out, so the card's frame keeps importing one tab per file.
// - The hours block stands always, also with no assignments: hours may exist for an assignment
//   removed since, and the timesheet is their source, not the assignments.
// - "Поставить на объект" is offered only with the edit right, on the count line and as the empty
//   state's action.
// - Each assignment and the hours block draw inside boundaries of their own: one record the screen
//   cannot read is the marker in its place, and the others stay.
import { RiAddLine, RiMapPinLine } from '@remixicon/react';
import { Link } from 'react-router';
import type { EmployeeOut } from '@/shared/api/endpoints/people';
import { useAuthStore } from '@/shared/auth/store';
import type { ApiError } from '@/shared/errors/api-error';
import { can } from '@/shared/rbac/permissions';
import { countLabel, type PluralForms } from '@/shared/text/plural';
import * as Button from '@/shared/ui/button';
import { todayIso } from '@/shared/ui/date-field';
import { EmptyState, ScreenState, Skeleton } from '@/shared/ui/screen-state';
import { RecordBoundary, Unreadable } from '@/shared/ui/unreadable';
import { ПРАВО_ТАРИФА } from '../../components/права-назначений';
import { ПРАВО_ПРАВКИ } from '../../dictionaries';
import { useAssignmentsQuery } from '../../queries';
import { openPanelHref, PANEL_ASSIGN, type PeopleRoute } from '../../route';
import { AssignmentBlock } from '../assignments/AssignmentBlock';
import { HoursByMonth } from '../assignments/HoursByMonth';

const ФОРМЫ_НАЗНАЧЕНИЙ: PluralForms = ['назначение', 'назначения', 'назначений'];

export function AssignmentsTab({ employee, route }: { employee: EmployeeOut; route: PeopleRoute }) {
  const назначения = useAssignmentsQuery(employee.id);
  const права = useAuthStore((s) => s.permissions);
  const правка = can(права, ПРАВО_ПРАВКИ);
  const тариф = can(права, ПРАВО_ТАРИФА);
  const сегодня = todayIso();
  const поставить = правка ? (
    <Button.Root variant="neutral" mode="stroke" size="xsmall" asChild>
      <Link to={openPanelHref(route, PANEL_ASSIGN, employee.id)}>
        <Button.Icon as={RiAddLine} />
        Поставить на объект
      </Link>
    </Button.Root>
  ) : undefined;

  return (
    <div className="flex max-w-3xl flex-col gap-6 p-5 узко:p-4">
      <ScreenState
        data={назначения.data}
        error={назначения.error as ApiError | null}
        subject="назначения человека"
        isEmpty={(d) => d.items.length === 0}
        onRetry={() => void назначения.refetch()}
        loading={
          <div aria-hidden className="flex flex-col gap-4">
            <Skeleton className="h-36 w-full" />
            <Skeleton className="h-36 w-full" />
          </div>
        }
        empty={
          <EmptyState
            icon={RiMapPinLine}
            title="Человек не стоит ни на одном объекте"
            description="Назначений нет ни живых, ни закрытых: в табель человек не попадёт и в ведомость тоже. Поставьте человека на пост: там же задаётся тариф."
            action={поставить}
          />
        }
      >
        {(d) => (
          <>
            <div className="flex flex-wrap items-center justify-between gap-3">
              <h2 className="text-label-md text-text-strong-950">
                {countLabel(d.items.length, ФОРМЫ_НАЗНАЧЕНИЙ)}
              </h2>
              {поставить}
            </div>
            {d.items.map((a, i) => (
              <RecordBoundary key={a?.id ?? i} resetKey={a} record={a?.id}>
                <AssignmentBlock
                  a={a}
                  employee={employee}
                  route={route}
                  сегодня={сегодня}
                  права={{ правка, тариф }}
                />
              </RecordBoundary>
            ))}
          </>
        )}
      </ScreenState>
      <RecordBoundary
        resetKey={employee}
        fallback={(error) => (
          <p className="text-paragraph-sm text-text-sub-600">
            Часы по месяцам: <Unreadable field="items" record={employee.id} error={error} />
          </p>
        )}
      >
        <HoursByMonth employeeId={employee.id} />
      </RecordBoundary>
    </div>
  );
}
