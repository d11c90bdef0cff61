// The dropdown select: the Radix select with a context of `size`, `variant` and `hasError`, its
// trigger, a scrolling list in a portal, items with a check mark, groups and separators.
// Decisions:
// - Focus guard: when the list closes, Radix returns focus to the trigger only after the closing
//   animation (about 150 ms). A person who picks an item with a finger and at once touches the next
//   field would have the focus jump back after a few digits, and the rest of the amount would go to
//   the trigger. So on close the caller's handler runs first (its word wins); then, if focus already
//   sits on anything but the page body, it stays there; only when it fell to the body (the keyboard
//   case: the chosen item vanished with the focus) does it return to the trigger.
// - The list is at least as wide as the trigger and at most the larger of the trigger and 320px;
//   its viewport holds about five items (196px) and scrolls.
// - Items carry the touch-target class like every pressable primitive.
import * as ScrollAreaPrimitive from '@radix-ui/react-scroll-area';
import * as SelectPrimitive from '@radix-ui/react-select';
import { RiArrowDownSLine, RiCheckLine } from '@remixicon/react';
import { createContext, useContext, type ComponentPropsWithoutRef, type ElementType, type Ref } from 'react';
import { cnExt } from '@/utils/cn';
import type { PolymorphicComponentProps } from '@/utils/polymorphic';
import { tv, type VariantProps } from '@/utils/tv';

export const selectVariants = tv({
  slots: {
    triggerRoot: [
      'group/trigger relative flex min-w-0 shrink-0 items-center text-left text-paragraph-sm text-text-strong-950 outline-none цель-тача',
      'bg-bg-white-0 shadow-regular-xs ring-1 ring-inset ring-stroke-soft-200 transition duration-200 ease-out',
      'hover:bg-bg-weak-50 hover:ring-transparent',
      'focus:outline-none focus-visible:text-text-strong-950 focus-visible:shadow-button-important-focus focus-visible:ring-stroke-strong-950',
      'data-[placeholder]:text-text-sub-600',
      'disabled:pointer-events-none disabled:bg-bg-weak-50 disabled:text-text-disabled-300 disabled:shadow-none disabled:ring-transparent',
    ],
    triggerArrow: [
      'ml-auto size-5 shrink-0 text-text-sub-600 transition duration-200 ease-out',
      'group-data-[placeholder]/trigger:text-text-soft-400 group-focus-visible/trigger:text-text-strong-950',
      'group-data-[state=open]/trigger:rotate-180 group-disabled/trigger:text-text-disabled-300',
    ],
    triggerIcon: [
      'h-5 w-auto shrink-0 object-contain text-text-sub-600 transition duration-200 ease-out',
      'group-data-[placeholder]/trigger:text-text-soft-400 group-disabled/trigger:text-text-disabled-300 group-disabled/trigger:[&:not(.remixicon)]:opacity-[.48]',
    ],
    selectItemIcon: [
      'size-5 shrink-0 bg-[length:20px] text-text-sub-600',
      'group-data-[disabled]/item:text-text-disabled-300',
    ],
  },
  variants: {
    size: { medium: {}, small: {}, xsmall: {} },
    variant: {
      default: { triggerRoot: 'w-full' },
      compact: { triggerRoot: 'w-auto' },
      compactForInput: {
        triggerRoot:
          'w-auto rounded-none shadow-none ring-0 focus-visible:bg-bg-weak-50 focus-visible:shadow-none focus-visible:ring-0',
        selectItemIcon: 'size-4',
      },
      inline: {
        triggerRoot: [
          'h-5 min-h-5 w-auto gap-0 rounded-none bg-transparent p-0 text-text-sub-600 shadow-none ring-0',
          'hover:bg-transparent hover:text-text-strong-950 focus-visible:shadow-none focus-visible:ring-0 data-[state=open]:text-text-strong-950',
        ],
        triggerIcon: 'mr-1.5 text-text-soft-400',
        triggerArrow: 'ml-0.5',
        selectItemIcon: 'text-text-soft-400',
      },
    },
    hasError: {
      true: {
        triggerRoot: 'ring-error-base focus-visible:shadow-button-error-focus focus-visible:ring-error-base',
      },
    },
  },
  compoundVariants: [
    {
      size: 'medium',
      variant: 'default',
      class: { triggerRoot: 'h-10 min-h-10 gap-2 rounded-10 pl-3 pr-2.5' },
    },
    { size: 'small', variant: 'default', class: { triggerRoot: 'h-9 min-h-9 gap-2 rounded-lg pl-2.5 pr-2' } },
    {
      size: 'xsmall',
      variant: 'default',
      class: { triggerRoot: 'h-8 min-h-8 gap-1.5 rounded-lg pl-2 pr-1.5' },
    },
    {
      size: 'medium',
      variant: 'compact',
      class: {
        triggerRoot: 'h-10 gap-1 rounded-10 pl-3 pr-2.5',
        triggerIcon: '-ml-0.5',
        selectItemIcon: '-ml-0.5',
      },
    },
    {
      size: 'small',
      variant: 'compact',
      class: {
        triggerRoot: 'h-9 gap-1 rounded-lg pl-3 pr-2',
        triggerIcon: '-ml-0.5',
        selectItemIcon: '-ml-0.5',
      },
    },
    {
      size: 'xsmall',
      variant: 'compact',
      class: {
        triggerRoot: 'h-8 gap-0.5 rounded-lg pl-2.5 pr-1.5',
        triggerIcon: 'size-4',
        selectItemIcon: 'size-4',
      },
    },
    {
      size: 'medium',
      variant: 'compactForInput',
      class: { triggerRoot: 'gap-2 pl-2.5 pr-2', triggerArrow: 'ml-0.5' },
    },
    {
      size: 'small',
      variant: 'compactForInput',
      class: { triggerRoot: 'gap-2 px-2', triggerArrow: 'ml-0.5' },
    },
    {
      size: 'xsmall',
      variant: 'compactForInput',
      class: { triggerRoot: 'gap-1.5 pl-2 pr-1.5', triggerIcon: 'size-4', triggerArrow: 'ml-0.5' },
    },
  ],
  defaultVariants: { size: 'medium', variant: 'default' },
});

