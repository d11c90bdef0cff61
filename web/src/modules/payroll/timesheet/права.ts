// The rights the timesheet asks about, and the sentence a second press gets while a write is
// under way. One place, so the screen, the bars and the panel can never disagree on a code.
export const VIEW_PERMISSION = 'core.timesheet.view';
export const EDIT_PERMISSION = 'core.timesheet.edit';
export const CLOSE_PERMISSION = 'core.timesheet.close';
export const REOPEN_PERMISSION = 'core.timesheet.reopen';
/** Extending assignments: the same people who place on posts and close assignments. */
export const ПРАВО_ПРОДЛЕВАТЬ = 'core.employee.edit';

export const ЗАПРОС_ИДЁТ = 'Запрос уже на сервере, ждём ответ. Второй раз не отправляем.';

/** Why a person without the edit right may not change the grid (the server sent no reason). */
export const НЕТ_ПРАВА_ЯЧЕЙКИ =
  'Права на ведение табеля у вас нет. Его ведёт табельщик или финансовый отдел.';
/** The same, for the buttons and the mode switch, with whom to ask. */
export const НЕТ_ПРАВА_ДЕЙСТВИЯ =
  'Права на ведение табеля у вас нет. Его ведёт табельщик или финансовый отдел — попросите их, либо администратора выдать вам право.';
