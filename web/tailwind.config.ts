// The styling scheme of the interface (Tailwind CSS 3 line): every token as a class, the density
// preset and the environment variants. The variable values live in src/app/globals.css.
// Decisions:
// - The class scanner reads index.html and every source file under src; a class exists only when it
//   is written whole in a source file (the metric row maps its column count to literal names).
// - The theme's colours, text sizes, radii and shadows REPLACE the defaults: a screen may use only
//   the token names, and a name the theme does not have (`rounded-12`, `text-sm`, `bg-gray-100`)
//   silently does nothing instead of drifting from the design.
// - Colours are `hsl(var(--token))`. A token that holds an alpha step in either theme (the `light`
//   and `lighter` steps of state families, the primary alpha steps, the overlay) takes no opacity
//   modifier: `hsl(x / 0.24 / 1)` is invalid and the colour would vanish.
// - The density preset lies beneath the token preset and adds everything through `extend`, so a
//   token set that replaces the type scale never erases the grid's text styles and row heights.
// - Environment variants read the root element's marks with one selector each (`html[...] &`).
//   Two of them chained nest one root inside another and never match, so every combination a
//   screen needs (`узко-строка`) is its own variant.
// - Hover styles apply only where the pointer can hover (`hoverOnlyWhenSupported`): on a tablet a
//   touched element would otherwise stay highlighted.
import type { Config } from 'tailwindcss';
import plugin from 'tailwindcss/plugin';
import animate from 'tailwindcss-animate';
import { gridTexts, shadows, texts } from './src/utils/tw-merge-config';

const SCALES = [
  'neutral',
  'blue',
  'orange',
  'red',
  'green',
  'yellow',
  'purple',
  'sky',
  'pink',
  'teal',
] as const;
const STEPS = ['50', '100', '200', '300', '400', '500', '600', '700', '800', '900', '950'] as const;
const ALPHAS = ['alpha-24', 'alpha-16', 'alpha-10'] as const;

/** An opaque token: a class may add its own opacity (`bg-primary-base/40`). */
const solid = (name: string) => `hsl(var(--${name}) / <alpha-value>)`;
/** A token that may hold an alpha step: used as it is. */
const tinted = (name: string) => `hsl(var(--${name}))`;

function rawScale(scale: string): Record<string, string> {
  const out: Record<string, string> = {};
  if (scale === 'neutral') out['0'] = solid('neutral-0');
  for (const step of STEPS) out[step] = solid(`${scale}-${step}`);
  for (const a of ALPHAS) out[a] = tinted(`${scale}-${a}`);
  return out;
}

function group(prefix: string, names: string[], make = solid): Record<string, string> {
  return Object.fromEntries(names.map((n) => [n, make(`${prefix}-${n}`)]));
}

function family(name: string, darker = false): Record<string, string> {
  return {
    dark: solid(`${name}-dark`),
    base: solid(`${name}-base`),
    light: tinted(`${name}-light`),
    lighter: tinted(`${name}-lighter`),
    ...(darker ? { darker: solid(`${name}-darker`) } : {}),
  };
}

const colors = {
  transparent: 'transparent',
  current: 'currentColor',
  inherit: 'inherit',
  white: '#fff',
  black: '#000',
  'white-alpha-24': 'rgb(255 255 255 / 0.24)',
  'white-alpha-16': 'rgb(255 255 255 / 0.16)',
  'white-alpha-10': 'rgb(255 255 255 / 0.1)',
  'black-alpha-24': 'rgb(0 0 0 / 0.24)',
  'black-alpha-16': 'rgb(0 0 0 / 0.16)',
  'black-alpha-10': 'rgb(0 0 0 / 0.1)',
  ...Object.fromEntries(SCALES.map((s) => [s, rawScale(s)])),
  bg: group('bg', ['white-0', 'weak-50', 'soft-200', 'sub-300', 'surface-800', 'strong-950']),
  text: group('text', ['strong-950', 'sub-600', 'soft-400', 'disabled-300', 'white-0']),
  stroke: group('stroke', ['strong-950', 'sub-300', 'soft-200', 'white-0']),
  static: group('static', ['black', 'white']),
  primary: {
    base: solid('primary-base'),
    darker: solid('primary-darker'),
    dark: solid('primary-dark'),
    ...group('primary', [...ALPHAS], tinted),
  },
  overlay: tinted('overlay'),
  illustration: group('illustration', ['white-0', 'weak-100', 'soft-200', 'sub-300', 'strong-400']),
  faded: family('faded'),
  information: family('information'),
  warning: family('warning'),
  error: family('error', true),
  success: family('success'),
  away: family('away'),
  feature: family('feature'),
  verified: family('verified'),
  highlighted: family('highlighted'),
  stable: family('stable'),
};

