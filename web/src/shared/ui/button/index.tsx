// The button family: `Button.Root` with `Button.Icon`, in three variants, four modes and four sizes.
// Decisions:
// - Every button carries the touch-target class itself, so none of the product's buttons has to
//   remember it; focus is drawn by a focus shadow on keyboard focus only (`focus-visible`), never by
//   the browser outline, and a mouse click shows none of it.
// - The root hands `variant`, `mode` and `size` to every `Button.Icon` inside it at any depth, so an
//   icon wrapped in another element still gets the size of its button.
// - The primary lighter button sets its words in the feature dark colour: the primary colour on its
//   own 10 % tint measured 4.2:1 («Создать ведомость»), the feature dark keeps 4.5:1 in both themes.
// - The disabled look exists, but screens do not disable a button for a missing right or a pending
//   request: pressing it says why.
import { Slot } from '@radix-ui/react-slot';
import { useId, type ButtonHTMLAttributes, type ElementType, type Ref } from 'react';
import type { PolymorphicComponentProps } from '@/utils/polymorphic';
import { recursiveCloneChildren } from '@/utils/recursive-clone-children';
import { tv, type VariantProps } from '@/utils/tv';

const ROOT_NAME = 'ButtonRoot';
const ICON_NAME = 'ButtonIcon';

export const buttonVariants = tv({
  slots: {
    root: [
      'group relative inline-flex items-center justify-center whitespace-nowrap outline-none цель-тача',
      'transition duration-200 ease-out focus:outline-none',
      'disabled:pointer-events-none disabled:bg-bg-weak-50 disabled:text-text-disabled-300 disabled:shadow-none disabled:ring-transparent',
    ],
    icon: 'flex size-5 shrink-0 items-center justify-center',
  },
  variants: {
    variant: { primary: {}, neutral: {}, error: {} },
    mode: {
      filled: {},
      stroke: { root: 'ring-1 ring-inset' },
      lighter: { root: 'ring-1 ring-inset' },
      ghost: { root: 'ring-1 ring-inset' },
    },
    size: {
      medium: { root: 'h-10 gap-3 rounded-10 px-3.5 text-label-sm', icon: '-mx-1' },
      small: { root: 'h-9 gap-3 rounded-lg px-3 text-label-sm', icon: '-mx-1' },
      xsmall: { root: 'h-8 gap-2.5 rounded-lg px-2.5 text-label-sm', icon: '-mx-1' },
      xxsmall: { root: 'h-7 gap-2.5 rounded-lg px-2 text-label-sm', icon: '-mx-1' },
    },
  },
  compoundVariants: [
    {
      variant: 'primary',
      mode: 'filled',
      class: {
        root: 'bg-primary-base text-static-white hover:bg-primary-darker focus-visible:shadow-button-primary-focus',
      },
    },
    {
      variant: 'primary',
      mode: 'stroke',
      class: {
        root: 'bg-bg-white-0 text-primary-base ring-primary-base hover:bg-primary-alpha-10 hover:ring-transparent focus-visible:shadow-button-primary-focus',
      },
    },
    {
      variant: 'primary',
      mode: 'lighter',
      class: {
        root: 'bg-primary-alpha-10 text-feature-dark ring-transparent hover:bg-bg-white-0 hover:ring-primary-base focus-visible:bg-bg-white-0 focus-visible:shadow-button-primary-focus focus-visible:ring-primary-base',
      },
    },
    {
      variant: 'primary',
      mode: 'ghost',
      class: {
        root: 'bg-transparent text-primary-base ring-transparent hover:bg-primary-alpha-10 focus-visible:bg-bg-white-0 focus-visible:shadow-button-primary-focus focus-visible:ring-primary-base',
      },
    },
    {
      variant: 'neutral',
      mode: 'filled',
      class: {
        root: 'bg-bg-strong-950 text-text-white-0 hover:bg-bg-surface-800 focus-visible:shadow-button-important-focus',
      },
    },
    {
      variant: 'neutral',
      mode: 'stroke',
      class: {
        root: 'bg-bg-white-0 text-text-sub-600 shadow-regular-xs ring-stroke-soft-200 hover:bg-bg-weak-50 hover:text-text-strong-950 hover:shadow-none hover:ring-transparent focus-visible:text-text-strong-950 focus-visible:shadow-button-important-focus focus-visible:ring-stroke-strong-950',
      },
    },
    {
      variant: 'neutral',
      mode: 'lighter',
      class: {
        root: 'bg-bg-weak-50 text-text-sub-600 ring-transparent hover:bg-bg-white-0 hover:text-text-strong-950 hover:shadow-regular-xs hover:ring-stroke-soft-200 focus-visible:bg-bg-white-0 focus-visible:text-text-strong-950 focus-visible:shadow-button-important-focus focus-visible:ring-stroke-strong-950',
      },
    },
    {
      variant: 'neutral',
      mode: 'ghost',
      class: {
        root: 'bg-transparent text-text-sub-600 ring-transparent hover:bg-bg-weak-50 hover:text-text-strong-950 focus-visible:bg-bg-white-0 focus-visible:text-text-strong-950 focus-visible:shadow-button-important-focus focus-visible:ring-stroke-strong-950',
      },
    },
    {
      variant: 'error',
      mode: 'filled',
      class: {
        root: 'bg-error-base text-static-white hover:bg-error-darker focus-visible:shadow-button-error-focus',
      },
    },
    {
      variant: 'error',
      mode: 'stroke',
      class: {
        root: 'bg-bg-white-0 text-error-base ring-error-base hover:bg-red-alpha-10 hover:ring-transparent focus-visible:shadow-button-error-focus',
      },
    },
    {
      variant: 'error',
      mode: 'lighter',
      class: {
        root: 'bg-red-alpha-10 text-error-base ring-transparent hover:bg-bg-white-0 hover:ring-error-base focus-visible:bg-bg-white-0 focus-visible:shadow-button-error-focus focus-visible:ring-error-base',
      },
    },
    {
      variant: 'error',
      mode: 'ghost',
      class: {
        root: 'bg-transparent text-error-base ring-transparent hover:bg-red-alpha-10 focus-visible:bg-bg-white-0 focus-visible:shadow-button-error-focus focus-visible:ring-error-base',
      },
    },
  ],
  defaultVariants: { variant: 'primary', mode: 'filled', size: 'medium' },
});

type ButtonShared = VariantProps<typeof buttonVariants>;

export type ButtonRootProps = ButtonShared &
  ButtonHTMLAttributes<HTMLButtonElement> & { asChild?: boolean; ref?: Ref<HTMLButtonElement> };

export function Root({ asChild, children, variant, mode, size, className, ref, ...rest }: ButtonRootProps) {
  const uniqueId = useId();
  const Component = asChild ? Slot : 'button';
  const { root } = buttonVariants({ variant, mode, size });
  const parts = recursiveCloneChildren(children, { variant, mode, size }, [ICON_NAME], uniqueId, asChild);
  return (
    <Component ref={ref} className={root({ class: className })} {...rest}>
      {parts}
    </Component>
  );
}
Root.displayName = ROOT_NAME;

export function Icon<T extends ElementType = 'div'>({
  variant,
  mode,
  size,
  as,
  className,
  ...rest
}: PolymorphicComponentProps<T, ButtonShared>) {
  const Component: ElementType = as ?? 'div';
  const { icon } = buttonVariants({ variant, mode, size });
  return <Component className={icon({ class: className })} {...rest} />;
}
Icon.displayName = ICON_NAME;


/** The family as one value, for `import { Button }` beside `import * as Button`. */
export const Button = { Root: Root, Icon: Icon };
