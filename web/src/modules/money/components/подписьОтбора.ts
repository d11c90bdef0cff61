// The caption of the filters applied to a monthly register, in words, for the slice line.
// Decisions:
// - It exists for paper: the toolbar with the filters is not printed, and a month total without
//   this caption would read as the total of the whole month although one legal entity or one
//   person was selected.
// - A name still loading (its dictionary has not answered) is absent and simply left out, and so is
//   a name that came as something other than text. The names are isolated for direction: they come
//   from the server and stand in our sentence.
import { isolate } from '@/shared/text/isolate';

/** "отбор: Щит, Иванов Иван", or null when no name is given. */
export function подписьОтбора(...части: readonly (string | null | undefined)[]): string | null {
  const есть = части.map((ч) => (typeof ч === 'string' ? ч.trim() : '')).filter((ч) => ч !== '');
  return есть.length === 0 ? null : `отбор: ${есть.map((ч) => isolate(ч)).join(', ')}`;
}
