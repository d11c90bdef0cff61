// What the settings blocks show under a control that wrote (outside a panel frame): the fate of a
// press made before the form was opened again, the server's refusal with the field texts no field
// of the form shows, the words of an answer that said the record was already as asked, and the
// line that says why a press did nothing.
// Decisions:
// - One order everywhere, the layer's own pieces: the blocks once had a look-alike refusal line of
//   their own. A retry whose first press went through is said as done, in the form's words.
import { RiCheckboxCircleFill } from '@remixicon/react';
import { EarlierPress, RefusalLine, ServerRefusal, type ActionState } from '@/shared/forms';

export function Outcome({
  action,
  fields,
}: {
  action: Pick<ActionState, 'earlier' | 'error' | 'doneText' | 'refusal'>;
  /** The body's field names whose texts stand under the form's own fields. */
  fields?: readonly string[];
}) {
  return (
    <>
      <EarlierPress state={action} />
      <ServerRefusal error={action.error} placed={fields} />
      {action.doneText && (
        <p className="flex items-start gap-1.5 text-paragraph-xs text-success-base" role="status">
          <RiCheckboxCircleFill className="mt-px size-4 shrink-0" aria-hidden />
          {action.doneText}
        </p>
      )}
      <RefusalLine text={action.refusal} />
    </>
  );
}
