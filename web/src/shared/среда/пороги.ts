// Width thresholds of the window, in CSS pixels of its inner width, and the width class they give.
// Decisions:
// - Declared here and nowhere else: the styling configuration and the code both read this module,
//   so layout and computation can never switch at different widths.
// - 480: below it the office does not work (a narrow strip beside another program holds neither a
//   surname with its badge nor a pay sheet), and the shell says so instead of showing screens.
// - 900: below it one surface at a time, the list or the card (a tablet in portrait has 88 points
//   left once the wide rail and the list column stand).
// - 1200: from it on the desktop layout with the wide rail; chosen so that no computer changes its
//   look (a 1280 laptop keeps the wide rail, a threshold of 1440 would have changed exactly those).
// - This module imports nothing, so the Tailwind configuration can load it under Node.

export const ПОРОГ_МАЛО = 480;
export const ПОРОГ_УЗКО = 900;
export const ПОРОГ_ШИРОКО = 1200;

/** Width class of the window: "мало" < 480 ≤ "узко" < 900 ≤ "средне" < 1200 ≤ "широко". */
export type Ширина = 'мало' | 'узко' | 'средне' | 'широко';

export const ШИРИНЫ: readonly Ширина[] = ['мало', 'узко', 'средне', 'широко'];

/** The width class of a width in points (a non-finite width counts as the widest). */
export function ширинаПоЧислу(ширина: number): Ширина {
  if (Number.isNaN(ширина)) return 'широко';
  if (ширина < ПОРОГ_МАЛО) return 'мало';
  if (ширина < ПОРОГ_УЗКО) return 'узко';
  if (ширина < ПОРОГ_ШИРОКО) return 'средне';
  return 'широко';
}
