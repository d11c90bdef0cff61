// The rights the official contour reads, by name. Closing, reopening and reversing belong to the
// closing bar and the row panel; exports to the shared export button (`core.report.export`).
export const VIEW_PERMISSION = 'core.official.view';
export const EDIT_PERMISSION = 'core.official.edit';
export const CLOSE_PERMISSION = 'core.official.close_period';
export const REOPEN_PERMISSION = 'core.official.reopen_period';
export const REVERSE_PERMISSION = 'core.official.reverse_tranche';
