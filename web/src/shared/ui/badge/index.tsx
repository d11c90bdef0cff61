// Status badges: `Badge.Root` with `Badge.Icon` and `Badge.Dot`, a pill in one of ten colours.
// Decisions:
// - Colour names map to the state families of the tokens (gray → faded, blue → information …).
// - The words of `light` and `lighter` badges are in the family's `dark` token, never `base`: base
//   colours are made for fills and icons, and words in them on a pale fill measured 2.05 to 4.11:1
//   ("На вахте", "Отпуск", "Черновик"), below the 4.5:1 small text needs.
// - `disabled` wins over any colour: colourless, with a `stroke-soft-200` ring.
// - The class tables are written out whole: the class scanner only knows classes written in full.
import { Slot } from '@radix-ui/react-slot';
import { useId, type ElementType, type HTMLAttributes, type Ref } from 'react';
import type { PolymorphicComponentProps } from '@/utils/polymorphic';
import { recursiveCloneChildren } from '@/utils/recursive-clone-children';
import { tv, type VariantProps } from '@/utils/tv';

const ROOT_NAME = 'BadgeRoot';
const ICON_NAME = 'BadgeIcon';
const DOT_NAME = 'BadgeDot';

export const badgeVariants = tv({
  slots: {
    root: 'inline-flex items-center justify-center whitespace-nowrap rounded-full transition duration-200 ease-out',
    icon: 'shrink-0',
    dot: 'dot flex shrink-0 items-center justify-center before:size-1 before:rounded-full before:bg-current',
  },
  variants: {
    color: {
      gray: {},
      blue: {},
      orange: {},
      red: {},
      green: {},
      yellow: {},
      purple: {},
      sky: {},
      pink: {},
      teal: {},
    },
    variant: {
      filled: {},
      light: {},
      lighter: {},
      stroke: { root: 'bg-transparent ring-1 ring-inset ring-current' },
    },
    size: {
      small: {
        root: 'h-4 gap-1.5 px-2 text-subheading-2xs uppercase leading-none has-[>.dot]:gap-2',
        icon: '-mx-1 size-3',
        dot: '-mx-2 size-4',
      },
      medium: {
        root: 'h-5 gap-1.5 px-2 text-label-xs leading-none',
        icon: '-mx-1 size-4',
        dot: '-mx-1.5 size-4',
      },
    },
    square: { true: {} },
    disabled: { true: { root: 'pointer-events-none' } },
  },
  compoundVariants: [
    { size: 'small', square: true, class: { root: 'min-w-4 px-1' } },
    { size: 'medium', square: true, class: { root: 'min-w-5 px-1' } },
    { variant: 'filled', color: 'gray', class: { root: 'bg-faded-base text-static-white' } },
    { variant: 'light', color: 'gray', class: { root: 'bg-faded-light text-faded-dark' } },
    { variant: 'lighter', color: 'gray', class: { root: 'bg-faded-lighter text-faded-dark' } },
    { variant: 'stroke', color: 'gray', class: { root: 'text-faded-base' } },
    { variant: 'filled', color: 'blue', class: { root: 'bg-information-base text-static-white' } },
    { variant: 'light', color: 'blue', class: { root: 'bg-information-light text-information-dark' } },
    { variant: 'lighter', color: 'blue', class: { root: 'bg-information-lighter text-information-dark' } },
    { variant: 'stroke', color: 'blue', class: { root: 'text-information-base' } },
    { variant: 'filled', color: 'orange', class: { root: 'bg-warning-base text-static-white' } },
    { variant: 'light', color: 'orange', class: { root: 'bg-warning-light text-warning-dark' } },
    { variant: 'lighter', color: 'orange', class: { root: 'bg-warning-lighter text-warning-dark' } },
    { variant: 'stroke', color: 'orange', class: { root: 'text-warning-base' } },
    { variant: 'filled', color: 'red', class: { root: 'bg-error-base text-static-white' } },
    { variant: 'light', color: 'red', class: { root: 'bg-error-light text-error-dark' } },
    { variant: 'lighter', color: 'red', class: { root: 'bg-error-lighter text-error-dark' } },
    { variant: 'stroke', color: 'red', class: { root: 'text-error-base' } },
    { variant: 'filled', color: 'green', class: { root: 'bg-success-base text-static-white' } },
    { variant: 'light', color: 'green', class: { root: 'bg-success-light text-success-dark' } },
    { variant: 'lighter', color: 'green', class: { root: 'bg-success-lighter text-success-dark' } },
    { variant: 'stroke', color: 'green', class: { root: 'text-success-base' } },
    { variant: 'filled', color: 'yellow', class: { root: 'bg-away-base text-static-white' } },
    { variant: 'light', color: 'yellow', class: { root: 'bg-away-light text-away-dark' } },
    { variant: 'lighter', color: 'yellow', class: { root: 'bg-away-lighter text-away-dark' } },
    { variant: 'stroke', color: 'yellow', class: { root: 'text-away-base' } },
    { variant: 'filled', color: 'purple', class: { root: 'bg-feature-base text-static-white' } },
    { variant: 'light', color: 'purple', class: { root: 'bg-feature-light text-feature-dark' } },
    { variant: 'lighter', color: 'purple', class: { root: 'bg-feature-lighter text-feature-dark' } },
    { variant: 'stroke', color: 'purple', class: { root: 'text-feature-base' } },
    { variant: 'filled', color: 'sky', class: { root: 'bg-verified-base text-static-white' } },
    { variant: 'light', color: 'sky', class: { root: 'bg-verified-light text-verified-dark' } },
    { variant: 'lighter', color: 'sky', class: { root: 'bg-verified-lighter text-verified-dark' } },
    { variant: 'stroke', color: 'sky', class: { root: 'text-verified-base' } },
    { variant: 'filled', color: 'pink', class: { root: 'bg-highlighted-base text-static-white' } },
    { variant: 'light', color: 'pink', class: { root: 'bg-highlighted-light text-highlighted-dark' } },
    { variant: 'lighter', color: 'pink', class: { root: 'bg-highlighted-lighter text-highlighted-dark' } },
    { variant: 'stroke', color: 'pink', class: { root: 'text-highlighted-base' } },
    { variant: 'filled', color: 'teal', class: { root: 'bg-stable-base text-static-white' } },
    { variant: 'light', color: 'teal', class: { root: 'bg-stable-light text-stable-dark' } },
    { variant: 'lighter', color: 'teal', class: { root: 'bg-stable-lighter text-stable-dark' } },
    { variant: 'stroke', color: 'teal', class: { root: 'text-stable-base' } },
    {
      disabled: true,
      class: { root: 'bg-transparent text-text-disabled-300 ring-1 ring-inset ring-stroke-soft-200' },
    },
  ],
  defaultVariants: { color: 'gray', variant: 'filled', size: 'small' },
});

