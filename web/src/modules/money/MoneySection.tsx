// The section «Суточные расходы» as the frame mounts it for `/money`, `/money/<view>` and
// `/money/accountable/r/<person>`: the tab strip, the view and, beside the desk and the claims
// queue, the detail column (the chosen person's card, else the period summary). Everything it
// shows lives in the address.
// Decisions:
// - The view is the address's segment, else the frame's choice; an unknown slug shows only an
//   explanation naming it, with the way back to the desk.
// - Permissions are read as the session store's own stable list: a fallback list built per call
//   re-rendered without end on sign-out with the section open.
// - Every navigation is one history entry computed by the route module; screens get setters.
// - The summary stands only beside the desk and the queue: beside a register it would be a second,
//   differently cut answer about the same money.
// - Loading this module registers the section's panels, so a link with a money panel opens it
//   even as the run's first screen.
import { RiCompass3Line } from '@remixicon/react';
import { useCallback, useMemo, type ReactNode } from 'react';
import { Link, useLocation, useNavigate, useParams } from 'react-router';
import { DetailPane } from '@/layout/DetailPane';
import { useAuthStore } from '@/shared/auth/store';
import { parseSearch, type SearchState } from '@/shared/routing/search';
import * as LinkButton from '@/shared/ui/link-button';
import { EmptyState } from '@/shared/ui/screen-state';
import { КарточкаПодотчётного } from './card/PersonCard';
import { ВкладкиРаздела } from './components/ВкладкиРаздела';
import './panels/register';
import {
  cardTabPath,
  clearDeskSelectionPath,
  clearFiltersPath,
  filterPath,
  FILTER_ENTITY,
  hasSummaryBeside,
  parseTab,
  parseView,
  searchPath,
  switchViewPath,
  viewPath,
  VIEW_ARCHIVE,
  VIEW_CLAIMS,
  VIEW_DESK,
  VIEW_FLOW,
  VIEW_ISSUES,
  wizardPath,
  type MoneyView,
} from './route';
import { AccountableDesk } from './views/AccountableDesk';
import { CashFlow } from './views/CashFlow';
import { CashIssues } from './views/CashIssues';
import { ChatArchive } from './views/ChatArchive';
import { ОчередьРаздела } from './views/ClaimsQueue';
import { СводкаПодотчёта } from './views/PeriodSummary';

export function MoneySection({ view: shellView }: { view?: string }) {
  const params = useParams();
  const raw = params.view ?? shellView;
  const view = parseView(raw);
  if (!view) return <НетВида slug={raw ?? ''} />;
  return <Section view={view} rowId={params.rowId ?? null} />;
}

function Section({ view, rowId }: { view: MoneyView; rowId: string | null }) {
  const { search: строка } = useLocation();
  const navigate = useNavigate();
  const search = useMemo(() => parseSearch(строка), [строка]);
  const permissions = useAuthStore((s) => s.permissions);

  const onFilter = useCallback(
    (key: string, value: string | null) => navigate(filterPath(view, search, key, value)),
    [navigate, view, search],
  );
  const onSearch = useCallback(
    (text: string) => navigate(searchPath(view, search, text)),
    [navigate, view, search],
  );
  const onClearFilters = useCallback(
    (keys: readonly string[]) => navigate(clearFiltersPath(view, search, keys)),
    [navigate, view, search],
  );

  const onView = (next: MoneyView) => navigate(switchViewPath(view, next, search));
  const карточка = view === VIEW_DESK && rowId !== null;
  const entity = search.filters[FILTER_ENTITY] || undefined;

  return (
    <div className="flex h-full min-h-0 min-w-0 flex-1 flex-col" data-раздел="money">
      <ВкладкиРаздела view={view} permissions={permissions} onChange={onView} />
      <div className="flex min-h-0 min-w-0 flex-1">
        <Вид
          view={view}
          search={search}
          rowId={rowId}
          onFilter={onFilter}
          onSearch={onSearch}
          onClearFilters={onClearFilters}
          onClearSelection={() => navigate(clearDeskSelectionPath(search))}
        />
        {карточка ? (
          <КарточкаПодотчётного
            personId={rowId}
            tab={parseTab(search.tab)}
            permissions={permissions}
            onTab={(tab) => navigate(cardTabPath(rowId, search, tab))}
            onWizard={(kind) => navigate(wizardPath(rowId, search, kind))}
          />
        ) : (
          hasSummaryBeside(view) && (
            <DetailPane>
              <СводкаПодотчёта legalEntityId={entity} />
            </DetailPane>
          )
        )}
      </div>
    </div>
  );
}

interface ВидProps {
  view: MoneyView;
  search: SearchState;
  rowId: string | null;
  onFilter: (key: string, value: string | null) => void;
  onSearch: (text: string) => void;
  onClearFilters: (keys: readonly string[]) => void;
  onClearSelection: () => void;
}

/** Every view of the section and what draws it; a view without its screen does not compile. */
const ЭКРАНЫ: Readonly<Record<MoneyView, (props: ВидProps) => ReactNode>> = {
  [VIEW_DESK]: ({ search, rowId, onFilter, onSearch, onClearSelection }) => (
    <AccountableDesk
      search={search}
      rowId={rowId}
      onFilter={onFilter}
      onSearch={onSearch}
      onClearSelection={onClearSelection}
    />
  ),
  [VIEW_CLAIMS]: ({ search, onFilter }) => <ОчередьРаздела search={search} onFilter={onFilter} />,
  [VIEW_ISSUES]: ({ search, onFilter, onClearFilters }) => (
    <CashIssues search={search} onFilter={onFilter} onClearFilters={onClearFilters} />
  ),
  [VIEW_FLOW]: ({ search, onFilter, onClearFilters }) => (
    <CashFlow search={search} onFilter={onFilter} onClearFilters={onClearFilters} />
  ),
  [VIEW_ARCHIVE]: ({ search, onFilter, onSearch }) => (
    <ChatArchive search={search} onFilter={onFilter} onQuery={onSearch} />
  ),
};

function Вид(props: ВидProps) {
  return ЭКРАНЫ[props.view](props);
}

function НетВида({ slug }: { slug: string }) {
  return (
    <div
      className="flex h-full min-h-0 flex-1 items-center justify-center overflow-auto bg-bg-weak-50"
      data-раздел="money"
    >
      <EmptyState
        icon={RiCompass3Line}
        title={`Представления «${slug}» в разделе «Суточные расходы» нет`}
        description="В разделе пульт подотчёта, очередь приёмки заявок, «Кому выдано», «На что потрачено» и архив переписки. Похоже, ссылка устарела или в ней опечатка."
        action={
          <LinkButton.Root variant="primary" size="medium" underline asChild>
            <Link to={viewPath(VIEW_DESK, { filters: {}, panels: [] })}>К пульту подотчёта</Link>
          </LinkButton.Root>
        }
      />
    </div>
  );
}
