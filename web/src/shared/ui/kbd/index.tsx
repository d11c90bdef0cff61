// A key caption ("Ctrl K"); screens show it only when a keyboard is there (the `клавиша` variant).
import type { HTMLAttributes, Ref } from 'react';
import { cnExt } from '@/utils/cn';

export function Root({
  className,
  ref,
  ...rest
}: HTMLAttributes<HTMLDivElement> & { ref?: Ref<HTMLDivElement> }) {
  return (
    <div
      ref={ref}
      className={cnExt(
        'flex h-5 items-center gap-0.5 whitespace-nowrap rounded bg-bg-white-0 px-1.5 text-subheading-xs text-text-soft-400 ring-1 ring-inset ring-stroke-soft-200',
        className,
      )}
      {...rest}
    />
  );
}
Root.displayName = 'KbdRoot';


/** The family as one value, for `import { Kbd }` beside `import * as Kbd`. */
export const Kbd = { Root: Root };
