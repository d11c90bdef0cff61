// The remark line of a card's block that writes its own sentence instead of an alert (the
// early-departure mark, the uniform issue, a decision on a debt): why the last press did nothing,
// else the server's refusal in the block's words, then the server's field texts that no field of
// the block shows.
// Decisions:
// - The remark is read from the action's state, not set by a callback: a block opened again under
//   the same identity after its press failed meets the same sentence, where a callback of the
//   closed block could set nothing.
// - A refusal of the press in words (a request travelling, a missing right, a choice not made)
//   wins over the last failure: it is about the press just made.
import { RefusalLine, unplacedFields, type ActionState } from '@/shared/forms';
import { отказСервера } from './отказ-сервера';

export function ServerRemark({
  state,
  prefix,
  placed = [],
}: {
  state: Pick<ActionState, 'refusal' | 'error'>;
  /** What was not saved: "Отметка не сохранена". */
  prefix: string;
  /** The body's fields the block shows the server's texts under. */
  placed?: readonly string[];
}) {
  const rest = unplacedFields(state.error, placed);
  const text = state.refusal ?? (state.error != null ? отказСервера(prefix, state.error) : null);
  return (
    <>
      <RefusalLine text={text} />
      {rest.length > 0 && (
        <ul className="flex list-disc flex-col gap-0.5 pl-5 text-paragraph-xs text-error-base">
          {rest.map((t) => (
            <li key={t}>{t}</li>
          ))}
        </ul>
      )}
    </>
  );
}
