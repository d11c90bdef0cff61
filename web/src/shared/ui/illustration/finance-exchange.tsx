// The "обмен" drawing: an exchange between two parties: no movements between them.
// Artwork of our own making: line drawing on the weak disc, coloured only through the five
// illustration tones, so it follows the theme (light: neutral 0-400, dark: 950-600) and never glows
// as a white spot on the dark screen.
import type { SVGProps } from 'react';
import { Холст } from './холст';

export function IllustrationОбмен(props: SVGProps<SVGSVGElement>) {
  return (
    <Холст {...props}>
      <rect x="22" y="48" width="40" height="52" rx="8" className="fill-illustration-white-0" />
      <rect
        x="22"
        y="48"
        width="40"
        height="52"
        rx="8"
        className="stroke-illustration-strong-400"
        strokeLinecap="round"
        strokeLinejoin="round"
      />
      <rect x="86" y="48" width="40" height="52" rx="8" className="fill-illustration-white-0" />
      <rect
        x="86"
        y="48"
        width="40"
        height="52"
        rx="8"
        className="stroke-illustration-strong-400"
        strokeLinecap="round"
        strokeLinejoin="round"
      />
      <circle cx="42" cy="66" r="7" className="fill-illustration-soft-200" />
      <circle cx="106" cy="66" r="7" className="fill-illustration-sub-300" />
      <path
        d="M32 84H52M32 91H46M96 84H116M96 91H110"
        className="stroke-illustration-strong-400"
        strokeLinecap="round"
        strokeLinejoin="round"
      />
      <path
        d="M56 36C66 28 82 28 92 36M88 30L92 36L85 38"
        className="stroke-illustration-strong-400"
        strokeLinecap="round"
        strokeLinejoin="round"
      />
      <path
        d="M92 112C82 120 66 120 56 112M60 118L56 112L63 110"
        className="stroke-illustration-strong-400"
        strokeLinecap="round"
        strokeLinejoin="round"
      />
    </Холст>
  );
}
