// The confirmation bridge: a mutation declares in its `meta` the phrase that says what happened,
// and one success handler of the query cache shows it through the display registered here.
// Decisions:
// - A bridge, since the handler lives in the query client outside the tree and the kit must not
//   import it (a ring); the application registers the display.
// - Without a display confirmations drop without error, so a screen without providers works.
// - `подтверждение()` builds the `meta`, so a misspelt member is a type error, not silence.
// - A phrase may be computed from input and result; null or empty keeps the action silent.
// - `изМеты` never throws: a malformed `meta`, or a computed phrase that throws or gives no text,
//   gives no toast, since the cache awaits it and a failure there turned a done change into a
//   failed one; a detail that is no text is left out.
// - `подтвердить` never throws either: a failing display loses one toast, never the change.

export interface Подтверждение {
  /** One short phrase saying what happened: "Ведомость закрыта", not "Готово". */
  что: string;
  /** A detail when the person needs one. */
  подробность?: string;
}

export interface ВычисляемоеПодтверждение {
  посчитать: (input: unknown, result: unknown) => Подтверждение | null;
}

export type Объявление = Подтверждение | ВычисляемоеПодтверждение;

type Слова<I, R> = string | ((input: I, result: R) => string | null | undefined);
type Подробность<I, R> = string | ((input: I, result: R) => string | null | undefined);

let показ: ((п: Подтверждение) => void) | null = null;

/** Installs (or with null removes) the one display of confirmations. */
export function назначитьПоказ(display: ((п: Подтверждение) => void) | null): void {
  показ = display;
}

/** Shows a confirmation through the installed display, if any. */
export function подтвердить(п: Подтверждение): void {
  try {
    показ?.(п);
  } catch {
    // The change has gone through; only its toast is lost.
  }
}

/** The `meta` of a mutation that confirms itself with a toast after success. */
export function подтверждение<I = unknown, R = unknown>(
  что: Слова<I, R>,
  подробность?: Подробность<I, R>,
): { подтверждение: Объявление } {
  if (typeof что !== 'function' && typeof подробность !== 'function') {
    return { подтверждение: подробность === undefined ? { что } : { что, подробность } };
  }
  return {
    подтверждение: {
      посчитать(input: unknown, result: unknown) {
        const слова = typeof что === 'function' ? что(input as I, result as R) : что;
        if (!слова) return null;
        const деталь = typeof подробность === 'function' ? подробность(input as I, result as R) : подробность;
        return деталь ? { что: слова, подробность: деталь } : { что: слова };
      },
    },
  };
}

/** The confirmation declared in a mutation's `meta`, or null. */
export function изМеты(meta: unknown, input?: unknown, result?: unknown): Подтверждение | null {
  try {
    if (!meta || typeof meta !== 'object') return null;
    const declared = (meta as { подтверждение?: unknown }).подтверждение;
    if (!declared || typeof declared !== 'object') return null;
    const computed = (declared as { посчитать?: unknown }).посчитать;
    const п: unknown = typeof computed === 'function' ? computed.call(declared, input, result) : declared;
    if (!п || typeof п !== 'object') return null;
    const { что, подробность } = п as { что?: unknown; подробность?: unknown };
    if (typeof что !== 'string' || !что) return null;
    return typeof подробность === 'string' && подробность ? { что, подробность } : { что };
  } catch {
    return null;
  }
}
