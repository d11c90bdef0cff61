// The idempotency key of a form whose operation is named by what was typed into it (a tranche by
// its kind, week, sum and tick; a month's hours by the hours): the form's own key from the action
// layer, followed by a short digest of those inputs.
// Decisions:
// - The same inputs under the same form key give the same key, so a repeat after a lost answer or
//   a 5xx returns the record the first press made. Any other input gives another key: the server
//   refuses one key with another body, and a corrected sum once met that refusal on its first try.
// - The form key itself is renewed by the layer after a success or an answered refusal, so the
//   next operation of an open form is never taken for the previous one.
// - The digest is FNV-1a over the inputs' JSON, written in hex: a header carries only ASCII.

/** The form's key tied to `ввод`: `<form key>.<8 hex digits>`. */
export function ключВвода(ключФормы: string, ...ввод: readonly unknown[]): string {
  const text = JSON.stringify(ввод);
  let h = 0x811c9dc5;
  for (let i = 0; i < text.length; i++) {
    h ^= text.charCodeAt(i);
    h = Math.imul(h, 0x01000193) >>> 0;
  }
  return `${ключФормы}.${h.toString(16).padStart(8, '0')}`;
}
