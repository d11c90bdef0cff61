// The tab strip of every card, placed in the detail pane's header.
// Decisions:
// - Arrows show only when there is something to scroll to on their side, never permanently: on a
//   wide monitor everything fits and arrows would be two useless targets promising more.
// - One point of tolerance in the overflow test: browsers report fractions, and a fully scrolled
//   strip can be 0.5 short.
// - Arrows stand on a SOLID surface, since tab titles scroll under them; a press scrolls by 160
//   points, about two tabs.
// - The strip shows whole tabs only: it snaps to a tab's start (after the left arrow), and a tab
//   not wholly in the free part of the strip is faded out and ignores the pointer (it stays
//   focusable; a focused tab is scrolled to the middle). «‹ визиты» beside an arrow read as a tab.
//   It vanishes at once (a fade would show the cut words first) and fades in when scrolled in.
// - Tabs never wrap (the underline runs along the strip's bottom edge) and are never abbreviated.
// - The strip scrolls by its arrows and shows no scrollbar of its own. The web view of the desktop
//   program drew an overlay scrollbar over the lower half of the tabs and took the clicks there,
//   even with the scrollbar styled away; so the scrolling box reaches 32 points below the tabs,
//   where its scrollbar lies, and the strip clips it off.
import { RiArrowLeftSLine, RiArrowRightSLine } from '@remixicon/react';
import { useEffect, useRef, useState, type FocusEvent, type ReactNode } from 'react';
import { cnExt } from '@/utils/cn';
import * as TabMenu from '../tab-menu-horizontal';

export const ШАГ = 160;
const ШИРИНА_СТРЕЛКИ = 28;

export interface CardTabsListProps {
  children: ReactNode;
  className?: string;
  подпись?: string;
}

export function CardTabsList({ children, className = 'h-10 gap-5 border-y-0', подпись }: CardTabsListProps) {
  const wrapper = useRef<HTMLDivElement>(null);
  const [края, setКрая] = useState({ влево: false, вправо: false });

  useEffect(() => {
    const el = wrapper.current;
    if (!el) return;
    const measure = () => {
      const влево = el.scrollLeft > 1;
      const вправо = el.scrollLeft + el.clientWidth < el.scrollWidth - 1;
      setКрая((prev) => (prev.влево === влево && prev.вправо === вправо ? prev : { влево, вправо }));
      const box = el.getBoundingClientRect();
      const from = box.left + (влево ? ШИРИНА_СТРЕЛКИ : 0) - 1;
      const to = box.right - (вправо ? ШИРИНА_СТРЕЛКИ : 0) + 1;
      for (const tab of el.querySelectorAll<HTMLElement>('[role="tab"]')) {
        const r = tab.getBoundingClientRect();
        tab.toggleAttribute('data-clipped', r.left < from || r.right > to);
      }
    };
    measure();
    el.addEventListener('scroll', measure, { passive: true });
    const resize = typeof ResizeObserver === 'undefined' ? null : new ResizeObserver(measure);
    resize?.observe(el);
    if (el.firstElementChild) resize?.observe(el.firstElementChild);
    // A tab widens without the strip changing size (the typeface arrives, a count loads).
    for (const tab of el.querySelectorAll('[role="tab"]')) resize?.observe(tab);
    return () => {
      el.removeEventListener('scroll', measure);
      resize?.disconnect();
    };
  }, [children]);

  // A tab reached by the keyboard is brought to the middle, so it is never focused while hidden.
  const centre = (e: FocusEvent<HTMLDivElement>) => {
    const el = wrapper.current;
    const tab = e.target;
    if (!el || !(tab instanceof HTMLElement) || tab.getAttribute('role') !== 'tab') return;
    el.scrollTo?.({ left: tab.offsetLeft - el.clientWidth / 2 + tab.offsetWidth / 2, behavior: 'smooth' });
  };

  const scroll = (direction: -1 | 1) =>
    wrapper.current?.scrollBy?.({ left: direction * ШАГ, behavior: 'smooth' });
  const arrow =
    'absolute top-0 z-10 flex h-10 w-7 items-center justify-center bg-bg-white-0 text-text-sub-600 outline-none цель-тача transition duration-200 ease-out hover:text-text-strong-950 focus-visible:text-text-strong-950';

  return (
    <div
      className="relative overflow-hidden [&_[data-clipped]]:pointer-events-none [&_[data-clipped]]:opacity-0 [&_[data-clipped]]:transition-none"
      onFocus={centre}
    >
      <TabMenu.List
        wrapperRef={wrapper}
        wrapperClassName="-mb-8 snap-x snap-mandatory scroll-pl-7 pb-8 [scrollbar-width:none] [&::-webkit-scrollbar]:hidden [&_[role=tab]]:snap-start"
        className={className}
        aria-label={подпись}
      >
        {children}
      </TabMenu.List>
      {края.влево && (
        <button
          type="button"
          aria-label="Показать вкладки левее"
          className={cnExt(arrow, 'left-0')}
          onClick={() => scroll(-1)}
        >
          <RiArrowLeftSLine className="size-4" aria-hidden />
        </button>
      )}
      {края.вправо && (
        <button
          type="button"
          aria-label="Показать вкладки правее"
          className={cnExt(arrow, 'right-0')}
          onClick={() => scroll(1)}
        >
          <RiArrowRightSLine className="size-4" aria-hidden />
        </button>
      )}
    </div>
  );
}

export function CardTabTrigger({ value, children }: { value: string; children: ReactNode }) {
  return (
    <TabMenu.Trigger value={value} className="relative h-10 py-2.5">
      {children}
    </TabMenu.Trigger>
  );
}
