// The variant factory of tailwind-variants bound to the shared merge configuration, so a slot
// function called with `class` merges the caller's classes over the table's, the caller's winning,
// with the theme's text styles, shadows and radii understood as their own groups.
import { createTV } from 'tailwind-variants';
import { twMergeConfig } from './tw-merge-config';

export type { VariantProps } from 'tailwind-variants';

export const tv = createTV({ twMergeConfig });
