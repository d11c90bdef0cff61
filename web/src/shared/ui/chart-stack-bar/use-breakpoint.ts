// Width flags of the window for the stacked columns, their only user: `sm` 640, `md` 768, `lg`
// 1024, `xl` 1280, `2xl` 1536, each true from its threshold on. Computed at once and on every
// resize; the state changes only when some flag changes, so a resize inside one band re-renders
// nothing.
import { useEffect, useState } from 'react';

export interface Breakpoints {
  sm: boolean;
  md: boolean;
  lg: boolean;
  xl: boolean;
  '2xl': boolean;
}

export function breakpointsFor(width: number): Breakpoints {
  return { sm: width >= 640, md: width >= 768, lg: width >= 1024, xl: width >= 1280, '2xl': width >= 1536 };
}

const same = (a: Breakpoints, b: Breakpoints) =>
  a.sm === b.sm && a.md === b.md && a.lg === b.lg && a.xl === b.xl && a['2xl'] === b['2xl'];

export function useBreakpoint(): Breakpoints {
  const [flags, setFlags] = useState(() =>
    breakpointsFor(typeof window === 'undefined' ? 0 : window.innerWidth),
  );
  useEffect(() => {
    const update = () => {
      const next = breakpointsFor(window.innerWidth);
      setFlags((prev) => (same(prev, next) ? prev : next));
    };
    update();
    window.addEventListener('resize', update);
    return () => window.removeEventListener('resize', update);
  }, []);
  return flags;
}

/** The gap between columns: 12 from `lg`, 4 from `md`, else 2. */
export function зазорКолонок(flags: Breakpoints): number {
  return flags.lg ? 12 : flags.md ? 4 : 2;
}
