// The type scale, the shadows and the role radii of the interface, and the merge configuration that
// teaches tailwind-merge their names. The styling scheme (tailwind.config.ts) builds its theme from
// these same tables, so a name exists in the stylesheet exactly when the merge knows it.
// Decisions:
// - Without the extra groups `text-label-sm` is taken for a text colour: merging
//   `text-text-sub-600` with a later `text-label-sm` silently dropped the colour, and two text
//   styles both stayed. Text styles, shadows and the two numeric radii are therefore their own
//   groups here.
// - `rounded-3` (the arrow corner) and `rounded-grid` (the explicit zero of grid cells) are radius
//   names too, so they replace another radius instead of standing beside it.
// - The data is plain objects with no imports, so the styling scheme's loader reads it on its own.

type TextStyle = [size: string, style: { lineHeight: string; letterSpacing?: string; fontWeight?: string }];

const t = (size: string, lineHeight: string, letterSpacing: string, fontWeight: string): TextStyle => [
  size,
  { lineHeight, letterSpacing, fontWeight },
];

/** The type scale: class `text-<name>` sets size, line height, letter spacing and weight. */
export const texts = {
  'title-h1': t('3.5rem', '4rem', '-0.01em', '500'),
  'title-h2': t('3rem', '3.5rem', '-0.01em', '500'),
  'title-h3': t('2.5rem', '3rem', '-0.01em', '500'),
  'title-h4': t('2rem', '2.5rem', '-0.005em', '500'),
  'title-h5': t('1.5rem', '2rem', '0', '500'),
  'title-h6': t('1.25rem', '1.75rem', '0', '500'),
  'label-xl': t('1.5rem', '2rem', '-0.015em', '500'),
  'label-lg': t('1.125rem', '1.5rem', '-0.015em', '500'),
  'label-md': t('1rem', '1.5rem', '-0.011em', '500'),
  'label-sm': t('0.875rem', '1.25rem', '-0.006em', '500'),
  'label-xs': t('0.75rem', '1rem', '0', '500'),
  'paragraph-xl': t('1.5rem', '2rem', '-0.015em', '400'),
  'paragraph-lg': t('1.125rem', '1.5rem', '-0.015em', '400'),
  'paragraph-md': t('1rem', '1.5rem', '-0.011em', '400'),
  'paragraph-sm': t('0.875rem', '1.25rem', '-0.006em', '400'),
  'paragraph-xs': t('0.75rem', '1rem', '0', '400'),
  'subheading-md': t('1rem', '1.5rem', '0.06em', '500'),
  'subheading-sm': t('0.875rem', '1.25rem', '0.06em', '500'),
  'subheading-xs': t('0.75rem', '1rem', '0.04em', '500'),
  'subheading-2xs': t('0.6875rem', '0.75rem', '0.02em', '500'),
  'doc-label': t('1.125rem', '2rem', '-0.015em', '500'),
  'doc-paragraph': t('1.125rem', '2rem', '-0.015em', '400'),
} satisfies Record<string, TextStyle>;

/**
 * The grid's text styles belong to the density preset (below 11 points digits stop being
 * distinguishable on a poor monitor); the weight is inherited.
 */
export const gridTexts = {
  grid: ['12px', { lineHeight: '16px' }],
  'grid-sm': ['11px', { lineHeight: '14px' }],
  'grid-head': ['11px', { lineHeight: '14px', letterSpacing: '0.02em' }],
} satisfies Record<string, TextStyle>;

const focusRing = (ring: string) => `0 0 0 2px hsl(var(--bg-white-0)), 0 0 0 4px hsl(var(${ring}))`;

/** Shadows: class `shadow-<name>`. The three focus shadows are the kit's keyboard focus indicator. */
export const shadows = {
  'regular-xs': '0 1px 2px 0 #0a0d1408',
  'regular-sm': '0 2px 4px #1b1c1d0a',
  'regular-md': '0 16px 32px -12px #0e121b1a',
  'button-primary-focus': focusRing('--primary-alpha-10'),
  'button-important-focus': focusRing('--neutral-alpha-16'),
  'button-error-focus': focusRing('--red-alpha-10'),
  'toggle-switch': '0 6px 10px 0 #0e121b0f, 0 2px 4px 0 #0e121b08',
  'switch-thumb': '0 4px 8px 0 #1b1c1d0f, 0 2px 4px 0 #0e121b14',
  tooltip: '0 12px 24px 0 #0e121b0f, 0 1px 2px 0 #0e121b08',
} satisfies Record<string, string>;

/** Radius names outside the standard scale. */
export const borderRadii = ['10', '20', '3', 'grid'];

/** The merge configuration shared by `cnExt` and `tv`. */
export const twMergeConfig = {
  extend: {
    classGroups: {
      'font-size': [{ text: [...Object.keys(texts), ...Object.keys(gridTexts)] }],
      shadow: [{ shadow: Object.keys(shadows) }],
      rounded: [{ rounded: borderRadii }],
      'rounded-bl': [{ 'rounded-bl': borderRadii }],
    },
  },
};
