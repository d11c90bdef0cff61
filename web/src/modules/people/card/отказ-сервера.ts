// The sentence that reports a refused change inside a card's block, where the block writes its own
// remark instead of an alert: "{what was not saved}: {the server's reason}. {the next step}".
// Decisions:
// - The reason is the envelope's message, else the error's own message, else "сервер отказал": a
//   refusal must never read as if nothing happened.
// - A trailing full stop of the reason is dropped before the next step is joined with ". ", so the
//   sentence never shows "..".
import { ApiError } from '@/shared/errors/api-error';

const НЕТ_ПРИЧИНЫ = 'сервер отказал';

function безТочки(текст: string): string {
  return текст.trim().replace(/\.+$/, '');
}

export function отказСервера(приставка: string, error: unknown): string {
  const конверт = ApiError.is(error) ? error.envelope : null;
  const своё = error instanceof Error ? error.message : null;
  const причина = безТочки(конверт?.message || своё || '') || НЕТ_ПРИЧИНЫ;
  const шаг = конверт?.next_action?.trim();
  return шаг ? `${приставка}: ${причина}. ${шаг}` : `${приставка}: ${причина}`;
}
