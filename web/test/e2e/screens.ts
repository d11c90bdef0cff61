// The main screens of every section, each as the role that works there: the table the sweeps of
// the whole program walk (layout at the two window widths, accessibility, answers one server
// version off), with what shows once the screen has its data and where its answers come from.
// Decisions:
// - One signed-in page per role: a sweep signs in once and moves between the role's screens by
//   address inside the program (history and its pop event, as the router hears back and forward,
//   and as the desktop host's sweep moves), not by loading the page again: a load compiled the
//   whole interface anew and drew its frame from nothing, some 0.8 processor seconds a screen
//   more than the move, for the same screen. The sweep over answers one server version off still
//   loads each screen (bad-answers.e2e.ts): a screen moved to shows what the last one read, still
//   fresh, and never asks the spoiling server.
// - A screen is ready when its own words are on it (a text of its loaded state) and the page has
//   no request left unanswered, never after a time.
// - The table is data only (no browser calls), so the desktop host's sweep walks the same screens
//   from inside its page.
import type { Page, Request } from 'playwright-core';
import { appUrl, settled } from './harness';

export interface MainScreen {
  name: string;
  login: string;
  path: string;
  /** Words of the screen's loaded state. */
  ready: RegExp;
  /** Where the screen's own reads live: the path prefixes of the section's answers. */
  reads: readonly string[];
  /**
   * What a person does after the address to reach the screen: presses the first link so named and
   * waits for what it then shows (a selector). Data, not code, so the desktop host's sweep does it
   * inside its page as well.
   */
  enter?: { link: RegExp; shows: string };
}

export const MAIN_SCREENS: readonly MainScreen[] = [
  {
    name: 'people register',
    login: 'hr',
    path: '/people/employees',
    ready: /\d+\sчеловек/,
    reads: ['/api/v1/employees'],
  },
  {
    name: 'employee card',
    login: 'hr',
    path: '/people/employees/r/emp-0001',
    ready: /Иванов Сергей Петрович/,
    reads: ['/api/v1/employees'],
  },
  {
    name: 'employee assignments',
    login: 'hr',
    path: '/people/employees/r/emp-0001?tab=assignments',
    ready: /Иванов Сергей Петрович/,
    reads: ['/api/v1/employees', '/api/v1/assignments'],
  },
  {
    name: 'sites registry',
    login: 'deputy',
    path: '/sites/objects',
    ready: /\d+\sобъект/,
    reads: ['/api/v1/sites'],
  },
  {
    name: 'site card',
    login: 'deputy',
    path: '/sites/objects/r/site-001',
    ready: /Склад «Меридиан»/,
    reads: ['/api/v1/sites'],
  },
  {
    name: 'customers',
    login: 'deputy',
    path: '/sites/customers',
    ready: /\d+\sзаказчик/,
    reads: ['/api/v1/customers'],
  },
  {
    name: 'pay sheets',
    login: 'findir',
    path: '/payroll/sheets',
    ready: /\d+\sведомост/,
    reads: ['/api/v1/payroll'],
  },
  {
    name: 'pay sheet',
    login: 'findir',
    path: '/payroll/sheets',
    ready: /\d+\sведомост/,
    reads: ['/api/v1/payroll'],
    enter: { link: /Склад «Меридиан» на Складочной/, shows: '[role=grid] [data-cell="0:0"]' },
  },
  {
    name: 'timesheet',
    login: 'timekeeper',
    path: '/payroll/timesheet',
    ready: /Месяц табеля/,
    reads: ['/api/v1/timesheets'],
  },
  {
    name: 'official payroll',
    login: 'findir',
    path: '/payroll/official',
    ready: /Официальный период/,
    reads: ['/api/v1/official'],
  },
  {
    name: 'summary',
    login: 'director',
    path: '/payroll/summary',
    ready: /Сколько стоит месяц/,
    reads: ['/api/v1/reports', '/api/v1/payroll'],
  },
  {
    name: 'debts',
    login: 'findir',
    path: '/payroll/debts',
    ready: /Остаток по всем долгам/,
    reads: ['/api/v1/debts'],
  },
  {
    name: 'accountable desk',
    login: 'findir',
    path: '/money/accountable',
    ready: /подотчётн/,
    reads: ['/api/v1/accountable'],
  },
  {
    name: 'claims queue',
    login: 'findir',
    path: '/money/claims',
    ready: /\d+\sзаяв/,
    reads: ['/api/v1/accountable'],
  },
  {
    name: 'issue register',
    login: 'findir',
    path: '/money/issues',
    ready: /Выдано за/,
    reads: ['/api/v1/accountable'],
  },
  {
    name: 'cases',
    login: 'director',
    path: '/cases/list',
    ready: /ждут решения|ждёт решения/,
    reads: ['/api/v1/accountable', '/api/v1/official', '/api/v1/employees', '/api/v1/assignments'],
  },
  {
    name: 'candidates',
    login: 'recruiter',
    path: '/hiring/candidates',
    ready: /\d+\sкандидат/,
    reads: ['/api/v1/hiring'],
  },
  {
    name: 'candidate card',
    login: 'recruiter',
    path: '/hiring/candidates/r/cand-002',
    ready: /Заметки рекрутёра/,
    reads: ['/api/v1/hiring'],
  },
  {
    name: 'settings',
    login: 'admin',
    path: '/settings/general',
    ready: /Правила расчёта/,
    reads: ['/api/v1/settings', '/api/v1/uniform', '/api/v1/users'],
  },
  { name: 'audit log', login: 'admin', path: '/settings/audit', ready: /записей/, reads: ['/api/v1/audit'] },
];

