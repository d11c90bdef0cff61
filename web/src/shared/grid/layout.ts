// A site's column template applied to a column catalogue: the template filters and orders the
// catalogue's columns and may rename them after the company's printed form. The customer keeps
// many arrangements of one sheet, and a new one must need no code: one catalogue holds every code.
// Decisions:
// - Applied once, where the grid receives its props; from there on markup, keys, copy and paste
//   see only the laid-out columns, so a hidden column can never carry a figure into a file the
//   person did not see.
// - An unknown code is skipped without a word: the server may know a column this version does
//   not, and a new template must not empty a sheet.
// - Columns marked `always` and not named go around the named ones by their catalogue position:
//   those before the first named column stay left, the rest go right (the template lists only
//   money columns, yet the name must stay left and the total right).
import type { GridColumn } from './types';

/** A site's column template: codes in template order, and printed-form titles by code. */
export interface ColumnLayout {
  visible: readonly string[];
  titles?: Readonly<Record<string, string>>;
}

export function applyColumnLayout<TRow>(
  catalogue: readonly GridColumn<TRow>[],
  layout: ColumnLayout | null | undefined,
): GridColumn<TRow>[] {
  if (!layout) return [...catalogue];
  const position = new Map(catalogue.map((c, i) => [c.id, i]));
  const named: number[] = [];
  const seen = new Set<number>();
  for (const code of layout.visible) {
    const at = position.get(code);
    if (at === undefined || seen.has(at)) continue;
    seen.add(at);
    named.push(at);
  }
  const first = named.length > 0 ? Math.min(...named) : catalogue.length;
  const left: number[] = [];
  const right: number[] = [];
  catalogue.forEach((c, i) => {
    if (!c.always || seen.has(i)) return;
    (i < first ? left : right).push(i);
  });
  const titles = layout.titles ?? {};
  return [...left, ...named, ...right].map((i) => {
    const column = catalogue[i]!;
    const title = Object.hasOwn(titles, column.id) ? titles[column.id] : undefined;
    return title === undefined ? column : { ...column, title };
  });
}
