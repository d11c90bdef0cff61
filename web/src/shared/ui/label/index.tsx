// Field labels: `Label.Root` (the Radix label) with `Label.Asterisk` and `Label.Sub`.
// Decisions:
// - `disabled` becomes `aria-disabled`, which greys the text and the asterisk; the label never
//   blocks the pointer itself.
// - A label that only screen readers should hear takes the class `sr-only` from its caller.
import * as LabelPrimitive from '@radix-ui/react-label';
import type { ComponentPropsWithoutRef, HTMLAttributes, Ref } from 'react';
import { cnExt } from '@/utils/cn';

export type LabelRootProps = ComponentPropsWithoutRef<typeof LabelPrimitive.Root> & {
  disabled?: boolean;
  ref?: Ref<HTMLLabelElement>;
};

export function Root({ className, disabled, ref, ...rest }: LabelRootProps) {
  return (
    <LabelPrimitive.Root
      ref={ref}
      aria-disabled={disabled || undefined}
      className={cnExt(
        'group flex cursor-pointer items-center gap-px text-label-sm text-text-strong-950 aria-disabled:text-text-disabled-300',
        className,
      )}
      {...rest}
    />
  );
}
Root.displayName = 'LabelRoot';

export function Asterisk({ className, children, ...rest }: HTMLAttributes<HTMLSpanElement>) {
  return (
    <span
      className={cnExt('text-primary-base group-aria-disabled:text-text-disabled-300', className)}
      {...rest}
    >
      {children ?? '*'}
    </span>
  );
}
Asterisk.displayName = 'LabelAsterisk';

export function Sub({ className, ...rest }: HTMLAttributes<HTMLSpanElement>) {
  return <span className={cnExt('text-paragraph-sm text-text-sub-600', className)} {...rest} />;
}
Sub.displayName = 'LabelSub';


/** The family as one value, for `import { Label }` beside `import * as Label`. */
export const Label = { Root: Root, Asterisk: Asterisk, Sub: Sub };
