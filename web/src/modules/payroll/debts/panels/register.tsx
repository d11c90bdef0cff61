// The panel kinds of the debts registry, registered into the frame's panel registry when the
// section's module loads: the debt card and the transfer of opening balances.
// Decisions:
// - Registered with their real titles now, each body saying that it is still to come, so an
//   address with either panel (the person card links to the transfer) opens a real panel.
// - The transfer panel is the one of the whole program: its id is always `sheet`, and the panel
//   ignores it.
import { PANEL_DEBT, PANEL_DEBTS_TRANSFER } from '../../route';
import { зарегистрироватьЗаглушки } from '../../Заглушки';

зарегистрироватьЗаглушки([
  [PANEL_DEBT, 'Долг'],
  [PANEL_DEBTS_TRANSFER, 'Перенос остатков долгов'],
]);
