// The path of a screen: "/" section "/" view, optionally "/r/" and the id of the selected row.
// Decisions:
// - Every part is percent-encoded when built and decoded once when read, so an id with "/", "?",
//   "#" or a space survives the trip; "/r/" separates the row from the view's name.
// - Reading never throws: a segment whose percent-encoding is broken ("%E0%A4%A", a hand-edited
//   link) is taken as it stands, as the router does with its own parameters; the section then
//   answers "no such section" or the row is simply not found, instead of a crash screen.
// - A path that came from outside (a `next` parameter, an assistant's link, a server's text) is
//   followed only when `этоПутьПрограммы` says so: one leading "/", no "//", no backslash and no
//   control characters anywhere. Anything else ("//evil.example", "/\evil.example", "https://…")
//   would carry the person to another site.
// - Anything that is not two segments, or four whose third is "r", is no screen path and gives
//   null: the router decides what to show for it ("/people/employees/r/" is not a row).

export interface RoutePath {
  section: string;
  view: string;
  rowId?: string;
}

function прочесть(часть: string): string {
  try {
    return decodeURIComponent(часть);
  } catch {
    return часть;
  }
}

export function buildPath(путь: RoutePath): string {
  const основа = `/${encodeURIComponent(путь.section)}/${encodeURIComponent(путь.view)}`;
  return путь.rowId != null && путь.rowId !== '' ? `${основа}/r/${encodeURIComponent(путь.rowId)}` : основа;
}

export function parsePath(pathname: string): RoutePath | null {
  const части = pathname.split('/').filter((ч) => ч !== '');
  if (части.length === 2) return { section: прочесть(части[0]!), view: прочесть(части[1]!) };
  if (части.length === 4 && части[2] === 'r') {
    return { section: прочесть(части[0]!), view: прочесть(части[1]!), rowId: прочесть(части[3]!) };
  }
  return null;
}

/** Whether a value from outside is a path inside the program, safe to navigate to. */
export function этоПутьПрограммы(value: unknown): value is string {
  return (
    typeof value === 'string' &&
    value.startsWith('/') &&
    !value.includes('//') &&
    !value.includes('\\') &&
    !/[\u0000-\u001f\u007f]/.test(value)
  );
}
