// The on/off switch: the Radix switch with a 28 × 16 track and a 12px thumb.
// Decisions:
// - The track's fill is the root's text colour, so hover, focus, press and the on state combine on
//   one element without chained group variants.
// - The thumb's hole is a radial mask on an inner disc; the shadow sits on the outer thumb, because
//   a mask clips an element's own shadow.
import * as SwitchPrimitive from '@radix-ui/react-switch';
import type { ComponentPropsWithoutRef, Ref } from 'react';
import { cnExt } from '@/utils/cn';

export type SwitchRootProps = ComponentPropsWithoutRef<typeof SwitchPrimitive.Root> & {
  ref?: Ref<HTMLButtonElement>;
};

export function Root({ className, ref, ...rest }: SwitchRootProps) {
  return (
    <SwitchPrimitive.Root
      ref={ref}
      className={cnExt(
        'group/switch relative block h-5 w-8 shrink-0 p-0.5 outline-none цель-тача focus:outline-none',
        'text-bg-soft-200 hover:text-bg-sub-300 focus-visible:text-bg-sub-300 active:text-bg-soft-200',
        'data-[state=checked]:text-primary-base data-[state=checked]:hover:text-primary-darker data-[state=checked]:focus-visible:text-primary-darker data-[state=checked]:active:text-primary-base',
        'disabled:pointer-events-none',
        className,
      )}
      {...rest}
    >
      <div
        className={cnExt(
          'h-4 w-7 rounded-full bg-current p-0.5 transition duration-200 ease-out',
          'group-disabled/switch:bg-bg-white-0 group-disabled/switch:p-[3px] group-disabled/switch:ring-1 group-disabled/switch:ring-inset group-disabled/switch:ring-stroke-soft-200',
        )}
      >
        <SwitchPrimitive.Thumb
          className={cnExt(
            'pointer-events-none block size-3 rounded-full shadow-switch-thumb transition-transform duration-200 ease-out',
            'data-[state=checked]:translate-x-3 group-active/switch:scale-[0.833]',
            'group-disabled/switch:size-2.5 group-disabled/switch:shadow-none',
          )}
        >
          <span
            className={cnExt(
              'block size-full rounded-full bg-static-white [mask:radial-gradient(circle_at_center,transparent_1.95px,#000_2.05px)]',
              'group-disabled/switch:bg-bg-soft-200 group-disabled/switch:[mask:none]',
            )}
          />
        </SwitchPrimitive.Thumb>
      </div>
    </SwitchPrimitive.Root>
  );
}
Root.displayName = 'SwitchRoot';


/** The family as one value, for `import { Switch }` beside `import * as Switch`. */
export const Switch = { Root: Root };
