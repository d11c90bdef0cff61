// A candidate's name as the hiring screens show it: surname, first name and patronymic, each
// isolated for direction, or the service's display name when the parts are not there.
// Decisions:
// - A right-to-left override in a surname once reversed the first name beside it: the service's
//   `display_name` is one string, and an override inside it runs on to its end. The parts are
//   isolated one by one (`isolate`), so each override ends with its own part; the display name,
//   when it has to stand alone, is isolated as a whole.
// - Where only the display name is at hand (a list row, a duplicate), each of its words is
//   isolated on its own (`wordsIsolated`): an override typed into the surname ends with the
//   surname and leaves the first name as it was written.
// - A part that is no text throws (`UnreadableField`), so the field shows the marker instead of a
//   name with a hole in it.
import type { CandidateOut } from '../api/candidates';
import { isolate } from '@/shared/text/isolate';
import { optionalText, requiredText, textOrMarker } from './read-fields';

type NameParts = Pick<CandidateOut, 'display_name' | 'last_name' | 'first_name' | 'middle_name'>;

/** "Фамилия Имя Отчество", each part isolated; the display name when no part came. */
export function candidateName(c: Partial<NameParts>): string {
  const parts = [
    optionalText(c.last_name, 'last_name'),
    optionalText(c.first_name, 'first_name'),
    optionalText(c.middle_name, 'middle_name'),
  ].filter((part): part is string => part !== null);
  if (parts.length > 0) return parts.map((part) => isolate(part.trim())).join(' ');
  return wordsIsolated(requiredText(c.display_name, 'display_name'));
}

/** A name written as one string, each word isolated for direction; blanks kept as they came. */
export function wordsIsolated(name: string): string {
  return name
    .split(/(\s+)/)
    .map((word) => (word.trim() === '' ? word : isolate(word)))
    .join('');
}

/** A display name for a sentence or a link: words isolated; the marker's words when it is no text. */
export const displayName = (value: unknown): string =>
  textOrMarker(() => wordsIsolated(requiredText(value, 'display_name')));
