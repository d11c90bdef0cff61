// The screen of `/:section`, `/:section/:view` and `/:section/:view/r/:rowId`: it finds the
// section, sets the window title, answers an unknown section and a section outside the person's
// rights, and otherwise renders the section's own screen with the view to show.
// Decisions:
// - The window title names the section, not the view ("Люди — Зарн"): a view changes more often
//   than a person looks at the taskbar, and the title is what tells two windows apart. It is set
//   whenever the section changes and stays until another section (or the sign-in screen) opens.
// - An unknown section quotes no piece of the address (a Latin service word means nothing to the
//   person); a hidden section answers with the cause and the next step, never a bare refusal.
// - Only the section's own rights are tested, not `alsoAnyOf`: a direct link to the cases section
//   opens it for a person holding its right, and its queue is built from the sources they hold.
// - A guard's start address is his own card's payslip in the people section, while his rights
//   hold only `core.payslip.view_own`: the section check lets exactly that card through for him
//   (the card's row id equal to his employee id), instead of refusing the one screen he has.
// - The section's screen comes from the registry the application handed to the shell: the frame
//   imports no section. While a screen's chunk loads the area stays on its grey field.
// - The screen draws inside `DataBoundary`: a render failure stays in the section's area and is
//   drawn again from fresh answers.
import { RiLockLine, RiQuestionLine } from '@remixicon/react';
import { Suspense, type ReactNode } from 'react';
import { Link, useLocation, useParams } from 'react-router';
import { useAuthStore } from '@/shared/auth/store';
import { can, canAny, defaultViewFor } from '@/shared/rbac/permissions';
import { sectionBySlug } from '@/shared/rbac/sections';
import { useWindowTitle } from '@/shared/routing/заголовок-окна';
import { EmptyState } from '@/shared/ui/screen-state';
import { LinkButton } from '@/shared/ui/link-button';
import { DataBoundary } from './DataBoundary';
import { useSectionRegistry } from './section-registry';

function НаСтартовый() {
  return (
    <LinkButton.Root variant="primary" underline asChild>
      <Link to="/">На стартовый экран</Link>
    </LinkButton.Root>
  );
}

export function SectionScreen() {
  const { section: slug = '', view, rowId } = useParams();
  const location = useLocation();
  const section = sectionBySlug(slug);
  const permissions = useAuthStore((s) => s.permissions);
  const employeeId = useAuthStore((s) => s.user?.employee_id);
  const разделы = useSectionRegistry();
  useWindowTitle(section?.title);

  if (!section) {
    return (
      <Пусто>
        <EmptyState
          icon={RiQuestionLine}
          title="Такого раздела в системе нет"
          description="Ссылка устарела или в ней опечатка. Разделы системы перечислены слева."
          action={<НаСтартовый />}
        />
      </Пусто>
    );
  }

  const своиРасчётныеЛистки =
    section.slug === 'people' &&
    rowId != null &&
    employeeId != null &&
    rowId === employeeId &&
    can(permissions, 'core.payslip.view_own');
  if (!canAny(permissions, section.permissions) && !своиРасчётныеЛистки) {
    return (
      <Пусто>
        <EmptyState
          icon={RiLockLine}
          title={`Раздел «${section.title}» не входит в ваши права`}
          description="Права выдаёт администратор системы. Если раздел нужен для работы — попросите расширить права и войдите заново."
          action={<НаСтартовый />}
        />
      </Пусто>
    );
  }

  const { экран: Экран, безПредставления } = разделы[section.slug];
  const представление = view ?? defaultViewFor(section, permissions);
  return (
    <Suspense fallback={<div className="h-full flex-1 bg-bg-weak-50" />}>
      <DataBoundary resetKey={`${location.pathname}${location.search}`}>
        {безПредставления ? <Экран /> : <Экран view={представление} />}
      </DataBoundary>
    </Suspense>
  );
}

function Пусто({ children }: { children: ReactNode }) {
  return (
    <div className="flex h-full min-h-0 flex-1 items-center justify-center overflow-auto bg-bg-weak-50">
      {children}
    </div>
  );
}
