// The last person whose settlement was opened, kept in session storage for the session only: it
// outlives a tab change and a reload (people leave the document to create a sheet or fill a
// timesheet, and the program has no back button) and is gone with the session.
// Decisions:
// - Only the opaque id is kept, never the name: the name is always fetched with the rights
//   check, so an id left by one person shows nothing to another who may not see that person.
// - A storage that refuses (private mode, full, absent) is ignored on write and reads as null: the
//   memory is a convenience and must never break the screen.
import { КЛЮЧ } from './тексты';

export function запомнитьЧеловека(employeeId: string): void {
  try {
    window.sessionStorage.setItem(КЛЮЧ, employeeId);
  } catch {
    // A refusing storage keeps nothing; the choice screen then offers no return link.
  }
}

export function вспомнитьЧеловека(): string | null {
  try {
    const id = window.sessionStorage.getItem(КЛЮЧ);
    return id ? id : null;
  } catch {
    return null;
  }
}
