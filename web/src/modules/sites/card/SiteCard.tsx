// The site card in the detail column of the objects view: the header with the site's name, its
// edit and close actions, and five tabs — overview, posts, norm, staffing and the pay-sheet
// template.
// Decisions:
// - The tab lives in the address ("?tab=norm"), so a link to a site's norm opens on the norm at a
//   colleague's; the strip takes its value from the address and keeps no state of its own.
//   Choosing a tab is a new history entry; the overview is the address without a tab.
// - "Править" is shown only to a holder of `core.dictionary.edit`; closing is shown to everyone
//   while the site is active, and its dialog explains a missing right.
// - Each tab is drawn with the loaded site and reads its own data; a failed tab shows its own
//   error, not the card's, and a tab that cannot draw what came shows the marker in its place.
// - The header reads the name where it draws it: a name the server sent as something else shows
//   the marker, and the actions address the site by the card's own id.
import { RiBuilding4Line, RiPencilLine } from '@remixicon/react';
import { Link, useNavigate } from 'react-router';
import { DetailPane } from '@/layout/DetailPane';
import type { ApiError } from '@/shared/errors/api-error';
import { useSiteQuery } from '@/shared/org/queries';
import * as Button from '@/shared/ui/button';
import { CardTabTrigger, CardTabsList } from '@/shared/ui/card-tabs';
import { ScreenState, Skeleton } from '@/shared/ui/screen-state';
import * as TabMenu from '@/shared/ui/tab-menu-horizontal';
import { ПРАВО_СПРАВОЧНИКОВ, useCan } from '../components/права';
import {
  CARD_TABS,
  cardTab,
  DEFAULT_TAB,
  openEditSiteHref,
  sitesHref,
  type CardTab as Вкладка,
  type SitesRoute,
} from '../route';
import { Имя, нарисовать, нужныйТекст } from '../components/чтение';
import { ЗакрытБейдж } from '../views/ObjectsList';
import { CloseSiteDialog } from './CloseSiteDialog';
import { NormTab } from './NormTab';
import { OverviewTab } from './OverviewTab';
import { PayrollTemplateTab } from './PayrollTemplateTab';
import { PostsTab } from './PostsTab';
import { StaffingTab } from './StaffingTab';

export const НАЗВАНИЯ_ВКЛАДОК: Readonly<Record<Вкладка, string>> = {
  overview: 'Обзор',
  posts: 'Посты',
  norm: 'Норматив',
  staffing: 'Укомплектованность',
  payroll: 'Ведомость',
};

export function SiteCard({ siteId, route }: { siteId: string; route: SitesRoute }) {
  const объект = useSiteQuery(siteId);
  const можноПравить = useCan(ПРАВО_СПРАВОЧНИКОВ);
  const navigate = useNavigate();
  const data = объект.data;
  const вкладка = cardTab(route.search.tab);

  const сменить = (next: string) => {
    const tab = cardTab(next);
    if (tab === вкладка) return;
    const { tab: _tab, ...rest } = route.search;
    navigate(sitesHref(route.view, tab === DEFAULT_TAB ? rest : { ...rest, tab }, route.rowId));
  };

  return (
    <DetailPane
      title={
        <span className="flex min-w-0 items-center gap-2">
          <RiBuilding4Line className="size-5 shrink-0 text-text-sub-600" aria-hidden />
          <Имя className="truncate">
            {data ? нарисовать(() => нужныйТекст(data.name, 'name'), siteId) : 'Объект'}
          </Имя>
          {data?.is_active === false && <ЗакрытБейдж />}
        </span>
      }
      actions={
        data ? (
          <>
            {можноПравить && (
              <Button.Root variant="neutral" mode="stroke" size="small" asChild>
                <Link to={openEditSiteHref(route, siteId)}>
                  <Button.Icon as={RiPencilLine} />
                  Править
                </Link>
              </Button.Root>
            )}
            {data.is_active === true && <CloseSiteDialog site={data} />}
          </>
        ) : undefined
      }
      tabs={
        <TabMenu.Root value={вкладка} onValueChange={сменить}>
          <CardTabsList подпись="Вкладки карточки объекта">
            {CARD_TABS.map((t) => (
              <CardTabTrigger key={t} value={t}>
                {НАЗВАНИЯ_ВКЛАДОК[t]}
              </CardTabTrigger>
            ))}
          </CardTabsList>
        </TabMenu.Root>
      }
    >
      <ScreenState
        data={data}
        error={объект.error as ApiError | null}
        subject="карточка объекта"
        isEmpty={() => false}
        onRetry={() => void объект.refetch()}
        loading={
          <div className="flex flex-col gap-4 p-5">
            <Skeleton className="h-32 w-full" />
            <Skeleton className="h-48 w-full" />
          </div>
        }
        empty={null}
      >
        {(site) => (
          <div className="flex flex-col gap-4 p-5 узко:p-4" data-вкладка={вкладка}>
            {вкладка === 'overview' && <OverviewTab site={site} />}
            {вкладка === 'posts' && <PostsTab site={site} route={route} />}
            {вкладка === 'norm' && <NormTab site={site} route={route} />}
            {вкладка === 'staffing' && <StaffingTab site={site} route={route} />}
            {вкладка === 'payroll' && <PayrollTemplateTab key={site.id} site={site} />}
          </div>
        )}
      </ScreenState>
    </DetailPane>
  );
}
