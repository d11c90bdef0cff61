// The one view switcher of the hiring section, above both columns, so it never moves between views.
// Decisions:
// - A tab strip, not a segmented control: eight titles split into equal parts overlap in a narrow
//   column, while tabs sized to their words scroll sideways and never lose the last ones.
// - Only the views the person may open are offered, in the section's order; with fewer than two
//   nothing is drawn, since a switcher with nothing to switch only takes a line.
// - Choosing a tab is a navigation with a new history entry, through `switchViewHref`, which keeps
//   only what the target view understands.
import { useNavigate } from 'react-router';
import { useAuthStore } from '@/shared/auth/store';
import { can } from '@/shared/rbac/permissions';
import * as TabMenu from '@/shared/ui/tab-menu-horizontal';
import {
  HIRING_VIEWS,
  isHiringView,
  switchViewHref,
  VIEW_PERMISSION,
  VIEW_TITLES,
  type HiringRoute,
  type HiringView,
} from '../route';

/** The views whose right the person holds, in the section's order. */
export function allowedViews(permissions: readonly string[]): HiringView[] {
  return HIRING_VIEWS.filter((view) => can(permissions, VIEW_PERMISSION[view]));
}

export function ViewSwitcher({ route }: { route: HiringRoute }) {
  const permissions = useAuthStore((s) => s.permissions);
  const navigate = useNavigate();
  const views = allowedViews(permissions);
  if (views.length < 2) return null;
  return (
    <TabMenu.Root
      value={route.view}
      onValueChange={(next) => {
        if (isHiringView(next)) navigate(switchViewHref(next, route.search));
      }}
      className="shrink-0 border-b border-stroke-soft-200 bg-bg-white-0"
    >
      <TabMenu.List
        aria-label="Представления раздела «Найм»"
        wrapperClassName="px-5 узко:px-4"
        className="h-11 gap-6 border-y-0 средне:gap-4 узко:gap-4"
      >
        {views.map((view) => (
          <TabMenu.Trigger key={view} value={view} className="h-11 py-0">
            {VIEW_TITLES[view]}
          </TabMenu.Trigger>
        ))}
      </TabMenu.List>
    </TabMenu.Root>
  );
}
