// Any error of a form or an action, shown as the server's envelope in a light error alert.
// Decisions:
// - The envelope's `message` first, then its `hint` and `next_action` in small type; a next-step
//   button (`action`, such as "Повторить") stands inside the alert, under the words.
// - Any value is accepted; one that is not an `ApiError` is worded "Сбой в программе" with its own
//   text and the reload advice (see ./конверт). Showing an error never fails itself.
import { RiErrorWarningFill } from '@remixicon/react';
import type { ReactNode } from 'react';
import * as Alert from '../alert';
import { ошибкаКакКонверт } from './конверт';

export { ошибкаКакКонверт, СБОЙ_В_ПРОГРАММЕ, СОВЕТ_ПРИ_СБОЕ } from './конверт';

export interface ErrorAlertProps {
  error: unknown;
  className?: string;
  action?: ReactNode;
}

export function ErrorAlert({ error, className, action }: ErrorAlertProps) {
  const envelope = ошибкаКакКонверт(error);
  return (
    <Alert.Root variant="light" status="error" size="small" role="alert" className={className}>
      <Alert.Icon as={RiErrorWarningFill} />
      <div className="flex min-w-0 flex-col gap-0.5">
        <p>{envelope.message}</p>
        {envelope.hint && <p className="text-paragraph-xs opacity-80">{envelope.hint}</p>}
        {envelope.next_action && <p className="text-paragraph-xs opacity-80">{envelope.next_action}</p>}
        {action && <div className="mt-1 flex flex-wrap items-center gap-2">{action}</div>}
      </div>
    </Alert.Root>
  );
}
