// The notifications panel as a panel kind. The frame's shell registers it (the panel registry
// belongs to the frame, which this layer may not import), so the panel exists on every screen.
import { createElement } from 'react';
import { NotificationsPanel } from './NotificationsPanel';

export const PANEL_NOTIFICATIONS = 'notifications';
/** The only id the panel is opened with: `?p=notifications:all`. */
export const ПАНЕЛЬ_ВСЕ = 'all';

export interface ОписаниеПанели {
  title: (id: string) => string;
  render: (props: { id: string; onClose: () => void }) => ReturnType<typeof createElement>;
}

export const панельУведомлений: ОписаниеПанели = {
  title: () => 'Уведомления',
  render: ({ onClose }) => createElement(NotificationsPanel, { onClose }),
};
