// The "заметки" drawing: a blank notepad: no records.
// Artwork of our own making: line drawing on the weak disc, coloured only through the five
// illustration tones, so it follows the theme (light: neutral 0-400, dark: 950-600) and never glows
// as a white spot on the dark screen.
import type { SVGProps } from 'react';
import { Холст } from './холст';

export function IllustrationЗаметки(props: SVGProps<SVGSVGElement>) {
  return (
    <Холст {...props}>
      <rect x="40" y="30" width="68" height="90" rx="8" className="fill-illustration-white-0" />
      <rect
        x="40"
        y="30"
        width="68"
        height="90"
        rx="8"
        className="stroke-illustration-strong-400"
        strokeLinecap="round"
        strokeLinejoin="round"
      />
      <path
        d="M40 46H108"
        className="stroke-illustration-strong-400"
        strokeLinecap="round"
        strokeLinejoin="round"
      />
      <path
        d="M54 24V36M68 24V36M82 24V36M96 24V36"
        className="stroke-illustration-strong-400"
        strokeLinecap="round"
        strokeLinejoin="round"
      />
      <path
        d="M52 62H96M52 74H96M52 86H96M52 98H80"
        className="stroke-illustration-soft-200"
        strokeLinecap="round"
      />
      <path d="M92 104L112 84L118 90L98 110L90 112Z" className="fill-illustration-sub-300" />
      <path
        d="M92 104L112 84L118 90L98 110L90 112Z"
        className="stroke-illustration-strong-400"
        strokeLinecap="round"
        strokeLinejoin="round"
      />
    </Холст>
  );
}
