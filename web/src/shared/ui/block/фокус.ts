// One-time focus on a block: several jumps lead to one long screen with different questions
// ("Подробно" from a summary tile), and each must land on its block.
// Decisions:
// - A callback ref rather than an effect after the first render: the block is rendered only when
//   its data have arrived, and an effect would have run while it did not exist yet.
// - The done mark keeps later re-renders from scrolling again.
// - The ring goes out by itself after 1500 ms: a lasting ring means in this product that something
//   is wrong with a block, while the flash only answers where the person was brought.
import { useCallback, useEffect, useRef, useState } from 'react';

export const ДЕРЖИМ_МС = 1500;

export function useФокус(нужен: boolean): { ссылка: (el: HTMLElement | null) => void; className: string } {
  const сделано = useRef(false);
  const таймер = useRef<ReturnType<typeof setTimeout> | null>(null);
  const [свет, setСвет] = useState(false);

  const ссылка = useCallback(
    (el: HTMLElement | null) => {
      if (!el || !нужен || сделано.current) return;
      сделано.current = true;
      el.scrollIntoView?.({ behavior: 'smooth', block: 'start' });
      setСвет(true);
      таймер.current = setTimeout(() => setСвет(false), ДЕРЖИМ_МС);
    },
    [нужен],
  );

  useEffect(
    () => () => {
      if (таймер.current) clearTimeout(таймер.current);
    },
    [],
  );

  return { ссылка, className: свет ? 'ring-2 ring-primary-base' : '' };
}
