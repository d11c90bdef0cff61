// The switch between the three views of the sites section, drawn in the list column's header.
// Decisions:
// - A tab strip, not a segmented control: tabs take the width of their words and scroll, so long
//   titles never overlap; a segmented control is for a mode among equal options.
// - Choosing a view is a navigation with a new history entry, through `switchViewHref`, which
//   carries only what makes sense in the target view.
import { useNavigate } from 'react-router';
import * as TabMenu from '@/shared/ui/tab-menu-horizontal';
import { isSitesView, SITE_VIEWS, switchViewHref, VIEW_TITLES, type SitesRoute } from '../route';

export function ViewSwitcher({ route }: { route: SitesRoute }) {
  const navigate = useNavigate();
  return (
    <TabMenu.Root
      value={route.view}
      onValueChange={(next) => {
        if (isSitesView(next)) navigate(switchViewHref(route.view, next, route.search, route.rowId));
      }}
    >
      <TabMenu.List aria-label="Представления раздела «Объекты»" className="h-9 gap-5 border-y-0">
        {SITE_VIEWS.map((view) => (
          <TabMenu.Trigger key={view} value={view} className="h-9 py-0">
            {VIEW_TITLES[view]}
          </TabMenu.Trigger>
        ))}
      </TabMenu.List>
    </TabMenu.Root>
  );
}
