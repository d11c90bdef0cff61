// The rights the debts tab reads: who creates a manual debt, issues uniform and marks an early
// departure (the finance department and administrators), and who writes a debt off (management
// and administrators only: it admits a loss of money).
export const ПРАВО_ПРАВКИ_ДОЛГОВ = 'core.debt.edit';
export const ПРАВО_СПИСАНИЯ = 'core.debt.write_off';
