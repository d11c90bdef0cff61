// The panel kinds of the official contour, registered into the frame's panel registry when the
// section's module loads.
// Decision: registered with their real titles now, each body saying that it is still to come, so an
// address with one of them opens a real panel rather than the frame's "no such panel".
import {
  PANEL_IMPORT,
  PANEL_OFFICIAL_EMPLOYEE,
  PANEL_REVIEW,
  PANEL_TRANCHES,
  PANEL_WRITS,
} from '../../route';
import { зарегистрироватьЗаглушки } from '../../Заглушки';

зарегистрироватьЗаглушки([
  [PANEL_TRANCHES, 'Строка периода'],
  [PANEL_WRITS, 'Исполнительные документы'],
  [PANEL_REVIEW, 'Разбор замечаний'],
  [PANEL_IMPORT, 'Загрузка сумм'],
  [PANEL_OFFICIAL_EMPLOYEE, 'Человек в официальном контуре'],
]);
