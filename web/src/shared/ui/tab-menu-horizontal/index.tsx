// The horizontal tab strip: Radix tabs in a sideways-scrolling wrapper, with an underline that
// slides to the active tab.
// Decisions:
// - Tabs never wrap and are never abbreviated; the wrapper scrolls, and the caller gets it through
//   `wrapperRef` to tell whether the tabs overflow (the card tab strip shows arrows from it).
// - The underline lies 1px below the list on its bottom border, hidden until measured and while no
//   tab is active; when the active tab moves, the wrapper scrolls smoothly to centre it.
// - Only a changed position of the active tab scrolls the strip, so a person scrolling by hand is
//   not pulled back by unrelated changes inside the list.
// - A tab names the panel it controls only when the caller says so: the strips switch views and
//   cards drawn below them, never a tab panel, and the library's default pointed at no element.
import * as TabsPrimitive from '@radix-ui/react-tabs';
import mergeRefs from 'merge-refs';
import { useRef, useState, type ComponentPropsWithoutRef, type ElementType, type Ref } from 'react';
import { useTabObserver } from '@/hooks/use-tab-observer';
import { cnExt } from '@/utils/cn';
import type { PolymorphicComponentProps } from '@/utils/polymorphic';

export const Root = (props: Omit<ComponentPropsWithoutRef<typeof TabsPrimitive.Root>, 'orientation'>) => (
  <TabsPrimitive.Root orientation="horizontal" {...props} className={cnExt('w-full', props.className)} />
);
Root.displayName = 'TabsHorizontalRoot';

type ListProps = ComponentPropsWithoutRef<typeof TabsPrimitive.List> & {
  wrapperClassName?: string;
  wrapperRef?: Ref<HTMLDivElement>;
  ref?: Ref<HTMLDivElement>;
};

export function List({ children, className, wrapperClassName, wrapperRef, ref, ...rest }: ListProps) {
  const wrapper = useRef<HTMLDivElement>(null);
  const last = useRef<{ el: HTMLElement; left: number; width: number } | null>(null);
  const [line, setLine] = useState<{ left: number; width: number } | null>(null);
  const { listRef } = useTabObserver({
    onActiveTabChange: (_, el) => {
      const left = el.offsetLeft;
      const width = el.offsetWidth;
      const prev = last.current;
      if (prev && prev.el === el && prev.left === left && prev.width === width) return;
      last.current = { el, left, width };
      setLine({ left, width });
      const box = wrapper.current;
      if (box && typeof box.scrollTo === 'function') {
        box.scrollTo({ left: left - box.clientWidth / 2 + width / 2, behavior: 'smooth' });
      }
    },
  });
  return (
    <div
      ref={mergeRefs(wrapper, wrapperRef)}
      className={cnExt(
        'relative grid overflow-x-auto overflow-y-hidden overscroll-contain',
        wrapperClassName,
      )}
    >
      <TabsPrimitive.List
        ref={mergeRefs(ref, listRef)}
        className={cnExt(
          'group/tab-list relative flex h-12 items-center gap-6 whitespace-nowrap border-y border-stroke-soft-200',
          className,
        )}
        {...rest}
      >
        {children}
        <div
          aria-hidden
          className={cnExt(
            'absolute -bottom-px left-0 h-0.5 bg-primary-base opacity-0 transition-all duration-300 [transition-timing-function:cubic-bezier(0.65,0,0.35,1)]',
            'group-has-[[data-state=active]]/tab-list:opacity-100',
            !line && 'hidden',
          )}
          style={line ? { transform: `translate3d(${line.left}px, 0, 0)`, width: line.width } : undefined}
        />
      </TabsPrimitive.List>
    </div>
  );
}
List.displayName = 'TabsHorizontalList';

type TriggerProps = ComponentPropsWithoutRef<typeof TabsPrimitive.Trigger> & { ref?: Ref<HTMLButtonElement> };

export function Trigger({ className, ref, 'aria-controls': controls, ...rest }: TriggerProps) {
  return (
    <TabsPrimitive.Trigger
      ref={ref}
      aria-controls={controls}
      className={cnExt(
        'group/tab-item relative flex h-12 items-center justify-center gap-1.5 whitespace-nowrap py-3.5 text-label-sm text-text-sub-600 outline-none цель-тача',
        'transition duration-200 ease-out focus:outline-none focus-visible:text-text-strong-950 data-[state=active]:text-text-strong-950',
        className,
      )}
      {...rest}
    />
  );
}
Trigger.displayName = 'TabsHorizontalTrigger';

export function Icon<T extends ElementType = 'div'>({
  as,
  className,
  ...rest
}: PolymorphicComponentProps<T>) {
  const Component: ElementType = as ?? 'div';
  return (
    <Component
      className={cnExt(
        'size-5 shrink-0 text-text-sub-600 transition duration-200 ease-out group-data-[state=active]/tab-item:text-primary-base',
        className,
      )}
      aria-hidden
      {...rest}
    />
  );
}
Icon.displayName = 'TabsHorizontalIcon';

export function ArrowIcon<T extends ElementType = 'div'>({
  as,
  className,
  ...rest
}: PolymorphicComponentProps<T>) {
  const Component: ElementType = as ?? 'div';
  return (
    <Component className={cnExt('size-5 shrink-0 text-text-sub-600', className)} aria-hidden {...rest} />
  );
}
ArrowIcon.displayName = 'TabsHorizontalArrow';

export const Content = TabsPrimitive.Content;


/** The family as one value, for `import { TabMenu }` beside `import * as TabMenu`. */
export const TabMenu = {
  Root: Root,
  List: List,
  Trigger: Trigger,
  Icon: Icon,
  ArrowIcon: ArrowIcon,
  Content: Content,
};
