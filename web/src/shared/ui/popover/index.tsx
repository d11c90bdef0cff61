// The popover: the Radix popover in a portal on layer 50, kept 12px inside the viewport, flipping
// to the other side when it would leave it, with an arrow kept 12px from the panel's corners.
// Decisions:
// - `unstyled` drops the panel's look for callers that draw their own surface (the action menu
//   keeps its own padding and no arrow).
// - The arrow is an 11 × 11 bordered square rotated −45°, moved up by half plus 1px and clipped to
//   its two outer sides, so it continues the panel's ring.
import * as PopoverPrimitive from '@radix-ui/react-popover';
import type { ComponentPropsWithoutRef, Ref } from 'react';
import { cnExt } from '@/utils/cn';

type ContentProps = ComponentPropsWithoutRef<typeof PopoverPrimitive.Content> & {
  showArrow?: boolean;
  unstyled?: boolean;
  /** Opens and closes without any motion (the action menu: a moving panel slid items from under the finger). */
  безДвижения?: boolean;
  ref?: Ref<HTMLDivElement>;
};

export function Content({
  className,
  align = 'center',
  sideOffset = 12,
  collisionPadding = 12,
  arrowPadding = 12,
  showArrow = true,
  unstyled,
  безДвижения,
  children,
  ref,
  ...rest
}: ContentProps) {
  return (
    <PopoverPrimitive.Portal>
      <PopoverPrimitive.Content
        ref={ref}
        align={align}
        sideOffset={sideOffset}
        collisionPadding={collisionPadding}
        arrowPadding={arrowPadding}
        className={cnExt(
          'z-50',
          !unstyled &&
            'w-max rounded-2xl bg-bg-white-0 p-5 shadow-regular-md ring-1 ring-inset ring-stroke-soft-200',
          !безДвижения && [
            'data-[state=open]:animate-in data-[state=open]:fade-in-0 data-[state=open]:zoom-in-95',
            'data-[state=closed]:animate-out data-[state=closed]:fade-out-0 data-[state=closed]:zoom-out-95',
            'data-[side=bottom]:slide-in-from-top-2 data-[side=left]:slide-in-from-right-2 data-[side=right]:slide-in-from-left-2 data-[side=top]:slide-in-from-bottom-2',
          ],
          className,
        )}
        {...rest}
      >
        {children}
        {showArrow && (
          <PopoverPrimitive.Arrow asChild>
            <div className="size-[11px] -translate-y-[calc(50%+1px)] -rotate-45 rounded-bl-3 border border-stroke-soft-200 bg-bg-white-0 [clip-path:polygon(0_100%,0_0,100%_100%)]" />
          </PopoverPrimitive.Arrow>
        )}
      </PopoverPrimitive.Content>
    </PopoverPrimitive.Portal>
  );
}
Content.displayName = 'PopoverContent';

type CloseProps = ComponentPropsWithoutRef<typeof PopoverPrimitive.Close> & {
  unstyled?: boolean;
  ref?: Ref<HTMLButtonElement>;
};

export function Close({ className, unstyled, ref, ...rest }: CloseProps) {
  return (
    <PopoverPrimitive.Close
      ref={ref}
      className={cnExt(!unstyled && 'absolute right-4 top-4', className)}
      {...rest}
    />
  );
}
Close.displayName = 'PopoverClose';

export const Root = PopoverPrimitive.Root;
export const Trigger = PopoverPrimitive.Trigger;
export const Anchor = PopoverPrimitive.Anchor;


/** The family as one value, for `import { Popover }` beside `import * as Popover`. */
export const Popover = {
  Root: Root,
  Trigger: Trigger,
  Anchor: Anchor,
  Content: Content,
  Close: Close,
};
