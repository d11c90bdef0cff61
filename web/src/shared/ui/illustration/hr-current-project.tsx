// The "помощник" drawing: a tablet with a light bulb: nothing asked of the assistant yet.
// Artwork of our own making: line drawing on the weak disc, coloured only through the five
// illustration tones, so it follows the theme (light: neutral 0-400, dark: 950-600) and never glows
// as a white spot on the dark screen.
import type { SVGProps } from 'react';
import { Холст } from './холст';

export function IllustrationПомощник(props: SVGProps<SVGSVGElement>) {
  return (
    <Холст {...props}>
      <rect x="30" y="40" width="70" height="80" rx="10" className="fill-illustration-white-0" />
      <rect
        x="30"
        y="40"
        width="70"
        height="80"
        rx="10"
        className="stroke-illustration-strong-400"
        strokeLinecap="round"
        strokeLinejoin="round"
      />
      <path
        d="M42 58H74M42 70H86M42 82H66"
        className="stroke-illustration-strong-400"
        strokeLinecap="round"
        strokeLinejoin="round"
      />
      <rect x="42" y="94" width="46" height="14" rx="7" className="fill-illustration-soft-200" />
      <circle cx="104" cy="46" r="16" className="fill-illustration-soft-200" />
      <path
        d="M96 52C92 48 92 40 97 36C101 33 107 33 111 36C116 40 116 48 112 52C110 54 109 56 109 58H99C99 56 98 54 96 52Z"
        className="fill-illustration-white-0"
      />
      <path
        d="M96 52C92 48 92 40 97 36C101 33 107 33 111 36C116 40 116 48 112 52C110 54 109 56 109 58H99C99 56 98 54 96 52Z"
        className="stroke-illustration-strong-400"
        strokeLinecap="round"
        strokeLinejoin="round"
      />
      <path
        d="M100 62H108M101 66H107"
        className="stroke-illustration-strong-400"
        strokeLinecap="round"
        strokeLinejoin="round"
      />
      <path
        d="M104 22V26M120 30L117 33M88 30L91 33"
        className="stroke-illustration-strong-400"
        strokeLinecap="round"
        strokeLinejoin="round"
      />
    </Холст>
  );
}