type Shared = VariantProps<typeof selectVariants>;

const SelectContext = createContext<Shared>({ size: 'medium', variant: 'default', hasError: false });
const useSelectContext = () => useContext(SelectContext);

export type SelectRootProps = ComponentPropsWithoutRef<typeof SelectPrimitive.Root> & Shared;

export function Root({ size = 'medium', variant = 'default', hasError, ...rest }: SelectRootProps) {
  return (
    <SelectContext.Provider value={{ size, variant, hasError }}>
      <SelectPrimitive.Root {...rest} />
    </SelectContext.Provider>
  );
}
Root.displayName = 'SelectRoot';

type TriggerProps = ComponentPropsWithoutRef<typeof SelectPrimitive.Trigger> & {
  ref?: Ref<HTMLButtonElement>;
};

export function Trigger({ className, children, ref, ...rest }: TriggerProps) {
  const { size, variant, hasError } = useSelectContext();
  const { triggerRoot, triggerArrow } = selectVariants({ size, variant, hasError });
  return (
    <SelectPrimitive.Trigger ref={ref} className={triggerRoot({ class: className })} {...rest}>
      <span className="flex min-w-0 flex-1 items-center gap-[inherit] truncate">{children}</span>
      <SelectPrimitive.Icon asChild>
        <RiArrowDownSLine className={triggerArrow()} aria-hidden />
      </SelectPrimitive.Icon>
    </SelectPrimitive.Trigger>
  );
}
Trigger.displayName = 'SelectTrigger';

export function TriggerIcon<T extends ElementType = 'div'>({
  as,
  className,
  ...rest
}: PolymorphicComponentProps<T>) {
  const { size, variant, hasError } = useSelectContext();
  const Component: ElementType = as ?? 'div';
  const { triggerIcon } = selectVariants({ size, variant, hasError });
  return <Component className={triggerIcon({ class: className })} aria-hidden {...rest} />;
}
TriggerIcon.displayName = 'SelectTriggerIcon';

type CloseAutoFocusEvent = Pick<Event, 'defaultPrevented' | 'preventDefault'>;

/**
 * What the list does with focus when it closes (see the file's note): the caller first, then the
 * focus stays wherever it already is unless it fell to the page body.
 */
export function охранаФокуса(
  event: CloseAutoFocusEvent,
  callerHandler: ((event: never) => void) | undefined,
  doc: Document = document,
): void {
  (callerHandler as ((e: CloseAutoFocusEvent) => void) | undefined)?.(event);
  if (event.defaultPrevented) return;
  const active = doc.activeElement;
  if (active && active !== doc.body) event.preventDefault();
}

type ContentProps = ComponentPropsWithoutRef<typeof SelectPrimitive.Content> & { ref?: Ref<HTMLDivElement> };

