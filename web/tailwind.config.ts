// The styling scheme of the interface (Tailwind CSS 3 line).
// Decisions:
// - The class scanner reads index.html and every source file under src; a class exists only when it
//   is written whole in a source file.
// - Design tokens come as presets (the kit's token preset is added to `presets`), so this file only
//   wires the scanner, the presets and the plugins together.
// - Hover styles apply only where the pointer can hover (`hoverOnlyWhenSupported`), so a tap on a
//   touch screen never leaves a control looking hovered.
import type { Config } from 'tailwindcss';
import animate from 'tailwindcss-animate';

const config: Config = {
  content: ['./index.html', './src/**/*.{ts,tsx}'],
  darkMode: 'class',
  presets: [],
  future: { hoverOnlyWhenSupported: true },
  theme: { extend: {} },
  plugins: [animate],
};

export default config;
