// The confirmation bridge: a mutation declares in its `meta` the phrase that says what happened,
// and one success handler of the query cache shows it through the display the application
// registered here.
// Decisions:
// - The bridge exists because that handler lives in the query client, outside the component tree,
//   and the kit must not import the query client (an import ring). The application registers the
//   display, as it registers the cache clean-up into the session.
// - Before a display is installed and after it is removed, confirmations are dropped without
//   error: a screen exercised without the providers must not fail.
// - `подтверждение()` builds the `meta`, so the member's name cannot drift across the call sites
//   and a misspelt name is a type error instead of silence.
// - A phrase may be computed from the input and the result (one mutation can end in several
//   ways); a computed phrase that is null or empty keeps the action silent.
// - `изМеты` never throws on a malformed `meta`: no declaration, no toast. A computed phrase that
//   throws, or gives anything but non-empty text, also gives no toast: the success handler of the
//   cache awaits this, and a phrase that failed there turned a change that went through into a
//   failed one in front of the person. A detail that is not text is left out.
// - `подтвердить` never throws either: a display that fails loses one toast, never the change.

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
