// The "спокойно" drawing: a workplace, a monitor and a cup: nothing waits for a decision.
// Artwork of our own making: line drawing on the weak disc, coloured only through the five
// illustration tones, so it follows the theme (light: neutral 0-400, dark: 950-600) and never glows
// as a white spot on the dark screen.
import type { SVGProps } from 'react';
import { Холст } from './холст';

export function IllustrationСпокойно(props: SVGProps<SVGSVGElement>) {
  return (
    <Холст высота={149} {...props}>
      <rect x="26" y="34" width="78" height="54" rx="6" className="fill-illustration-white-0" />
      <rect
        x="26"
        y="34"
        width="78"
        height="54"
        rx="6"
        className="stroke-illustration-strong-400"
        strokeLinecap="round"
        strokeLinejoin="round"
      />
      <path
        d="M56 88L52 104H78L74 88"
        className="stroke-illustration-strong-400"
        strokeLinecap="round"
        strokeLinejoin="round"
      />
      <path
        d="M44 104H86"
        className="stroke-illustration-strong-400"
        strokeLinecap="round"
        strokeLinejoin="round"
      />
      <path
        d="M46 62L56 70L80 52"
        className="stroke-illustration-strong-400"
        strokeLinecap="round"
        strokeLinejoin="round"
      />
      <path
        d="M20 112H128"
        className="stroke-illustration-strong-400"
        strokeLinecap="round"
        strokeLinejoin="round"
      />
      <path
        d="M100 92H118V106C118 110 115 112 111 112H107C103 112 100 110 100 106Z"
        className="fill-illustration-soft-200"
      />
      <path
        d="M100 92H118V106C118 110 115 112 111 112H107C103 112 100 110 100 106Z"
        className="stroke-illustration-strong-400"
        strokeLinecap="round"
        strokeLinejoin="round"
      />
      <path
        d="M118 96C123 96 124 104 118 104"
        className="stroke-illustration-strong-400"
        strokeLinecap="round"
        strokeLinejoin="round"
      />
      <path
        d="M106 84C104 80 108 78 106 74M112 84C110 80 114 78 112 74"
        className="stroke-illustration-sub-300"
        strokeLinecap="round"
      />
    </Холст>
  );
}
