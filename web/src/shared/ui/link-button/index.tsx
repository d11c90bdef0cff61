// The text button that reads as a link: `LinkButton.Root` with `LinkButton.Icon`.
// Decisions:
// - The underline is always there, transparent 4px below the text, and only its colour changes on
//   hover and keyboard focus, so the text never moves.
// - With `asChild` it renders the caller's router link with the button's look.
import { Slot } from '@radix-ui/react-slot';
import { useId, type ButtonHTMLAttributes, type ElementType, type Ref } from 'react';
import type { PolymorphicComponentProps } from '@/utils/polymorphic';
import { recursiveCloneChildren } from '@/utils/recursive-clone-children';
import { tv, type VariantProps } from '@/utils/tv';

const ROOT_NAME = 'LinkButtonRoot';
const ICON_NAME = 'LinkButtonIcon';

export const linkButtonVariants = tv({
  slots: {
    root: [
      'group relative inline-flex items-center justify-center whitespace-nowrap outline-none цель-тача',
      'underline decoration-transparent underline-offset-4',
      'transition duration-200 ease-out hover:decoration-current focus:outline-none focus-visible:decoration-current',
      'disabled:pointer-events-none disabled:text-text-disabled-300 disabled:no-underline',
    ],
    icon: 'shrink-0',
  },
  variants: {
    variant: {
      gray: { root: 'text-text-sub-600 focus-visible:text-text-strong-950' },
      black: { root: 'text-text-strong-950' },
      primary: { root: 'text-primary-base hover:text-primary-darker' },
      error: { root: 'text-error-base hover:text-error-darker' },
      modifiable: {},
    },
    size: {
      medium: { root: 'h-5 gap-1 text-label-sm', icon: 'size-5' },
      small: { root: 'h-4 gap-1 text-label-xs', icon: 'size-4' },
    },
    underline: { true: { root: 'decoration-current' } },
  },
  defaultVariants: { variant: 'gray', size: 'medium' },
});

type Shared = VariantProps<typeof linkButtonVariants>;

export type LinkButtonRootProps = Shared &
  ButtonHTMLAttributes<HTMLButtonElement> & { asChild?: boolean; ref?: Ref<HTMLButtonElement> };

export function Root({
  asChild,
  children,
  variant,
  size,
  underline,
  className,
  ref,
  ...rest
}: LinkButtonRootProps) {
  const uniqueId = useId();
  const Component = asChild ? Slot : 'button';
  const { root } = linkButtonVariants({ variant, size, underline });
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
}: PolymorphicComponentProps<T, Omit<Shared, 'underline'>>) {
  const Component: ElementType = as ?? 'div';
  const { icon } = linkButtonVariants({ variant, size });
  return <Component className={icon({ class: className })} {...rest} />;
}
Icon.displayName = ICON_NAME;


/** The family as one value, for `import { LinkButton }` beside `import * as LinkButton`. */
export const LinkButton = { Root: Root, Icon: Icon };
