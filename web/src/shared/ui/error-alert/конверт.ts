// Any thrown value as the server's error envelope, for the error displays of the kit.
// Decisions:
// - An `ApiError` (also one made by another copy of its module) shows its envelope: the cause the
//   server named, never an invented one, each field read as text or dropped (a number in
//   `next_action` or an object in `hint` would otherwise crash the display).
// - Anything else (a failure inside the browser, a plain error, a thrown string) becomes
//   "Сбой в программе" with the value's own text as the hint and the reload advice as next step.
// - Reading the value never throws: a value whose text cannot be taken (a throwing `toString`, a
//   symbol) simply has no hint, because a failure inside the error display would blank the screen.
import { ApiError, прочитатьКонверт, type ErrorEnvelope } from '@/shared/errors/api-error';

export const СБОЙ_В_ПРОГРАММЕ = 'Сбой в программе';
export const СОВЕТ_ПРИ_СБОЕ = 'Обновите страницу; если повторится — сообщите администратору';

/** The value's own text, or null when it has none worth showing. */
export function текстОшибки(error: unknown): string | null {
  try {
    if (error instanceof Error) return error.message || null;
    if (typeof error === 'string') return error || null;
    if (error === null || error === undefined) return null;
    if (typeof error === 'object' && typeof (error as { message?: unknown }).message === 'string') {
      return (error as { message: string }).message || null;
    }
    const text = String(error);
    return text && text !== '[object Object]' ? text : null;
  } catch {
    return null;
  }
}

export function ошибкаКакКонверт(error: unknown): ErrorEnvelope {
  try {
    const конверт = ApiError.is(error) ? прочитатьКонверт(error.envelope) : null;
    if (конверт) return конверт;
  } catch {
    // Not an ApiError after all.
  }
  const hint = текстОшибки(error);
  return {
    code: 'client_error',
    message: СБОЙ_В_ПРОГРАММЕ,
    ...(hint ? { hint } : {}),
    next_action: СОВЕТ_ПРИ_СБОЕ,
  };
}
