// Server text put into a sentence of our own, isolated for direction.
// Decision: a right-to-left override inside a site's name once reversed the words after it on the
// timesheet, and one in a candidate's surname reversed the first name beside it. A string that
// holds any right-to-left letter or direction control is wrapped in FIRST STRONG ISOLATE … POP
// DIRECTIONAL ISOLATE, which ends every embedding or override it opened at its own end; plain
// text is returned as it is, so ordinary names are not touched.
const DIRECTIONAL = /[\u0590-\u08FF\uFB1D-\uFDFF\uFE70-\uFEFF\u200E\u200F\u202A-\u202E\u2066-\u2069]/;

/** The text, isolated for direction when it could reorder what stands beside it. */
export function isolate(text: string): string;
export function isolate(text: string | null | undefined): string | null | undefined;
export function isolate(text: string | null | undefined): string | null | undefined {
  if (typeof text !== 'string' || !DIRECTIONAL.test(text)) return text;
  return `\u2068${text}\u2069`;
}
