// The address of one employee's settlement in the payroll section, shared because the people card
// leads there too. The payroll section's address vocabulary repeats these names rather than
// defining its own.
// Decisions:
// - Opening the address builds the document at once: the settlement view has no "calculate"
//   button, choosing the person is the action.
// - The bounds are months as year-month (`?f.from=2025-11&f.to=2026-03`); unset, the server
//   chooses the period.
// - The id is percent-encoded, so an id with "/" or "&" cannot change the address.
export const ВИД_РАСЧЁТА_СОТРУДНИКА = 'settlement';
export const ОТБОР_СОТРУДНИКА = 'employee';
export const ОТБОР_С = 'from';
export const ОТБОР_ПО = 'to';

export function адресРасчётаСотрудника(employeeId: string): string {
  return `/payroll/${ВИД_РАСЧЁТА_СОТРУДНИКА}?f.${ОТБОР_СОТРУДНИКА}=${encodeURIComponent(employeeId)}`;
}
