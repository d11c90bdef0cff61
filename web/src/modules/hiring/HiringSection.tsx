// The section «Найм» as the frame mounts it for `/hiring`, `/hiring/<view>` and
// `/hiring/<view>/r/<row>`: the view switcher on top, then the view's list and detail columns, or
// the full-width view alone.
// Decisions:
// - The view comes from the address's `:view`, else from the frame's choice by permission, else
//   `candidates`; the row from `/r/<id>`, the rest from the search string. The section keeps no
//   state of its own besides the address.
// - An unknown view says that such a screen does not exist in «Найм» and leads to the candidates
//   list; a view outside the person's rights names it and offers the first view the person may
//   open in this section (not the start screen), or, with none, says so without a link.
// - The switcher stands above both columns, one for the whole section, so it never moves.
// - Screens of this section that are not built yet show a plain note in their place; their
//   addresses, rights and switcher tabs are already the real ones.
// - Loading this module registers the section's panel kinds (`./panels/register`).
import { RiCompass3Line, RiLockLine, RiToolsLine } from '@remixicon/react';
import type { ComponentType, ReactNode } from 'react';
import { Link, useLocation, useParams } from 'react-router';
import { useAuthStore } from '@/shared/auth/store';
import { can } from '@/shared/rbac/permissions';
import { parseSearch } from '@/shared/routing/search';
import * as LinkButton from '@/shared/ui/link-button';
import { EmptyState } from '@/shared/ui/screen-state';
import { AccountDetail } from './card/AccountCard';
import { BlacklistDetail } from './card/BlacklistCard';
import { CandidateDetail } from './card/CandidateCard';
import { DialogDetail } from './card/DialogCard';
import { DraftDetail } from './card/DraftCard';
import { allowedViews, ViewSwitcher } from './components/ViewSwitcher';
import './panels/register';
import {
  DEFAULT_VIEW,
  FULL_WIDTH_VIEWS,
  hiringHref,
  isHiringView,
  VIEW_PERMISSION,
  VIEW_TITLES,
  type HiringRoute,
  type HiringView,
} from './route';
import { AccountsList } from './views/AccountsList';
import { BlacklistList } from './views/BlacklistList';
import { CandidatesList } from './views/CandidatesList';
import { DialogsList } from './views/DialogsList';
import { DraftsList } from './views/DraftsList';
import { ChecksView } from './views/ChecksView';
import { FunnelView } from './views/FunnelView';
import { LibraryView } from './views/LibraryView';

type ЭкранВида = ComponentType<{ route: HiringRoute }>;

/** The list (or full-width) and detail screens of each view; null: not built yet. */
const ЭКРАНЫ: Readonly<Record<HiringView, { list: ЭкранВида; detail?: ЭкранВида } | null>> = {
  candidates: { list: CandidatesList, detail: CandidateDetail },
  funnel: { list: FunnelView },
  blacklist: { list: BlacklistList, detail: BlacklistDetail },
  drafts: { list: DraftsList, detail: DraftDetail },
  checks: { list: ChecksView },
  accounts: { list: AccountsList, detail: AccountDetail },
  dialogs: { list: DialogsList, detail: DialogDetail },
  library: { list: LibraryView },
};

export function HiringSection({ view: выбранный }: { view?: string }) {
  const { view: изАдреса, rowId } = useParams();
  const { search } = useLocation();
  const permissions = useAuthStore((s) => s.permissions);
  const названный = изАдреса ?? выбранный;

  if (названный !== undefined && !isHiringView(названный)) {
    return (
      <Посередине>
        <EmptyState
          icon={RiCompass3Line}
          title="Такого экрана в разделе «Найм» нет"
          description="В разделе кандидаты и воронка, чёрный список с предложениями и сверками, площадка «Авито» и переписка помощника. Похоже, ссылка устарела или в ней опечатка."
          action={
            <LinkButton.Root variant="primary" size="medium" underline asChild>
              <Link to={hiringHref(DEFAULT_VIEW)}>К списку кандидатов</Link>
            </LinkButton.Root>
          }
        />
      </Посередине>
    );
  }

  const view: HiringView = названный ?? DEFAULT_VIEW;
  const route: HiringRoute = { view, ...(rowId != null ? { rowId } : {}), search: parseSearch(search) };

  if (!can(permissions, VIEW_PERMISSION[view])) {
    const запасное = allowedViews(permissions)[0];
    return (
      <Посередине>
        <EmptyState
          icon={RiLockLine}
          title={`«${VIEW_TITLES[view]}» не входит в ваши права`}
          description={
            запасное
              ? `Это представление открыто рекрутёру, кадрам и руководству. Права выдаёт администратор системы — а пока в разделе вам доступно «${VIEW_TITLES[запасное]}».`
              : 'В разделе «Найм» вам пока не открыто ни одно представление. Права выдаёт администратор системы: попросите его открыть нужное и войдите заново.'
          }
          action={
            запасное ? (
              <LinkButton.Root variant="primary" size="medium" underline asChild>
                <Link to={hiringHref(запасное)}>Открыть «{VIEW_TITLES[запасное]}»</Link>
              </LinkButton.Root>
            ) : undefined
          }
        />
      </Посередине>
    );
  }

  const экран = ЭКРАНЫ[view];
  const Список = экран?.list;
  const Карточка = экран?.detail;
  return (
    <div className="flex h-full min-h-0 flex-1 flex-col bg-bg-weak-50" data-раздел="hiring" data-вид={view}>
      <ViewSwitcher route={route} />
      <div className="flex min-h-0 flex-1">
        {!Список ? (
          <ЭкранПозже view={view} />
        ) : FULL_WIDTH_VIEWS.has(view) || !Карточка ? (
          <Список route={route} />
        ) : (
          <>
            <Список route={route} />
            <Карточка route={route} />
          </>
        )}
      </div>
    </div>
  );
}

function ЭкранПозже({ view }: { view: HiringView }) {
  return (
    <Посередине>
      <EmptyState
        icon={RiToolsLine}
        title={`«${VIEW_TITLES[view]}» скоро появится`}
        description="Этот экран раздела ещё в работе. Адрес и права уже настоящие: ссылка на него откроет то же место, когда экран будет готов."
      />
    </Посередине>
  );
}

function Посередине({ children }: { children: ReactNode }) {
  return (
    <div className="flex h-full min-h-0 flex-1 items-center justify-center overflow-auto bg-bg-weak-50">
      {children}
    </div>
  );
}