type Shared = VariantProps<typeof badgeVariants>;

export type BadgeRootProps = Shared &
  Omit<HTMLAttributes<HTMLDivElement>, 'color'> & { asChild?: boolean; ref?: Ref<HTMLDivElement> };

export function Root({
  asChild,
  children,
  color,
  variant,
  size,
  square,
  disabled,
  className,
  ref,
  ...rest
}: BadgeRootProps) {
  const uniqueId = useId();
  const Component = asChild ? Slot : 'div';
  const { root } = badgeVariants({ color, variant, size, square, disabled });
  const parts = recursiveCloneChildren(
    children,
    { color, variant, size },
    [ICON_NAME, DOT_NAME],
    uniqueId,
    asChild,
  );
  return (
    <Component ref={ref} className={root({ class: className })} {...rest}>
      {parts}
    </Component>
  );
}
Root.displayName = ROOT_NAME;

export function Icon<T extends ElementType = 'div'>({
  color,
  variant,
  size,
  as,
  className,
  ...rest
}: PolymorphicComponentProps<T, Pick<Shared, 'color' | 'variant' | 'size'>>) {
  const Component: ElementType = as ?? 'div';
  const { icon } = badgeVariants({ color, variant, size });
  return <Component className={icon({ class: className })} {...rest} />;
}
Icon.displayName = ICON_NAME;

type BadgeDotProps = Pick<Shared, 'color' | 'variant' | 'size'> &
  Omit<HTMLAttributes<HTMLDivElement>, 'color'>;

export function Dot({ color, variant, size, className, ...rest }: BadgeDotProps) {
  const { dot } = badgeVariants({ color, variant, size });
  return <div className={dot({ class: className })} aria-hidden {...rest} />;
}
Dot.displayName = DOT_NAME;


/** The family as one value, for `import { Badge }` beside `import * as Badge`. */
export const Badge = { Root: Root, Icon: Icon, Dot: Dot };
