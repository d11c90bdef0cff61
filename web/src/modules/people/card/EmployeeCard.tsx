// The employee's card in the detail column, opened at /people/<view>/r/<employee id>: for now the
// header with the person's name, state and the edit action, and the contacts. Its tabs and the
// other actions arrive with the card's own screens.
// Decisions:
// - While the card loads the title reads "Человек" and no action shows; a card the person may not
//   see, or that is gone, shows the error state with the server's words.
// - "Править" is offered only with the edit right and pushes the edit panel over the current address,
//   so the list, the search and the open row stay beneath it.
import { RiEditLine } from '@remixicon/react';
import { useNavigate } from 'react-router';
import { DetailPane } from '@/layout/DetailPane';
import { useAuthStore } from '@/shared/auth/store';
import type { ApiError } from '@/shared/errors/api-error';
import { can } from '@/shared/rbac/permissions';
import { formatPhone } from '@/shared/text/phone';
import { formatDateOnly } from '@/shared/time/format';
import * as Badge from '@/shared/ui/badge';
import * as Button from '@/shared/ui/button';
import { Skeleton, ScreenState } from '@/shared/ui/screen-state';
import { statusColor, statusTitle, ПРАВО_ПРАВКИ } from '../dictionaries';
import { useEmployeeQuery } from '../queries';
import { openPanelHref, PANEL_EDIT_EMPLOYEE, type PeopleRoute } from '../route';

export function EmployeeCard({ employeeId, route }: { employeeId: string; route: PeopleRoute }) {
  const navigate = useNavigate();
  const canEdit = can(
    useAuthStore((s) => s.permissions),
    ПРАВО_ПРАВКИ,
  );
  const card = useEmployeeQuery(employeeId);
  const человек = card.data;
  return (
    <DetailPane
      title={человек ? человек.display_name : 'Человек'}
      actions={
        человек ? (
          <>
            <Badge.Root color={statusColor(человек.status)} variant="lighter" size="medium">
              {statusTitle(человек.status)}
            </Badge.Root>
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
          </>
        ) : undefined
      }
    >
      <ScreenState
        data={человек}
        error={card.error as ApiError | null}
        subject="карточка человека"
        isEmpty={() => false}
        loading={
          <div className="flex flex-col gap-2 p-5">
            <Skeleton className="h-4 w-full" />
            <Skeleton className="h-4 w-2/3" />
          </div>
        }
        empty={null}
        onRetry={() => void card.refetch()}
      >
        {(ч) => (
          <dl className="grid max-w-metrics grid-cols-[auto_1fr] gap-x-6 gap-y-2 p-5 text-paragraph-sm">
            <dt className="text-text-sub-600">Телефон</dt>
            <dd className="text-text-strong-950">{formatPhone(ч.phone_normalized) ?? '—'}</dd>
            <dt className="text-text-sub-600">Город</dt>
            <dd className="text-text-strong-950">{ч.city || '—'}</dd>
            <dt className="text-text-sub-600">Объект</dt>
            <dd className="text-text-strong-950">{ч.site_name ?? 'без объекта'}</dd>
            <dt className="text-text-sub-600">Табельный номер</dt>
            <dd className="text-text-strong-950">{ч.personnel_no ?? 'не присвоен'}</dd>
            <dt className="text-text-sub-600">Дата приёма</dt>
            <dd className="text-text-strong-950">{formatDateOnly(ч.hired_at)}</dd>
          </dl>
        )}
      </ScreenState>
    </DetailPane>
  );
}
