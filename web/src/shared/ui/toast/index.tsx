// Toasts: a queue of at most five, each closing by itself after 5 s, shown in the top-right corner
// above every overlay. The product uses it for the success confirmations of mutations.
// Decisions:
// - The queue lives in the provider, mounted once above the router, so a toast survives a change
//   of section.
// - A sixth toast drops the oldest at once and clears its timer, so a dropped toast's timer never
//   fires later against a newer one.
// - Ids are "toast-", the time in milliseconds and five random base-36 characters; an id already in
//   the queue is drawn again, so two toasts in one millisecond never collide.
// - Every timer is cleared when its toast leaves early and when the provider unmounts.
// - The live region is named in Russian ("Подтверждения") because screen readers read it aloud.
import {
  RiCheckboxCircleFill,
  RiCloseLine,
  RiErrorWarningFill,
  RiInformationFill,
  RiSpamFill,
} from '@remixicon/react';
import { Slot } from '@radix-ui/react-slot';
import {
  createContext,
  Fragment,
  useCallback,
  useContext,
  useEffect,
  useId,
  useMemo,
  useRef,
  useState,
  type ButtonHTMLAttributes,
  type ElementType,
  type HTMLAttributes,
  type LiHTMLAttributes,
  type OlHTMLAttributes,
  type ReactNode,
  type Ref,
} from 'react';
import { cnExt } from '@/utils/cn';
import type { PolymorphicComponentProps } from '@/utils/polymorphic';
import { recursiveCloneChildren } from '@/utils/recursive-clone-children';
import { tv } from '@/utils/tv';

export const DEFAULT_DURATION = 5000;
const DEFAULT_LIMIT = 5;

export type ToastVariant = 'info' | 'success' | 'warning' | 'error' | 'default';

export interface ToastItem {
  id: string;
  variant?: ToastVariant;
  title?: ReactNode;
  description?: ReactNode;
  /** Milliseconds; absent: the provider's default; 0: stays until closed. */
  duration?: number;
  action?: ReactNode;
}

interface ToastContextValue {
  toasts: ToastItem[];
  addToast: (item: Omit<ToastItem, 'id'> & { id?: string }) => string;
  dismissToast: (id: string) => void;
  removeToast: (id: string) => void;
}

const ToastContext = createContext<ToastContextValue | null>(null);

export function useToast(): ToastContextValue {
  const value = useContext(ToastContext);
  if (!value) throw new Error('Toast.useToast must be used within <Toast.Provider>');
  return value;
}

function newId(taken: (id: string) => boolean): string {
  for (;;) {
    const id = `toast-${Date.now()}-${Math.random().toString(36).slice(2, 7).padEnd(5, '0')}`;
    if (!taken(id)) return id;
  }
}

export interface ToastProviderProps {
  children: ReactNode;
  duration?: number;
  limit?: number;
  /** Accepted for compatibility; toasts are not swiped. */
  swipeDirection?: 'up' | 'down' | 'left' | 'right';
}

export function Provider({ children, duration = DEFAULT_DURATION, limit = DEFAULT_LIMIT }: ToastProviderProps) {
  const queue = useRef<ToastItem[]>([]);
  const timers = useRef(new Map<string, ReturnType<typeof setTimeout>>());
  const [toasts, setToasts] = useState<ToastItem[]>([]);

  const clearTimer = useCallback((id: string) => {
    const t = timers.current.get(id);
    if (t !== undefined) clearTimeout(t);
    timers.current.delete(id);
  }, []);

  const removeToast = useCallback(
    (id: string) => {
      clearTimer(id);
      if (!queue.current.some((t) => t.id === id)) return;
      queue.current = queue.current.filter((t) => t.id !== id);
      setToasts(queue.current);
    },
    [clearTimer],
  );

  const addToast = useCallback(
    (item: Omit<ToastItem, 'id'> & { id?: string }) => {
      const id = item.id ?? newId((x) => queue.current.some((t) => t.id === x) || timers.current.has(x));
      const ms = item.duration ?? duration;
      clearTimer(id);
      let next = [...queue.current.filter((t) => t.id !== id), { ...item, id, duration: ms }];
      if (next.length > limit) {
        const dropped = next.slice(0, next.length - limit);
        for (const t of dropped) clearTimer(t.id);
        next = next.slice(next.length - limit);
      }
      queue.current = next;
      setToasts(next);
      if (ms > 0)
        timers.current.set(
          id,
          setTimeout(() => removeToast(id), ms),
        );
      return id;
    },
    [clearTimer, duration, limit, removeToast],
  );

  useEffect(() => {
    const pending = timers.current;
    return () => {
      for (const t of pending.values()) clearTimeout(t);
      pending.clear();
    };
  }, []);

  const value = useMemo(
    () => ({ toasts, addToast, dismissToast: removeToast, removeToast }),
    [toasts, addToast, removeToast],
  );
  return <ToastContext.Provider value={value}>{children}</ToastContext.Provider>;
}
Provider.displayName = 'ToastProvider';

export const toastVariants = tv({
  slots: {
    root: [
      'pointer-events-auto relative flex w-full items-start gap-3 overflow-hidden rounded-2xl bg-bg-white-0 p-3.5',
      'shadow-regular-md ring-1 ring-inset ring-stroke-soft-200 animate-in fade-in-0 slide-in-from-top-full',
    ],
    icon: 'size-5 shrink-0',
  },
  variants: {
    variant: {
      default: { icon: 'text-text-sub-600' },
      info: { icon: 'text-information-base' },
      success: { icon: 'text-success-base' },
      warning: { icon: 'text-warning-base' },
      error: { icon: 'text-error-base' },
    },
  },
  defaultVariants: { variant: 'default' },
});