/** Tokens, type scale, radii by role, shadows and animations. */
export const tokenPreset: Partial<Config> = {
  theme: {
    colors,
    fontSize: texts,
    fontFamily: {
      sans: ['var(--font-inter)'],
      mono: ['ui-monospace', 'SFMono-Regular', 'Menlo', 'Consolas', 'monospace'],
    },
    borderRadius: {
      none: '0px',
      sm: '2px',
      DEFAULT: '4px',
      '3': '3px',
      md: '6px',
      lg: '8px',
      '10': '10px',
      xl: '12px',
      '2xl': '16px',
      '20': '20px',
      full: '9999px',
      grid: '0px',
    },
    boxShadow: { ...shadows, none: '0 0 #0000' },
    extend: {
      spacing: {
        '4.5': '1.125rem',
        '5.5': '1.375rem',
        '18': '4.5rem',
        '70': '17.5rem',
        '75': '18.75rem',
        '95': '23.75rem',
        '100': '25rem',
        '104': '26rem',
      },
      minHeight: { '50': '12.5rem', '20.5': '5.125rem' },
      blur: { '10': '10px' },
      keyframes: {
        fresh: {
          from: { backgroundColor: 'hsl(var(--information-base) / 0.16)' },
          to: { backgroundColor: 'transparent' },
        },
        pulse: { '0%, 100%': { opacity: '1' }, '50%': { opacity: '0.5' } },
        spin: { to: { transform: 'rotate(360deg)' } },
        'accordion-down': {
          from: { height: '0', opacity: '0' },
          to: { height: 'var(--radix-accordion-content-height)', opacity: '1' },
        },
        'accordion-up': {
          from: { height: 'var(--radix-accordion-content-height)', opacity: '1' },
          to: { height: '0', opacity: '0' },
        },
        'event-item-show': { to: { opacity: '1', transform: 'none' } },
      },
      animation: {
        fresh: 'fresh 1200ms ease-out 1',
        pulse: 'pulse 2s cubic-bezier(0.4, 0, 0.6, 1) infinite',
        spin: 'spin 1s linear infinite',
        'accordion-down': 'accordion-down 0.2s ease-out',
        'accordion-up': 'accordion-up 0.2s ease-out',
        'event-item-show': 'event-item-show 0.5s cubic-bezier(0.6, 1, 0.75, 0.9) forwards',
      },
    },
  },
  plugins: [
    plugin(({ addComponents }) => {
      // A class rather than an `animate-` utility, so its keyframes are emitted with it.
      addComponents({
        '@keyframes chart-category-cell-load': { from: { width: '0' }, to: { width: '100%' } },
        '.chart-category-cell-load': {
          animation: 'chart-category-cell-load 1.2s cubic-bezier(0.6, 0.6, 0, 1) both',
          animationDelay: 'calc(0.12s * var(--i, 0))',
        },
      });
    }),
  ],
};

const metricRow = {
  display: 'grid',
  gridTemplateColumns: 'repeat(auto-fit, minmax(11rem, 1fr))',
  columnGap: '1.25rem',
  rowGap: '1rem',
  overflow: 'hidden',
  '& > *': {
    borderLeft: '1px solid hsl(var(--stroke-soft-200))',
    marginLeft: '-0.625rem',
    paddingLeft: '0.625rem',
  },
};

