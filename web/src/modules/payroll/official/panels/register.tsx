// The panel kinds of the official contour, registered into the frame's panel registry when the
// section's module loads: the row, the writ orders, the review, the import and the person.
// Decision: each kind keeps its fixed title, so the header reads the same whatever the id.
import { registerPanel } from '@/layout/panel-registry';
import {
  PANEL_IMPORT,
  PANEL_OFFICIAL_EMPLOYEE,
  PANEL_REVIEW,
  PANEL_TRANCHES,
  PANEL_WRITS,
} from '../../route';
import { EmployeePanel } from './EmployeePanel';
import { ImportPanel } from './ImportPanel';
import { ReviewPanel } from './ReviewPanel';
import { TranchesPanel } from './TranchesPanel';
import { WritOrdersPanel } from './WritOrdersPanel';

registerPanel(PANEL_TRANCHES, {
  title: () => 'Строка периода',
  render: (props) => <TranchesPanel {...props} />,
});
registerPanel(PANEL_WRITS, {
  title: () => 'Исполнительные документы',
  render: (props) => <WritOrdersPanel {...props} />,
});

registerPanel(PANEL_REVIEW, {
  title: () => 'Разбор замечаний',
  render: (props) => <ReviewPanel {...props} />,
});
registerPanel(PANEL_IMPORT, {
  title: () => 'Загрузка сумм',
  render: (props) => <ImportPanel {...props} />,
});
registerPanel(PANEL_OFFICIAL_EMPLOYEE, {
  title: () => 'Человек в официальном контуре',
  render: (props) => <EmployeePanel {...props} />,
});
