// The section «Объекты» as the frame mounts it for `/sites`, `/sites/<view>` and
// `/sites/<view>/r/<row>`: the list column of the view with the view switch in its header, and
// the detail column with what is open.
// Decisions:
// - The view comes from the address's `:view`, else from the frame's choice; the row from
//   `/r/<id>`, the rest from the search string. The section keeps no state besides the address.
// - An unknown view takes the whole area with its own explanation and a way back to the registry.
// - The detail column follows one table: objects show the staffing summary or the site card,
//   customers the invitation or the customer card, posts nothing without a site (the list column
//   already asks for one, and saying it twice in other words reads as two messages), the
//   invitation, or the post card.
// - Cards are keyed by their row, so another row gives a fresh card instead of the previous
//   one's state.
// - Loading this module registers the section's panel kinds (`./panels/register`).
import { RiCompass3Line, RiShieldLine, RiUserSearchLine } from '@remixicon/react';
import { Link, useLocation, useParams } from 'react-router';
import { DetailPane } from '@/layout/DetailPane';
import { parseSearch } from '@/shared/routing/search';
import * as LinkButton from '@/shared/ui/link-button';
import { EmptyState } from '@/shared/ui/screen-state';
import { CustomerCard } from './card/CustomerCard';
import { PostCard } from './card/PostCard';
import { SiteCard } from './card/SiteCard';
import { ViewSwitcher } from './components/ViewSwitcher';
import './panels/register';
import {
  DEFAULT_VIEW,
  FILTER_SITE,
  isSitesView,
  sitesHref,
  фильтр,
  type SitesRoute,
  type SitesView,
} from './route';
import { CustomersList } from './views/CustomersList';
import { ObjectsList } from './views/ObjectsList';
import { PostsList } from './views/PostsList';
import { NoSiteDetail } from './views/NoSiteDetail';

/** Every view of the section and its list; a view without its list does not compile. */
const ЭКРАНЫ: Readonly<Record<SitesView, typeof ObjectsList | typeof CustomersList | typeof PostsList>> = {
  objects: ObjectsList,
  customers: CustomersList,
  posts: PostsList,
};

export function SitesSection({ view: выбранный }: { view?: string }) {
  const { view: изАдреса, rowId } = useParams();
  const { search } = useLocation();
  const названный = изАдреса ?? выбранный;

  if (названный !== undefined && !isSitesView(названный)) {
    return (
      <div className="flex h-full min-h-0 flex-1 items-center justify-center overflow-auto bg-bg-weak-50">
        <EmptyState
          icon={RiCompass3Line}
          title={`Представления «${названный}» в разделе «Объекты» нет`}
          description="В разделе три представления: объекты, заказчики и посты. Похоже, ссылка устарела или в ней опечатка."
          action={
            <LinkButton.Root variant="primary" size="medium" underline asChild>
              <Link to={sitesHref('objects')}>К реестру объектов</Link>
            </LinkButton.Root>
          }
        />
      </div>
    );
  }

  const route: SitesRoute = {
    view: названный ?? DEFAULT_VIEW,
    ...(rowId != null ? { rowId } : {}),
    search: parseSearch(search),
  };
  const переключатель = <ViewSwitcher route={route} />;
  const Список = ЭКРАНЫ[route.view];

  return (
    <div className="flex h-full min-h-0 flex-1 bg-bg-weak-50" data-раздел="sites" data-вид={route.view}>
      <Список route={route} viewSwitcher={переключатель} />
      <Детали route={route} />
    </div>
  );
}

function Детали({ route }: { route: SitesRoute }) {
  const { view, rowId } = route;
  if (view === 'objects') {
    return rowId ? <SiteCard key={rowId} siteId={rowId} route={route} /> : <NoSiteDetail route={route} />;
  }
  if (view === 'customers') {
    if (rowId) return <CustomerCard key={rowId} customerId={rowId} route={route} />;
    return (
      <DetailPane>
        <div className="flex h-full items-center justify-center">
          <EmptyState
            icon={RiUserSearchLine}
            title="Заказчик не выбран"
            description="Выберите заказчика в списке слева — здесь откроются его отрасль, регион, контакт и переход к его объектам."
          />
        </div>
      </DetailPane>
    );
  }
  const siteId = фильтр(route.search, FILTER_SITE);
  if (!siteId) return <DetailPane />;
  if (rowId) return <PostCard key={`${siteId}/${rowId}`} postId={rowId} siteId={siteId} route={route} />;
  return (
    <DetailPane>
      <div className="flex h-full items-center justify-center">
        <EmptyState
          icon={RiShieldLine}
          title="Пост не выбран"
          description="Выберите пост в списке слева — здесь откроются его часы в сутки, разряд и число охранников одновременно."
        />
      </div>
    </DetailPane>
  );
}
