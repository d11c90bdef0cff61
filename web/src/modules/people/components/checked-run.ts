// A press whose own check speaks in the refusal line rather than under a field: a choice not made,
// a list not loaded yet. The check runs inside the action's build, so the action's own refusals
// (a request already travelling, the lock after a success) still come first and the check's words
// replace them only when the press got that far.
// Decisions:
// - The layer clears the refusal line when a build answers NOT_SENT (a field error is shown
//   instead); a refusal in words must therefore be set after `run` returns, not inside the build.
import { NOT_SENT, type Build, type OneAction, type RunHandlers } from '@/shared/forms';

/** Runs the action unless `check` answers a refusal, which then stands in the line. */
export function runChecked<I, R>(
  action: Pick<OneAction<I, R>, 'run' | 'refuse'>,
  check: () => string | null,
  build: Build<I>,
  on?: RunHandlers<I, R>,
): boolean {
  let refusal: string | null = null;
  const sent = action.run((key) => {
    refusal = check();
    return refusal === null ? build(key) : NOT_SENT;
  }, on);
  if (refusal !== null) action.refuse(refusal);
  return sent;
}
