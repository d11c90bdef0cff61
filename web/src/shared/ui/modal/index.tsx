// The modal window: the Radix dialog (focus kept inside, Escape and a press outside close it, focus
// returns to what opened it) in a portal on layer 50, over a dimmed, blurred overlay.
// Decisions:
// - The content always renders inside the overlay, which centres it and scrolls when the window
//   is taller than the viewport, so a long form keeps its 20px radius and its top in reach.
// - The header leaves 56 points on the right for the close button.
// - `Modal.Root` is controlled by its owner when `open` is given: the owner may refuse a change.
import * as DialogPrimitive from '@radix-ui/react-dialog';
import { RiCloseLine } from '@remixicon/react';
import type { ComponentPropsWithoutRef, ComponentType, HTMLAttributes, ReactNode, Ref } from 'react';
import { cnExt } from '@/utils/cn';
import * as CompactButton from '../compact-button';

type ContentProps = ComponentPropsWithoutRef<typeof DialogPrimitive.Content> & {
  overlayClassName?: string;
  showClose?: boolean;
  ref?: Ref<HTMLDivElement>;
};

export function Overlay({ className, ...rest }: ComponentPropsWithoutRef<typeof DialogPrimitive.Overlay>) {
  return (
    <DialogPrimitive.Overlay
      className={cnExt(
        'fixed inset-0 z-50 flex flex-col items-center overflow-y-auto bg-overlay p-4 backdrop-blur-10',
        'data-[state=open]:animate-in data-[state=open]:fade-in-0 data-[state=closed]:animate-out data-[state=closed]:fade-out-0',
        className,
      )}
      {...rest}
    />
  );
}
Overlay.displayName = 'ModalOverlay';

export function Content({
  className,
  overlayClassName,
  showClose = true,
  children,
  ref,
  ...rest
}: ContentProps) {
  return (
    <DialogPrimitive.Portal>
      <Overlay className={overlayClassName}>
        <DialogPrimitive.Content
          ref={ref}
          className={cnExt(
            'relative my-auto w-full max-w-[25rem] shrink-0 rounded-20 bg-bg-white-0 shadow-regular-md focus:outline-none',
            'data-[state=open]:animate-in data-[state=open]:fade-in-0 data-[state=open]:zoom-in-95',
            'data-[state=closed]:animate-out data-[state=closed]:fade-out-0 data-[state=closed]:zoom-out-95',
            className,
          )}
          {...rest}
        >
          {children}
          {showClose && (
            <DialogPrimitive.Close asChild>
              <CompactButton.Root
                variant="ghost"
                size="large"
                className="absolute right-4 top-4"
                aria-label="Закрыть"
              >
                <CompactButton.Icon as={RiCloseLine} />
              </CompactButton.Root>
            </DialogPrimitive.Close>
          )}
        </DialogPrimitive.Content>
      </Overlay>
    </DialogPrimitive.Portal>
  );
}
Content.displayName = 'ModalContent';

export function Title({ className, ...rest }: ComponentPropsWithoutRef<typeof DialogPrimitive.Title>) {
  return (
    <DialogPrimitive.Title className={cnExt('text-label-sm text-text-strong-950', className)} {...rest} />
  );
}
Title.displayName = 'ModalTitle';

export function Description({
  className,
  ...rest
}: ComponentPropsWithoutRef<typeof DialogPrimitive.Description>) {
  return (
    <DialogPrimitive.Description
      className={cnExt('text-paragraph-xs text-text-sub-600', className)}
      {...rest}
    />
  );
}
Description.displayName = 'ModalDescription';

type HeaderProps = HTMLAttributes<HTMLDivElement> & {
  icon?: ComponentType<{ className?: string }>;
  title?: ReactNode;
  description?: ReactNode;
};

export function Header({ icon: Icon, title, description, className, children, ...rest }: HeaderProps) {
  return (
    <div
      className={cnExt('flex items-start gap-3.5 border-b border-stroke-soft-200 py-4 pl-5 pr-14', className)}
      {...rest}
    >
      {children ?? (
        <>
          {Icon && (
            <div className="flex size-10 shrink-0 items-center justify-center rounded-full bg-bg-white-0 ring-1 ring-inset ring-stroke-soft-200">
              <Icon className="size-5 text-text-sub-600" aria-hidden />
            </div>
          )}
          {(title || description) && (
            <div className="flex min-w-0 flex-1 flex-col gap-1">
              {title && <Title>{title}</Title>}
              {description && <Description>{description}</Description>}
            </div>
          )}
        </>
      )}
    </div>
  );
}
Header.displayName = 'ModalHeader';

export function Body({ className, ...rest }: HTMLAttributes<HTMLDivElement>) {
  return <div className={cnExt('p-5', className)} {...rest} />;
}
Body.displayName = 'ModalBody';

export function Footer({ className, ...rest }: HTMLAttributes<HTMLDivElement>) {
  return (
    <div
      className={cnExt(
        'flex items-center justify-between gap-3 border-t border-stroke-soft-200 px-5 py-4',
        className,
      )}
      {...rest}
    />
  );
}
Footer.displayName = 'ModalFooter';

export const Root = DialogPrimitive.Root;
export const Trigger = DialogPrimitive.Trigger;
export const Close = DialogPrimitive.Close;
export const Portal = DialogPrimitive.Portal;


/** The family as one value, for `import { Modal }` beside `import * as Modal`. */
export const Modal = {
  Root: Root,
  Trigger: Trigger,
  Close: Close,
  Portal: Portal,
  Overlay: Overlay,
  Content: Content,
  Header: Header,
  Title: Title,
  Description: Description,
  Body: Body,
  Footer: Footer,
};
