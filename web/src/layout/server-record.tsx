// What the frame and the sections need to draw one record of a server's answer beside the kit's
// marker and boundary (`@/shared/ui/unreadable`): the record's id and list key, whatever came,
// and the element that holds one server text.
// Decisions:
// - A record's id is read, never trusted: a record that came as null, or with a number or an
//   object for its id, still gets a key (its place in the list) and a tooltip without an id, so
//   the row boundary can show its marker instead of the list failing on a duplicate key.
// - A name, note or message from the server stands in an element isolated for direction whose
//   long unbroken words wrap (`ServerText`); its flex parents need `min-w-0`. A 5,000-character
//   word once drew one line tens of thousands of pixels wide.
import type { ReactNode } from 'react';
import { NAME_BOX } from '@/shared/org/names';
import { cnExt } from '@/utils/cn';

/** A record's id (or the key holding it) for keys and the marker's tooltip, whatever came. */
export function recordId(record: unknown, key = 'id'): string | undefined {
  const id =
    typeof record === 'object' && record !== null ? (record as Record<string, unknown>)[key] : undefined;
  return (typeof id === 'string' && id !== '') || (typeof id === 'number' && Number.isSafeInteger(id))
    ? String(id)
    : undefined;
}

/** A React key for a record of a list: its id, else its place. */
export const recordKey = (record: unknown, index: number, key = 'id'): string =>
  recordId(record, key) ?? `#${index}`;

/** A text from the server in its own element: isolated for direction, long words wrap. */
export function ServerText({ children, className }: { children: ReactNode; className?: string }) {
  return <span className={cnExt(NAME_BOX, className)}>{children}</span>;
}
