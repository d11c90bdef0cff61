// The text input family: `Input.Root` holding `Input.Wrapper` (a label around `Input.Input` and
// `Input.Icon`), and the affixes `Input.Affix` (beside the wrapper) and `Input.InlineAffix`.
// Decisions:
// - The frame is a separate layer above the root (a before-element with the same radius that
//   ignores the pointer), so the frame and its colour change without moving the content.
// - The wrapper is a label: a click anywhere in it focuses the input.
// - Emptiness is read from `:placeholder-shown`, so the icon and affixes are pale only while the
//   placeholder shows; a field without a placeholder counts as filled.
// - With `hasError` the frame stays `error-base` on hover and in focus; without it the frame turns
//   transparent on hover only when the wrapper is the root's only child (an affix keeps it).
import { Slot } from '@radix-ui/react-slot';
import {
  useId,
  type ElementType,
  type HTMLAttributes,
  type InputHTMLAttributes,
  type LabelHTMLAttributes,
  type Ref,
} from 'react';
import type { PolymorphicComponentProps } from '@/utils/polymorphic';
import { recursiveCloneChildren } from '@/utils/recursive-clone-children';
import { tv, type VariantProps } from '@/utils/tv';

const ROOT_NAME = 'InputRoot';
const WRAPPER_NAME = 'InputWrapper';
const INPUT_NAME = 'InputEl';
const ICON_NAME = 'InputIcon';
const AFFIX_NAME = 'InputAffixButton';
const INLINE_AFFIX_NAME = 'InputInlineAffixButton';

export const inputVariants = tv({
  slots: {
    root: [
      'group/input relative flex w-full overflow-hidden bg-bg-white-0 text-text-strong-950 shadow-regular-xs',
      'transition duration-200 ease-out divide-x divide-stroke-soft-200',
      'before:pointer-events-none before:absolute before:inset-0 before:z-10 before:rounded-[inherit] before:ring-1 before:ring-inset before:ring-stroke-soft-200',
      'before:transition before:duration-200 before:ease-out',
      'hover:shadow-none has-[input:focus]:shadow-button-important-focus has-[input:focus]:before:ring-stroke-strong-950',
      'has-[input:disabled]:shadow-none has-[input:disabled]:before:ring-transparent',
    ],
    wrapper: [
      'group/input-wrapper flex w-full cursor-text items-center bg-bg-white-0 transition duration-200 ease-out',
      'hover:[&:not(:has(input:focus))]:bg-bg-weak-50 has-[input:disabled]:pointer-events-none has-[input:disabled]:bg-bg-weak-50',
    ],
    input: [
      'w-full bg-transparent text-paragraph-sm text-text-strong-950 outline-none transition duration-200 ease-out',
      'placeholder:select-none placeholder:text-text-soft-400 group-hover/input-wrapper:placeholder:text-text-sub-600 focus:outline-none focus:placeholder:text-text-sub-600',
      'disabled:text-text-disabled-300 disabled:placeholder:text-text-disabled-300',
    ],
    icon: [
      'flex size-5 shrink-0 select-none items-center justify-center text-text-sub-600 transition duration-200 ease-out',
      '[label:not(:hover):has(input:placeholder-shown:not(:focus))>&]:text-text-soft-400',
      '[label:has(input:disabled)>&]:text-text-disabled-300',
    ],
    affix: [
      'flex shrink-0 items-center truncate text-paragraph-sm text-text-sub-600 transition duration-200 ease-out',
      'group-has-[input:placeholder-shown:not(:focus)]/input:text-text-soft-400',
    ],
    inlineAffix: [
      'shrink-0 text-paragraph-sm text-text-sub-600 transition duration-200 ease-out',
      'group-has-[input:placeholder-shown:not(:focus)]/input-wrapper:text-text-soft-400',
    ],
  },
  variants: {
    size: {
      medium: { root: 'rounded-10', wrapper: 'gap-2 px-3', input: 'h-10', affix: 'px-3' },
      small: { root: 'rounded-lg', wrapper: 'gap-2 px-2.5', input: 'h-9', affix: 'px-2.5' },
      xsmall: { root: 'rounded-lg', wrapper: 'gap-1.5 px-2', input: 'h-8', affix: 'px-2.5' },
    },
    hasError: {
      true: {
        root: 'before:ring-error-base hover:before:ring-error-base has-[input:focus]:shadow-button-error-focus has-[input:focus]:before:ring-error-base',
      },
      false: { root: 'hover:[&:has(>:only-child):not(:has(input:focus))]:before:ring-transparent' },
    },
  },
  defaultVariants: { size: 'medium', hasError: false },
});

