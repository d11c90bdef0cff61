// The words of a failure, whatever form it came in, for the export and print buttons' sentences.
// Decisions:
// - A plain text comes first: the platform layer rejects with text ("печать недоступна: окно ещё
//   не готово"), and a test for an error object alone would show a generic phrase exactly where
//   the platform could explain.
// - Then an error's message (an `ApiError` carries the server's own words), then any object with
//   a text `message`. Blank texts count as none; whatever is left gives the caller's fallback.
// - A trailing full stop is dropped when the words go inside a sentence, so "Не выгрузилось:
//   сервер занят.. Повторите" never happens.

function слова(value: unknown): string | null {
  if (typeof value === 'string') return value.trim() || null;
  if (value instanceof Error) return value.message.trim() || null;
  if (typeof value === 'object' && value !== null && 'message' in value) {
    const message = (value as { message: unknown }).message;
    return typeof message === 'string' ? message.trim() || null : null;
  }
  return null;
}

/** The failure's own words, trimmed, or the fallback. */
export function текстОшибки(error: unknown, запасной: string): string {
  return слова(error) ?? запасной;
}

/** The failure's words to stand inside a sentence: trailing full stops dropped. */
export function текстВнутриФразы(error: unknown, запасной: string): string {
  return текстОшибки(error, запасной).replace(/\.+$/, '') || запасной;
}
