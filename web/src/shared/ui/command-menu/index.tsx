// The command menu: a cmdk command list inside a modal window aligned near the top, the frame of
// the command palette.
// Decisions:
// - The dialog passes the list's own settings through (`filter`, `shouldFilter`, `loop`, `label`,
//   `value`, `onValueChange`, `disablePointerSelection`, `vimBindings`), so a caller installs its
//   own matching (the palette's keyboard-layout tolerant filter).
// - The window opens 80 points below the top and never grows taller than the viewport; the list
//   scrolls inside it and contains its overscroll under touch.
import { Command as Cmdk } from 'cmdk';
import type { ComponentPropsWithoutRef, ComponentType, HTMLAttributes, ReactNode, Ref } from 'react';
import { cnExt } from '@/utils/cn';
import { tv, type VariantProps } from '@/utils/tv';
import * as Modal from '../modal';

type CmdkProps = ComponentPropsWithoutRef<typeof Cmdk>;

type DialogProps = ComponentPropsWithoutRef<typeof Modal.Root> &
  Pick<
    CmdkProps,
    | 'filter'
    | 'shouldFilter'
    | 'loop'
    | 'label'
    | 'value'
    | 'onValueChange'
    | 'disablePointerSelection'
    | 'vimBindings'
  > & {
    className?: string;
    overlayClassName?: string;
    children: ReactNode;
  };

export function Dialog({
  children,
  className,
  overlayClassName,
  filter,
  shouldFilter,
  loop,
  label,
  value,
  onValueChange,
  disablePointerSelection,
  vimBindings,
  ...rest
}: DialogProps) {
  return (
    <Modal.Root {...rest}>
      <Modal.Content
        showClose={false}
        overlayClassName={cnExt('justify-start pt-20', overlayClassName)}
        className={cnExt(
          'my-0 flex max-h-[calc(100dvh-6rem)] max-w-[600px] flex-col overflow-hidden rounded-2xl',
          className,
        )}
      >
        <Cmdk
          filter={filter}
          shouldFilter={shouldFilter}
          loop={loop}
          label={label}
          value={value}
          onValueChange={onValueChange}
          disablePointerSelection={disablePointerSelection}
          vimBindings={vimBindings}
          className={cnExt(
            'flex min-h-0 flex-1 flex-col divide-y divide-stroke-soft-200',
            '[&>[cmdk-label]+*]:!border-t-0',
          )}
        >
          {children}
        </Cmdk>
      </Modal.Content>
    </Modal.Root>
  );
}
Dialog.displayName = 'CommandDialog';

export function Input({
  className,
  ref,
  ...rest
}: ComponentPropsWithoutRef<typeof Cmdk.Input> & { ref?: Ref<HTMLInputElement> }) {
  return (
    <Cmdk.Input
      ref={ref}
      className={cnExt(
        'w-full bg-transparent text-paragraph-sm text-text-strong-950 outline-none placeholder:text-text-soft-400 focus:outline-none',
        className,
      )}
      {...rest}
    />
  );
}
Input.displayName = 'CommandInput';

export function List({
  className,
  ref,
  ...rest
}: ComponentPropsWithoutRef<typeof Cmdk.List> & { ref?: Ref<HTMLDivElement> }) {
  return (
    <Cmdk.List
      ref={ref}
      className={cnExt(
        'flex max-h-min min-h-0 flex-1 flex-col overflow-auto',
        '[&>[cmdk-list-sizer]]:divide-y [&>[cmdk-list-sizer]]:divide-stroke-soft-200',
        className,
      )}
      {...rest}
    />
  );
}
List.displayName = 'CommandList';

export function Group({
  className,
  ref,
  ...rest
}: ComponentPropsWithoutRef<typeof Cmdk.Group> & { ref?: Ref<HTMLDivElement> }) {
  return (
    <Cmdk.Group
      ref={ref}
      className={cnExt(
        'px-2 py-3',
        '[&>[cmdk-group-heading]]:mb-2 [&>[cmdk-group-heading]]:px-3 [&>[cmdk-group-heading]]:pt-1 [&>[cmdk-group-heading]]:text-label-xs [&>[cmdk-group-heading]]:text-text-sub-600',
        className,
      )}
      {...rest}
    />
  );
}
Group.displayName = 'CommandGroup';

export const commandItemVariants = tv({
  base: [
    'flex cursor-pointer items-center gap-3 rounded-10 bg-bg-white-0 text-paragraph-sm text-text-strong-950',
    'transition duration-200 ease-out data-[selected=true]:bg-bg-weak-50',
  ],
  variants: { size: { small: 'px-3 py-2.5', medium: 'p-3' } },
  defaultVariants: { size: 'small' },
});

export function Item({
  className,
  size,
  ref,
  ...rest
}: ComponentPropsWithoutRef<typeof Cmdk.Item> &
  VariantProps<typeof commandItemVariants> & { ref?: Ref<HTMLDivElement> }) {
  return <Cmdk.Item ref={ref} className={commandItemVariants({ size, class: className })} {...rest} />;
}
Item.displayName = 'CommandItem';

export function ItemIcon<T extends { className?: string }>({
  as: Component,
  className,
  ...rest
}: { as: ComponentType<T>; className?: string } & Omit<T, 'className'>) {
  return (
    <Component
      {...(rest as unknown as T)}
      className={cnExt('size-5 shrink-0 text-text-sub-600', className)}
    />
  );
}
ItemIcon.displayName = 'CommandItemIcon';

export function Footer({ className, ...rest }: HTMLAttributes<HTMLDivElement>) {
  return <div className={cnExt('flex h-12 items-center justify-between gap-3 px-5', className)} {...rest} />;
}
Footer.displayName = 'CommandFooter';

export function FooterKeyBox({ className, ...rest }: HTMLAttributes<HTMLDivElement>) {
  return (
    <div
      className={cnExt(
        'flex size-5 shrink-0 items-center justify-center rounded bg-bg-weak-50 text-text-sub-600 ring-1 ring-inset ring-stroke-soft-200',
        className,
      )}
      {...rest}
    />
  );
}
FooterKeyBox.displayName = 'CommandFooterKeyBox';

export const DialogTitle = Modal.Title;
export const DialogDescription = Modal.Description;


/** The family as one value, for `import { Command }` beside `import * as Command`. */
export const Command = {
  Dialog: Dialog,
  DialogTitle: DialogTitle,
  DialogDescription: DialogDescription,
  Input: Input,
  List: List,
  Group: Group,
  Item: Item,
  ItemIcon: ItemIcon,
  Footer: Footer,
  FooterKeyBox: FooterKeyBox,
};
