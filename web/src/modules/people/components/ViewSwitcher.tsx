// The switcher between the whole register and its slices by type of employment, with the server's
// head counts.
// Decisions:
// - The counts come from the server over the person's scope, the same scope as the list; counting
//   on the client over the page shown would disagree with the person's own list when the scope is
//   cut.
// - The switcher is not drawn when it cannot change anything: no slice smaller than the whole and
//   the current view among the items (in the company's data nobody has a type yet, and "Все 286 |
//   Без типа оформления 286" read like a broken filter).
// - A view opened by a link that the answer does not list (a type deleted or outside the scope)
//   still gets a tab, "Без типа" or "Выбранный срез", so the active tab always exists.
// - A horizontal tab strip sized by content and scrolling when needed, never a segmented control,
//   whose equal shares made long titles overlap. While new counts load the previous ones stay.
// - Choosing a tab is a new history entry (`switchViewHref`): a view is a place, not an adjustment.
//   Tabs activate on press only, not on focus: with activation on focus one click pushed two
//   entries (the press, then the focus before the new address had rendered), and walking the strip
//   with the arrows would ask for every slice on the way.
// - A count or title the server sent in another form shows the marker on its own tab; the other
//   tabs and the list beside them stay. A count that is not a whole number takes no part in
//   deciding whether a slice is smaller than the whole, and a whole that is not one keeps the
//   switcher on screen.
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