type Shared = VariantProps<typeof inputVariants>;
const PARTS = [WRAPPER_NAME, INPUT_NAME, ICON_NAME, AFFIX_NAME, INLINE_AFFIX_NAME];

export type InputRootProps = Shared &
  HTMLAttributes<HTMLDivElement> & { asChild?: boolean; ref?: Ref<HTMLDivElement> };

export function Root({ asChild, children, size, hasError, className, ref, ...rest }: InputRootProps) {
  const uniqueId = useId();
  const Component = asChild ? Slot : 'div';
  const { root } = inputVariants({ size, hasError });
  return (
    <Component ref={ref} className={root({ class: className })} {...rest}>
      {recursiveCloneChildren(children, { size, hasError }, PARTS, uniqueId, asChild)}
    </Component>
  );
}
Root.displayName = ROOT_NAME;

type WrapperProps = Shared &
  LabelHTMLAttributes<HTMLLabelElement> & { asChild?: boolean; ref?: Ref<HTMLLabelElement> };

export function Wrapper({ asChild, children, size, hasError, className, ref, ...rest }: WrapperProps) {
  const Component = asChild ? Slot : 'label';
  const { wrapper } = inputVariants({ size, hasError });
  return (
    <Component ref={ref} className={wrapper({ class: className })} {...rest}>
      {children}
    </Component>
  );
}
Wrapper.displayName = WRAPPER_NAME;

export type InputElProps = Shared &
  Omit<InputHTMLAttributes<HTMLInputElement>, 'size'> & { asChild?: boolean; ref?: Ref<HTMLInputElement> };

function InputEl({ asChild, size, hasError, className, type = 'text', ref, ...rest }: InputElProps) {
  const Component = asChild ? Slot : 'input';
  const { input } = inputVariants({ size, hasError });
  return <Component ref={ref} type={type} className={input({ class: className })} {...rest} />;
}
InputEl.displayName = INPUT_NAME;

export function Icon<T extends ElementType = 'div'>({
  size,
  hasError,
  as,
  className,
  ...rest
}: PolymorphicComponentProps<T, Shared>) {
  const Component: ElementType = as ?? 'div';
  const { icon } = inputVariants({ size, hasError });
  return <Component className={icon({ class: className })} aria-hidden {...rest} />;
}
Icon.displayName = ICON_NAME;

export function Affix({ size, hasError, className, ...rest }: Shared & HTMLAttributes<HTMLDivElement>) {
  const { affix } = inputVariants({ size, hasError });
  return <div className={affix({ class: className })} {...rest} />;
}
Affix.displayName = AFFIX_NAME;

export function InlineAffix({ size, hasError, className, ...rest }: Shared & HTMLAttributes<HTMLSpanElement>) {
  const { inlineAffix } = inputVariants({ size, hasError });
  return <span className={inlineAffix({ class: className })} {...rest} />;
}
InlineAffix.displayName = INLINE_AFFIX_NAME;


/** The family as one value, for `import { Input }`; `Input.Input` is the input element itself. */
export const Input = Object.assign(InputEl, {
  Root: Root,
  Wrapper: Wrapper,
  Input: InputEl,
  Icon: Icon,
  Affix: Affix,
  InlineAffix: InlineAffix,
});
