// Tooltips: the Radix tooltip in a portal on layer 50, dark or light, in three sizes, with an
// arrow clipped to a triangle. Each user places its own provider (the grid header waits 200 ms).
// Decisions:
// - The table `tooltipVariants` is exported: the chart tooltip draws in the same dark small style.
// - The arrow is a bordered square rotated −45° and clipped to its two outer sides, so it carries
//   the tooltip's own ring instead of an SVG triangle that cannot.
import * as TooltipPrimitive from '@radix-ui/react-tooltip';
import type { ComponentPropsWithoutRef, Ref } from 'react';
import { tv, type VariantProps } from '@/utils/tv';

export const tooltipVariants = tv({
  slots: {
    content: [
      'z-50 shadow-tooltip',
      'animate-in fade-in-0 zoom-in-95',
      'data-[state=closed]:animate-out data-[state=closed]:fade-out-0 data-[state=closed]:zoom-out-95',
      'data-[side=bottom]:slide-in-from-top-2 data-[side=left]:slide-in-from-right-2 data-[side=right]:slide-in-from-left-2 data-[side=top]:slide-in-from-bottom-2',
    ],
    arrow: '-translate-y-1/2 -rotate-45 border [clip-path:polygon(0_100%,0_0,100%_100%)]',
  },
  variants: {
    size: {
      xsmall: { content: 'rounded px-1.5 py-0.5 text-paragraph-xs', arrow: 'rounded-bl-sm' },
      small: { content: 'rounded-md px-2.5 py-1 text-paragraph-sm', arrow: 'rounded-bl-3' },
      medium: { content: 'rounded-xl p-3 text-label-sm', arrow: 'rounded-bl-sm' },
    },
    variant: {
      dark: {
        content: 'bg-bg-strong-950 text-text-white-0',
        arrow: 'border-stroke-strong-950 bg-bg-strong-950',
      },
      light: {
        content: 'bg-bg-white-0 text-text-strong-950 ring-1 ring-stroke-soft-200',
        arrow: 'border-stroke-soft-200 bg-bg-white-0',
      },
    },
  },
  compoundVariants: [
    { size: 'xsmall', variant: 'dark', class: { arrow: 'size-1.5' } },
    { size: ['small', 'medium'], variant: 'dark', class: { arrow: 'size-2' } },
    { size: 'xsmall', variant: 'light', class: { arrow: 'size-2' } },
    { size: ['small', 'medium'], variant: 'light', class: { arrow: 'size-2.5' } },
  ],
  defaultVariants: { size: 'small', variant: 'dark' },
});

type ContentProps = ComponentPropsWithoutRef<typeof TooltipPrimitive.Content> &
  VariantProps<typeof tooltipVariants> & { ref?: Ref<HTMLDivElement> };

export function Content({ size, variant, className, children, sideOffset = 4, ref, ...rest }: ContentProps) {
  const { content, arrow } = tooltipVariants({ size, variant });
  return (
    <TooltipPrimitive.Portal>
      <TooltipPrimitive.Content
        ref={ref}
        sideOffset={sideOffset}
        className={content({ class: className })}
        {...rest}
      >
        {children}
        <TooltipPrimitive.Arrow asChild>
          <div className={arrow()} />
        </TooltipPrimitive.Arrow>
      </TooltipPrimitive.Content>
    </TooltipPrimitive.Portal>
  );
}
Content.displayName = 'TooltipContent';

export const Provider = TooltipPrimitive.Provider;
export const Root = TooltipPrimitive.Root;
export const Trigger = TooltipPrimitive.Trigger;


/** The family as one value, for `import { Tooltip }` beside `import * as Tooltip`. */
export const Tooltip = {
  Provider: Provider,
  Root: Root,
  Trigger: Trigger,
  Content: Content,
};