export function Content({
  className,
  position = 'popper',
  sideOffset = 8,
  collisionPadding = 8,
  children,
  onCloseAutoFocus,
  ref,
  ...rest
}: ContentProps) {
  return (
    <SelectPrimitive.Portal>
      <SelectPrimitive.Content
        ref={ref}
        position={position}
        sideOffset={sideOffset}
        collisionPadding={collisionPadding}
        onCloseAutoFocus={(event) => охранаФокуса(event, onCloseAutoFocus)}
        className={cnExt(
          'relative z-50 overflow-hidden rounded-2xl bg-bg-white-0 shadow-regular-md ring-1 ring-inset ring-stroke-soft-200',
          'min-w-[--radix-select-trigger-width] max-w-[max(var(--radix-select-trigger-width),320px)] max-h-[--radix-select-content-available-height]',
          'data-[state=open]:animate-in data-[state=open]:fade-in-0 data-[state=open]:zoom-in-95',
          'data-[state=closed]:animate-out data-[state=closed]:fade-out-0 data-[state=closed]:zoom-out-95',
          'data-[side=bottom]:slide-in-from-top-2 data-[side=left]:slide-in-from-right-2 data-[side=right]:slide-in-from-left-2 data-[side=top]:slide-in-from-bottom-2',
          className,
        )}
        {...rest}
      >
        <ScrollAreaPrimitive.Root type="auto">
          <SelectPrimitive.Viewport asChild>
            <ScrollAreaPrimitive.Viewport
              style={{ overflowY: undefined }}
              className="max-h-[196px] w-full scroll-py-2 overflow-auto p-2"
            >
              {children}
            </ScrollAreaPrimitive.Viewport>
          </SelectPrimitive.Viewport>
          <ScrollAreaPrimitive.Scrollbar
            orientation="vertical"
            className="flex w-2.5 touch-none select-none p-[3px]"
          >
            <ScrollAreaPrimitive.Thumb className="!w-1 rounded bg-bg-soft-200" />
          </ScrollAreaPrimitive.Scrollbar>
        </ScrollAreaPrimitive.Root>
      </SelectPrimitive.Content>
    </SelectPrimitive.Portal>
  );
}
Content.displayName = 'SelectContent';

type ItemProps = ComponentPropsWithoutRef<typeof SelectPrimitive.Item> & { ref?: Ref<HTMLDivElement> };

export function Item({ className, children, ref, ...rest }: ItemProps) {
  const { size } = useSelectContext();
  return (
    <SelectPrimitive.Item
      ref={ref}
      className={cnExt(
        'group/item relative flex cursor-pointer select-none items-center gap-2 rounded-lg p-2 pr-9 text-paragraph-sm text-text-strong-950 outline-none цель-тача',
        'transition duration-200 ease-out data-[highlighted]:bg-bg-weak-50',
        'data-[disabled]:pointer-events-none data-[disabled]:text-text-disabled-300',
        size === 'xsmall' && 'gap-1.5 pr-[34px]',
        className,
      )}
      {...rest}
    >
      <SelectPrimitive.ItemText asChild>
        <span
          className={cnExt(
            'flex min-w-0 flex-1 items-center gap-[inherit]',
            typeof children === 'string' && 'line-clamp-1',
          )}
        >
          {children}
        </span>
      </SelectPrimitive.ItemText>
      <SelectPrimitive.ItemIndicator asChild>
        <RiCheckLine
          className="absolute right-2 top-1/2 size-5 shrink-0 -translate-y-1/2 text-text-sub-600"
          aria-hidden
        />
      </SelectPrimitive.ItemIndicator>
    </SelectPrimitive.Item>
  );
}
Item.displayName = 'SelectItem';

export function ItemIcon<T extends ElementType = 'div'>({
  as,
  className,
  ...rest
}: PolymorphicComponentProps<T>) {
  const { size, variant } = useSelectContext();
  const Component: ElementType = as ?? 'div';
  const { selectItemIcon } = selectVariants({ size, variant });
  return <Component className={selectItemIcon({ class: className })} aria-hidden {...rest} />;
}
ItemIcon.displayName = 'SelectItemIcon';

export function GroupLabel({ className, ...rest }: ComponentPropsWithoutRef<typeof SelectPrimitive.Label>) {
  return (
    <SelectPrimitive.Label
      className={cnExt('px-2 py-1 text-subheading-xs uppercase text-text-soft-400', className)}
      {...rest}
    />
  );
}
GroupLabel.displayName = 'SelectGroupLabel';

export function Separator({ className, ...rest }: ComponentPropsWithoutRef<typeof SelectPrimitive.Separator>) {
  return (
    <SelectPrimitive.Separator className={cnExt('-mx-2 my-1 h-px bg-stroke-soft-200', className)} {...rest} />
  );
}
Separator.displayName = 'SelectSeparator';

export const Value = SelectPrimitive.Value;
export const Group = SelectPrimitive.Group;


/** The family as one value, for `import { Select }` beside `import * as Select`. */
export const Select = {
  Root: Root,
  Trigger: Trigger,
  TriggerIcon: TriggerIcon,
  Value: Value,
  Content: Content,
  Item: Item,
  ItemIcon: ItemIcon,
  Group: Group,
  GroupLabel: GroupLabel,
  Separator: Separator,
};