const ИКОНКИ: Record<ToastVariant, ElementType> = {
  default: RiInformationFill,
  info: RiInformationFill,
  success: RiCheckboxCircleFill,
  warning: RiErrorWarningFill,
  error: RiSpamFill,
};

export interface ToastRootProps extends LiHTMLAttributes<HTMLLIElement> {
  variant?: ToastVariant;
  /** Closes itself after this many milliseconds when used on its own. */
  duration?: number;
  onOpenChange?: (open: boolean) => void;
  defaultOpen?: boolean;
  toastId?: string;
  ref?: Ref<HTMLLIElement>;
}

export function Root({
  variant = 'default',
  duration,
  onOpenChange,
  defaultOpen = true,
  toastId,
  className,
  children,
  ref,
  ...rest
}: ToastRootProps) {
  const uniqueId = useId();
  const [open, setOpen] = useState(defaultOpen);
  const report = useRef(onOpenChange);
  useEffect(() => {
    report.current = onOpenChange;
  });
  useEffect(() => {
    if (!open || !duration || duration <= 0) return;
    const t = setTimeout(() => {
      setOpen(false);
      report.current?.(false);
    }, duration);
    return () => clearTimeout(t);
  }, [open, duration]);
  if (!open) return null;
  const { root } = toastVariants({ variant });
  return (
    <li
      ref={ref}
      data-state="open"
      data-variant={variant}
      data-toast-id={toastId}
      className={root({ class: className })}
      {...rest}
    >
      {recursiveCloneChildren(children, { variant }, ['ToastIcon'], uniqueId)}
    </li>
  );
}
Root.displayName = 'ToastRoot';

export function Icon<T extends ElementType = 'div'>({
  variant = 'default',
  as,
  className,
  ...rest
}: PolymorphicComponentProps<T, { variant?: ToastVariant }>) {
  const Component: ElementType = as ?? ИКОНКИ[variant];
  const { icon } = toastVariants({ variant });
  return <Component className={icon({ class: className })} aria-hidden {...rest} />;
}
Icon.displayName = 'ToastIcon';

export function Content({ className, ...rest }: HTMLAttributes<HTMLDivElement>) {
  return <div className={cnExt('flex min-w-0 flex-1 flex-col gap-1', className)} {...rest} />;
}
Content.displayName = 'ToastContent';

export function Title({ className, ...rest }: HTMLAttributes<HTMLDivElement>) {
  return <div className={cnExt('text-label-sm text-text-strong-950', className)} {...rest} />;
}
Title.displayName = 'ToastTitle';

export function Description({ className, ...rest }: HTMLAttributes<HTMLDivElement>) {
  return <div className={cnExt('text-paragraph-sm text-text-sub-600', className)} {...rest} />;
}
Description.displayName = 'ToastDescription';

export function Action({
  asChild,
  className,
  type,
  ...rest
}: ButtonHTMLAttributes<HTMLButtonElement> & { asChild?: boolean }) {
  const Component = asChild ? Slot : 'button';
  return (
    <Component
      type={asChild ? type : (type ?? 'button')}
      className={cnExt(
        'relative inline-flex h-8 shrink-0 items-center rounded-md bg-primary-base px-3 text-label-sm text-static-white outline-none цель-тача',
        'transition duration-200 ease-out hover:bg-primary-darker focus-visible:ring-2 focus-visible:ring-primary-base/40',
        className,
      )}
      {...rest}
    />
  );
}
Action.displayName = 'ToastAction';

export function Close({ className, ...rest }: ButtonHTMLAttributes<HTMLButtonElement>) {
  return (
    <button
      type="button"
      aria-label="Закрыть"
      className={cnExt(
        'relative flex size-6 shrink-0 items-center justify-center rounded-md text-text-soft-400 outline-none цель-тача',
        'transition duration-200 ease-out hover:bg-bg-weak-50 hover:text-text-strong-950 focus-visible:ring-2 focus-visible:ring-stroke-strong-950/10',
        className,
      )}
      {...rest}
    >
      <RiCloseLine className="size-4" aria-hidden />
    </button>
  );
}
Close.displayName = 'ToastClose';

export interface ToastViewportProps extends OlHTMLAttributes<HTMLOListElement> {
  renderToast?: (item: ToastItem, dismiss: () => void) => ReactNode;
  ref?: Ref<HTMLOListElement>;
}

export function Viewport({ renderToast, className, children, ref, ...rest }: ToastViewportProps) {
  const { toasts, dismissToast } = useToast();
  return (
    <ol
      ref={ref}
      role="region"
      aria-label="Подтверждения"
      aria-live="polite"
      aria-atomic="false"
      className={cnExt(
        'pointer-events-none fixed right-4 top-4 z-[100] flex max-h-screen w-[calc(100%-2rem)] max-w-[23.75rem] flex-col gap-2 sm:right-6 sm:top-6',
        className,
      )}
      {...rest}
    >
      {children}
      {toasts.map((item) => {
        const dismiss = () => dismissToast(item.id);
        if (renderToast) return <Fragment key={item.id}>{renderToast(item, dismiss)}</Fragment>;
        return (
          <Root key={item.id} variant={item.variant} toastId={item.id} data-подтверждение="">
            <Icon />
            <Content>
              {item.title && <Title>{item.title}</Title>}
              {item.description && <Description>{item.description}</Description>}
            </Content>
            {item.action}
            <Close onClick={dismiss} />
          </Root>
        );
      })}
    </ol>
  );
}
Viewport.displayName = 'ToastViewport';


/** The family as one value, for `import { Toast }` beside `import * as Toast`. */
export const Toast = {
  Provider: Provider,
  Viewport: Viewport,
  Root: Root,
  Icon: Icon,
  Content: Content,
  Title: Title,
  Description: Description,
  Action: Action,
  Close: Close,
  useToast,
};
