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

function ModalOverlay({ className, ...rest }: ComponentPropsWithoutRef<typeof DialogPrimitive.Overlay>) {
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
ModalOverlay.displayName = 'ModalOverlay';

function ModalContent({
  className,
  overlayClassName,
  showClose = true,
  children,
  ref,
  ...rest
}: ContentProps) {
  return (
    <DialogPrimitive.Portal>
      <ModalOverlay className={overlayClassName}>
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
      </ModalOverlay>
    </DialogPrimitive.Portal>
  );
}
ModalContent.displayName = 'ModalContent';

function ModalTitle({ className, ...rest }: ComponentPropsWithoutRef<typeof DialogPrimitive.Title>) {
  return (
    <DialogPrimitive.Title className={cnExt('text-label-sm text-text-strong-950', className)} {...rest} />
  );
}
ModalTitle.displayName = 'ModalTitle';

function ModalDescription({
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
ModalDescription.displayName = 'ModalDescription';

type HeaderProps = HTMLAttributes<HTMLDivElement> & {
  icon?: ComponentType<{ className?: string }>;
  title?: ReactNode;
  description?: ReactNode;
};

function ModalHeader({ icon: Icon, title, description, className, children, ...rest }: HeaderProps) {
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
              {title && <ModalTitle>{title}</ModalTitle>}
              {description && <ModalDescription>{description}</ModalDescription>}
            </div>
          )}
        </>
      )}
    </div>
  );
}
ModalHeader.displayName = 'ModalHeader';

function ModalBody({ className, ...rest }: HTMLAttributes<HTMLDivElement>) {
  return <div className={cnExt('p-5', className)} {...rest} />;
}
ModalBody.displayName = 'ModalBody';

function ModalFooter({ className, ...rest }: HTMLAttributes<HTMLDivElement>) {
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
ModalFooter.displayName = 'ModalFooter';

const ModalRoot = DialogPrimitive.Root;
const ModalTrigger = DialogPrimitive.Trigger;
const ModalClose = DialogPrimitive.Close;
const ModalPortal = DialogPrimitive.Portal;

export {
  ModalRoot as Root,
  ModalTrigger as Trigger,
  ModalClose as Close,
  ModalPortal as Portal,
  ModalOverlay as Overlay,
  ModalContent as Content,
  ModalHeader as Header,
  ModalTitle as Title,
  ModalDescription as Description,
  ModalBody as Body,
  ModalFooter as Footer,
};

/** The family as one value, for `import { Modal }` beside `import * as Modal`. */
export const Modal = {
  Root: ModalRoot,
  Trigger: ModalTrigger,
  Close: ModalClose,
  Portal: ModalPortal,
  Overlay: ModalOverlay,
  Content: ModalContent,
  Header: ModalHeader,
  Title: ModalTitle,
  Description: ModalDescription,
  Body: ModalBody,
  Footer: ModalFooter,
};
