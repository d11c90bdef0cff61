// The detail column every section lays out to the right of its list: who or what is open, the
// actions on it, the card's tabs and the content.
// Decisions:
// - In the narrow class it shows only while a row is open, with a visible "К списку" button at the
//   top (a person who does not know the edge gesture would otherwise be trapped); the button drops
//   the final "/r/<id>" and keeps the query, replacing the history entry, so Back does not return
//   to the card that was just left.
// - In the narrow and medium classes the title stands on its own line with the actions wrapping
//   below it: in a row the truncated title gave way to the buttons, and a card with four buttons
//   opened without the person's name. In the wide class the row wraps as soon as the whole title
//   no longer fits beside the actions: a title held at 14rem read «Склад «Меридиан» на Склад…».
// - Actions and tabs never print (a printed document carries the title, not the buttons); neither
//   does the "К списку" button.
// - Without a title, actions or tabs the body takes the whole height (placeholders, full states).
import { RiArrowLeftSLine } from '@remixicon/react';
import type { ReactNode } from 'react';
import { useLocation, useNavigate } from 'react-router';

export interface DetailPaneProps {
  title?: ReactNode;
  actions?: ReactNode;
  tabs?: ReactNode;
  children?: ReactNode;
}

/** The path without its final "/r/<id>" segment. */
export function путьСписка(pathname: string): string {
  return pathname.replace(/\/r\/[^/]+\/?$/, '');
}

export function DetailPane({ title, actions, tabs, children }: DetailPaneProps) {
  const location = useLocation();
  const navigate = useNavigate();
  const естьШапка = title != null || actions != null || tabs != null;

  return (
    <section
      data-карточка=""
      className="flex min-h-0 min-w-0 flex-1 flex-col bg-bg-weak-50 узко-безстроки:hidden"
    >
      <button
        type="button"
        data-печать="скрыть"
        onClick={() =>
          navigate(
            { pathname: путьСписка(location.pathname), search: location.search, hash: location.hash },
            { replace: true },
          )
        }
        className="цель-тача relative hidden min-h-11 w-full shrink-0 items-center gap-1 border-b border-stroke-soft-200 bg-bg-white-0 px-4 text-label-sm text-text-sub-600 hover:text-text-strong-950 focus:outline-none focus-visible:text-text-strong-950 узко:flex"
      >
        <RiArrowLeftSLine className="size-5" aria-hidden="true" />К списку
      </button>
      {естьШапка && (
        <header className="shrink-0 border-b border-stroke-soft-200 bg-bg-white-0 px-5 узко:px-4">
          {(title != null || actions != null) && (
            <div className="flex min-w-0 flex-wrap items-center justify-between gap-3 py-3 тесно:flex-col тесно:items-stretch">
              {title != null && (
                <h2 className="min-w-0 flex-[1_1_auto] truncate text-label-lg text-text-strong-950 тесно:flex-none">
                  {title}
                </h2>
              )}
              {actions != null && (
                <div data-печать="скрыть" className="flex shrink-0 flex-wrap items-center gap-2 тесно:shrink">
                  {actions}
                </div>
              )}
            </div>
          )}
          {tabs != null && <div data-печать="скрыть">{tabs}</div>}
        </header>
      )}
      <div className="min-h-0 flex-1 overflow-y-auto">{children}</div>
    </section>
  );
}
