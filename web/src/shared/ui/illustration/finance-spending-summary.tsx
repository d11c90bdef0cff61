// The "период" drawing: a summary sheet: nothing to compute for the chosen month.
// Artwork of our own making: line drawing on the weak disc, coloured only through the five
// illustration tones, so it follows the theme (light: neutral 0-400, dark: 950-600) and never glows
// as a white spot on the dark screen.
import type { SVGProps } from 'react';
import { Холст } from './холст';

export function IllustrationПериод(props: SVGProps<SVGSVGElement>) {
  return (
    <Холст {...props}>
      <rect x="30" y="32" width="88" height="84" rx="8" className="fill-illustration-white-0" />
      <rect
        x="30"
        y="32"
        width="88"
        height="84"
        rx="8"
        className="stroke-illustration-strong-400"
        strokeLinecap="round"
        strokeLinejoin="round"
      />
      <path
        d="M30 50H118"
        className="stroke-illustration-strong-400"
        strokeLinecap="round"
        strokeLinejoin="round"
      />
      <circle cx="40" cy="41" r="2.5" className="fill-illustration-sub-300" />
      <circle cx="48" cy="41" r="2.5" className="fill-illustration-soft-200" />
      <path
        d="M42 62H70M42 74H70M42 86H70"
        className="stroke-illustration-strong-400"
        strokeLinecap="round"
        strokeLinejoin="round"
      />
      <path
        d="M86 62H106M90 74H106M82 86H106"
        className="stroke-illustration-strong-400"
        strokeLinecap="round"
        strokeLinejoin="round"
      />
      <rect x="38" y="96" width="72" height="12" rx="4" className="fill-illustration-soft-200" />
      <path
        d="M44 102H62M92 102H104"
        className="stroke-illustration-strong-400"
        strokeLinecap="round"
        strokeLinejoin="round"
      />
      <path
        d="M100 20V30M94 24L100 30L106 24"
        className="stroke-illustration-strong-400"
        strokeLinecap="round"
        strokeLinejoin="round"
      />
    </Холст>
  );
}
