// The server's field refusals placed under the form's own fields.
// Decisions:
// - A 422 envelope carries `fields` (body field name → text). A form names the fields it shows;
//   each text stands under its field, and only the texts of fields the form does not show are
//   listed in the refusal box. The new-account form once said «Исправьте отмеченные поля» with no
//   field marked: the texts were read by nobody.
// - Names are the body's own wire names (`login`, `display_name`); a form whose field stands for a
//   nested name (`contract.number`) names it so.
import { ApiError } from '@/shared/errors/api-error';

/** The envelope's field texts of a failure; none for anything that is no server refusal. */
export function serverFields(error: unknown): Readonly<Record<string, string>> {
  if (!ApiError.is(error)) return {};
  return error.envelope.fields ?? {};
}

/** The server's text for one field of the form, or undefined. */
export function fieldError(error: unknown, name: string): string | undefined {
  const text = serverFields(error)[name];
  return typeof text === 'string' && text !== '' ? text : undefined;
}

/** The field texts the form does not place under a field of its own. */
export function unplacedFields(error: unknown, placed: readonly string[]): string[] {
  const shown = new Set(placed);
  return Object.entries(serverFields(error))
    .filter(([name, text]) => !shown.has(name) && typeof text === 'string' && text !== '')
    .map(([, text]) => text);
}
