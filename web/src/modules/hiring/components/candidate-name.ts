// A candidate's name as the hiring screens show it: surname, first name and patronymic, each
// isolated for direction, or the service's display name when the parts are not there.
// Decisions:
// - A right-to-left override in a surname once reversed the first name beside it: the service's
//   `display_name` is one string, and an override inside it runs on to its end. The parts are
//   isolated one by one (`isolate`), so each override ends with its own part; the display name,
//   when it has to stand alone, is isolated as a whole.
// - A part that is no text throws (`UnreadableField`), so the field shows the marker instead of a
//   name with a hole in it.
import type { CandidateOut } from '../api/candidates';
import { isolate } from '@/shared/text/isolate';
import { requiredText, optionalText } from './read-fields';

type NameParts = Pick<CandidateOut, 'display_name' | 'last_name' | 'first_name' | 'middle_name'>;

/** "Фамилия Имя Отчество", each part isolated; the display name when no part came. */
export function candidateName(c: Partial<NameParts>): string {
  const parts = [
    optionalText(c.last_name, 'last_name'),
    optionalText(c.first_name, 'first_name'),
    optionalText(c.middle_name, 'middle_name'),
  ].filter((part): part is string => part !== null);
  if (parts.length > 0) return parts.map((part) => isolate(part.trim())).join(' ');
  return isolate(requiredText(c.display_name, 'display_name'));
}
