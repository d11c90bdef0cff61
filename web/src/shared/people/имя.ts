// A person's name as the server sent it, made ready to stand on a screen or inside a sentence of
// ours: each part isolated for direction, and a name that is not text refused loudly.
// Decisions:
// - A right-to-left override inside a surname once reversed the words beside it: every part that
//   comes from the server is isolated on its own (`isolate`), and our own marks beside it (the
//   dismissal date of a picker) stay in their order.
// - A name that is not text (absent, null, a number) throws: the row or field that draws it shows
//   the marker in place, instead of "null" or an empty link that opens somebody nobody can name.
import { isolate } from '@/shared/text/isolate';

/** The name, isolated for direction; throws when the server sent no text. */
export function имяЧеловека(имя: unknown): string {
  if (typeof имя !== 'string' || имя.trim() === '') throw new Error('имя человека не пришло текстом');
  return isolate(имя);
}