/** The screens grouped by the role that opens them, in table order. */
export function screensByRole(): [string, MainScreen[]][] {
  const byRole = new Map<string, MainScreen[]>();
  for (const s of MAIN_SCREENS) byRole.set(s.login, [...(byRole.get(s.login) ?? []), s]);
  return [...byRole];
}

/**
 * Moves a signed-in page to an address of the program inside the page (the router hears it as a
 * person's back or forward); a page not yet on the program loads it. The pointer leaves the page
 * first, as a load leaves nothing under it: the next screen drawn under a pointer that rested on
 * the last one's link was measured hovered (a claim's button, hovered, has 4.17:1 of contrast
 * against the rule's 4.5:1, and failed the accessibility sweep that a load had passed).
 */
async function moveTo(page: Page, path: string): Promise<void> {
  const target = appUrl(path);
  if (new URL(page.url()).origin !== new URL(target).origin) {
    await page.goto(target);
    return;
  }
  await page.mouse.move(-1, -1);
  await page.evaluate((to) => {
    history.pushState(null, '', to);
    dispatchEvent(new PopStateEvent('popstate'));
  }, path);
}

/**
 * Opens a screen by its address and waits for its loaded state, then until every request the page
 * started has been answered and two frames have passed without a new one: a part of the screen
 * that loads after its own words (a period, a count) is drawn before anything is measured.
 */
export async function openScreen(page: Page, screen: MainScreen): Promise<void> {
  const open = new Set<Request>();
  let quiet: (() => void) | null = null;
  const started = (r: Request) => open.add(r);
  const ended = (r: Request) => {
    open.delete(r);
    if (open.size === 0) quiet?.();
  };
  page.on('request', started);
  page.on('requestfinished', ended);
  page.on('requestfailed', ended);
  try {
    await moveTo(page, screen.path);
    await page.getByText(screen.ready).first().waitFor();
    if (screen.enter) {
      await page.getByRole('link', { name: screen.enter.link }).first().click();
      await page.locator(screen.enter.shows).waitFor();
    }
    do {
      if (open.size > 0) await new Promise<void>((done) => (quiet = done));
      quiet = null;
      await settled(page);
    } while (open.size > 0);
  } finally {
    page.off('request', started);
    page.off('requestfinished', ended);
    page.off('requestfailed', ended);
  }
}
