// The data grid in Chromium, on the grid page (test/grid, a generated pay sheet, built once by the
// global set-up): the window of rows under real scrolling, the cursor kept drawn where the
// virtualiser places it, sideways stops on column edges beside the pinned name, selection
// reports, copy and paste through the system clipboard, a block pasted from a spreadsheet, the
// right button inside a selection, an open field whose row a live update moved, and the long
// press on touch.
import type { Browser, BrowserContextOptions, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { testBrowser, pageUrl, settled, type LaunchedBrowser } from './harness';

const ROW = 28;
const HEADER = 34;
let chrome: LaunchedBrowser;
let browser: Browser;

beforeAll(async () => {
  chrome = await testBrowser();
  browser = chrome.browser;
});

afterAll(async () => {
  await chrome?.close();
});

async function sheet(
  query = '',
  options: BrowserContextOptions & { clipboard?: boolean } = {},
): Promise<Page> {
  const { clipboard, ...contextOptions } = options;
  const context = await browser.newContext({
    viewport: { width: 1280, height: 800 },
    locale: 'ru-RU',
    ...contextOptions,
  });
  const url = pageUrl('grid', `/${query}`);
  if (clipboard)
    await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: new URL(url).origin });
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForSelector('[role=grid] [data-cell="0:0"]');
  return page;
}

const cell = (page: Page, r: number, c: number) => page.locator(`[role=grid] [data-cell="${r}:${c}"]`);

/** The drawn body rows, each with its index and its top in the grid's scrolled content. */
async function drawnRows(page: Page) {
  return page.locator('[role=grid]').evaluate((root) => {
    const top = root.getBoundingClientRect().top;
    return [...root.querySelectorAll('tbody tr.zarn-grid-row')].map((tr) => ({
      index: Number(tr.getAttribute('aria-rowindex')) - 2,
      top: Math.round(tr.getBoundingClientRect().top - top + root.scrollTop),
      height: Math.round(tr.getBoundingClientRect().height),
    }));
  });
}

async function expectRowsWhereTheVirtualiserPlacesThem(page: Page, height = ROW) {
  for (const row of await drawnRows(page))
    expect(row, `row ${row.index}`).toEqual({ ...row, top: HEADER + row.index * height, height });
}

/** The cell's box lies in the grid's visible body: below the header, above the footer. */
async function expectVisible(page: Page, r: number, c: number) {
  const [box, inside] = await cell(page, r, c).evaluate((el) => {
    const root = el.closest('[role=grid]')!;
    const b = el.getBoundingClientRect();
    const g = root.getBoundingClientRect();
    const foot = root.querySelector('tfoot')!.getBoundingClientRect();
    return [
      { top: b.top, bottom: b.bottom },
      { top: g.top + 34, bottom: Math.min(foot.top, g.top + root.clientHeight) },
    ];
  });
  expect(box.top).toBeGreaterThanOrEqual(inside.top - 0.5);
  expect(box.bottom).toBeLessThanOrEqual(inside.bottom + 0.5);
}

async function caption(page: Page) {
  return page
    .locator('[role=menu]')
    .evaluate((menu) => document.getElementById(menu.getAttribute('aria-labelledby')!)!.textContent);
}

