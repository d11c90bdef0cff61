// The employee's card in the detail column, opened at /people/<view>/r/<employee id>: the header
// with the person's name, state and the four actions on one person, the eight tabs whose choice
// lives in the address (`?tab=`), and the open tab's body. Each tab's body lives in its own file
// under ./tabs.
// Decisions:
// - The employee is read once for the whole card and every tab gets the loaded record; only the
//   open tab is mounted, so a tab's own data is asked for when the tab is first opened.
// - While the card loads the title reads "Человек" and no action shows; a card the person may not
//   see, or that is gone, shows the error state with the server's words and "Повторить".
// - The actions, in this order: "Править" (only with the edit right: the most frequent work on a
//   card); "Сменить статус" (always: the panel itself explains a missing right); "Рассчитать" (only
//   with the payroll right, for every state, a fired person included, who needs the settlement
//   most; without the right it is absent rather than leading into a refusal); "Уволить" (only
//   while the person is not fired). Reversible actions are panels over the current address;
//   firing, the one irreversible action, is a modal.
// - The state badge never prints: a state label does not belong on paper.
// - The header's name and state are drawn each on its own: one the server sent in another form
//   is the marker, and the card under it still opens. The open tab draws inside a boundary of its
//   own, so a tab that cannot be drawn leaves the header, the tab strip and the other tabs working.
// - Tabs activate on press only, not on focus: activation on focus pushed an address for every tab
//   the arrows passed. A tab change is a new history entry, so Back returns to the former tab.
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
