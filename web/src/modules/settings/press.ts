// How the settings' controls press through the action layer: checks that refuse in words, writes
// that go straight to the server interface, answers that say a record is already as asked, and the
// words of a press while the first one travels.
// Decisions:
// - A check's refusal stands on the action's own line (`refuse`) after the press was stopped before
//   the latch: the layer clears the line when a press stops, so the words are set after it.
// - Writes that carry secrets (a phrase, a new account's body, codes) go straight to their endpoint
//   function, never through the mutation cache (which keeps variables and answers for minutes);
//   what they make stale is made stale inside the write, so it holds even when the form that
//   pressed has closed meanwhile.
// - An answer that the record is already as asked is said with the state's words from the form,
//   never with the server's code: a retry whose first press went through is a success.
import { useEffect } from 'react';
import { ApiError } from '@/shared/errors/api-error';
import { NOT_SENT, type Build, type MutationLike, type RunHandlers } from '@/shared/forms';

/** The refusal of a press while the first one travels, in the section's words. */
export const ЕЩЁ_ИДЁТ = 'Уже отправили, ждём ответ сервера. Второй запрос не отправляем.';

/** A check that failed: the words under the control; nothing is sent. */
export class Refusal {
  constructor(readonly text: string) {}
}

export type CheckedBuild<I> = (key: string) => I | Refusal | typeof NOT_SENT;

interface Presser<I, R> {
  run: (build: Build<I>, on?: RunHandlers<I, R>) => boolean;
  refuse: (text: string | null) => void;
}

/** Presses with checks: a `Refusal` from the build stops the press and stands on the refusal line. */
export function runChecked<I, R>(action: Presser<I, R>, build: CheckedBuild<I>, on?: RunHandlers<I, R>): boolean {
  let refusal: string | null = null;
  const sent = action.run((key) => {
    const input = build(key);
    if (input instanceof Refusal) {
      refusal = input.text;
      return NOT_SENT;
    }
    return input;
  }, on);
  if (refusal !== null) action.refuse(refusal);
  return sent;
}

/** A write made straight through the server interface, followed by what it makes stale. */
export function directWrite<I, R>(call: (input: I) => Promise<R>, after: (result: R, input: I) => void): MutationLike<I, R> {
  return {
    mutateAsync: async (input) => {
      const result = await call(input);
      after(result, input);
      return result;
    },
  };
}

/** The words for a refusal that says the record is already as asked, by the refusal's code. */
export function alreadyAs(words: Readonly<Record<string, string>>): (error: unknown) => string | null {
  return (error) => (ApiError.is(error) && Object.hasOwn(words, error.code) ? words[error.code]! : null);
}

/** Clears what a form showed once it closes; opened again it tells only the fate of an earlier press. */
export function useClearOnLeave(clear: () => void): void {
  useEffect(() => clear, [clear]);
}
