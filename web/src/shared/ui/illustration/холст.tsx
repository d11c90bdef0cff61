// The canvas every empty-state drawing shares: 148 wide, the drawing's own height (148 or 149),
// and the weak disc behind the line work.
// Decision: the caller's own SVG props still come last, as they did on each drawing's own <svg>, so
// a size or class given at the place of use wins over the canvas defaults.
import type { ReactNode, SVGProps } from 'react';

export function Холст({
  высота = 148,
  children,
  ...props
}: SVGProps<SVGSVGElement> & { высота?: 148 | 149; children: ReactNode }) {
  return (
    <svg
      width="148"
      height={String(высота)}
      viewBox={`0 0 148 ${высота}`}
      fill="none"
      xmlns="http://www.w3.org/2000/svg"
      {...props}
    >
      <rect width="148" height="148" rx="74" className="fill-illustration-weak-100" />
      {children}
    </svg>
  );
}