describe('the window of rows', () => {
  it('281 rows: aria-rowcount 282, a screenful in the markup, and the last row reached by keys is drawn in place', async () => {
    const page = await sheet('?строк=281');
    const grid = page.locator('[role=grid]');
    expect(await grid.getAttribute('aria-rowcount')).toBe('282');
    const height = await grid.evaluate((el) => el.clientHeight);
    const screenful = Math.ceil((height - HEADER) / ROW);
    const atTop = (await drawnRows(page)).length;
    expect(atTop).toBeGreaterThanOrEqual(screenful - 1);
    expect(atTop).toBeLessThanOrEqual(screenful + 8);

    // From a row deep in the sheet, ↓ held past the end: the cursor stops on the last row.
    await cell(page, 0, 5).click();
    await grid.evaluate((el) => (el.scrollTop = 250 * 28));
    await cell(page, 255, 5).click();
    for (let i = 0; i < 40; i++) await page.keyboard.down('ArrowDown');
    await page.keyboard.up('ArrowDown');
    await page.locator('[data-cell="280:5"][aria-selected="true"]').waitFor();
    await expectVisible(page, 280, 5);
    await expectRowsWhereTheVirtualiserPlacesThem(page);
    expect((await drawnRows(page)).length).toBeLessThanOrEqual(screenful + 8);
    await page.context().close();
  });

  it('wheel scrolling moves the window without dragging the view back, and the cursor is drawn again on return', async () => {
    const page = await sheet();
    const grid = page.locator('[role=grid]');
    await cell(page, 5, 7).click();
    const box = (await grid.boundingBox())!;
    await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
    const bottom = () => grid.evaluate((el) => el.scrollTop + el.clientHeight >= el.scrollHeight - 1);
    while (!(await bottom())) await page.mouse.wheel(0, 1200);
    expect(await cell(page, 5, 7).count()).toBe(0);
    expect(await bottom()).toBe(true);
    await expectRowsWhereTheVirtualiserPlacesThem(page);
    await expectVisible(page, 299, 7);

    while ((await grid.evaluate((el) => el.scrollTop)) > 0) await page.mouse.wheel(0, -1200);
    const drawn = cell(page, 5, 7);
    await expect.poll(() => drawn.getAttribute('aria-selected')).toBe('true');
    expect(await drawn.evaluate((el) => getComputedStyle(el).boxShadow)).toContain('inset');
    // Away from the cursor again, a key brings it back by its index though its row is not drawn.
    while (!(await bottom())) await page.mouse.wheel(0, 1200);
    await page.keyboard.press('ArrowDown');
    await page.locator('[data-cell="6:7"][aria-selected="true"]').waitFor();
    await expectVisible(page, 6, 7);
    await page.context().close();
  });
});

describe('sideways', () => {
  /** The headers standing partly under the pinned name column (none once the view stops). */
  const halfUnder = (page: Page) =>
    page.locator('[role=grid]').evaluate((root) => {
      const heads = [...root.querySelectorAll<HTMLElement>('[role=columnheader]')];
      const pinned = heads.filter((h) => getComputedStyle(h).left !== 'auto');
      const edge = Math.max(...pinned.map((h) => h.getBoundingClientRect().right));
      const atEnd = root.scrollLeft >= root.scrollWidth - root.clientWidth - 1;
      if (atEnd) return [];
      return heads
        .filter((h) => !pinned.includes(h))
        .filter((h) => {
          const r = h.getBoundingClientRect();
          return r.left < edge - 1 && r.right > edge + 1;
        })
        .map((h) => h.dataset.column);
    });

  it('the wheel stops on a column edge beside the pinned name, never with a column half under it', async () => {
    const page = await sheet();
    const grid = page.locator('[role=grid]');
    const box = (await grid.boundingBox())!;
    await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
    for (let i = 0; i < 3; i++) {
      // The listener stands before the wheel turns: the scroll may end before a later call lands.
      const ended = await grid.evaluateHandle((el) => ({
        left: new Promise<number>((done) =>
          el.addEventListener('scrollend', () => done(el.scrollLeft), { once: true }),
        ),
      }));
      await page.mouse.wheel(70, 0);
      expect(await ended.evaluate((e) => e.left)).toBeGreaterThan(0);
      expect(await halfUnder(page)).toEqual([]);
    }
    await page.context().close();
  });

  it('the cursor walked right keeps its cell whole beside the pinned name, on a column edge', async () => {
    const page = await sheet();
    await cell(page, 0, 1).click();
    for (let c = 2; c < 30; c++) {
      await page.keyboard.press('ArrowRight');
      await page.locator(`[data-cell="0:${c}"][aria-selected="true"]`).waitFor();
      await settled(page);
      const [r, free] = await cell(page, 0, c).evaluate((el) => {
        const root = el.closest('[role=grid]')!;
        const pinned = root.querySelector<HTMLElement>('[data-cell="0:0"]')!.getBoundingClientRect();
        const g = root.getBoundingClientRect();
        const b = el.getBoundingClientRect();
        return [
          { left: b.left, right: b.right },
          { left: pinned.right, right: g.left + root.clientWidth },
        ];
      });
      expect(r.left, `column ${c}`).toBeGreaterThanOrEqual(free.left - 1);
      expect(r.right, `column ${c}`).toBeLessThanOrEqual(free.right + 1);
      expect(await halfUnder(page), `column ${c}`).toEqual([]);
    }
    await page.context().close();
  });
});

