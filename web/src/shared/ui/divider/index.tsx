// Dividers: a line, a spaced line, text between two lines, any content between two lines, or a
// captioned band. The lines are pseudo-elements, so the divider holds no extra markup.
import type { HTMLAttributes, Ref } from 'react';
import { tv, type VariantProps } from '@/utils/tv';

const line =
  'before:h-px before:flex-1 before:bg-stroke-soft-200 after:h-px after:flex-1 after:bg-stroke-soft-200';

export const dividerVariants = tv({
  base: 'relative flex w-full items-center',
  variants: {
    variant: {
      line: 'h-0 before:absolute before:left-0 before:top-1/2 before:h-px before:w-full before:-translate-y-1/2 before:bg-stroke-soft-200',
      'line-spacing':
        'h-1 before:absolute before:left-0 before:top-1/2 before:h-px before:w-full before:-translate-y-1/2 before:bg-stroke-soft-200',
      'line-text': `gap-2.5 text-subheading-2xs text-text-soft-400 ${line}`,
      content: `gap-2.5 ${line}`,
      text: 'px-2 py-1 text-subheading-xs text-text-soft-400',
      'solid-text': 'bg-bg-weak-50 px-5 py-1.5 text-subheading-xs uppercase text-text-soft-400',
    },
  },
  defaultVariants: { variant: 'line' },
});

export type DividerRootProps = VariantProps<typeof dividerVariants> &
  HTMLAttributes<HTMLDivElement> & { ref?: Ref<HTMLDivElement> };

export function Root({ variant, className, ref, ...rest }: DividerRootProps) {
  return (
    <div ref={ref} role="separator" className={dividerVariants({ variant, class: className })} {...rest} />
  );
}
Root.displayName = 'DividerRoot';


/** The family as one value, for `import { Divider }` beside `import * as Divider`. */
export const Divider = { Root: Root };
