// The panel kinds of the debts registry, registered into the frame's panel registry when the
// section's module loads: the debt card and the transfer of opening balances.
// Decision: the transfer panel is the one of the whole program, opened from the registry, the
// deductions tab and the person card by one address; its id is always `sheet`, and the panel
// ignores it.
import { registerPanel } from '@/layout/panel-registry';
import { PANEL_DEBT, PANEL_DEBTS_TRANSFER } from '../../route';
import { DebtPanel } from './DebtPanel';
import { OpeningBalancesPanel } from './OpeningBalancesPanel';

registerPanel(PANEL_DEBT, { title: () => 'Долг', render: ({ id }) => <DebtPanel id={id} /> });
registerPanel(PANEL_DEBTS_TRANSFER, {
  title: () => 'Перенос остатков долгов',
  render: () => <OpeningBalancesPanel />,
});