describe('selection and clipboard', () => {
  it('Shift+ArrowDown twice from a cell of the first row reports three rows', async () => {
    const page = await sheet();
    await cell(page, 0, 6).click();
    await page.keyboard.down('Shift');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.up('Shift');
    await page.locator('[data-выбрано="3"]').waitFor();
    expect(await page.locator('[role=grid] [aria-selected="true"]').count()).toBe(3);
    await page.getByText('Ctrl+D заполнит выделенное значением верхней ячейки').waitFor();
    await page.context().close();
  });

  it('Ctrl+C then Ctrl+V moves a block through the system clipboard, after the plan is confirmed', async () => {
    const page = await sheet('', { clipboard: true });
    const texts = async (r: number, c: number) =>
      Promise.all(
        [cell(page, r, c), cell(page, r, c + 1), cell(page, r + 1, c), cell(page, r + 1, c + 1)].map((l) =>
          l.textContent(),
        ),
      );
    const source = await texts(0, 6);
    await cell(page, 0, 6).click();
    await cell(page, 1, 7).click({ modifiers: ['Shift'] });
    await page.keyboard.press('Control+C');
    const raw = source.map((t) => (t ?? '').replace(',', '.'));
    await expect
      .poll(() => page.evaluate(() => navigator.clipboard.readText()))
      .toBe(`${raw[0]}\t${raw[1]}\n${raw[2]}\t${raw[3]}`);

    // Row 10 is a late joiner, but its days 3 and 4 are inside the assignment.
    const before = await texts(10, 6);
    await cell(page, 10, 6).click();
    await page.keyboard.press('Control+V');
    await page.locator('[data-сводка]').filter({ hasText: 'Ляжет 4 значения.' }).waitFor();
    // Nothing lands before the person confirms.
    expect(await texts(10, 6)).toEqual(before);
    await page.getByRole('button', { name: 'Применить' }).click();
    await page.locator('[data-последнее]').filter({ hasText: 'применено значений: 4' }).waitFor();
    await expect.poll(() => texts(10, 6)).toEqual(source);
    await page.context().close();
  });

  it('a block from a spreadsheet with a quoted line break lands as its plan says', async () => {
    const page = await sheet('', { clipboard: true });
    await page.evaluate(() =>
      navigator.clipboard.writeText('x\t"две\r\nстроки"\ty\r\nz\t"с ""кавычками"""\tw\r\n'),
    );
    // "К выплате" (computed), "Примечание" (input), "Статус" (linked) of the first two rows.
    await cell(page, 0, 27).click();
    await page.keyboard.press('Control+V');
    await page
      .locator('[data-сводка]')
      .filter({ hasText: 'Ляжет 2 значения, отклонено 4: колонка считается, а не вводится (4).' })
      .waitFor();
    await page.getByRole('button', { name: 'Применить' }).click();
    await expect.poll(() => cell(page, 0, 28).textContent()).toBe('две\nстроки');
    expect(await cell(page, 1, 28).textContent()).toBe('с "кавычками"');
    expect(await cell(page, 0, 29).textContent()).toBe('Работает');
    await page.context().close();
  });

  it('the right button inside a selection of twelve rows keeps it; outside it collapses to the pressed cell', async () => {
    const page = await sheet('', { clipboard: true });
    await cell(page, 0, 13).click();
    await cell(page, 11, 13).click({ modifiers: ['Shift'] });
    await cell(page, 5, 13).click({ button: 'right' });
    await page.locator('[role=menu]').waitFor();
    expect(await caption(page)).toBe('Выделено 12\u00a0ячеек');
    await page.getByRole('menuitem', { name: 'Копировать' }).click();
    await expect
      .poll(async () => (await page.evaluate(() => navigator.clipboard.readText())).split('\n').length)
      .toBe(12);
    expect(await page.locator('[role=grid] [aria-selected="true"]').count()).toBe(12);

    const name = await cell(page, 20, 0).textContent();
    await cell(page, 20, 13).click({ button: 'right' });
    await page.locator('[role=menu]').waitFor();
    expect(await caption(page)).toBe(`${name}, 10`);
    expect(await page.locator('[role=grid] [aria-selected="true"]').count()).toBe(1);
    await page.keyboard.press('Escape');
    await page.locator('[role=menu]').waitFor({ state: 'detached' });
    await expect.poll(() => page.evaluate(() => document.activeElement?.getAttribute('role'))).toBe('grid');
    await page.context().close();
  });
});

