// The names of the organisation's records (sites, customers, contracts, posts) as screens show
// them: inside a sentence of our own, and in the element that holds one.
// Decisions:
// - A right-to-left override in a site's name once reversed the words after it on the timesheet.
//   A name put into a sentence goes through `isolate`, which closes whatever embedding or override
//   it opened at its own end; an ordinary name comes back untouched.
// - A name that is not text (null, a number from a server one version off) is no name: the caller
//   says what stands instead (`?? 'объект'`), so "null" or "42" never reads as a site's name.
// - The element that holds a name isolates it for direction and lets a long unbroken word wrap
//   (`NAME_BOX`) instead of running out of its box; its flex parents need `min-w-0`.
import { isolate } from '@/shared/text/isolate';

/** Classes of the element that holds a name from the server. */
export const NAME_BOX = '[unicode-bidi:isolate] [overflow-wrap:anywhere]';

/** The name as it stands in a sentence of ours: isolated for direction; null when it is no text. */
export function nameInText(name: unknown): string | null {
  if (typeof name !== 'string' || name.trim() === '') return null;
  return isolate(name);
}
