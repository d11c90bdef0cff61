// The switcher between the whole register and its slices by type of employment, with the server's
// head counts.
// Decisions:
// - Counts are the server's over the person's scope, the list's own scope; a client count over the
//   page would disagree when the scope is cut.
// - Not drawn when it can change nothing (no slice smaller than the whole, the current view among
//   the items), since "Все 286 | Без типа оформления 286" reads as a broken filter.
// - A linked view the answer does not list still gets a tab ("Без типа", "Выбранный срез").
// - A content-sized tab strip that scrolls, never a segmented control whose equal shares overlap
//   long titles; previous counts stay while new ones load.
// - A tab is a new history entry, activated on press only, never on focus (one click pushed two
//   entries, and arrows would ask every slice on the way).
// - A bad count or title marks its own tab; a count that is not whole takes no part in deciding
//   whether a slice is smaller, and a bad whole keeps the switcher on screen.
import type { EmploymentView } from '@/shared/api/endpoints/people';
import type { ListResponse } from '@/shared/api/types';
import { CardTabsList } from '@/shared/ui/card-tabs';
import * as TabMenu from '@/shared/ui/tab-menu-horizontal';
import { drawOr } from '@/shared/ui/unreadable';
import { текстОбязателен, целое } from '../показ';
import { useNavigate } from 'react-router';
import {
  DEFAULT_VIEW,
  sameView,
  switchViewHref,
  viewSlug,
  type PeopleRoute,
  type PeopleView,
} from '../route';

interface Пункт {
  view: PeopleView;
  /** As the server sent it; read when drawn. */
  title: unknown;
  /** As the server sent it; read when drawn. */
  count: unknown;
  /** The tab of a view the answer does not list: it has no count at all. */
  безСчёта?: true;
}

const число = (значение: unknown) =>
  typeof значение === 'number' && Number.isSafeInteger(значение) ? значение : null;

/** The switcher's items, or null when it has nothing to switch. */
export function пунктыСрезов(
  views: ListResponse<EmploymentView> | undefined,
  current: PeopleView,
): Пункт[] | null {
  if (!views) return null;
  const пункты: Пункт[] = [
    { view: DEFAULT_VIEW, title: 'Все', count: views.total },
    ...views.items.map((v) => ({
      view: { kind: 'employment', typeId: v?.employment_type_id } as PeopleView,
      title: v?.title,
      count: v?.count,
    })),
  ];
  const естьТекущий = пункты.some((п) => sameView(п.view, current));
  const всего = число(views.total);
  // A whole the server sent in another form is not known to be covered: the switcher then stays.
  const естьМеньше = всего === null || views.items.some((v) => (число(v?.count) ?? всего) < всего);
  if (!естьМеньше && естьТекущий) return null;
  if (!естьТекущий) {
    const безТипа = current.kind === 'employment' && current.typeId === null;
    пункты.push({
      view: current,
      title: безТипа ? 'Без типа' : 'Выбранный срез',
      count: null,
      безСчёта: true,
    });
  }
  return пункты;
}

export function ViewSwitcher({
  route,
  views,
}: {
  route: PeopleRoute;
  views: ListResponse<EmploymentView> | undefined;
}) {
  const navigate = useNavigate();
  const пункты = пунктыСрезов(views, route.view);
  if (!пункты) return null;
  const активный = viewSlug(пункты.find((п) => sameView(п.view, route.view))!.view);
  return (
    <TabMenu.Root
      value={активный}
      activationMode="manual"
      onValueChange={(slug) => {
        const пункт = пункты.find((п) => viewSlug(п.view) === slug);
        if (пункт) navigate(switchViewHref(пункт.view, route.search));
      }}
    >
      <CardTabsList подпись="Срез реестра по типу оформления" className="h-10 gap-5 border-y-0">
        {пункты.map((п) => (
          <TabMenu.Trigger key={viewSlug(п.view)} value={viewSlug(п.view)} className="h-10 py-2.5">
            {drawOr(() => текстОбязателен(п.title), 'title', viewSlug(п.view))}
            {!п.безСчёта && (
              <span className="text-paragraph-sm tabular-nums text-text-sub-600">
                {drawOr(() => целое(п.count), 'count', viewSlug(п.view))}
              </span>
            )}
          </TabMenu.Trigger>
        ))}
      </CardTabsList>
    </TabMenu.Root>
  );
}
