// @vitest-environment jsdom
// The compiled stylesheet: the styling scheme and the global stylesheet run through Tailwind, and
// the rules checked by matching their selectors against real elements. Every component relies on
// the Cyrillic variants and utilities being emitted and escaped so that a browser matches them.
// The text tokens that carry words are measured against their grounds: 4.5:1 for small text.
import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import postcss, { type Rule } from 'postcss';
import tailwindcss from 'tailwindcss';
import { beforeAll, describe, expect, it } from 'vitest';
import config from '../../tailwind.config';

// Tests run from web/, the project's root.
const globals = readFileSync(resolve('src/app/globals.css'), 'utf8');

const CLASSES = [
  'узко:hidden',
  'тач:p-4',
  'клавиша:flex',
  'тесно:w-rail-tight',
  'безстроки:block',
  'узко-строка:hidden',
  'узко:строка:flex',
  'h-приложение',
  'безопасно-снизу',
  'цель-тача',
  'bg-bg-white-0',
  'bg-success-lighter',
  'text-text-sub-600',
  'text-label-sm',
  'text-grid',
  'rounded-10',
  'rounded-12',
  'text-sm',
  'bg-gray-100',
  'shadow-button-important-focus',
  'hover:bg-bg-weak-50',
  'h-row',
  'zarn-grid-row',
  'animate-fresh',
];

let root: postcss.Root;

beforeAll(async () => {
  const result = await postcss([
    tailwindcss({
      ...config,
      content: [{ raw: `<div class="${CLASSES.join(' ')}"></div>`, extension: 'html' }],
    }),
  ]).process(globals, { from: undefined });
  root = result.root;
}, 30_000);

/** Rules for the screen: print rules are checked in the browser. */
function rules(): Rule[] {
  const out: Rule[] = [];
  root.walkRules((r) => {
    const parent = r.parent;
    if (parent?.type === 'atrule' && (parent as postcss.AtRule).params === 'print') return;
    out.push(r);
  });
  return out;
}

function declarations(rule: Rule): Record<string, string> {
  const out: Record<string, string> = {};
  rule.walkDecls((d) => {
    out[d.prop] = d.value;
  });
  return out;
}

/** The declarations of every rule whose selector matches the element, in stylesheet order. */
function appliedTo(el: Element, prop: string): string[] {
  const found: string[] = [];
  for (const rule of rules()) {
    for (const selector of rule.selectors) {
      let matches: boolean;
      try {
        matches = el.matches(selector);
      } catch {
        matches = false;
      }
      if (matches && prop in declarations(rule)) found.push(declarations(rule)[prop]!);
    }
  }
  return found;
}

function element(className: string, rootAttrs: Record<string, string> = {}): Element {
  const html = document.documentElement;
  for (const a of Array.from(html.attributes)) if (a.name.startsWith('data-')) html.removeAttribute(a.name);
  for (const [k, v] of Object.entries(rootAttrs)) html.setAttribute(k, v);
  document.body.innerHTML = '';
  const el = document.createElement('div');
  el.className = className;
  document.body.append(el);
  return el;
}

describe('environment variants', () => {
  it.each([
    ['узко:hidden', 'display', { 'data-ширина': 'узко' }, { 'data-ширина': 'широко' }],
    ['тач:p-4', 'padding', { 'data-ввод': 'тач' }, { 'data-ввод': 'мышь' }],
    ['клавиша:flex', 'display', { 'data-клавиатура': 'есть' }, {}],
    ['тесно:w-rail-tight', 'width', { 'data-ширина': 'средне' }, { 'data-ширина': 'широко' }],
    ['безстроки:block', 'display', {}, { 'data-строка': 'есть' }],
    [
      'узко-строка:hidden',
      'display',
      { 'data-ширина': 'узко', 'data-строка': 'есть' },
      { 'data-ширина': 'узко' },
    ],
    ['безопасно-снизу', 'padding-bottom', { 'data-ввод': 'тач' }, { 'data-ввод': 'мышь' }],
  ])('%s applies only under its root mark', (cls, prop, on, off) => {
    expect(appliedTo(element(cls, on), prop)).toHaveLength(1);
    expect(appliedTo(element(cls, off), prop)).toHaveLength(0);
  });

  it('a chained pair of root variants never matches', () => {
    expect(
      appliedTo(element('узко:строка:flex', { 'data-ширина': 'узко', 'data-строка': 'есть' }), 'display'),
    ).toEqual([]);
  });

  it('the application height takes the on-screen keyboard off the viewport', () => {
    expect(appliedTo(element('h-приложение'), 'height')).toEqual([
      'calc(100dvh - var(--zarn-клавиатура, 0px))',
    ]);
  });

  it('the touch target box exists only under touch', () => {
    const css = root.toString();
    expect(css).toContain("html[data-ввод='тач'] .цель-тача::after");
  });
});

