// The rail's bell: the number of unread notifications and the door to the feed.
// Decisions:
// - No badge at zero: an empty "0" is noise people stop noticing, and the real notifications with
//   it. Above 99 the badge reads "99+". The badge is hidden from screen readers; the button's name
//   carries the number instead.
// - Pressing it pushes the feed panel onto the current address (same path, a new history entry),
//   so the person reads without leaving the work and Back closes it.
import { RiNotification3Line } from '@remixicon/react';
import { useLocation, useNavigate } from 'react-router';
import { buildSearch, parseSearch, pushPanel } from '@/shared/routing/search';
import { CompactButton } from '@/shared/ui/compact-button';
import { Tooltip } from '@/shared/ui/tooltip';
import { useUnreadCount } from './queries';
import { PANEL_NOTIFICATIONS, ПАНЕЛЬ_ВСЕ } from './register';

/** The badge text of an unread count; null shows no badge. */
export function значокНепрочитанных(n: number): string | null {
  if (!(n > 0)) return null;
  return n > 99 ? '99+' : String(n);
}

export function NotificationsBell() {
  const n = useUnreadCount();
  const location = useLocation();
  const navigate = useNavigate();
  const значок = значокНепрочитанных(n);

  const открыть = () => {
    const search = buildSearch(
      pushPanel(parseSearch(location.search), { view: PANEL_NOTIFICATIONS, id: ПАНЕЛЬ_ВСЕ }),
    );
    navigate({ pathname: location.pathname, search });
  };

  return (
    <Tooltip.Root>
      <Tooltip.Trigger asChild>
        <CompactButton.Root
          variant="ghost"
          className="relative size-8 rounded-lg"
          aria-label={значок ? `Уведомления, непрочитанных ${n}` : 'Уведомления'}
          onClick={открыть}
        >
          <CompactButton.Icon as={RiNotification3Line} />
          {значок && (
            <span
              aria-hidden="true"
              data-непрочитанных=""
              className="absolute -right-1 -top-1 flex h-4 min-w-4 items-center justify-center rounded-full bg-primary-base px-1 text-[10px] font-medium leading-none text-static-white"
            >
              {значок}
            </span>
          )}
        </CompactButton.Root>
      </Tooltip.Trigger>
      <Tooltip.Content side="top">Уведомления</Tooltip.Content>
    </Tooltip.Root>
  );
}
