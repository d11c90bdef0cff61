// The "заявки" drawing: a tablet with a bookmark: no claims or receipts filed.
// Artwork of our own making: line drawing on the weak disc, coloured only through the five
// illustration tones, so it follows the theme (light: neutral 0-400, dark: 950-600) and never glows
// as a white spot on the dark screen.
import type { SVGProps } from 'react';
import { Холст } from './холст';

export function IllustrationЗаявки(props: SVGProps<SVGSVGElement>) {
  return (
    <Холст {...props}>
      <rect x="38" y="26" width="72" height="96" rx="10" className="fill-illustration-white-0" />
      <rect
        x="38"
        y="26"
        width="72"
        height="96"
        rx="10"
        className="stroke-illustration-strong-400"
        strokeLinecap="round"
        strokeLinejoin="round"
      />
      <path d="M88 26V56L95.5 50L103 56V26" className="fill-illustration-sub-300" />
      <path
        d="M88 26V56L95.5 50L103 56V26"
        className="stroke-illustration-strong-400"
        strokeLinecap="round"
        strokeLinejoin="round"
      />
      <rect x="48" y="40" width="30" height="6" rx="3" className="fill-illustration-soft-200" />
      <path
        d="M48 64H100M48 74H100M48 84H86"
        className="stroke-illustration-strong-400"
        strokeLinecap="round"
        strokeLinejoin="round"
      />
      <rect x="48" y="96" width="22" height="14" rx="4" className="fill-illustration-soft-200" />
      <path
        d="M66 116H82"
        className="stroke-illustration-strong-400"
        strokeLinecap="round"
        strokeLinejoin="round"
      />
    </Холст>
  );
}
