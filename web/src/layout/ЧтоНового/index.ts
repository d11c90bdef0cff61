// What's new in the layout: the panels, the list, the version line, the badge and the hooks. The
// panels register themselves when `./панели` is loaded (the shell does it).
export { ОкноИстории, ОкноОбновления, ОкноЧтоНового } from './Окна';
export { СписокВерсий, СписокИзменений } from './СписокИзменений';
export { СтрокаВерсии } from './СтрокаВерсии';
export { ЗначокОбновления } from './ЗначокОбновления';
export {
  useОкноОбновленияОткрыто,
  useОткрытьИсторию,
  useОткрытьПанель,
  useРассказОбОбновлении,
} from './хуки';
