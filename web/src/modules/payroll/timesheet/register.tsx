// The panel kind of the timesheet, registered into the frame's panel registry when the section's
// module loads: the people on shift without an assignment.
// Decision: registered with its real title now, its body saying that it is still to come, so the
// cases queue's link (`ts-unassigned:all`) opens a real panel.
import { PANEL_TS_UNASSIGNED } from '../route';
import { зарегистрироватьЗаглушки } from '../Заглушки';

зарегистрироватьЗаглушки([[PANEL_TS_UNASSIGNED, 'Не попали в табель']]);
