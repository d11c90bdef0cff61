// The section «Расчёт»: the strip of view tabs the person's rights allow and, under it, the screen
// of the view in the address. Loading this module registers the panels of the whole section.
// Decisions:
// - The view is the address's segment, else the one the shell resolved from the rights; a slug
//   the section does not know mounts the sheets. The frame tests no right of the view it mounts:
//   a screen opened by a link without its right gives its own refusal.
// - Every screen gets the parsed address (`search`) and reads its own state from it; only the
//   timesheet gets the frame's filter setter, which closes every open panel when the month or the
//   site changes.
// - The panel registers load in a fixed order (debts, official contour, pay sheets, timesheet)
//   for their effect, when this module loads and before its first render, so a link with a panel
//   of this section opens that panel even when the section is the run's first screen. No two
//   registers share a kind.
// - The frame makes no request of its own: a person whose rights show none of the section's blocks
//   sends nothing to the server from here.
import { useCallback, useMemo, type ReactNode } from 'react';
import { useLocation, useNavigate, useParams } from 'react-router';
import { buildSearch, parseSearch, type SearchState } from '@/shared/routing/search';
import './debts/panels/register';
import './official/panels/register';
import './sheets/panels/register';
import './timesheet/register';
import { DebtsScreen } from './debts/DebtsScreen';
import { DeductionsScreen } from './deductions/DeductionsScreen';
import { OfficialScreen } from './official/OfficialScreen';
import { ПереключательПредставлений } from './ПереключательПредставлений';
import {
  VIEW_DEBTS,
  VIEW_DEDUCTIONS,
  VIEW_OFFICIAL,
  VIEW_SETTLEMENT,
  VIEW_SHEETS,
  VIEW_SUMMARY,
  VIEW_TIMESHEET,
  type PayrollView,
} from './route';
import { SettlementScreen } from './settlement/SettlementScreen';
import { SheetsScreen } from './sheets/SheetsScreen';
import { SummaryScreen } from './summary/SummaryScreen';
import { TimesheetScreen } from './timesheet/TimesheetScreen';
import { видЭкрана, сОтбором } from './представления';

export function PayrollSection({ view }: { view?: string }) {
  const params = useParams();
  const вид = видЭкрана(params.view, view);
  const { pathname, search: строка } = useLocation();
  const navigate = useNavigate();
  const search = useMemo(() => parseSearch(строка), [строка]);
  const поставитьОтбор = useCallback(
    (ключ: string, значение: string | null) =>
      navigate({ pathname, search: buildSearch(сОтбором(parseSearch(строка), ключ, значение)) }),
    [navigate, pathname, строка],
  );
  return (
    <div className="flex h-full min-h-0 min-w-0 flex-1 flex-col" data-раздел="payroll">
      <ПереключательПредставлений view={вид} />
      <div className="flex min-h-0 flex-1 flex-col">
        <Экран вид={вид} search={search} onFilter={поставитьОтбор} />
      </div>
    </div>
  );
}

interface ЭкранProps {
  search: SearchState;
  onFilter: (key: string, value: string | null) => void;
}

/** Every view of the section and what draws it; a view without its screen does not compile. */
const ЭКРАНЫ: Readonly<Record<PayrollView, (props: ЭкранProps) => ReactNode>> = {
  [VIEW_SHEETS]: ({ search }) => <SheetsScreen search={search} />,
  [VIEW_TIMESHEET]: ({ search, onFilter }) => <TimesheetScreen search={search} onFilter={onFilter} />,
  [VIEW_OFFICIAL]: ({ search }) => <OfficialScreen search={search} />,
  [VIEW_SUMMARY]: ({ search }) => <SummaryScreen search={search} />,
  [VIEW_DEBTS]: ({ search }) => <DebtsScreen search={search} />,
  [VIEW_DEDUCTIONS]: ({ search }) => <DeductionsScreen search={search} />,
  [VIEW_SETTLEMENT]: ({ search }) => <SettlementScreen search={search} />,
};

function Экран({ вид, ...props }: ЭкранProps & { вид: PayrollView }) {
  return ЭКРАНЫ[вид](props);
}
