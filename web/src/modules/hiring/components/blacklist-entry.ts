// How a blacklist entry is named on every screen of the registry: whether it still holds personal
// data, and its title (the list row, the card, the lift panel, the erasure dialog).
// Decisions:
// - Blank strings count as missing everywhere: a name of spaces is no name.
// - The region is not personal data: it narrows the search of namesakes and stays on an entry
//   whose person was erased.
// - An entry without a name is titled by its phone; without either it says in words which of two
//   facts it is: personal data is there but no name ("Имя в записи не указано"), or there is none
//   at all ("Без персональных данных"). A title is never empty and never an id.
import type { BlacklistEntryOut } from '../api/blacklist';
import type { BadgeColor } from '../dictionaries';
import { непусто } from './когда';

type Личное = Pick<
  BlacklistEntryOut,
  | 'last_name'
  | 'first_name'
  | 'middle_name'
  | 'birth_date'
  | 'phone_normalized'
  | 'passport_series'
  | 'passport_number'
  | 'guard_license_no'
>;

export function hasPersonalData(entry: Partial<Личное>): boolean {
  return [
    entry.last_name,
    entry.first_name,
    entry.middle_name,
    entry.birth_date,
    entry.phone_normalized,
    entry.passport_series,
    entry.passport_number,
    entry.guard_license_no,
  ].some(непусто);
}

export function entryTitle(entry: Partial<Личное>): string {
  const имя = [entry.last_name, entry.first_name, entry.middle_name].filter(непусто).map((ч) => ч.trim());
  if (имя.length > 0) return имя.join(' ');
  if (непусто(entry.phone_normalized)) return entry.phone_normalized.trim();
  return hasPersonalData(entry) ? 'Имя в записи не указано' : 'Без персональных данных';
}

/** Red for an entry in force, grey for a lifted one and for anything else. */
export function entryStatusColor(status: string): BadgeColor {
  return status === 'active' ? 'red' : 'gray';
}
