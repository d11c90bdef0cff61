// The square icon button: `CompactButton.Root` with `CompactButton.Icon`.
// Decisions:
// - 24 × 24 (or 20 × 20) on a computer; under touch the touch-target class gives it a 44 × 44 box,
//   so its look is measured and never raised for the finger.
// - Keyboard focus fills it dark on every styled variant, a clear mark on so small a target.
// - The icon receives `variant` and `size` from the root, not `fullRadius`.
import { Slot } from '@radix-ui/react-slot';
import { useId, type ButtonHTMLAttributes, type ElementType, type Ref } from 'react';
import type { PolymorphicComponentProps } from '@/utils/polymorphic';
import { recursiveCloneChildren } from '@/utils/recursive-clone-children';
import { tv, type VariantProps } from '@/utils/tv';

const ROOT_NAME = 'CompactButtonRoot';
const ICON_NAME = 'CompactButtonIcon';

export const compactButtonVariants = tv({
  slots: {
    root: [
      'relative flex shrink-0 items-center justify-center outline-none цель-тача',
      'transition duration-200 ease-out focus:outline-none',
      'disabled:pointer-events-none disabled:border-transparent disabled:bg-transparent disabled:text-text-disabled-300 disabled:shadow-none',
    ],
    icon: 'shrink-0',
  },
  variants: {
    variant: {
      stroke: {
        root: 'border border-stroke-soft-200 bg-bg-white-0 text-text-sub-600 shadow-regular-xs hover:border-transparent hover:bg-bg-weak-50 hover:text-text-strong-950 hover:shadow-none focus-visible:border-transparent focus-visible:bg-bg-strong-950 focus-visible:text-text-white-0 focus-visible:shadow-none',
      },
      ghost: {
        root: 'bg-transparent text-text-sub-600 hover:bg-bg-weak-50 hover:text-text-strong-950 focus-visible:bg-bg-strong-950 focus-visible:text-text-white-0',
      },
      white: {
        root: 'bg-bg-white-0 text-text-sub-600 shadow-regular-xs hover:bg-bg-weak-50 hover:text-text-strong-950 focus-visible:bg-bg-strong-950 focus-visible:text-text-white-0',
      },
      modifiable: {},
    },
    size: {
      large: { root: 'size-6', icon: 'size-5' },
      medium: { root: 'size-5', icon: 'size-[18px]' },
    },
    fullRadius: { true: { root: 'rounded-full' }, false: { root: 'rounded-md' } },
  },
  defaultVariants: { variant: 'stroke', size: 'large', fullRadius: false },
});

type Shared = VariantProps<typeof compactButtonVariants>;

export type CompactButtonRootProps = Shared &
  ButtonHTMLAttributes<HTMLButtonElement> & { asChild?: boolean; ref?: Ref<HTMLButtonElement> };

export function Root({
  asChild,
  children,
  variant,
  size,
  fullRadius,
  className,
  ref,
  ...rest
}: CompactButtonRootProps) {
  const uniqueId = useId();
  const Component = asChild ? Slot : 'button';
  const { root } = compactButtonVariants({ variant, size, fullRadius });
  const parts = recursiveCloneChildren(children, { variant, size }, [ICON_NAME], uniqueId, asChild);
  return (
    <Component ref={ref} className={root({ class: className })} {...rest}>
      {parts}
    </Component>
  );
}
Root.displayName = ROOT_NAME;

export function Icon<T extends ElementType = 'div'>({
  variant,
  size,
  as,
  className,
  ...rest
}: PolymorphicComponentProps<T, Omit<Shared, 'fullRadius'>>) {
  const Component: ElementType = as ?? 'div';
  const { icon } = compactButtonVariants({ variant, size });
  return <Component className={icon({ class: className })} {...rest} />;
}
Icon.displayName = ICON_NAME;


/** The family as one value, for `import { CompactButton }` beside `import * as CompactButton`. */
export const CompactButton = { Root: Root, Icon: Icon };