describe('tokens as classes', () => {
  it.each([
    ['bg-bg-white-0', 'background-color', 'hsl(var(--bg-white-0) / var(--tw-bg-opacity, 1))'],
    // A step that is an alpha colour in the dark theme takes no opacity of its own.
    ['bg-success-lighter', 'background-color', 'hsl(var(--success-lighter))'],
    ['text-text-sub-600', 'color', 'hsl(var(--text-sub-600) / var(--tw-text-opacity, 1))'],
    ['text-label-sm', 'font-size', '0.875rem'],
    ['text-grid', 'font-size', '12px'],
    ['rounded-10', 'border-radius', '10px'],
    ['h-row', 'height', 'var(--zarn-row-h, 28px)'],
  ])('%s sets %s', (cls, prop, value) => {
    expect(appliedTo(element(cls), prop)).toEqual([value]);
  });

  it.each(['rounded-12', 'text-sm', 'bg-gray-100'])(
    '%s names no step of the theme and produces nothing',
    (cls) => {
      const el = element(cls);
      for (const prop of ['border-radius', 'font-size', 'background-color'])
        expect(appliedTo(el, prop)).toEqual([]);
    },
  );

  it('hover styles are emitted only for a pointer that can hover', () => {
    let media = '';
    root.walkRules((r) => {
      if (r.selector.includes('hover\\:bg-bg-weak-50')) media = (r.parent as postcss.AtRule).params;
    });
    expect(media).toBe('(hover: hover) and (pointer: fine)');
  });

  it('the dark theme re-points semantic tokens and keeps the accent', () => {
    const dark: Record<string, string> = {};
    const light: Record<string, string> = {};
    root.walkRules((r) => {
      if (r.selector === '.dark') Object.assign(dark, declarations(r));
      if (r.selector === ':root') Object.assign(light, declarations(r));
    });
    expect(light['--bg-white-0']).toBe('var(--neutral-0)');
    expect(dark['--bg-white-0']).toBe('var(--neutral-950)');
    expect(dark['--text-strong-950']).toBe('var(--neutral-0)');
    expect(dark['--error-base']).toBe('var(--red-600)');
    expect(dark['--success-lighter']).toBe('var(--green-alpha-16)');
    expect(dark['--primary-base']).toBeUndefined();
    expect(dark['--static-white']).toBeUndefined();
    expect(light['--purple-alpha-10']).toBe('255.93 83.51% 61.96% / 0.1');
  });

  it.each([
    ['light', 'text-soft-400', 'bg-white-0'],
    ['light', 'text-soft-400', 'bg-weak-50'],
    ['light', 'text-sub-600', 'bg-weak-50'],
    ['light', 'error-base', 'bg-white-0'],
    ['light', 'error-base', 'bg-weak-50'],
    ['light', 'feature-dark', 'primary-alpha-10'],
    ['dark', 'text-soft-400', 'bg-white-0'],
    ['dark', 'text-soft-400', 'bg-weak-50'],
    ['dark', 'text-sub-600', 'bg-weak-50'],
    ['dark', 'feature-dark', 'primary-alpha-10'],
  ])('%s theme: %s on %s reads at 4.5:1 or more', (theme, text, ground) => {
    const tokens: Record<string, string> = {};
    root.walkRules((r) => {
      if (r.selector === ':root' || (theme === 'dark' && r.selector === '.dark'))
        Object.assign(tokens, declarations(r));
    });
    const value = (name: string): string => {
      const v = tokens[`--${name}`]!;
      const ref = /^var\(--([\w-]+)\)$/.exec(v);
      return ref ? value(ref[1]!) : v;
    };
    const page = rgb(value('bg-white-0'));
    expect(contrast(rgb(value(text), page), rgb(value(ground), page))).toBeGreaterThanOrEqual(4.5);
  });
});

/** An HSL triple of the stylesheet ("220 11% 64%", optionally "/ alpha") as RGB 0..1, laid over a ground. */
function rgb(hsl: string, ground: [number, number, number] = [1, 1, 1]): [number, number, number] {
  const [h, s, l, a = 1] = hsl
    .replace('/', ' ')
    .split(/\s+/)
    .map((x) => parseFloat(x));
  const k = (n: number) => (n + h! / 30) % 12;
  const c = (s! / 100) * Math.min(l! / 100, 1 - l! / 100);
  const f = (n: number) => l! / 100 - c * Math.max(-1, Math.min(k(n) - 3, 9 - k(n), 1));
  return [f(0), f(8), f(4)].map((x, i) => a * x + (1 - a) * ground[i]!) as [number, number, number];
}

function contrast(a: [number, number, number], b: [number, number, number]): number {
  const lum = (c: [number, number, number]) => {
    const [r, g, bl] = c.map((x) => (x <= 0.03928 ? x / 12.92 : ((x + 0.055) / 1.055) ** 2.4));
    return 0.2126 * r! + 0.7152 * g! + 0.0722 * bl!;
  };
  const [hi, lo] = [lum(a), lum(b)].sort((x, y) => y - x);
  return (hi! + 0.05) / (lo! + 0.05);
}
