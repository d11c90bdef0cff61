// What every settings block shows under the action that was refused or failed: the refusal in
// words (a missing right, an empty field, a second press while the first is on its way) and the
// server's envelope.
// Decisions:
// - A refusal is an error-coloured line with its icon, announced to screen readers: the person
//   pressed and nothing was sent, so the words must be noticed.
// - The buttons of these blocks are never disabled while a request is pending: they say what they
//   are doing, and a second press is refused with `ЕЩЁ_ИДЁТ` and sends nothing.
import { RiErrorWarningFill } from '@remixicon/react';
import { ErrorAlert } from '@/shared/ui/error-alert';
import * as Hint from '@/shared/ui/hint';

export const ЕЩЁ_ИДЁТ = 'Уже отправили, ждём ответ сервера. Второй запрос не отправляем.';

export function Отказ({ текст }: { текст: string | null | undefined }) {
  if (!текст) return null;
  return (
    <Hint.Root hasError className="items-start" role="alert">
      <Hint.Icon as={RiErrorWarningFill} className="mt-px" />
      {текст}
    </Hint.Root>
  );
}

/** The refusal, then the server's failure, each only when present. */
export function ОтказИОшибка({ отказ, ошибка }: { отказ: string | null | undefined; ошибка: unknown }) {
  if (!отказ && (ошибка === null || ошибка === undefined)) return null;
  return (
    <div className="flex flex-col gap-2">
      <Отказ текст={отказ} />
      {ошибка !== null && ошибка !== undefined && <ErrorAlert error={ошибка} />}
    </div>
  );
}
