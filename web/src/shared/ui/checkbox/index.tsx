// The one checkbox of the product: the Radix checkbox, drawn rather than styled.
// Decisions:
// - The frame's colour is the root's text colour (`fill-current`), so hover, keyboard focus and the
//   checked state combine on one element; a disabled box keeps the `bg-soft-200` frame in every
//   state (important, because checked would otherwise win) and draws no inner square.
// - The check and the dash are white strokes drawn in with a 300 ms dash animation; the check is
//   hidden when indeterminate and the dash in every other state.
import * as CheckboxPrimitive from '@radix-ui/react-checkbox';
import type { ComponentPropsWithoutRef, Ref } from 'react';
import { cnExt } from '@/utils/cn';

export type CheckboxRootProps = ComponentPropsWithoutRef<typeof CheckboxPrimitive.Root> & {
  ref?: Ref<HTMLButtonElement>;
};

const CHECK_LENGTH = 11.3137;
const DASH_LENGTH = 8;

export function Root({ className, ref, ...rest }: CheckboxRootProps) {
  return (
    <CheckboxPrimitive.Root
      ref={ref}
      className={cnExt(
        'group/checkbox relative flex size-5 shrink-0 items-center justify-center outline-none цель-тача focus:outline-none',
        'text-bg-soft-200 transition duration-200 ease-out hover:text-bg-sub-300 focus-visible:text-primary-base',
        'data-[state=checked]:text-primary-base data-[state=checked]:hover:text-primary-darker data-[state=checked]:focus-visible:text-primary-dark',
        'data-[state=indeterminate]:text-primary-base data-[state=indeterminate]:hover:text-primary-darker data-[state=indeterminate]:focus-visible:text-primary-dark',
        'disabled:pointer-events-none disabled:!text-bg-soft-200',
        className,
      )}
      {...rest}
    >
      <svg width="20" height="20" viewBox="0 0 20 20" fill="none" aria-hidden className="absolute inset-0">
        <rect x="2" y="2" width="16" height="16" rx="4" className="fill-current" />
        <rect
          x="3.5"
          y="3.5"
          width="13"
          height="13"
          rx="2.6"
          className={cnExt(
            'fill-bg-white-0 drop-shadow-[0_2px_1px_rgba(27,28,29,0.12)] transition-opacity duration-200 ease-out',
            'group-data-[state=checked]/checkbox:opacity-0 group-data-[state=indeterminate]/checkbox:opacity-0 group-disabled/checkbox:hidden',
          )}
        />
        <path
          d="M1 3.5L4 6.5L9 1.5"
          transform="translate(5 6)"
          strokeWidth="1.5"
          strokeLinecap="round"
          strokeLinejoin="round"
          strokeDasharray={CHECK_LENGTH}
          className={cnExt(
            'stroke-static-white transition-[stroke-dashoffset] duration-300 ease-out [stroke-dashoffset:11.3137]',
            'group-data-[state=checked]/checkbox:[stroke-dashoffset:0] group-data-[state=indeterminate]/checkbox:hidden',
          )}
        />
        <path
          d="M0 1H8"
          transform="translate(6 9)"
          strokeWidth="1.5"
          strokeLinecap="round"
          strokeDasharray={DASH_LENGTH}
          className={cnExt(
            'hidden stroke-static-white transition-[stroke-dashoffset] duration-300 ease-out [stroke-dashoffset:8]',
            'group-data-[state=indeterminate]/checkbox:block group-data-[state=indeterminate]/checkbox:[stroke-dashoffset:0]',
          )}
        />
      </svg>
    </CheckboxPrimitive.Root>
  );
}
Root.displayName = 'CheckboxRoot';


/** The family as one value, for `import { Checkbox }` beside `import * as Checkbox`. */
export const Checkbox = { Root: Root };
