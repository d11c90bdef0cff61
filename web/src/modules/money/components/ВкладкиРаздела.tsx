// The tab strip of the section «Суточные расходы», across the full width above both columns: one
// tab per view the person's rights show, in the fixed order, and the view in the address always
// among them.
// Decisions:
// - A view opened by a direct link without its tab's right is appended at the end, so the strip
//   always has an active tab; its data still comes only from the server, which refuses what the
//   person may not read.
// - The band has the payroll section's side insets, 20 points, 16 in a narrow window.
import { can } from '@/shared/rbac/permissions';
import { VIEWS, type MoneyView, type ОписаниеВида } from '../route';
import { ПолосаВкладок } from './ПолосаВкладок';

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
  const вкладки = вкладкиРаздела(permissions, view).map((в) => ({ value: в.view, title: в.title }));
  return (
    <div
      className="shrink-0 border-b border-stroke-soft-200 bg-bg-white-0 px-5 py-2 узко:px-4"
      data-печать="скрыть"
    >
      <ПолосаВкладок
        value={view}
        вкладки={вкладки}
        подпись="Представления раздела «Суточные расходы»"
        onChange={onChange}
      />
    </div>
  );
}
