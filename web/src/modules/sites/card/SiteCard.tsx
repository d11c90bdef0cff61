// The site card in the detail column of the objects view: the header with the site's name and its
// state. Its tabs (overview, posts, norm, staffing, pay-sheet template) are still to come; until
// then the body says so, and the address with its tab is already the real one.
import { RiBuilding4Line, RiToolsLine } from '@remixicon/react';
import type { ApiError } from '@/shared/errors/api-error';
import { DetailPane } from '@/layout/DetailPane';
import { useSiteQuery } from '@/shared/org/queries';
import { EmptyState, ScreenState, Skeleton } from '@/shared/ui/screen-state';
import type { SitesRoute } from '../route';
import { ЗакрытБейдж } from '../views/ObjectsList';

export function SiteCard({ siteId }: { siteId: string; route: SitesRoute }) {
  const объект = useSiteQuery(siteId);
  const data = объект.data;
  return (
    <DetailPane
      title={
        <span className="flex min-w-0 items-center gap-2">
          <RiBuilding4Line className="size-5 shrink-0 text-text-sub-600" aria-hidden />
          <span className="truncate">{data?.name ?? 'Объект'}</span>
          {data && !data.is_active && <ЗакрытБейдж />}
        </span>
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
        {() => (
          <EmptyState
            icon={RiToolsLine}
            title="Вкладки карточки скоро появятся"
            description="Обзор, посты, норматив, укомплектованность и шаблон ведомости объекта ещё в работе. Адрес уже настоящий: ссылка откроет эту же карточку."
          />
        )}
      </ScreenState>
    </DetailPane>
  );
}
