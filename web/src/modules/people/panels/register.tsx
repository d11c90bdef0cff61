// The panel kinds of the people section, registered into the frame's panel registry when the
// section's module loads; the frame draws the stack from the address and gives each panel its id
// and a close action.
// Decisions:
// - Every kind is registered here, with a fixed title per kind, so a link with any of the section's
//   panels opens as a real panel, never the frame's "no such panel".
// - "site-staff", the post-staffing wizard, is registered by both the people and the sites section
//   under the same kind: registration is a side effect of loading a section's module, and a person
//   who opens the wizard from the register has no code of the sites section on screen.
import { registerPanel } from '@/layout/panel-registry';
import {
  PANEL_ASSIGN,
  PANEL_CLOSE,
  PANEL_DOCUMENT,
  PANEL_EDIT_EMPLOYEE,
  PANEL_EXTEND,
  PANEL_INVITE,
  PANEL_NEW_EMPLOYEE,
  PANEL_PAYOUT,
  PANEL_RATE,
  PANEL_STAFF_POST,
  PANEL_STATUS,
  PANEL_TRANSFER,
} from '../route';
import { PayoutPanel } from '../card/payouts/PayoutPanel';
import { AssignPanel } from './AssignPanel';
import { CloseAssignmentPanel } from './CloseAssignmentPanel';
import { DocumentPanel } from './DocumentPanel';
import { EditEmployeePanel } from './EditEmployeePanel';
import { ExtendAssignmentPanel } from './ExtendAssignmentPanel';
import { InvitePanel } from './InvitePanel';
import { NewEmployeePanel } from './NewEmployeePanel';
import { RateChangePanel } from './RateChangePanel';
import { StaffPostPanel } from './StaffPostPanel';
import { StatusPanel } from './StatusPanel';
import { TransferPanel } from './TransferPanel';

registerPanel(PANEL_NEW_EMPLOYEE, {
  title: () => 'Новый сотрудник',
  render: ({ onClose }) => <NewEmployeePanel onClose={onClose} />,
});
registerPanel(PANEL_EDIT_EMPLOYEE, {
  title: () => 'Правка карточки',
  render: ({ id, onClose }) => <EditEmployeePanel id={id} onClose={onClose} />,
});
registerPanel(PANEL_STATUS, {
  title: () => 'Смена статуса',
  render: ({ id, onClose }) => <StatusPanel id={id} onClose={onClose} />,
});
registerPanel(PANEL_DOCUMENT, {
  title: () => 'Новый документ',
  render: ({ id, onClose }) => <DocumentPanel id={id} onClose={onClose} />,
});

registerPanel(PANEL_ASSIGN, {
  title: () => 'Постановка на объект',
  render: ({ id, onClose }) => <AssignPanel id={id} onClose={onClose} />,
});
registerPanel(PANEL_TRANSFER, {
  title: () => 'Перевод на другой объект',
  render: ({ id, onClose }) => <TransferPanel id={id} onClose={onClose} />,
});
registerPanel(PANEL_CLOSE, {
  title: () => 'Закрытие назначения',
  render: ({ id, onClose }) => <CloseAssignmentPanel id={id} onClose={onClose} />,
});
registerPanel(PANEL_EXTEND, {
  title: () => 'Продление назначения',
  render: ({ id, onClose }) => <ExtendAssignmentPanel id={id} onClose={onClose} />,
});
registerPanel(PANEL_RATE, {
  title: () => 'Изменение тарифа',
  render: ({ id, onClose }) => <RateChangePanel id={id} onClose={onClose} />,
});
registerPanel(PANEL_STAFF_POST, {
  title: () => 'Поставить людей на пост',
  render: ({ id, onClose }) => <StaffPostPanel id={id} onClose={onClose} />,
});

registerPanel(PANEL_INVITE, {
  title: () => 'Пригласить выбранных',
  render: ({ onClose }) => <InvitePanel onClose={onClose} />,
});
registerPanel(PANEL_PAYOUT, {
  title: () => 'Новое заявление о реквизитах',
  render: ({ id, onClose }) => <PayoutPanel id={id} onClose={onClose} />,
});
