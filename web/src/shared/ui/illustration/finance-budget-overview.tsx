// The "расход" drawing: a bill with a breakdown by item: no spending in the period.
// Artwork of our own making: line drawing on the weak disc, coloured only through the five
// illustration tones, so it follows the theme (light: neutral 0-400, dark: 950-600) and never glows
// as a white spot on the dark screen.
import type { SVGProps } from 'react';
import { Холст } from './холст';

export function IllustrationРасход(props: SVGProps<SVGSVGElement>) {
  return (
    <Холст высота={149} {...props}>
      <path
        d="M42 24H106V124L98 118L90 124L82 118L74 124L66 118L58 124L50 118L42 124Z"
        className="fill-illustration-white-0"
      />
      <path
        d="M42 24H106V124L98 118L90 124L82 118L74 124L66 118L58 124L50 118L42 124Z"
        className="stroke-illustration-strong-400"
        strokeLinecap="round"
        strokeLinejoin="round"
      />
      <path
        d="M52 38H84"
        className="stroke-illustration-strong-400"
        strokeLinecap="round"
        strokeLinejoin="round"
      />
      <path
        d="M52 52H72M52 62H68M52 72H76"
        className="stroke-illustration-strong-400"
        strokeLinecap="round"
        strokeLinejoin="round"
      />
      <path
        d="M86 52H96M88 62H96M84 72H96"
        className="stroke-illustration-strong-400"
        strokeLinecap="round"
        strokeLinejoin="round"
      />
      <rect x="52" y="86" width="18" height="8" rx="2" className="fill-illustration-sub-300" />
      <rect x="72" y="86" width="14" height="8" rx="2" className="fill-illustration-soft-200" />
      <rect x="88" y="86" width="8" height="8" rx="2" className="fill-illustration-soft-200" />
      <path
        d="M52 104H96"
        className="stroke-illustration-strong-400"
        strokeLinecap="round"
        strokeDasharray="2 3"
      />
    </Холст>
  );
}
