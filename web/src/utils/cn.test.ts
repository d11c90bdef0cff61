// Merging classes: the shared configuration must know the theme's own names, or a text style is
// taken for a colour and a colour is silently dropped.
import { describe, expect, it } from 'vitest';
import { cn, cnExt } from './cn';
import { tv } from './tv';

describe('cnExt and cn', () => {
  it.each([
    // A later text style replaces the earlier one and keeps the colour.
    [['text-label-sm text-text-sub-600', 'text-paragraph-xs'], 'text-text-sub-600 text-paragraph-xs'],
    [['rounded-10', 'rounded-20'], 'rounded-20'],
    [['rounded-lg', 'rounded-10'], 'rounded-10'],
    [['shadow-regular-xs', 'shadow-button-important-focus'], 'shadow-button-important-focus'],
    [['text-text-sub-600', 'text-error-base'], 'text-error-base'],
    [['text-grid', 'text-grid-head'], 'text-grid-head'],
    [['p-2', { 'p-4': true, hidden: false }], 'p-4'],
  ] as const)('cnExt(%j) gives %s', (input, expected) => {
    expect(cnExt(...input)).toBe(expected);
  });

  it('cn only joins and keeps both of a conflicting pair', () => {
    expect(cn('rounded-10', 'rounded-20', false, '', null, { a: true, b: false }, ['c'])).toBe(
      'rounded-10 rounded-20 a c',
    );
    expect(cn('text-label-sm', 'text-paragraph-xs')).toBe('text-label-sm text-paragraph-xs');
  });

  it('a tv slot merges the caller class over the table, the caller winning', () => {
    const box = tv({ slots: { root: 'text-label-sm text-text-strong-950 rounded-10' } });
    expect(box().root({ class: 'text-paragraph-xs rounded-20' })).toBe(
      'text-text-strong-950 text-paragraph-xs rounded-20',
    );
  });
});
