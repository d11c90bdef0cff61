// A kit, deliberately one file: the header pieces a hiring card puts into its `DetailPane`, the
// title line (the card's icon, the record's name cut to one line, the badges that follow it) and,
// for cards with tabs, the tab row kept in the address.
// Decisions:
// - The name stands in place from the first paint: while the record loads the card shows its
//   fallback word («Кандидат»), so the header does not jump when the answer comes.
// - The tab is the address's `tab`; choosing one is a new history entry with the rest of the search
//   and the open row kept, so switching rows in the list keeps the tab. The card's own parser reads
//   the chosen value, so an unknown tab falls back to that card's first one as the address does.
import type { RemixiconComponentType } from '@remixicon/react';
import type { ReactNode } from 'react';
import { useNavigate } from 'react-router';
import { CardTabTrigger, CardTabsList } from '@/shared/ui/card-tabs';
import * as TabMenu from '@/shared/ui/tab-menu-horizontal';
import { hiringHref, type HiringRoute } from '../route';

export function CardTitle({
  icon: Icon,
  name,
  children,
}: {
  icon: RemixiconComponentType;
  name: ReactNode;
  /** The badges after the name, once the record is there. */
  children?: ReactNode;
}) {
  return (
    <span className="flex min-w-0 items-center gap-2">
      <Icon className="size-5 shrink-0 text-text-sub-600" aria-hidden />
      <span className="truncate">{name}</span>
      {children}
    </span>
  );
}

export function CardTabs<T extends string>({
  route,
  tabs,
  titles,
  value,
  parse,
  подпись,
}: {
  route: HiringRoute;
  tabs: readonly T[];
  titles: Readonly<Record<T, string>>;
  value: T;
  /** The card's reading of a tab value, the same one it reads the address with. */
  parse: (value: string) => T;
  подпись: string;
}) {
  const navigate = useNavigate();
  return (
    <TabMenu.Root
      value={value}
      onValueChange={(next) =>
        navigate(hiringHref(route.view, { ...route.search, tab: parse(next) }, route.rowId))
      }
    >
      <CardTabsList подпись={подпись}>
        {tabs.map((tab) => (
          <CardTabTrigger key={tab} value={tab}>
            {titles[tab]}
          </CardTabTrigger>
        ))}
      </CardTabsList>
    </TabMenu.Root>
  );
}
