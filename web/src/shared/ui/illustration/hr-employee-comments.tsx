// The "переписка" drawing: two speech bubbles: no correspondence.
// Artwork of our own making: line drawing on the weak disc, coloured only through the five
// illustration tones, so it follows the theme (light: neutral 0-400, dark: 950-600) and never glows
// as a white spot on the dark screen.
import type { SVGProps } from 'react';
import { Холст } from './холст';

export function IllustrationПереписка(props: SVGProps<SVGSVGElement>) {
  return (
    <Холст {...props}>
      <path
        d="M28 38C28 34 31 31 35 31H85C89 31 92 34 92 38V66C92 70 89 73 85 73H50L38 83V73H35C31 73 28 70 28 66Z"
        className="fill-illustration-white-0"
      />
      <path
        d="M28 38C28 34 31 31 35 31H85C89 31 92 34 92 38V66C92 70 89 73 85 73H50L38 83V73H35C31 73 28 70 28 66Z"
        className="stroke-illustration-strong-400"
        strokeLinecap="round"
        strokeLinejoin="round"
      />
      <path
        d="M40 46H80M40 56H68"
        className="stroke-illustration-strong-400"
        strokeLinecap="round"
        strokeLinejoin="round"
      />
      <path
        d="M120 72C120 68 117 65 113 65H63C59 65 56 68 56 72V100C56 104 59 107 63 107H98L110 117V107H113C117 107 120 104 120 100Z"
        className="fill-illustration-soft-200"
      />
      <path
        d="M120 72C120 68 117 65 113 65H63C59 65 56 68 56 72V100C56 104 59 107 63 107H98L110 117V107H113C117 107 120 104 120 100Z"
        className="stroke-illustration-strong-400"
        strokeLinecap="round"
        strokeLinejoin="round"
      />
      <circle cx="74" cy="86" r="3" className="fill-illustration-strong-400" />
      <circle cx="88" cy="86" r="3" className="fill-illustration-strong-400" />
      <circle cx="102" cy="86" r="3" className="fill-illustration-strong-400" />
    </Холст>
  );
}
