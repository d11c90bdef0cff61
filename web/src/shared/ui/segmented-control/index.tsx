// The segmented view switcher: Radix tabs drawn as equal columns with a floating plate under the
// active view.
// Decisions:
// - The plate follows the active trigger's offset and width as the tab observer reports them, so
//   a view added after data arrive moves it without a reload; it is hidden until measured once.
// - Inactive views are `text-sub-600`, not the paler `text-soft-400`, which measured 2.63:1 on white
//   and made live views read as disabled.
// - A view names a panel it controls only when the caller says so: the views switch what is drawn
//   below, never a tab panel, and the library's default pointed at no element.
import * as TabsPrimitive from '@radix-ui/react-tabs';
import { useState, type ComponentPropsWithoutRef, type Ref } from 'react';
import mergeRefs from 'merge-refs';
import { useTabObserver } from '@/hooks/use-tab-observer';
import { cnExt } from '@/utils/cn';

export const Root = TabsPrimitive.Root;

type ListProps = ComponentPropsWithoutRef<typeof TabsPrimitive.List> & {
  floatingBgClassName?: string;
  ref?: Ref<HTMLDivElement>;
};

export function List({ children, className, floatingBgClassName, ref, ...rest }: ListProps) {
  const [plate, setPlate] = useState<{ left: number; width: number } | null>(null);
  const { listRef } = useTabObserver({
    onActiveTabChange: (_, el) =>
      setPlate((prev) =>
        prev && prev.left === el.offsetLeft && prev.width === el.offsetWidth
          ? prev
          : { left: el.offsetLeft, width: el.offsetWidth },
      ),
  });
  return (
    <TabsPrimitive.List
      ref={mergeRefs(ref, listRef)}
      className={cnExt(
        'relative isolate grid w-full auto-cols-fr grid-flow-col gap-1 rounded-10 bg-bg-weak-50 p-1',
        className,
      )}
      {...rest}
    >
      {children}
      <div
        aria-hidden
        className={cnExt(
          'absolute inset-y-1 left-0 -z-10 rounded-md bg-bg-white-0 shadow-toggle-switch transition-transform duration-300 [transition-timing-function:cubic-bezier(0.65,0,0.35,1)]',
          !plate && 'hidden',
          floatingBgClassName,
        )}
        style={plate ? { transform: `translate3d(${plate.left}px, 0, 0)`, width: plate.width } : undefined}
      />
    </TabsPrimitive.List>
  );
}
List.displayName = 'SegmentedControlList';

type TriggerProps = ComponentPropsWithoutRef<typeof TabsPrimitive.Trigger> & { ref?: Ref<HTMLButtonElement> };

export function Trigger({ className, ref, 'aria-controls': controls, ...rest }: TriggerProps) {
  return (
    <TabsPrimitive.Trigger
      ref={ref}
      aria-controls={controls}
      className={cnExt(
        'peer relative z-10 flex h-7 min-w-0 items-center justify-center gap-1.5 whitespace-nowrap rounded-md px-1 text-label-sm text-text-sub-600 outline-none цель-тача',
        'transition duration-300 ease-out focus:outline-none focus-visible:text-text-strong-950 data-[state=active]:text-text-strong-950',
        className,
      )}
      {...rest}
    />
  );
}
Trigger.displayName = 'SegmentedControlTrigger';

export const Content = TabsPrimitive.Content;


/** The family as one value, for `import { SegmentedControl }` beside `import * as SegmentedControl`. */
export const SegmentedControl = {
  Root: Root,
  List: List,
  Trigger: Trigger,
  Content: Content,
};
