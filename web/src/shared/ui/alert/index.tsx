// Message panels: `Alert.Root` with `Alert.Icon` and `Alert.CloseIcon`.
// Decisions:
// - Status `feature` uses the grey family (`faded`), not purple: purple is the accent of controls,
//   and a notice in it would read as a button.
// - The inner wrapper is one column, or an icon column and a text column when the first child is
//   an `Alert.Icon` (and a last column when the last child is an `Alert.CloseIcon`), so a message
//   without an icon does not leave an empty column. Only the alert's own parts count, by their
//   family's display names: another family's icon in first place once opened an icon column.
// - The alert has no behaviour: a close icon is a drawing, the caller wires any action.
import { RiCloseLine } from '@remixicon/react';
import { Children, isValidElement, useId, type ElementType, type HTMLAttributes, type Ref } from 'react';
import type { PolymorphicComponentProps } from '@/utils/polymorphic';
import { recursiveCloneChildren } from '@/utils/recursive-clone-children';
import { tv, type VariantProps } from '@/utils/tv';

const ROOT_NAME = 'AlertRoot';
const ICON_NAME = 'AlertIcon';
const CLOSE_NAME = 'AlertCloseIcon';

export const alertVariants = tv({
  slots: {
    root: 'w-full',
    wrapper: 'grid w-full grid-cols-1 items-start',
    icon: 'shrink-0',
    closeIcon: 'shrink-0',
  },
  variants: {
    variant: {
      filled: { root: 'text-static-white', closeIcon: 'text-static-white/70' },
      light: { root: 'text-text-strong-950', closeIcon: 'text-text-strong-950/40' },
      lighter: { root: 'text-text-strong-950', closeIcon: 'text-text-strong-950/40' },
      stroke: {
        root: 'bg-bg-white-0 text-text-strong-950 shadow-regular-md ring-1 ring-inset ring-stroke-soft-200',
        closeIcon: 'text-text-strong-950/40',
      },
    },
    status: { error: {}, warning: {}, success: {}, information: {}, feature: {} },
    size: {
      xsmall: {
        root: 'rounded-lg p-2 text-paragraph-xs',
        wrapper: 'gap-2',
        icon: 'size-4',
        closeIcon: 'size-4',
      },
      small: {
        root: 'rounded-lg px-2.5 py-2 text-paragraph-sm',
        wrapper: 'gap-2',
        icon: 'size-5',
        closeIcon: 'size-5',
      },
      large: {
        root: 'rounded-xl p-3.5 pb-4 text-paragraph-sm',
        wrapper: 'gap-3',
        icon: 'size-5',
        closeIcon: 'size-5',
      },
    },
    withIcon: { true: {} },
    withClose: { true: {} },
  },
  compoundVariants: [
    { withIcon: true, withClose: false, class: { wrapper: 'grid-cols-[auto_minmax(0,1fr)]' } },
    { withIcon: true, withClose: true, class: { wrapper: 'grid-cols-[auto_minmax(0,1fr)_auto]' } },
    { withIcon: false, withClose: true, class: { wrapper: 'grid-cols-[minmax(0,1fr)_auto]' } },
    { variant: 'filled', status: 'error', class: { root: 'bg-error-base' } },
    { variant: 'light', status: 'error', class: { root: 'bg-error-light', icon: 'text-error-base' } },
    { variant: 'lighter', status: 'error', class: { root: 'bg-error-lighter', icon: 'text-error-base' } },
    { variant: 'stroke', status: 'error', class: { icon: 'text-error-base' } },
    { variant: 'filled', status: 'warning', class: { root: 'bg-warning-base' } },
    { variant: 'light', status: 'warning', class: { root: 'bg-warning-light', icon: 'text-warning-base' } },
    {
      variant: 'lighter',
      status: 'warning',
      class: { root: 'bg-warning-lighter', icon: 'text-warning-base' },
    },
    { variant: 'stroke', status: 'warning', class: { icon: 'text-warning-base' } },
    { variant: 'filled', status: 'success', class: { root: 'bg-success-base' } },
    { variant: 'light', status: 'success', class: { root: 'bg-success-light', icon: 'text-success-base' } },
    {
      variant: 'lighter',
      status: 'success',
      class: { root: 'bg-success-lighter', icon: 'text-success-base' },
    },
    { variant: 'stroke', status: 'success', class: { icon: 'text-success-base' } },
    { variant: 'filled', status: 'information', class: { root: 'bg-information-base' } },
    {
      variant: 'light',
      status: 'information',
      class: { root: 'bg-information-light', icon: 'text-information-base' },
    },
    {
      variant: 'lighter',
      status: 'information',
      class: { root: 'bg-information-lighter', icon: 'text-information-base' },
    },
    { variant: 'stroke', status: 'information', class: { icon: 'text-information-base' } },
    { variant: 'filled', status: 'feature', class: { root: 'bg-faded-base' } },
    { variant: 'light', status: 'feature', class: { root: 'bg-faded-light', icon: 'text-faded-base' } },
    { variant: 'lighter', status: 'feature', class: { root: 'bg-faded-lighter', icon: 'text-faded-base' } },
    { variant: 'stroke', status: 'feature', class: { icon: 'text-faded-base' } },
  ],
  defaultVariants: { variant: 'filled', status: 'information', size: 'small' },
});

type Shared = Omit<VariantProps<typeof alertVariants>, 'withIcon' | 'withClose'>;

export type AlertRootProps = Shared &
  HTMLAttributes<HTMLDivElement> & { wrapperClassName?: string; ref?: Ref<HTMLDivElement> };

export function Root({
  children,
  variant,
  status,
  size,
  className,
  wrapperClassName,
  ref,
  ...rest
}: AlertRootProps) {
  const uniqueId = useId();
  const kids = Children.toArray(children);
  const named = (child: unknown, name: string) =>
    isValidElement(child) &&
    typeof child.type !== 'string' &&
    (child.type as { displayName?: string }).displayName === name;
  const withIcon = named(kids[0], ICON_NAME);
  const withClose = named(kids[kids.length - 1], CLOSE_NAME);
  const { root, wrapper } = alertVariants({ variant, status, size, withIcon, withClose });
  const parts = recursiveCloneChildren(
    children,
    { variant, status, size },
    [ICON_NAME, CLOSE_NAME],
    uniqueId,
  );
  return (
    <div ref={ref} className={root({ class: className })} {...rest}>
      <div className={wrapper({ class: wrapperClassName })}>{parts}</div>
    </div>
  );
}
Root.displayName = ROOT_NAME;

export function Icon<T extends ElementType = 'div'>({
  variant,
  status,
  size,
  as,
  className,
  ...rest
}: PolymorphicComponentProps<T, Shared>) {
  const Component: ElementType = as ?? 'div';
  const { icon } = alertVariants({ variant, status, size });
  return <Component className={icon({ class: className })} aria-hidden {...rest} />;
}
Icon.displayName = ICON_NAME;

export function CloseIcon<T extends ElementType = typeof RiCloseLine>({
  variant,
  status,
  size,
  as,
  className,
  ...rest
}: PolymorphicComponentProps<T, Shared>) {
  const Component: ElementType = as ?? RiCloseLine;
  const { closeIcon } = alertVariants({ variant, status, size });
  return <Component className={closeIcon({ class: className })} aria-hidden {...rest} />;
}
CloseIcon.displayName = CLOSE_NAME;


/** The family as one value, for `import { Alert }` beside `import * as Alert`. */
export const Alert = { Root: Root, Icon: Icon, CloseIcon: CloseIcon };
