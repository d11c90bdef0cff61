// What the person on this device has already been shown, in local storage under "zarn.hints":
// `хозяин` (the user the memory belongs to) and `видел` (lessons in the order shown).
// Decisions:
// - A missing, unreadable or wrongly shaped value, or storage that refuses, reads as nothing seen:
//   showing a hint once more is cheaper than hiding it forever because of one broken value.
// - The memory is replaced only when a different person's hint is recorded, never at sign-out:
//   sign-out also happens when a token runs out, for the same person who signs in a moment later,
//   and a wipe then would bring the same hint back again and again.
// - A failed write is ignored: the hint may show again, the work goes on.
// - Under an automated browser hints stay away unless "zarn.hints.show-in-automation" holds "да",
//   so tests see the screens as they are; a storage failure there counts as no.
export const КЛЮЧ_ПАМЯТИ = 'zarn.hints';
export const КЛЮЧ_АВТОМАТИКИ = 'zarn.hints.show-in-automation';

interface Память {
  хозяин: string;
  видел: string[];
}

function хранилище(): Storage | null {
  try {
    return globalThis.localStorage ?? null;
  } catch {
    return null;
  }
}

function прочесть(): Память | null {
  try {
    const текст = хранилище()?.getItem(КЛЮЧ_ПАМЯТИ);
    if (!текст) return null;
    const значение: unknown = JSON.parse(текст);
    if (typeof значение !== 'object' || значение === null) return null;
    const { хозяин, видел } = значение as Record<string, unknown>;
    if (typeof хозяин !== 'string' || !Array.isArray(видел)) return null;
    return { хозяин, видел: видел.filter((в): в is string => typeof в === 'string') };
  } catch {
    return null;
  }
}

export function ужеВидел(userId: string, урок: string): boolean {
  const память = прочесть();
  return память !== null && память.хозяин === userId && память.видел.includes(урок);
}

export function запомнитьПоказ(userId: string, урок: string): void {
  const прежняя = прочесть();
  const видел = прежняя?.хозяин === userId ? прежняя.видел : [];
  if (видел.includes(урок)) return;
  try {
    хранилище()?.setItem(КЛЮЧ_ПАМЯТИ, JSON.stringify({ хозяин: userId, видел: [...видел, урок] }));
  } catch {
    // the hint may show again; nothing else depends on it
  }
}

export function подсказкиРазрешены(): boolean {
  if (!globalThis.navigator?.webdriver) return true;
  try {
    return хранилище()?.getItem(КЛЮЧ_АВТОМАТИКИ) === 'да';
  } catch {
    return false;
  }
}
