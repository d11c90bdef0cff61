// The rights the timesheet asks about and the sentences said without them (a second press while a
// write is under way is refused by the action layer's own words). One place, so the screen, the
// bars and the panel can never disagree on a code.
export const VIEW_PERMISSION = 'core.timesheet.view';
export const EDIT_PERMISSION = 'core.timesheet.edit';
export const CLOSE_PERMISSION = 'core.timesheet.close';
export const REOPEN_PERMISSION = 'core.timesheet.reopen';
/** Extending assignments: the same people who place on posts and close assignments. */
export const ПРАВО_ПРОДЛЕВАТЬ = 'core.employee.edit';

/** Why a person without the edit right may not change the grid (the server sent no reason). */
export const НЕТ_ПРАВА_ЯЧЕЙКИ =
  'Права на ведение табеля у вас нет. Его ведёт табельщик или финансовый отдел.';
/** The same, for the buttons and the mode switch, with whom to ask. */
export const НЕТ_ПРАВА_ДЕЙСТВИЯ =
  'Права на ведение табеля у вас нет. Его ведёт табельщик или финансовый отдел — попросите их, либо администратора выдать вам право.';
