// The line under a field: `Hint.Root` with `Hint.Icon`.
// Decisions:
// - An error hint paints text and icon in `error-base`, and the words say what is wrong and how to
//   fix it: a red frame without words never happens.
import { useId, type ElementType, type HTMLAttributes, type Ref } from 'react';
import type { PolymorphicComponentProps } from '@/utils/polymorphic';
import { recursiveCloneChildren } from '@/utils/recursive-clone-children';
import { tv, type VariantProps } from '@/utils/tv';

const ROOT_NAME = 'HintRoot';
const ICON_NAME = 'HintIcon';

export const hintVariants = tv({
  slots: {
    root: 'flex items-center gap-1 text-paragraph-xs text-text-sub-600',
    icon: 'size-4 shrink-0 text-text-soft-400',
  },
  variants: {
    hasError: { true: { root: 'text-error-base', icon: 'text-error-base' } },
    disabled: { true: { root: 'text-text-disabled-300', icon: 'text-text-disabled-300' } },
  },
});

type Shared = VariantProps<typeof hintVariants>;

export type HintRootProps = Shared & HTMLAttributes<HTMLDivElement> & { ref?: Ref<HTMLDivElement> };

export function Root({ children, hasError, disabled, className, ref, ...rest }: HintRootProps) {
  const uniqueId = useId();
  const { root } = hintVariants({ hasError, disabled });
  return (
    <div ref={ref} className={root({ class: className })} {...rest}>
      {recursiveCloneChildren(children, { hasError, disabled }, [ICON_NAME], uniqueId)}
    </div>
  );
}
Root.displayName = ROOT_NAME;

export function Icon<T extends ElementType = 'div'>({
  hasError,
  disabled,
  as,
  className,
  ...rest
}: PolymorphicComponentProps<T, Shared>) {
  const Component: ElementType = as ?? 'div';
  const { icon } = hintVariants({ hasError, disabled });
  return <Component className={icon({ class: className })} aria-hidden {...rest} />;
}
Icon.displayName = ICON_NAME;


/** The family as one value, for `import { Hint }` beside `import * as Hint`. */
export const Hint = { Root: Root, Icon: Icon };
