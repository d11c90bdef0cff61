// The one-time highlight of a value that has just changed on an open screen: the data kept from
// the previous run show at once, fresh data replace them about 300 ms later, and what changed
// lights once, so a person on the phone notices a balance change.
// Decisions:
// - The first render never flashes: every visit to a section would light up the whole screen.
// - Values are compared as values (the formatted text the person sees), so a recalculation below
//   the shown precision does not flash.
// - A further change within 1200 ms (the length of the `fresh` animation) restarts the wait;
//   unmounting clears it.
import { useEffect, useState } from 'react';

export const ЖИВЁТ_МС = 1200;

export function useСвежесть(value: unknown): boolean {
  const [прежнее, setПрежнее] = useState(value);
  const [свежо, setСвежо] = useState(false);
  if (!Object.is(прежнее, value)) {
    setПрежнее(value);
    setСвежо(true);
  }
  useEffect(() => {
    if (!свежо) return;
    const t = setTimeout(() => setСвежо(false), ЖИВЁТ_МС);
    return () => clearTimeout(t);
  }, [свежо, прежнее]);
  return свежо;
}
