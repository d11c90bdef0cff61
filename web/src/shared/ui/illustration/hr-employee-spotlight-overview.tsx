// The "люди" drawing: a portrait of a person: nobody in the register yet.
// Artwork of our own making: line drawing on the weak disc, coloured only through the five
// illustration tones, so it follows the theme (light: neutral 0-400, dark: 950-600) and never glows
// as a white spot on the dark screen.
import type { SVGProps } from 'react';
import { Холст } from './холст';

export function IllustrationЛюди(props: SVGProps<SVGSVGElement>) {
  return (
    <Холст {...props}>
      <rect x="36" y="28" width="76" height="92" rx="10" className="fill-illustration-white-0" />
      <rect
        x="36"
        y="28"
        width="76"
        height="92"
        rx="10"
        className="stroke-illustration-strong-400"
        strokeLinecap="round"
        strokeLinejoin="round"
      />
      <circle cx="74" cy="60" r="14" className="fill-illustration-soft-200" />
      <circle
        cx="74"
        cy="60"
        r="14"
        className="stroke-illustration-strong-400"
        strokeLinecap="round"
        strokeLinejoin="round"
      />
      <path d="M50 98C50 86 60 78 74 78C88 78 98 86 98 98" className="fill-illustration-sub-300" />
      <path
        d="M50 98C50 86 60 78 74 78C88 78 98 86 98 98"
        className="stroke-illustration-strong-400"
        strokeLinecap="round"
        strokeLinejoin="round"
      />
      <path
        d="M54 108H94"
        className="stroke-illustration-strong-400"
        strokeLinecap="round"
        strokeLinejoin="round"
      />
      <rect x="64" y="22" width="20" height="10" rx="3" className="fill-illustration-soft-200" />
      <rect
        x="64"
        y="22"
        width="20"
        height="10"
        rx="3"
        className="stroke-illustration-strong-400"
        strokeLinecap="round"
        strokeLinejoin="round"
      />
    </Холст>
  );
}
