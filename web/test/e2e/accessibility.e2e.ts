// Every section's main screen, as the role that works there, checked by the accessibility engine:
// no serious or critical violation, so every control can be found by its name.
// Decisions:
// - The engine's own rules, unchanged; a violation is reported by rule and by the element's text,
//   so the fault can be found from the failure alone.
// - A screen is checked once its reads have all been answered (see the screens' table), so a part
//   still loading is not what the engine sees, and once its transitions have run: the card's tab
//   strip fades a tab in, and caught half-faded on a loaded machine the tab failed the contrast
//   rule.
import AxeBuilder from '@axe-core/playwright';
import type { Browser } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { FakeServer } from '../fake-server/server';
import { appUrl, testBrowser, startFakeServer, type LaunchedBrowser } from './harness';
import { animationsDone } from './layout-probe';
import { signedIn } from './people-kit';
import { openScreen, screensByRole } from './screens';

let chrome: LaunchedBrowser;
let browser: Browser;
let server: FakeServer;

beforeAll(async () => {
  [chrome, server] = await Promise.all([testBrowser(), startFakeServer()]);
  browser = chrome.browser;
});
afterAll(async () => {
  await chrome?.close();
  await server?.close();
});

describe('accessibility', () => {
  it.each(screensByRole())(
    'the screens of %s have no serious or critical violation',
    async (login, screens) => {
      const page = await signedIn(browser, server, login, screens[0]!.path);
      const found: Record<string, string[]> = {};
      for (const screen of screens) {
        await openScreen(page, screen);
        await page.evaluate(animationsDone);
        const result = await new AxeBuilder({ page }).options({ resultTypes: ['violations'] }).analyze();
        const grave = result.violations
          .filter((v) => v.impact === 'serious' || v.impact === 'critical')
          .flatMap((v) =>
            v.nodes.slice(0, 5).map((n) => `${v.id}: ${n.target.join(' ')} ${n.html.slice(0, 80)}`),
          );
        if (grave.length > 0) found[screen.name] = grave;
      }
      await page.context().close();
      expect(found).toEqual({});
    },
  );

  it('the recruiter’s actions are controls found by their names, not clickable text', async () => {
    const page = await signedIn(browser, server, 'recruiter', '/hiring/candidates');
    await page.getByRole('link', { name: 'Новый кандидат' }).waitFor();
    await page.goto(appUrl('/hiring/blacklist'));
    await page.getByRole('link', { name: 'Внести в чёрный список' }).waitFor();
    await page.context().close();
  });
});
