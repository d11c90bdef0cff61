// Watches a tab list and reports its active tab, for the floating plate of the segmented control
// and the underline of the tab menu.
// Decisions:
// - A resize observer and a mutation observer (child list, subtree, attributes) both trigger a
//   report: tabs that appear after data arrive, a label that changes width, a new active tab.
// - The latest callback is kept in a ref, so a caller re-creating it on every render does not
//   restart the observers.
// - `mounted` stays false until the first effect ran, so a plate is hidden until measured.
import { useEffect, useRef, useState } from 'react';

export function useTabObserver({
  onActiveTabChange,
}: { onActiveTabChange?: (index: number, element: HTMLElement) => void } = {}) {
  const [mounted, setMounted] = useState(false);
  const listRef = useRef<HTMLDivElement>(null);
  const callback = useRef(onActiveTabChange);
  useEffect(() => {
    callback.current = onActiveTabChange;
  });

  useEffect(() => {
    setMounted(true);
    const list = listRef.current;
    if (!list) return;
    const report = () => {
      const tabs = Array.from(list.querySelectorAll<HTMLElement>('[role="tab"]'));
      tabs.forEach((tab, index) => {
        if (tab.dataset.state === 'active') callback.current?.(index, tab);
      });
    };
    const resize = typeof ResizeObserver === 'undefined' ? null : new ResizeObserver(report);
    resize?.observe(list);
    const mutation = new MutationObserver(report);
    mutation.observe(list, { childList: true, subtree: true, attributes: true });
    report();
    return () => {
      resize?.disconnect();
      mutation.disconnect();
    };
  }, []);

  return { mounted, listRef };
}
