// The interface kit in Chromium: the kit page (test/kit, built once by the global set-up) is
// measured as a person would see it: token colours in both themes, grid rows of exactly one row
// height, print with a document mark, touch targets, keyboard focus, the metric row's wrapping,
// the card tab arrows and whole tabs, and the animated picture under automation. The product
// build (web/dist) is checked for the animation player and documents being chunks of their own.
import { readFileSync, readdirSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import type { Browser, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { testBrowser, pageUrl, settled, type LaunchedBrowser } from './harness';

const web = fileURLToPath(new URL('../../', import.meta.url));
let chrome: LaunchedBrowser;
let browser: Browser;
// One page per theme serves most tests (a kit page load is the slow part); tests that change the
// page put it back as they found it.
let light: Page;
let dark: Page;
const lightRequests: string[] = [];

beforeAll(async () => {
  chrome = await testBrowser();
  browser = chrome.browser;
  [light, dark] = await Promise.all([
    kit({ onRequest: (u) => lightRequests.push(u) }),
    kit({ тема: 'тёмная' }),
  ]);
});

afterAll(async () => {
  await chrome?.close();
});

interface KitOptions {
  тема?: 'светлая' | 'тёмная';
  storage?: Record<string, string>;
  reducedMotion?: 'reduce' | 'no-preference';
  onRequest?: (url: string) => void;
}

async function kit({
  тема = 'светлая',
  storage,
  reducedMotion = 'no-preference',
  onRequest,
}: KitOptions = {}): Promise<Page> {
  const context = await browser.newContext({
    viewport: { width: 1360, height: 900 },
    locale: 'ru-RU',
    reducedMotion,
  });
  if (storage) {
    await context.addInitScript((values: Record<string, string>) => {
      for (const [k, v] of Object.entries(values)) localStorage.setItem(k, v);
    }, storage);
  }
  const page = await context.newPage();
  if (onRequest) page.on('request', (r) => onRequest(r.url()));
  await page.goto(pageUrl('kit', `/?тема=${encodeURIComponent(тема)}`));
  await page.waitForSelector('[data-раздел="печать"]');
  return page;
}

/** hsl(h s% l%) of a token as the browser resolves it, in rgb(). */
async function resolved(page: Page, token: string): Promise<string> {
  return page.evaluate((t) => {
    const probe = document.createElement('div');
    probe.style.color = `hsl(var(--${t}))`;
    document.body.append(probe);
    const c = getComputedStyle(probe).color;
    probe.remove();
    return c;
  }, token);
}

describe('tokens', () => {
  const fill = (p: Page, t: string) =>
    p.locator(`[data-token="${t}"]`).evaluate((el) => getComputedStyle(el).backgroundColor);

  it('semantic tokens re-point in the dark theme while the accent stays', async () => {
    expect(await fill(light, 'bg-white-0')).toBe('rgb(255, 255, 255)');
    expect(await fill(dark, 'bg-white-0')).toBe(await resolved(dark, 'neutral-950'));
    expect(await fill(dark, 'text-strong-950')).toBe('rgb(255, 255, 255)');
    expect(await fill(light, 'error-base')).toBe(await resolved(light, 'red-700'));
    expect(await fill(dark, 'error-base')).toBe(await resolved(dark, 'red-600'));
    expect(await fill(dark, 'primary-base')).toBe(await fill(light, 'primary-base'));
    expect(await fill(dark, 'static-white')).toBe('rgb(255, 255, 255)');
    // A state family's pale step is an alpha colour in the dark theme and must not vanish.
    expect(await fill(dark, 'success-lighter')).toMatch(/^rgba\(\d+, \d+, \d+, 0\.16\)$/);
    // The root's text colour is the main text token.
    expect(await dark.evaluate(() => getComputedStyle(document.documentElement).color)).toBe(
      'rgb(255, 255, 255)',
    );
  });

  it('a lighter green badge reads green-950 on green-50, and green-400 on green-alpha-16 in the dark', async () => {
    const look = (p: Page) =>
      p
        .locator('[data-метка="lighter-green"]')
        .evaluate((el) => [getComputedStyle(el).color, getComputedStyle(el).backgroundColor]);
    expect(await look(light)).toEqual([
      await resolved(light, 'green-950'),
      await resolved(light, 'green-50'),
    ]);
    const [color, background] = await look(dark);
    expect(color).toBe(await resolved(dark, 'green-400'));
    expect(background).toMatch(/, 0\.16\)$/);
  });
});

describe('grid density', () => {
  it('a row holds exactly its height even when a cell holds two lines', async () => {
    const heights = await light.$$eval('[data-плотность]', (tables) =>
      tables.map((t) => [
        t.getAttribute('data-плотность'),
        ...Array.from(t.querySelectorAll('tr')).map((r) => r.getBoundingClientRect().height),
      ]),
    );
    expect(heights).toEqual([
      ['density-compact', 28, 28, 28],
      ['density-regular', 30, 30, 30],
      ['density-comfortable', 32, 32, 32],
    ]);
  });
});

describe('print', () => {
  const shown = (selector: string) =>
    light
      .locator(selector)
      .first()
      .evaluate((el) => getComputedStyle(el).display !== 'none' && el.getBoundingClientRect().height > 0);

  it('with a document mark prints only the document, unfolded, and never what is hidden', async () => {
    await light.emulateMedia({ media: 'print' });
    try {
      expect(await shown('#документ')).toBe(true);
      expect(await shown('#рядом-с-документом')).toBe(false);
      expect(await shown('#не-печатать')).toBe(false);
      expect(await shown('[data-раздел="кнопки"]')).toBe(false);
      const wrapper = await light.locator('#обёртка-документа').evaluate((el) => {
        const s = getComputedStyle(el);
        return [s.display, s.maxHeight, s.overflowY];
      });
      expect(wrapper).toEqual(['block', 'none', 'visible']);
      expect(await light.locator('#документ tfoot').evaluate((el) => getComputedStyle(el).display)).toBe(
        'table-row-group',
      );
      expect(
        await light
          .locator('#документ td')
          .first()
          .evaluate((el) => getComputedStyle(el).color),
      ).toBe('rgb(0, 0, 0)');
    } finally {
      await light.emulateMedia({ media: 'screen' });
    }
  });

  it('without a document mark prints the page minus the hidden elements', async () => {
    await light.locator('#документ').evaluate((el) => el.removeAttribute('data-печать'));
    await light.emulateMedia({ media: 'print' });
    try {
      expect(await shown('#рядом-с-документом')).toBe(true);
      expect(await shown('[data-раздел="кнопки"]')).toBe(true);
      expect(await shown('#не-печатать')).toBe(false);
    } finally {
      await light.emulateMedia({ media: 'screen' });
      await light.locator('#документ').evaluate((el) => el.setAttribute('data-печать', 'документ'));
    }
  });
});

describe('touch and keyboard', () => {
  it('under touch a 20-point checkbox takes a tap anywhere in a 44-point box; with a mouse only its own size', async () => {
    const checkbox = light.locator('#галочка');
    await checkbox.scrollIntoViewIfNeeded();
    const box = (await checkbox.boundingBox())!;
    expect(box.width).toBe(20);
    const hits = (ввод: string, dx: number) =>
      light.evaluate(
        ({ ввод, x, y }) => {
          document.documentElement.setAttribute('data-ввод', ввод);
          return document.elementFromPoint(x, y)?.closest('#галочка') != null;
        },
        { ввод, x: box.x + box.width / 2 + dx, y: box.y + box.height / 2 },
      );
    try {
      // To the left: the box on the right overlaps its neighbour's, which is drawn above it.
      expect(await hits('тач', -20)).toBe(true);
      expect(await hits('тач', -23)).toBe(false);
      expect(await hits('мышь', -20)).toBe(false);
      expect(await hits('мышь', 0)).toBe(true);
    } finally {
      await light.evaluate(() => document.documentElement.setAttribute('data-ввод', 'мышь'));
    }
  });

  it('keyboard focus on a secondary button draws the strong ring and the focus shadow; a click draws neither', async () => {
    const button = light.locator('#кнопка-фокус');
    const shadow = () => button.evaluate((el) => getComputedStyle(el).boxShadow);
    await button.click();
    await light.mouse.move(0, 0);
    await expect.poll(shadow).not.toContain('0px 0px 0px 4px');
    await button.evaluate((el) => (el.previousElementSibling as HTMLElement).focus());
    await light.keyboard.press('Tab');
    const ring = await resolved(light, 'stroke-strong-950');
    await expect.poll(shadow).toContain('0px 0px 0px 4px');
    await expect.poll(shadow).toContain(`${ring} 0px 0px 0px 1px inset`);
    await button.blur();
  });
});

describe('layout', () => {
  it('five metrics take three shares and two in a 660 column, one line in 1200, with no leading divider', async () => {
    const tops = (id: string) =>
      light.$$eval(`#${id} .zarn-metrics-5 > *`, (els) =>
        els.map((e) => Math.round(e.getBoundingClientRect().top)),
      );
    const narrow = await tops('метрики-660');
    expect(new Set(narrow.slice(0, 3)).size).toBe(1);
    expect(narrow[3]).toBeGreaterThan(narrow[0]!);
    expect(narrow[3]).toBe(narrow[4]);
    expect(new Set(await tops('метрики-1200')).size).toBe(1);
    // The divider of the second line's first share lies outside the clipped row.
    const clipped = await light.$eval('#метрики-660 .zarn-metrics-5', (row) => {
      const first = row.children[3] as HTMLElement;
      return first.getBoundingClientRect().left < row.getBoundingClientRect().left;
    });
    expect(clipped).toBe(true);
  });

  it('card tab arrows show only toward the side that has more tabs', async () => {
    const strip = light.locator('#вкладки-584');
    const arrows = async () => ({
      влево: await strip.getByRole('button', { name: 'Показать вкладки левее' }).count(),
      вправо: await strip.getByRole('button', { name: 'Показать вкладки правее' }).count(),
    });
    expect(await arrows()).toEqual({ влево: 0, вправо: 1 });
    const scroller = strip.locator('[role="tablist"]').locator('..');
    await scroller.evaluate((el) => el.scrollTo({ left: 60 }));
    await expect.poll(arrows).toEqual({ влево: 1, вправо: 1 });
    await scroller.evaluate((el) => el.scrollTo({ left: el.scrollWidth }));
    await expect.poll(arrows).toEqual({ влево: 1, вправо: 0 });
    await scroller.evaluate((el) => el.scrollTo({ left: 0 }));
  });

  it('the card strip shows whole tabs only: the arrow lands on a tab start and a cut tab is not shown', async () => {
    const strip = light.locator('#вкладки-584');
    const scroller = strip.locator('[role="tablist"]').locator('..');
    // Every tab either wholly in the free part of the strip (not under an arrow) and drawn, or not
    // drawn at all; and the strip stands at the start of a tab (after the left arrow's 28 points)
    // or at one of its ends.
    const shown = () =>
      scroller.evaluate((el) => {
        const box = el.getBoundingClientRect();
        const arrows = [...el.parentElement!.querySelectorAll('button[aria-label^="Показать вкладки"]')].map(
          (a) => a.getBoundingClientRect(),
        );
        const tabs = [...el.querySelectorAll<HTMLElement>('[role="tab"]')];
        const partly = tabs.filter((t) => {
          if (getComputedStyle(t).opacity === '0') return false;
          const r = t.getBoundingClientRect();
          const covered = arrows.some((a) => r.left < a.right - 1 && r.right > a.left + 1);
          return covered || r.left < box.left - 1 || r.right > box.right + 1;
        });
        const stops = [0, el.scrollWidth - el.clientWidth, ...tabs.map((t) => t.offsetLeft - 28)];
        return {
          partly: partly.map((t) => t.textContent),
          onStart: stops.some((x) => Math.abs(x - el.scrollLeft) <= 1),
        };
      });
    // The test before leaves the strip scrolling back to its start: the first look waits for it.
    await expect.poll(shown).toEqual({ partly: [], onStart: true });
    // The listener stands before the press: the smooth scroll may end before a later call lands.
    const ended = await scroller.evaluateHandle((el) => ({
      left: new Promise<number>((done) =>
        el.addEventListener('scrollend', () => done(el.scrollLeft), { once: true }),
      ),
    }));
    await strip.getByRole('button', { name: 'Показать вкладки правее' }).click();
    expect(await ended.evaluate((e) => e.left)).toBeGreaterThan(0);
    expect(await shown()).toEqual({ partly: [], onStart: true });
    // A position between two tabs (a wheel, a touchpad) ends at a tab's start or an end.
    await scroller.evaluate((el) => el.scrollTo({ left: 30, behavior: 'instant' }));
    await settled(light);
    expect(await shown()).toEqual({ partly: [], onStart: true });
    await scroller.evaluate((el) => el.scrollTo({ left: 0, behavior: 'instant' }));
  });

  it('a list row is 44 to 48 points tall; a 20-point badge adds only what it exceeds the subtitle by', async () => {
    const [withBadge, plain] = await light.$$eval('[data-строка-списка]', (rows) =>
      rows.map((row) => Math.round((row.parentElement as HTMLElement).getBoundingClientRect().height)),
    );
    expect(plain).toBeGreaterThanOrEqual(44);
    expect(plain).toBeLessThanOrEqual(48);
    expect(withBadge! - plain!).toBeLessThanOrEqual(4);
  });
});

const animationChunk = (u: string) => /lottie_light|animation-/.test(u);

describe('animated empty-state picture', () => {
  it('stays still under automation and never downloads the player', async () => {
    await settled(light);
    expect(await light.locator('[data-оживление]').getAttribute('data-оживление')).toBe('нет');
    expect(lightRequests.filter(animationChunk)).toEqual([]);
  });

  it('with the automation switch plays in the theme colours of the dark theme', async () => {
    const requested: string[] = [];
    const page = await kit({
      тема: 'тёмная',
      storage: { 'zarn.motion.show-in-automation': 'да' },
      onRequest: (u) => requested.push(u),
    });
    // The same wait as the still pictures' tests: by then a page that may move has asked.
    await settled(page);
    expect(requested.filter(animationChunk)).not.toEqual([]);
    await page.waitForSelector('[data-оживление="идёт"] svg path');
    const strokes = await page.$$eval('[data-оживление="идёт"] svg path[stroke]', (paths) =>
      Array.from(new Set(paths.map((p) => getComputedStyle(p).stroke))),
    );
    expect(strokes).toEqual([await resolved(page, 'neutral-600')]);
    await page.context().close();
  });

  it('with reduced motion requested the player is not requested at all', async () => {
    const requested: string[] = [];
    const page = await kit({
      reducedMotion: 'reduce',
      storage: { 'zarn.motion.show-in-automation': 'да' },
      onRequest: (u) => requested.push(u),
    });
    await settled(page);
    expect(requested.filter(animationChunk)).toEqual([]);
    expect(await page.locator('[data-оживление]').getAttribute('data-оживление')).toBe('нет');
    await page.context().close();
  });
});

describe('the product build', () => {
  it('keeps the animation player and each animation document out of the entry chunk', () => {
    const assets = join(web, 'dist/assets');
    const files = readdirSync(assets).filter((f) => f.endsWith('.js'));
    const entry = /src="\/assets\/([^"]+\.js)"/.exec(readFileSync(join(web, 'dist/index.html'), 'utf8'))?.[1];
    expect(entry).toBeDefined();
    const player = files.filter((f) => f.startsWith('lottie_light-'));
    const documents = files.filter((f) => f.startsWith('animation-'));
    expect(player).toHaveLength(1);
    expect(documents.map((f) => f.replace(/-[^-]+\.js$/, '')).sort()).toEqual([
      'animation-calm',
      'animation-claims',
      'animation-messages',
      'animation-money',
      'animation-people',
    ]);
    const main = readFileSync(join(assets, entry!), 'utf8');
    expect(main).not.toContain('Main render');
    expect(main).not.toContain('bodymovin');
    expect(readFileSync(join(assets, player[0]!), 'utf8')).toContain('bodymovin');
  });
});

describe('screens to look at', () => {
  it('the whole kit page in both themes', async () => {
    for (const [page, name] of [
      [light, 'light'],
      [dark, 'dark'],
    ] as const) {
      await page.screenshot({ path: join(tmpdir(), `zarn-kit-${name}.png`), fullPage: true });
    }
  });
});
