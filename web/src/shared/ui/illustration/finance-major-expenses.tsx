// The "деньги" drawing: an empty wallet with banknotes: nobody holds accountable money yet.
// Artwork of our own making: line drawing on the weak disc, coloured only through the five
// illustration tones, so it follows the theme (light: neutral 0-400, dark: 950-600) and never glows
// as a white spot on the dark screen.
import type { SVGProps } from 'react';
import { Холст } from './холст';

export function IllustrationДеньги(props: SVGProps<SVGSVGElement>) {
  return (
    <Холст {...props}>
      <rect
        x="40"
        y="34"
        width="62"
        height="34"
        rx="4"
        transform="rotate(-12 40 34)"
        className="fill-illustration-soft-200 stroke-illustration-sub-300"
      />
      <rect
        x="50"
        y="36"
        width="62"
        height="34"
        rx="4"
        transform="rotate(-4 50 36)"
        className="fill-illustration-white-0"
      />
      <rect
        x="50"
        y="36"
        width="62"
        height="34"
        rx="4"
        transform="rotate(-4 50 36)"
        className="stroke-illustration-strong-400"
        strokeLinecap="round"
        strokeLinejoin="round"
      />
      <circle
        cx="80"
        cy="51"
        r="7"
        className="stroke-illustration-strong-400"
        strokeLinecap="round"
        strokeLinejoin="round"
      />
      <rect x="30" y="56" width="88" height="58" rx="10" className="fill-illustration-white-0" />
      <rect
        x="30"
        y="56"
        width="88"
        height="58"
        rx="10"
        className="stroke-illustration-strong-400"
        strokeLinecap="round"
        strokeLinejoin="round"
      />
      <path
        d="M30 70H118"
        className="stroke-illustration-strong-400"
        strokeLinecap="round"
        strokeLinejoin="round"
      />
      <rect x="92" y="78" width="30" height="22" rx="6" className="fill-illustration-soft-200" />
      <rect
        x="92"
        y="78"
        width="30"
        height="22"
        rx="6"
        className="stroke-illustration-strong-400"
        strokeLinecap="round"
        strokeLinejoin="round"
      />
      <circle cx="103" cy="89" r="3.5" className="fill-illustration-white-0" />
      <circle
        cx="103"
        cy="89"
        r="3.5"
        className="stroke-illustration-strong-400"
        strokeLinecap="round"
        strokeLinejoin="round"
      />
      <path d="M42 96H70M42 103H60" className="stroke-illustration-sub-300" strokeLinecap="round" />
    </Холст>
  );
}
