// The people section «Люди»: the register in the frame's two columns, the list on the left and the
// open employee's card (or, with nobody open, who is in the register) on the right. Everything it
// shows lives in the address (route.ts); every wizard is a panel over the section.
// Decisions:
// - Loading this module registers the section's panels, so a link with a panel opens it even as
//   the run's first screen.
// - The view comes from the address, else the shell; an unknown view gets its own explanation
//   quoting the slug as written, with a way back to the register.
// - Without the register right (a guard let in for his own card) the card stands alone, since a
//   refused list column would be a red error beside his payslip.
// - The detail column reads the register under the list's own key and shows its composition only
//   for a complete answer with people; it has no create button (one per section, in the list).
// - The card is keyed by the person, so typed reasons never carry over to the next one opened.
// - The views sit in one table like every section's: both kinds of view (the whole register and a
//   slice by type of employment) are the register, so a new kind does not compile until it has
//   its screen.
import { RiCompass3Line, RiUserLine } from '@remixicon/react';
import { useMemo, type ReactNode } from 'react';
import { Link, useLocation, useParams } from 'react-router';
import { DetailPane } from '@/layout/DetailPane';
import { useAuthStore } from '@/shared/auth/store';
import { can } from '@/shared/rbac/permissions';
import { parseSearch } from '@/shared/routing/search';
import * as LinkButton from '@/shared/ui/link-button';
import { EmptyState } from '@/shared/ui/screen-state';
import { EmployeeCard } from './card/EmployeeCard';
import { СоставРеестра } from './components/СоставРеестра';
import { ПРАВО_РЕЕСТРА } from './dictionaries';
import { ViewSwitcher } from './components/ViewSwitcher';
import './panels/register';
import { useEmployeesQuery, useEmploymentViewsQuery } from './queries';
import { разобратьРеестр } from './registry-tabs';
import {
  DEFAULT_VIEW,
  FILTER_STATUS,
  hasNarrowing,
  parseView,
  peopleHref,
  setFilter,
  STATUS_ALL,
  type PeopleRoute,
  type PeopleView,
} from './route';
import { EmployeesList, useRegisterQuery } from './views/EmployeesList';

const ЭКРАНЫ: Readonly<Record<PeopleView['kind'], (props: ЭкранProps) => ReactNode>> = {
  all: Register,
  employment: Register,
};

export function PeopleSection({ view: shellView }: { view?: string }) {
  const params = useParams();
  const slug = params.view ?? shellView;
  const view = parseView(slug);
  if (!view) return <НетПредставления вид={params.view ?? ''} />;
  const Экран = ЭКРАНЫ[view.kind];
  return <Экран view={view} rowId={params.rowId} />;
}

type ЭкранProps = { view: PeopleView; rowId: string | undefined };

function Register({ view, rowId }: ЭкранProps) {
  const { search: query } = useLocation();
  const search = useMemo(() => parseSearch(query), [query]);
  const route = useMemo<PeopleRoute>(
    () => ({ view, ...(rowId ? { rowId } : {}), search }),
    [view, rowId, search],
  );
  const реестр = can(
    useAuthStore((s) => s.permissions),
    ПРАВО_РЕЕСТРА,
  );
  if (!реестр) {
    return (
      <div className="flex h-full min-h-0 min-w-0 flex-1" data-раздел="people">
        {route.rowId && <EmployeeCard key={route.rowId} employeeId={route.rowId} route={route} />}
      </div>
    );
  }
  return <RegisterColumns route={route} />;
}

function RegisterColumns({ route }: { route: PeopleRoute }) {
  const views = useEmploymentViewsQuery();
  return (
    <div className="flex h-full min-h-0 min-w-0 flex-1" data-раздел="people">
      <EmployeesList route={route} viewSwitcher={<ViewSwitcher route={route} views={views.data} />} />
      {route.rowId ? (
        <EmployeeCard key={route.rowId} employeeId={route.rowId} route={route} />
      ) : (
        <Composition route={route} />
      )}
    </div>
  );
}

function Composition({ route }: { route: PeopleRoute }) {
  const list = useEmployeesQuery(useRegisterQuery(route));
  const разбор = разобратьРеестр(list.data, route.view, STATUS_ALL, undefined);
  if (разбор.complete && разбор.people.length > 0) {
    return (
      <DetailPane>
        <СоставРеестра
          people={разбор.people}
          total={разбор.people.length}
          ссылка={(s) => peopleHref(route.view, setFilter(route.search, FILTER_STATUS, s))}
          narrowed={hasNarrowing(route.view, route.search)}
        />
      </DetailPane>
    );
  }
  return (
    <DetailPane>
      <div className="flex h-full items-center justify-center">
        <EmptyState
          icon={RiUserLine}
          title="Человек не выбран"
          description="Выберите человека в списке слева: здесь откроется карточка с контактами и статусом, документами, назначениями с тарифом и историей статусов."
        />
      </div>
    </DetailPane>
  );
}

function НетПредставления({ вид }: { вид: string }) {
  return (
    <div className="flex h-full min-h-0 flex-1 items-center justify-center overflow-auto bg-bg-weak-50">
      <EmptyState
        icon={RiCompass3Line}
        title={`Представления «${вид}» в разделе «Люди» нет`}
        description="В разделе весь реестр и срезы по типу оформления. Похоже, ссылка устарела или в ней опечатка."
        action={
          <LinkButton.Root variant="primary" underline asChild>
            <Link to={peopleHref(DEFAULT_VIEW)}>К реестру людей</Link>
          </LinkButton.Root>
        }
      />
    </div>
  );
}
