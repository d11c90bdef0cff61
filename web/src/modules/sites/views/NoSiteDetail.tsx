// The detail column of the objects view while no site is open: the staffing summary for a person
// who may read the report, else the request to choose a site.
// Decisions:
// - The rights are checked before the component that asks for the report, so a person holding
//   neither `core.report.view` nor `core.dashboard.view` sends no request at all.
// - Until the report is there, and also when it failed, the request to choose a site stands: no
//   skeleton, no error. The summary is a help, and a red failure in the place of the card's
//   invitation would read as the section being broken. A report the summary cannot draw at all
//   leaves the same request in place; its figures and lines fail one by one otherwise.
// - The buttons that open the new-site wizard are shown to everyone; the wizard itself explains a
//   missing right.
import { RiBuilding4Line } from '@remixicon/react';
import { Link } from 'react-router';
import { DetailPane } from '@/layout/DetailPane';
import { useAuthStore } from '@/shared/auth/store';
import { canAny } from '@/shared/rbac/permissions';
import * as LinkButton from '@/shared/ui/link-button';
import { EmptyState } from '@/shared/ui/screen-state';
import { RecordBoundary } from '@/shared/ui/unreadable';
import { useStaffing } from '../queries';
import { openNewSiteHref, sitesHref, type SitesRoute } from '../route';
import { ЧтоСОбъектами } from './ЧтоСОбъектами';

export const ПРАВА_СВОДКИ = ['core.report.view', 'core.dashboard.view'] as const;

export function NoSiteDetail({ route }: { route: SitesRoute }) {
  const permissions = useAuthStore((s) => s.permissions);
  if (!canAny(permissions, ПРАВА_СВОДКИ)) return <ВыберитеОбъект route={route} />;
  return <Summary route={route} />;
}

function Summary({ route }: { route: SitesRoute }) {
  const сводка = useStaffing();
  if (!сводка.data) return <ВыберитеОбъект route={route} />;
  return (
    <DetailPane>
      <RecordBoundary resetKey={сводка.data} fallback={() => <Приглашение route={route} />}>
        <ЧтоСОбъектами
          сводка={сводка.data}
          ссылка={(siteId) => sitesHref('objects', route.search, siteId)}
          заведение={openNewSiteHref(route)}
        />
      </RecordBoundary>
    </DetailPane>
  );
}

function ВыберитеОбъект({ route }: { route: SitesRoute }) {
  return (
    <DetailPane>
      <Приглашение route={route} />
    </DetailPane>
  );
}

function Приглашение({ route }: { route: SitesRoute }) {
  return (
    <div className="flex h-full items-center justify-center">
      <EmptyState
        icon={RiBuilding4Line}
        title="Объект не выбран"
        description="Выберите объект в списке слева — здесь откроется его карточка: заказчик и договор, посты, норматив часов и укомплектованность."
        action={
          <LinkButton.Root variant="primary" size="medium" underline asChild>
            <Link to={openNewSiteHref(route)}>Завести новый объект</Link>
          </LinkButton.Root>
        }
      />
    </div>
  );
}
