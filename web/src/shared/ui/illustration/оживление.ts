// What the animated picture needs besides React: whether it may move, the loaders of the player
// and the documents, and recolouring a document into the theme's colours.
// Decisions:
// - Reduced motion is asked before any download; no media queries counts as allowed, since asking
//   what cannot answer must not bring the screen down.
// - Under automation (webdriver) the picture stays still unless "zarn.motion.show-in-automation"
//   holds "да", since a screenshot must not depend on the frame caught; throwing storage is no.
// - The player (lottie-web's light build, a sixth of the compressed interface) and each document
//   load on demand as own chunks with Latin file names (no percent-encoding when packaged); the
//   loaders sit in one object, so a test sees whether they were called.
// - Recolouring splits by brightness (r + g + b below 0.3 is the line, the rest the accent), since
//   source colours differ per file; the near-black line vanishes on dark and the green means
//   something here.
import type { ИмяКартинки } from './index';

export const КЛЮЧ_ДВИЖЕНИЯ = 'zarn.motion.show-in-automation';

type Документ = Record<string, unknown>;
export type Цвет = [number, number, number];

export interface ПлеерАнимаций {
  loadAnimation(options: {
    container: Element;
    renderer: 'svg';
    animationData: unknown;
    loop: boolean;
    autoplay: boolean;
  }): { destroy(): void };
}

export const загрузчики = {
  плеер: async (): Promise<ПлеерАнимаций> => {
    const module = await import('lottie-web/build/player/lottie_light');
    return module.default as unknown as ПлеерАнимаций;
  },
  документ: async (имя: ИмяКартинки): Promise<Документ | null> => {
    const load = ДОКУМЕНТЫ[имя];
    if (!load) return null;
    return (await load()).default as Документ;
  },
};

const ДОКУМЕНТЫ: Partial<Record<ИмяКартинки, () => Promise<{ default: unknown }>>> = {
  деньги: () => import('./анимации/animation-money'),
  заявки: () => import('./анимации/animation-claims'),
  люди: () => import('./анимации/animation-people'),
  переписка: () => import('./анимации/animation-messages'),
  спокойно: () => import('./анимации/animation-calm'),
};

/** Whether the system lets pictures move and automation has not muted them. */
export function можноОживить(win: Window = window): boolean {
  try {
    if (typeof win.matchMedia === 'function' && win.matchMedia('(prefers-reduced-motion: reduce)').matches)
      return false;
  } catch {
    // An environment that cannot answer the question lets the picture move.
  }
  if (win.navigator?.webdriver) {
    try {
      return win.localStorage.getItem(КЛЮЧ_ДВИЖЕНИЯ) === 'да';
    } catch {
      return false;
    }
  }
  return true;
}

/** "rgb(82, 88, 102)" → channels as fractions of 1; fewer than three numbers → null. */
export function разобратьЦвет(text: string | null | undefined): Цвет | null {
  const numbers = (text ?? '').match(/-?\d+(?:\.\d+)?/g);
  if (!numbers || numbers.length < 3) return null;
  return [Number(numbers[0]) / 255, Number(numbers[1]) / 255, Number(numbers[2]) / 255];
}

/** Recolours every stroke and fill of a document in place: dark ones take the line colour, the rest the accent. */
export function перекрасить<T>(узел: T, линия: Цвет, акцент: Цвет): T {
  if (Array.isArray(узел)) {
    for (const item of узел) перекрасить(item, линия, акцент);
    return узел;
  }
  if (узел && typeof узел === 'object') {
    const o = узел as Record<string, unknown>;
    if (o.ty === 'st' || o.ty === 'fl') {
      const c = o.c as { k?: unknown } | undefined;
      if (c && Array.isArray(c.k) && c.k.length >= 3 && c.k.slice(0, 3).every((v) => typeof v === 'number')) {
        const [r, g, b] = c.k as number[];
        const цвет = r! + g! + b! < 0.3 ? линия : акцент;
        c.k = [...цвет, 1];
      }
    }
    for (const value of Object.values(o))
      if (value && typeof value === 'object') перекрасить(value, линия, акцент);
  }
  return узел;
}
