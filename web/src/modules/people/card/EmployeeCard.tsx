// The employee's card in the detail column (/people/<view>/r/<employee id>): the header with name,
// state and four actions, the eight tabs chosen in the address (`?tab=`), each in ./tabs, and the
// open tab's body.
// Decisions:
// - The employee is read once and handed to every tab; only the open tab mounts, so a tab's own
//   data is asked when it is first opened.
// - While loading the title reads "Человек" with no actions; a hidden or gone card is the error
//   state with the server's words and "Повторить".
// - Actions in order: "Править" (edit right), "Сменить статус" (always; the panel explains),
//   "Рассчитать" (payroll right, any state, the fired most of all), "Уволить" (until fired).
//   Reversible actions are panels; firing, irreversible, is a modal.
// - The state badge never prints. Name and state are drawn each on its own; the open tab stands in
//   its own boundary.
// - Tabs activate on press only and a change is a new history entry, so Back returns to the tab.
import { RiEditLine, RiExchangeLine, RiCalculatorLine, RiUserLine } from '@remixicon/react';
import { Link, useNavigate } from 'react-router';
import { DetailPane } from '@/layout/DetailPane';
import type { EmployeeOut } from '@/shared/api/endpoints/people';
import { useAuthStore } from '@/shared/auth/store';
import type { ApiError } from '@/shared/errors/api-error';
import { адресРасчётаСотрудника } from '@/shared/payroll/расчёт-сотрудника';
import { имяЧеловека } from '@/shared/people/имя';
import { can } from '@/shared/rbac/permissions';
import * as Badge from '@/shared/ui/badge';
import * as Button from '@/shared/ui/button';
import { CardTabsList } from '@/shared/ui/card-tabs';
import { Skeleton, ScreenState } from '@/shared/ui/screen-state';
import * as TabMenu from '@/shared/ui/tab-menu-horizontal';
import { drawOr, RecordBoundary, Unreadable } from '@/shared/ui/unreadable';
import { statusColor, statusTitle, ПРАВО_ДОСТУПА, ПРАВО_ПРАВКИ, ПРАВО_РАСЧЁТА } from '../dictionaries';
import { useEmployeeQuery } from '../queries';
import { openPanelHref, PANEL_EDIT_EMPLOYEE, PANEL_STATUS, type CardTab, type PeopleRoute } from '../route';
import { FireDialog } from './FireDialog';
import { AccessTab } from './access/AccessTab';
import { AssignmentsTab } from './tabs/AssignmentsTab';
import { DebtsTab } from './debts/DebtsTab';
import { DocumentsTab } from './tabs/DocumentsTab';
import { OverviewTab } from './tabs/OverviewTab';
import { PayoutsTab } from './payouts/PayoutsTab';
import { PayslipTab } from './tabs/PayslipTab';
import { StatusHistoryTab } from './tabs/StatusHistoryTab';
import { адресВкладки, видимыеВкладки, открытаяВкладка } from './вкладки';

export function EmployeeCard({ employeeId, route }: { employeeId: string; route: PeopleRoute }) {
  const navigate = useNavigate();
  const permissions = useAuthStore((s) => s.permissions);
  const canEdit = can(permissions, ПРАВО_ПРАВКИ);
  const видитДоступ = can(permissions, ПРАВО_ДОСТУПА);
  const card = useEmployeeQuery(employeeId);
  const человек = card.data;
  const вкладка = открытаяВкладка(route.search, видитДоступ);

  return (
    <DetailPane
      title={
        <span className="flex min-w-0 items-center gap-2">
          <RiUserLine className="size-5 shrink-0 text-text-sub-600" aria-hidden />
          <span className="truncate">
            {человек
              ? drawOr(() => имяЧеловека(человек.display_name), 'display_name', человек.id)
              : 'Человек'}
          </span>
          {человек && (
            <span data-печать="скрыть" className="shrink-0">
              <Badge.Root color={statusColor(человек.status)} variant="lighter" size="medium">
                {drawOr(() => statusTitle(человек.status), 'status', человек.id)}
              </Badge.Root>
            </span>
          )}
        </span>
      }
      actions={
        человек ? (
          <>
            {canEdit && (
              <Button.Root
                type="button"
                variant="neutral"
                mode="stroke"
                size="xsmall"
                onClick={() => navigate(openPanelHref(route, PANEL_EDIT_EMPLOYEE, employeeId))}
              >
                <Button.Icon as={RiEditLine} />
                Править
              </Button.Root>
            )}
            <Button.Root
              type="button"
              variant="neutral"
              mode="stroke"
              size="xsmall"
              onClick={() => navigate(openPanelHref(route, PANEL_STATUS, employeeId))}
            >
              <Button.Icon as={RiExchangeLine} />
              Сменить статус
            </Button.Root>
            {can(permissions, ПРАВО_РАСЧЁТА) && (
              <Button.Root variant="neutral" mode="stroke" size="xsmall" asChild>
                <Link to={адресРасчётаСотрудника(employeeId)}>
                  <Button.Icon as={RiCalculatorLine} />
                  Рассчитать
                </Link>
              </Button.Root>
            )}
            {человек.status !== 'fired' && <FireDialog employee={человек} canEdit={canEdit} />}
          </>
        ) : undefined
      }
      tabs={
        <TabMenu.Root
          value={вкладка ?? ''}
          activationMode="manual"
          onValueChange={(tab) => navigate(адресВкладки(route, tab as CardTab))}
        >
          <CardTabsList подпись="Вкладки карточки">
            {видимыеВкладки(видитДоступ).map((t) => (
              <TabMenu.Trigger key={t.code} value={t.code} data-вкладка={t.code} className="h-10 py-2.5">
                {t.title}
              </TabMenu.Trigger>
            ))}
          </CardTabsList>
        </TabMenu.Root>
      }
    >
      <ScreenState
        data={человек}
        error={card.error as ApiError | null}
        subject="карточка человека"
        isEmpty={() => false}
        loading={
          <div aria-hidden className="flex flex-col gap-4 p-5">
            <Skeleton className="h-32 w-full max-w-3xl" />
            <Skeleton className="h-48 w-full max-w-3xl" />
          </div>
        }
        empty={null}
        onRetry={() => void card.refetch()}
      >
        {(ч) =>
          вкладка ? (
            <RecordBoundary
              key={вкладка}
              resetKey={ч}
              fallback={(error) => (
                <p className="p-5 text-paragraph-sm text-text-sub-600">
                  Вкладку не удалось показать: <Unreadable field={вкладка} record={ч.id} error={error} />.
                  Другие вкладки работают.
                </p>
              )}
            >
              <ТелоВкладки вкладка={вкладка} employee={ч} route={route} />
            </RecordBoundary>
          ) : null
        }
      </ScreenState>
    </DetailPane>
  );
}

function ТелоВкладки({
  вкладка,
  employee,
  route,
}: {
  вкладка: CardTab;
  employee: EmployeeOut;
  route: PeopleRoute;
}) {
  switch (вкладка) {
    case 'overview':
      return <OverviewTab employee={employee} route={route} />;
    case 'documents':
      return <DocumentsTab employee={employee} route={route} />;
    case 'payouts':
      return <PayoutsTab employee={employee} route={route} />;
    case 'debts':
      return <DebtsTab employee={employee} route={route} />;
    case 'payslip':
      return <PayslipTab employee={employee} />;
    case 'assignments':
      return <AssignmentsTab employee={employee} route={route} />;
    case 'history':
      return <StatusHistoryTab employee={employee} />;
    case 'access':
      return <AccessTab employee={employee} route={route} />;
  }
}
