// Class utilities of the kit and the screens.
// Decisions:
// - `cn` only joins (strings, lists, records of class to condition), dropping false and empty
//   values; it resolves no conflicts, so what a caller writes is what the element gets.
// - `cnExt` joins and then resolves conflicts with the shared merge configuration: of two classes
//   of one group the later wins. It knows the text styles, shadows and role radii of the theme, so
//   merging `text-text-sub-600` with a later `text-label-sm` keeps the colour.
import { clsx, type ClassValue } from 'clsx';
import { extendTailwindMerge } from 'tailwind-merge';
import { twMergeConfig } from './tw-merge-config';

export type { ClassValue };

const merge = extendTailwindMerge(twMergeConfig);

export function cn(...inputs: ClassValue[]): string {
  return clsx(inputs);
}

export function cnExt(...inputs: ClassValue[]): string {
  return merge(clsx(inputs));
}
