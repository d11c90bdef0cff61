// The picture set: every name has a drawing coloured only through the five illustration tones (so
// no drawing glows white on the dark screen), and the five animations are documents the light
// player accepts, in the frame rate, size and length the set was made with.
import { render } from '@testing-library/react';
import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { describe, expect, it } from 'vitest';
import { Illustration, КАРТИНКИ, ОЖИВЛЁННЫЕ, естьОживление, type ИмяКартинки } from '.';

const ИМЕНА = Object.keys(КАРТИНКИ) as ИмяКартинки[];
const ТОН = /^(fill|stroke)-illustration-(white-0|weak-100|soft-200|sub-300|strong-400)$/;

describe('drawings', () => {
  it.each(ИМЕНА)('%s uses only the illustration tones, on the weak disc', (имя) => {
    const { container } = render(<Illustration имя={имя} />);
    const svg = container.querySelector('svg')!;
    expect(svg).toHaveAttribute('aria-hidden', 'true');
    expect(svg.getAttribute('viewBox')).toMatch(/^0 0 148 14[89]$/);
    const disc = svg.querySelector('rect')!;
    expect(disc.getAttribute('rx')).toBe('74');
    expect(disc.getAttribute('class')).toBe('fill-illustration-weak-100');
    for (const el of Array.from(svg.querySelectorAll('*'))) {
      for (const attr of ['fill', 'stroke', 'style', 'color'])
        expect(el.getAttribute(attr), `${имя} ${attr}`).toBeNull();
      for (const cls of Array.from(el.classList)) expect(cls).toMatch(ТОН);
    }
  });

  it('exactly five names move', () => {
    expect(ИМЕНА).toHaveLength(10);
    expect(ИМЕНА.filter(естьОживление).sort()).toEqual(['деньги', 'заявки', 'люди', 'переписка', 'спокойно']);
  });
});

describe('animation documents', () => {
  it.each([...ОЖИВЛЁННЫЕ])(
    '%s is a 60 fps, 750 × 750 document of about two seconds in two colours',
    (имя) => {
      const doc = JSON.parse(
        readFileSync(resolve(`src/shared/ui/illustration/анимации/${имя}.json`), 'utf8'),
      );
      expect(doc).toMatchObject({ v: '5.9.6', nm: 'Main render', fr: 60, w: 750, h: 750, ip: 0 });
      expect(doc.op).toBe(имя === 'деньги' || имя === 'заявки' ? 121 : 120);
      const colours = new Set<string>();
      const walk = (node: unknown) => {
        if (Array.isArray(node)) node.forEach(walk);
        else if (node && typeof node === 'object') {
          const o = node as Record<string, unknown>;
          if ((o.ty === 'st' || o.ty === 'fl') && o.c) colours.add(JSON.stringify((o.c as { k: unknown }).k));
          Object.values(o).forEach(walk);
        }
      };
      walk(doc.layers);
      expect(colours.size).toBe(2);
      const sums = [...colours].map((c) =>
        (JSON.parse(c) as number[]).slice(0, 3).reduce((a, b) => a + b, 0),
      );
      expect(sums.filter((s) => s < 0.3)).toHaveLength(1);
    },
  );
});
