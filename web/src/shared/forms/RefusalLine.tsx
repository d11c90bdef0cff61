// The line that says why a press did nothing: a missing right, a request already on its way, a
// choice not made. It appears on the press, never in advance, and is read out when it appears.
// Decisions:
// - One line for every section: three look-alikes once said the same thing in three styles.
// - Nothing is drawn without words.
import { RiErrorWarningFill } from '@remixicon/react';
import type { ReactNode } from 'react';
import * as Hint from '@/shared/ui/hint';

export function RefusalLine({ text, children }: { text?: string | null; children?: ReactNode }) {
  const words = children ?? text;
  if (words == null || words === '' || words === false) return null;
  return (
    <Hint.Root hasError role="status" data-отказ="" className="items-start">
      <Hint.Icon as={RiErrorWarningFill} className="mt-px" />
      <span>{words}</span>
    </Hint.Root>
  );
}
