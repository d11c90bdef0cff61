// The state tabs over the register: one tab per visible state with its count, then "Все". A tab is
// a filter over the same rows, not a view.
// Decisions:
// - Two lines per tab, the count large on top and the title small below; in the markup the title
//   comes first and then the count, separated by a space, so a screen reader and a search by tab
//   name read "На вахте 133"; only the visual order is reversed.
// - A tab is as wide as its title (the count sits in the same column and does not widen it); the
//   strip spreads over the whole width with at least 8 points between tabs (24 and starting at the
//   left in the narrow width). When seven tabs with four-digit numbers still overflow, the kit's
//   scrolling tab list takes over, with arrows at the edges and the active tab centred.
// - A count wider than its title ("Все" over 320) overhangs its tab; the last tab's count overhangs
//   to the left, so it never pushes the strip into scrolling by itself.
// - The skeleton has five columns of a number bar over a label bar at the same height, so the
//   search and the list do not jump when the answer arrives.
import { CardTabsList } from '@/shared/ui/card-tabs';
import { cn } from '@/utils/cn';
import { Skeleton } from '@/shared/ui/screen-state';
import * as TabMenu from '@/shared/ui/tab-menu-horizontal';
import type { RegistryTab } from '../route';
import { REGISTRY_TAB_TITLES, visibleTabs, type TabCounts } from '../registry-tabs';

export interface ВкладкиСостоянийProps {
  active: RegistryTab;
  counts: TabCounts;
  onChange: (tab: RegistryTab) => void;
}

const ПОЛОСА = 'h-10 justify-between gap-2 border-y-0 узко:h-11 узко:justify-start узко:gap-6';

export function ВкладкиСостояний({ active, counts, onChange }: ВкладкиСостоянийProps) {
  return (
    <TabMenu.Root value={active} onValueChange={(v) => onChange(v as RegistryTab)}>
      <CardTabsList подпись="Состояние людей" className={ПОЛОСА}>
        {visibleTabs(counts, active).map((tab, i, all) => (
          <TabMenu.Trigger
            key={tab}
            value={tab}
            data-вкладка={tab}
            className={cn(
              'h-10 flex-col-reverse gap-0 py-0.5 узко:h-11',
              i === all.length - 1 ? 'items-end' : 'items-start',
            )}
          >
            <span className="text-subheading-2xs font-normal text-text-sub-600 group-data-[state=active]/tab-item:text-text-strong-950 узко:text-label-xs">
              {REGISTRY_TAB_TITLES[tab]}
            </span>{' '}
            <span
              className={cn(
                'flex w-0 min-w-full text-label-md font-semibold tabular-nums',
                i === all.length - 1 ? 'justify-end' : 'justify-start',
              )}
            >
              {counts[tab]}
            </span>
          </TabMenu.Trigger>
        ))}
      </CardTabsList>
    </TabMenu.Root>
  );
}

const ШИРИНЫ = ['w-14', 'w-16', 'w-12', 'w-14', 'w-8'];

export function ВкладкиСостоянийСкелет() {
  return (
    <div
      aria-hidden
      className="flex h-10 items-center justify-between gap-2 узко:h-11 узко:justify-start узко:gap-6"
    >
      {ШИРИНЫ.map((w, i) => (
        <div key={i} className="flex flex-col gap-1">
          <Skeleton className="h-4 w-8" />
          <Skeleton className={`h-2.5 ${w}`} />
        </div>
      ))}
    </div>
  );
}
