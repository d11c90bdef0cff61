// The layout sweep in the desktop program's own window: the main screens of every section, as the
// role that works there, at the window's size (1280×800), measured by the same probe as the
// Chromium sweep (../e2e/layout-widths). Headless Chromium draws no scrollbar at all, so a
// scrollbar the web view lays over the tabs (it took the clicks on the lower half of a card's tabs)
// is seen only here.
// Decisions:
// - One program for the whole sweep, signing in and out role by role inside its page: a start of
//   the program per role would cost more than the screens.
// - The fake server is this file's own, on a free loopback port, kept as the device's address.
// - A screen the page never reached fails with the state it waited for, never silently.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { createFakeServer, type FakeServer } from '../fake-server/server';
import { animationsDone, cutCandidates, scrollGridsSideways, scrollPositions } from '../e2e/layout-probe';
import { screensByRole } from '../e2e/screens';
import { runHost } from './host';
import { sweepInPage, type SweepPlan } from './page-sweep';

const LIMIT_MS = 14 * 60_000;

let server: FakeServer;
beforeAll(async () => {
  server = await createFakeServer({ port: 0 });
});
afterAll(async () => {
  await server?.close();
});

function pageScript(plan: SweepPlan): string {
  return `(async () => {
  const post = (o) => window.webkit.messageHandlers.zarnTest.postMessage(JSON.stringify(o));
  const probe = {
    cutCandidates: ${cutCandidates.toString()},
    animationsDone: ${animationsDone.toString()},
    scrollPositions: ${scrollPositions.toString()},
    scrollGridsSideways: ${scrollGridsSideways.toString()},
  };
  const sweep = ${sweepInPage.toString()};
  try {
    await sweep(${JSON.stringify(plan)}, probe);
  } catch (e) {
    post({ sweep_error: String((e && e.stack) || e) });
  }
  post({ close: true });
})();
`;
}

describe('in the desktop program’s window', () => {
  it(
    'the main screens of every section cut no text, and every tab takes the pointer all over',
    async () => {
      const roles = screensByRole().map(([login, screens]) => ({
        login,
        screens: screens.map((s) => ({
          name: s.name,
          path: s.path,
          ready: [s.ready.source, s.ready.flags] as [string, string],
          ...(s.enter
            ? {
                enter: {
                  link: [s.enter.link.source, s.enter.link.flags] as [string, string],
                  shows: s.enter.shows,
                },
              }
            : {}),
        })),
      }));
      const run = await runHost(pageScript({ server: server.url, roles }), LIMIT_MS);
      const failed = run.reports.filter((r) => 'sweep_error' in r).map((r) => r.sweep_error);
      expect({ failed, timedOut: run.timedOut }, run.errors.slice(-4000)).toEqual({
        failed: [],
        timedOut: false,
      });
      const seen = run.reports.filter((r) => 'screen' in r) as { screen: string; cut: string[] }[];
      expect(seen.map((r) => r.screen)).toEqual(roles.flatMap((r) => r.screens.map((s) => s.name)));
      expect(Object.fromEntries(seen.filter((r) => r.cut.length > 0).map((r) => [r.screen, r.cut]))).toEqual(
        {},
      );
    },
    LIMIT_MS + 60_000,
  );
});
