// Builds the query string of a request from a record of parameters.
// Decisions:
// - null and undefined are skipped: "?active=undefined" would reach the server as a non-empty
//   text and silently select the wrong slice.
// - A list travels as repeated keys (?status=a&status=b), never joined by commas, which the server
//   would take as one value; null and undefined items of a list are skipped too.
// - Keys are written as they are (they are the program's own names); values are percent-encoded.
export type QueryValue = string | number | boolean | null | undefined;
export type QueryParams = Record<string, QueryValue | readonly QueryValue[]>;

export function queryString(params: QueryParams): string {
  const pairs: string[] = [];
  for (const [key, value] of Object.entries(params)) {
    const values = Array.isArray(value) ? value : [value];
    for (const item of values as readonly QueryValue[]) {
      if (item === null || item === undefined) continue;
      pairs.push(`${key}=${encodeURIComponent(String(item))}`);
    }
  }
  return pairs.length > 0 ? `?${pairs.join('&')}` : '';
}