describe('editing under a live update', () => {
  it('the rows swap under an open field: it goes with its row, keeps its focus and text, and saves to it', async () => {
    const page = await sheet();
    const day = await page.locator('[role=grid] th').nth(6).getAttribute('data-column');
    await cell(page, 0, 6).click();
    await page.keyboard.type('1');
    await cell(page, 0, 6).locator('input').waitFor();
    // The first two people change places: the edited row's element is the one moved.
    await page.evaluate(() => window.сеткаОбновить!((люди) => [люди[1]!, люди[0]!, ...люди.slice(2)]));
    await cell(page, 1, 6).locator('input').waitFor();
    await expect.poll(() => page.evaluate(() => document.activeElement?.tagName)).toBe('INPUT');
    expect(await page.locator('[data-сохранений]').getAttribute('data-сохранений')).toBe('0');
    expect(await cell(page, 1, 6).getAttribute('aria-selected')).toBe('true');
    await page.keyboard.type('2');
    await page.keyboard.press('Enter');
    await page
      .locator('[data-последнее]')
      .filter({ hasText: `p-1 ${day} = «12»` })
      .waitFor();
    expect(await page.locator('[data-сохранений]').getAttribute('data-сохранений')).toBe('1');
    expect(await cell(page, 2, 6).getAttribute('aria-selected')).toBe('true');
    await page.context().close();
  });
});

describe('touch', () => {
  it('rows are 32 high; a long press opens the menu and opens no field; a tap edits at once', async () => {
    const page = await sheet('', { hasTouch: true });
    await page.locator('[role=grid].density-comfortable').waitFor();
    await expectRowsWhereTheVirtualiserPlacesThem(page, 32);

    const target = (await cell(page, 2, 6).boundingBox())!;
    const x = target.x + target.width / 2;
    const y = target.y + target.height / 2;
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
    await page.locator('[role=menu]').waitFor();
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    expect(await caption(page)).toMatch(/, 3$/);
    expect(await page.locator('[role=grid] input').count()).toBe(0);
    await page.getByRole('menuitem', { name: 'Откуда это число' }).tap();
    await page
      .locator('[data-отказ]')
      .filter({ hasText: '«3» — это то, что вводят руками прямо здесь.' })
      .waitFor();

    // Without the gesture the menu is one button away.
    await page.getByRole('button', { name: 'Ещё' }).tap();
    await page.locator('[role=menu]').waitFor();
    await page.keyboard.press('Escape');
    await page.locator('[role=menu]').waitFor({ state: 'detached' });

    await cell(page, 4, 8).tap();
    await page.locator('[role=grid] [data-cell="4:8"] input').waitFor();
    await expect.poll(() => page.evaluate(() => document.activeElement?.tagName)).toBe('INPUT');
    await page.context().close();
  });
});
