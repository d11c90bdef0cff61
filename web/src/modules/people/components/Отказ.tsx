// The line that says why a press did nothing: a missing right, a request already on its way, a
// field left empty. It appears on the press, never in advance, and is read out when it appears.
import { RiErrorWarningFill } from '@remixicon/react';
import * as Hint from '@/shared/ui/hint';

export function Отказ({ текст }: { текст: string | null }) {
  if (!текст) return null;
  return (
    <Hint.Root hasError role="status" data-отказ="">
      <Hint.Icon as={RiErrorWarningFill} />
      {текст}
    </Hint.Root>
  );
}
