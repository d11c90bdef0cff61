// The hooks of what's new: opening a panel on the current address, opening the history, the
// one-time notice after an update, and the flag the update panel sets while it is open.
// Decisions:
// - A panel is pushed onto the address's own stack (parse, push, rebuild) and the person stays in
//   the section: the panels are read beside the work, not instead of it.
// - The notice decides once per mount of the shell, on the first address that is not "/": that
//   start address replaces itself with the role's start route, and a panel opened on it would
//   vanish with it. It replaces the history entry and marks it, so the stack closes it in place
//   too, and Back after closing it does not open it again. The shell mounts only for a signed-in person, so after a session expired overnight the
//   notice waits for the sign-in, and the memory is untouched until the panel is drawn.
// - The flag is a small store, not context: the bar stands above the router, outside any
//   provider the panels could reach.
// - The hooks are written under Latin names and exported under the product's: the hooks lint rule
//   knows a hook only by a Latin capital after "use".
import { useCallback, useEffect, useRef } from 'react';
import { useLocation, useNavigate } from 'react-router';
import { create } from 'zustand';
import { PANEL_VERSIONS, PANEL_WHATS_NEW, ждётРассказа, показРазрешён } from '@/shared/desktop/что-нового';
import { buildSearch, parseSearch, pushPanel } from '@/shared/routing/search';
import { ПАНЕЛЬ_НА_МЕСТЕ } from '../PanelStack';

interface ОкноОткрыто {
  открыто: boolean;
  задать(открыто: boolean): void;
}

export const useОкноОбновленияОткрыто = create<ОкноОткрыто>()((set) => ({
  открыто: false,
  задать: (открыто) => set({ открыто }),
}));

export function useОткрытьПанель(): (вид: string, id: string, заменить?: boolean) => void {
  const navigate = useNavigate();
  const location = useLocation();
  return useCallback(
    (вид: string, id: string, заменить = false) => {
      const состояние = pushPanel(parseSearch(location.search), { view: вид, id });
      navigate(
        { pathname: location.pathname, search: buildSearch(состояние) },
        заменить ? { replace: true, state: { [ПАНЕЛЬ_НА_МЕСТЕ]: true } } : undefined,
      );
    },
    [location.pathname, location.search, navigate],
  );
}

export function useОткрытьИсторию(): () => void {
  const открыть = useОткрытьПанель();
  return useCallback(() => открыть(PANEL_VERSIONS, 'all'), [открыть]);
}

export function useРассказОбОбновлении(): void {
  const { pathname } = useLocation();
  const открыть = useОткрытьПанель();
  const решено = useRef(false);
  useEffect(() => {
    if (решено.current || pathname === '/') return;
    решено.current = true;
    if (!показРазрешён()) return;
    const рассказ = ждётРассказа();
    if (рассказ) открыть(PANEL_WHATS_NEW, рассказ.до, true);
  }, [pathname, открыть]);
}
