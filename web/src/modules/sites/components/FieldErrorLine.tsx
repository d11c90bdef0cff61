// The server's words for a field that has no field frame of its own (a check box, the territory
// drawn on the map), and the check box that carries them.
// Decisions:
// - The line looks like a field's own error (the warning icon and the text, never a red mark
//   without words), so a refusal of `is_active` or of the territory stands under what it refuses
//   instead of in the list under the form.
import { RiErrorWarningFill } from '@remixicon/react';
import { CheckboxField, type CheckboxFieldProps } from '@/shared/ui/checkbox-field';
import * as Hint from '@/shared/ui/hint';

export function FieldErrorLine({ text }: { text?: string | null }) {
  if (!text) return null;
  return (
    <Hint.Root hasError className="items-start">
      <Hint.Icon as={RiErrorWarningFill} className="mt-px" />
      <span>{text}</span>
    </Hint.Root>
  );
}

/** A check box with the server's words for it under it. */
export function FlagField({ error, ...props }: CheckboxFieldProps & { error?: string | null }) {
  return (
    <div className="flex flex-col gap-1">
      <CheckboxField {...props} />
      <FieldErrorLine text={error} />
    </div>
  );
}
