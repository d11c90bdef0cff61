// The panel kind of the timesheet, registered into the frame's panel registry when the section's
// module loads: the people on shift without an assignment («Не попали в табель»).
// Decision: the title is fixed whatever the id, so the header reads the same from the timesheet's
// button (a month and a site) and from the cases queue (`ts-unassigned:all`).
import { registerPanel } from '@/layout/panel-registry';
import { PANEL_TS_UNASSIGNED } from '../route';
import { НеПопалиВТабель } from './НеПопалиВТабель';

registerPanel(PANEL_TS_UNASSIGNED, {
  title: () => 'Не попали в табель',
  render: ({ id }) => <НеПопалиВТабель id={id} />,
});
