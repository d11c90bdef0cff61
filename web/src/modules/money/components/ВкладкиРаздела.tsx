// The tab strip of the section «Суточные расходы», across the full width above both columns: one
// tab per view the person's rights show, in the fixed order, and the view in the address always
// among them.
// Decisions:
// - A view opened by a direct link without its tab's right is appended at the end, so the strip
//   always has an active tab; its data still comes only from the server, which refuses what the
//   person may not read.
// - A tab strip, not a segmented control: tabs as wide as their words in a sideways-scrolling strip
//   with arrows only when there is something to scroll (the kit's card strip); equal shares and no wrapping would let a
//   long title overlap its neighbour.
// - The band has the payroll section's side insets, 20 points, 16 in a narrow window.
import { can } from '@/shared/rbac/permissions';
import { CardTab, CardTabsList } from '@/shared/ui/card-tabs';
import * as TabMenu from '@/shared/ui/tab-menu-horizontal';
import { VIEWS, type MoneyView, type ОписаниеВида } from '../route';

/** The tabs of the strip for these rights, with the current view appended when it is not among them. */
export function вкладкиРаздела(permissions: readonly string[], current: MoneyView): ОписаниеВида[] {
  const видны = VIEWS.filter((v) => can(permissions, v.right));
  if (!видны.some((v) => v.view === current)) видны.push(VIEWS.find((v) => v.view === current)!);
  return видны;
}

export function ВкладкиРаздела({
  view,
  permissions,
  onChange,
}: {
  view: MoneyView;
  permissions: readonly string[];
  onChange: (view: MoneyView) => void;
}) {
  const вкладки = вкладкиРаздела(permissions, view);
  return (
    <div
      className="shrink-0 border-b border-stroke-soft-200 bg-bg-white-0 px-5 py-2 узко:px-4"
      data-печать="скрыть"
    >
      <TabMenu.Root
        value={view}
        onValueChange={(next) => {
          const найден = вкладки.find((v) => v.view === next);
          if (найден && найден.view !== view) onChange(найден.view);
        }}
      >
        <CardTabsList подпись="Представления раздела «Суточные расходы»">
          {вкладки.map((в) => (
            <CardTab key={в.view} value={в.view}>
              {в.title}
            </CardTab>
          ))}
        </CardTabsList>
      </TabMenu.Root>
    </div>
  );
}