/**
 * Row heights, grid typography, layout widths and the grid-row and metric-row component classes.
 * 28 is the working height of the pay sheet, 30 of medium lists, 32 the lowest row a mouse still
 * hits reliably; switching density is changing one class on the grid's root.
 */
export const densityCompact: Partial<Config> = {
  theme: {
    extend: {
      fontSize: gridTexts,
      spacing: { 'cell-x': '8px', 'cell-y': '2px' },
      height: {
        row: 'var(--zarn-row-h, 28px)',
        'row-28': '28px',
        'row-30': '30px',
        'row-32': '32px',
        'row-head': '34px',
        приложение: 'calc(100dvh - var(--zarn-клавиатура, 0px))',
      },
      width: {
        list: '368px',
        'list-names': '416px',
        rail: '240px',
        'rail-tight': '72px',
        panel: '384px',
        'panel-wide': '520px',
      },
      maxWidth: { prose: '42rem', metrics: '48rem' },
      minWidth: { money: '104px', period: '132px' },
    },
  },
  plugins: [
    plugin(({ addComponents }) => {
      const rowHeight = 'var(--zarn-row-h, 28px)';
      addComponents({
        '.density-compact': { '--zarn-row-h': '28px' },
        '.density-regular': { '--zarn-row-h': '30px' },
        '.density-comfortable': { '--zarn-row-h': '32px' },
        // One taller row breaks the virtual scroll arithmetic: the row never grows.
        '.zarn-grid-row': { height: rowHeight, minHeight: rowHeight, maxHeight: rowHeight },
        // A wrap inside a cell would shift the whole grid.
        '.zarn-grid-cell': {
          paddingLeft: '8px',
          paddingRight: '8px',
          paddingTop: '0',
          paddingBottom: '0',
          borderRadius: '0',
          whiteSpace: 'nowrap',
          overflow: 'hidden',
          textOverflow: 'ellipsis',
        },
        // Table cells treat height as a minimum, so the limit sits on what is inside; the 1px is
        // the cell's bottom border, part of the row height with separate borders.
        '.zarn-grid-cell > *': { maxHeight: `calc(${rowHeight} - 1px)`, overflow: 'hidden' },
        '.zarn-metrics-2': metricRow,
        '.zarn-metrics-3': metricRow,
        '.zarn-metrics-4': metricRow,
        '.zarn-metrics-5': metricRow,
        '.zarn-metrics-6': metricRow,
      });
    }),
  ],
};

/** The root element's marks, written by the environment watcher, as variants. */
export const ВАРИАНТЫ_СРЕДЫ: Record<string, string> = {
  мало: 'html[data-ширина="мало"] &',
  узко: 'html[data-ширина="узко"] &',
  средне: 'html[data-ширина="средне"] &',
  широко: 'html[data-ширина="широко"] &',
  тесно: ':is(html[data-ширина="узко"], html[data-ширина="средне"]) &',
  тач: 'html[data-ввод="тач"] &',
  клавиша: 'html[data-клавиатура="есть"] &',
  строка: 'html[data-строка="есть"] &',
  безстроки: 'html:not([data-строка="есть"]) &',
  'узко-строка': 'html[data-ширина="узко"][data-строка="есть"] &',
  'узко-безстроки': 'html[data-ширина="узко"]:not([data-строка="есть"]) &',
};

export const вариантыСреды = plugin(({ addVariant, addUtilities }) => {
  for (const [name, selector] of Object.entries(ВАРИАНТЫ_СРЕДЫ)) addVariant(name, selector);
  addUtilities({
    // A sticky bottom bar on a touch device keeps clear of the system's home indicator.
    'html[data-ввод="тач"] .безопасно-снизу': {
      paddingBottom: 'max(0.75rem, env(safe-area-inset-bottom))',
    },
  });
});

const config: Config = {
  content: ['./index.html', './src/**/*.{ts,tsx}'],
  darkMode: 'class',
  presets: [densityCompact as Config, tokenPreset as Config],
  future: { hoverOnlyWhenSupported: true },
  theme: { extend: {} },
  plugins: [animate, вариантыСреды],
};

export default config;
