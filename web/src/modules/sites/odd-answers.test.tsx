// The section's screens drawn from answers of a server one version off: a field dropped, null, of
// another kind, a count beyond 2^53, an unknown code, a list absent. Each row of the table breaks
// one field of a small sound sample and asks that the screen stays up (no crash screen of the
// section), prints no "undefined", "null" or "NaN", and shows the marker where the field was.
import { screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { DataBoundary } from '@/layout/DataBoundary';
import { list } from '@test/unit/answers';
import { type Routes, scriptedServer } from '@test/unit/fetch';
import { press } from '@test/unit/presses';
import { renderAt } from '@test/unit/render';
import { signIn } from '@test/unit/session';
import { SitesSection } from './SitesSection';
import { contract, customer, DEPUTY, legalEntity, norm, post, site } from './test-kit';

beforeEach(() => {
  // The boundaries report what they caught, and the reads report what deviated: expected here.
  vi.spyOn(console, 'error').mockImplementation(() => undefined);
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
});
afterEach(() => vi.unstubAllGlobals());

const CRASH = 'Экран не удалось показать';
const DROP = Symbol('drop');

/** The record with one field replaced, or dropped. */
function broken<T extends object>(record: T, field: string, value: unknown): T {
  const copy = { ...record } as Record<string, unknown>;
  if (value === DROP) delete copy[field];
  else copy[field] = value;
  return copy as unknown as T;
}

/** A list answer with one of its own keys replaced, or dropped. */
const brokenList = (items: unknown[], field: string, value: unknown) => broken(list(items), field, value);

// ── The sound sample ──────────────────────────────────────────────────────────────────────────

const SITE = site({
  id: 'site-1',
  name: 'Склад на Окружной',
  customer_name: 'ООО «Меридиан»',
  contract_id: 'ct-1',
  lat: '55.800000' as never,
  lon: '37.500000' as never,
  patrol_interval_hours: 4,
});
const OTHER_SITE = site({ id: 'site-2', name: 'Терминал' });
const POSTS = [
  post({ id: 'p-1', name: 'КПП', hours: '24' }),
  post({ id: 'p-2', name: 'Периметр', hours: '12' }),
];
const CONTRACT = contract({ id: 'ct-1', number: '12/2026', signed_at: '2026-01-15', date_to: '2026-12-31' });
const CUSTOMER = customer({
  id: 'cu-1',
  name: 'ООО «Меридиан»',
  industry: 'Нефтегаз',
  contact_phone: '79990001122',
});
const SHORT = [
  {
    site_id: 'site-1',
    site_name: 'Склад на Окружной',
    legal_entity_id: 'le-1',
    legal_entity_name: 'ООО «Зарн Охрана»',
    required: 5,
    assigned: 2,
    deficit: 3,
  },
  {
    site_id: 'site-2',
    site_name: 'Терминал',
    legal_entity_id: 'le-1',
    legal_entity_name: 'ООО «Зарн Охрана»',
    required: 2,
    assigned: 1,
    deficit: 1,
  },
];
const REPORT = {
  items: SHORT,
  total_required: 7,
  total_assigned: 3,
  total_deficit: 4,
  understaffed_sites: 2,
  generated_at: '2026-08-14T09:30:00Z',
};

interface Answers {
  sites: unknown;
  site: unknown;
  posts: unknown;
  norm: unknown;
  staffing: unknown;
  report: unknown;
  customers: unknown;
  contracts: unknown;
  legalEntities: unknown;
}

const SOUND: Answers = {
  sites: list([SITE, OTHER_SITE]),
  site: SITE,
  posts: list(POSTS),
  norm: norm('720'),
  staffing: { site_id: 'site-1', required: 3, assigned: 1 },
  report: REPORT,
  customers: list([CUSTOMER, customer({ id: 'cu-2', name: 'АО «Порт»' })]),
  contracts: list([CONTRACT]),
  legalEntities: list([legalEntity({ id: 'le-1', name: 'ООО «Зарн Охрана»' })]),
};

function routes(a: Answers): Routes {
  return {
    'GET /api/v1/sites': () => a.sites,
    'GET /api/v1/sites/:id': () => a.site,
    'GET /api/v1/sites/:id/posts': () => a.posts,
    'GET /api/v1/sites/:id/norm': () => a.norm,
    'GET /api/v1/sites/:id/staffing': () => a.staffing,
    'GET /api/v1/reports/staffing': () => a.report,
    'GET /api/v1/customers': () => a.customers,
    'GET /api/v1/contracts': () => a.contracts,
    'GET /api/v1/legal-entities': () => a.legalEntities,
    'GET /api/v1/payroll/templates': () => list([]),
  };
}

// ── The screens ───────────────────────────────────────────────────────────────────────────────

const SCREENS = {
  registry: { path: '/sites/objects', ready: 'Терминал' },
  summary: { path: '/sites/objects', ready: /^Завести (новый )?объект$/ },
  overview: { path: '/sites/objects/r/site-1', ready: 'Кому принадлежит' },
  posts: { path: '/sites/objects/r/site-1?tab=posts', ready: 'Показать посты отдельным списком' },
  norm: { path: '/sites/objects/r/site-1?tab=norm', ready: 'Месяц норматива' },
  staffing: { path: '/sites/objects/r/site-1?tab=staffing', ready: 'Требуется по постам' },
  customers: { path: '/sites/customers/r/cu-1', ready: 'АО «Порт»' },
  postList: { path: '/sites/posts/r/p-1?f.site=site-1', ready: 'Периметр' },
} satisfies Record<string, { path: string; ready: string | RegExp }>;

type Case = [
  name: string,
  screen: keyof typeof SCREENS,
  change: Partial<Answers>,
  /** The field whose marker must stand, or the words that must. */
  expected: { marker: string } | { text: string },
];

const siteWith = (field: string, value: unknown): Partial<Answers> => ({
  sites: list([broken(SITE, field, value), OTHER_SITE]),
  site: broken(SITE, field, value),
});
const postWith = (field: string, value: unknown): Partial<Answers> => ({
  posts: list([broken(POSTS[0]!, field, value), POSTS[1]]),
});
const shortWith = (field: string, value: unknown): Partial<Answers> => ({
  report: { ...REPORT, items: [broken(SHORT[0]!, field, value), SHORT[1]] },
});
const customerWith = (field: string, value: unknown): Partial<Answers> => ({
  customers: list([broken(CUSTOMER, field, value), customer({ id: 'cu-2', name: 'АО «Порт»' })]),
});

const CASES: Case[] = [
  // The registry of sites.
  [
    'a customer name that came as a number',
    'registry',
    siteWith('customer_name', 42),
    { marker: 'customer_name' },
  ],
  ['a site name that came as null', 'registry', siteWith('name', null), { marker: 'name' }],
  ['a site without a name', 'registry', siteWith('name', DROP), { marker: 'name' }],
  ['a city that came as a record', 'registry', siteWith('city', { ru: 'Москва' }), { marker: 'city' }],
  ['an active flag that came as text', 'registry', siteWith('is_active', 'yes'), { marker: 'is_active' }],
  [
    'a total that came as text',
    'registry',
    { sites: brokenList([SITE, OTHER_SITE], 'total', '2') },
    { text: 'Объекты · не читается' },
  ],
  [
    'a slice time that came as a number',
    'registry',
    { sites: brokenList([SITE, OTHER_SITE], 'generated_at', 1) },
    { text: 'Терминал' },
  ],
  [
    'a list of sites that came without its rows',
    'registry',
    { sites: brokenList([], 'items', DROP) },
    { text: 'Объектов пока нет' },
  ],
  // The staffing summary.
  [
    'a short site whose required people are missing',
    'summary',
    shortWith('required', DROP),
    { marker: 'required' },
  ],
  ['required people beyond 2^53', 'summary', shortWith('required', 2 ** 53), { marker: 'required' }],
  ['a shortage of one and a half people', 'summary', shortWith('deficit', 1.5), { marker: 'deficit' }],
  ['a short site without a name', 'summary', shortWith('site_name', null), { marker: 'site_name' }],
  [
    'a total shortage that came as null',
    'summary',
    { report: { ...REPORT, total_deficit: null } },
    { marker: 'total_deficit' },
  ],
  [
    'a count of short sites that came as text',
    'summary',
    { report: { ...REPORT, understaffed_sites: '2' } },
    { marker: 'understaffed_sites' },
  ],
  [
    'a report without its sites',
    'summary',
    { report: { ...REPORT, items: undefined } },
    { text: 'Где не хватает людей' },
  ],
  ['a report that came as text', 'summary', { report: 'ok' }, { text: 'Объект не выбран' }],
  // The site card's overview.
  ['a card whose name came as null', 'overview', siteWith('name', null), { marker: 'name' }],
  ['a time zone that came as a number', 'overview', siteWith('timezone', 3), { marker: 'timezone' }],
  [
    'a customer name that came as null',
    'overview',
    siteWith('customer_name', null),
    { marker: 'customer_name' },
  ],
  ['a latitude that came as a number', 'overview', siteWith('lat', 55.8), { marker: 'lat' }],
  [
    'a zone radius that is missing',
    'overview',
    siteWith('geofence_radius_m', DROP),
    { marker: 'geofence_radius_m' },
  ],
  [
    'a patrol interval that came as text',
    'overview',
    siteWith('patrol_interval_hours', 'часто'),
    { marker: 'patrol_interval_hours' },
  ],
  ['a closed flag that is missing', 'overview', siteWith('is_active', DROP), { marker: 'is_active' }],
  ['a region that came as a number', 'overview', siteWith('region', 86), { marker: 'region' }],
  [
    'a contract signed on a number',
    'overview',
    { contracts: list([broken(CONTRACT, 'signed_at', 20260115)]) },
    { marker: 'signed_at' },
  ],
  [
    'a contract state with an unknown code and no title',
    'overview',
    { contracts: list([broken(broken(CONTRACT, 'status', 'on_hold'), 'status_title', DROP)]) },
    { text: 'состояние договора: on_hold' },
  ],
  [
    'a contract state that came as a number',
    'overview',
    { contracts: list([broken(broken(CONTRACT, 'status', 7), 'status_title', DROP)]) },
    { marker: 'status' },
  ],
  [
    'a legal entity without a name',
    'overview',
    { legalEntities: list([{ id: 'le-1', name: null, short_name: null, inn: null, is_active: true }]) },
    { marker: 'name' },
  ],
  [
    'a list of contracts that came as null',
    'overview',
    { contracts: null },
    { text: 'договор не нашёлся в списке договоров заказчика' },
  ],
  // The posts tab.
  ['hours a day that came as a number', 'posts', postWith('hours_per_day', 24), { marker: 'hours_per_day' }],
  [
    'guards that came as null',
    'posts',
    postWith('simultaneous_guards', null),
    { marker: 'simultaneous_guards' },
  ],
  [
    'a guard category that came as text',
    'posts',
    postWith('required_guard_category', '5'),
    { marker: 'required_guard_category' },
  ],
  ['a post without a name', 'posts', postWith('name', DROP), { marker: 'name' }],
  ['a post whose active flag is missing', 'posts', postWith('is_active', DROP), { marker: 'is_active' }],
  [
    'posts that came without their list',
    'posts',
    { posts: brokenList([], 'items', null) },
    { text: 'Постов у объекта нет' },
  ],
  // The norm tab.
  [
    'a computed norm that came as a number',
    'norm',
    { norm: broken(norm('720'), 'computed', 744) },
    { marker: 'computed' },
  ],
  [
    'a manual norm with a fraction as a number',
    'norm',
    { norm: broken(norm('720'), 'override', 720.5) },
    { marker: 'override' },
  ],
  [
    'days of the month that are missing',
    'norm',
    { norm: broken(norm('720'), 'days', DROP) },
    { marker: 'days' },
  ],
  [
    'an effective norm that came as null',
    'norm',
    { norm: broken(norm('720'), 'effective', null) },
    { marker: 'effective' },
  ],
  // The staffing tab.
  [
    'required people that are missing',
    'staffing',
    { staffing: { site_id: 'site-1', assigned: 1 } },
    { marker: 'required' },
  ],
  [
    'assigned people that came as text',
    'staffing',
    { staffing: { site_id: 'site-1', required: 3, assigned: '1' } },
    { marker: 'assigned' },
  ],
  [
    'required people beyond 2^53 on the tab',
    'staffing',
    { staffing: { site_id: 'site-1', required: 2 ** 53, assigned: 1 } },
    { marker: 'required' },
  ],
  // The customers list and the customer card.
  ['an industry that came as a number', 'customers', customerWith('industry', 42), { marker: 'industry' }],
  [
    'a telephone that came as a number',
    'customers',
    customerWith('contact_phone', 79990001122),
    { marker: 'contact_phone' },
  ],
  [
    'a customer name that came as null in the list',
    'customers',
    customerWith('name', null),
    { marker: 'name' },
  ],
  [
    'a customer active flag that came as null',
    'customers',
    customerWith('is_active', null),
    { marker: 'is_active' },
  ],
  [
    'a contract number that came as a number',
    'customers',
    { contracts: list([broken(CONTRACT, 'number', 12)]) },
    { marker: 'number' },
  ],
  [
    'a contract end that came as a number',
    'customers',
    { contracts: list([broken(CONTRACT, 'date_to', 1)]) },
    { marker: 'date_to' },
  ],
  [
    'a performer without a name',
    'customers',
    { contracts: list([broken(CONTRACT, 'legal_entity_name', null)]) },
    { marker: 'legal_entity_name' },
  ],
  ['a customer site without a name', 'customers', siteWith('name', null), { marker: 'name' }],
  [
    'a count of the customer sites that came as text',
    'customers',
    { sites: brokenList([SITE], 'total', 'один') },
    { text: 'Объекты · не читается' },
  ],
  [
    'contracts that came without their list',
    'customers',
    { contracts: brokenList([], 'items', DROP) },
    { text: 'Договоров нет' },
  ],
  // The posts list and the post card.
  [
    'hours a day that are no number',
    'postList',
    postWith('hours_per_day', 'abc'),
    { marker: 'hours_per_day' },
  ],
  [
    'guards that came as text',
    'postList',
    postWith('simultaneous_guards', '2'),
    { marker: 'simultaneous_guards' },
  ],
  [
    'a guard category with a fraction',
    'postList',
    postWith('required_guard_category', 4.5),
    { marker: 'required_guard_category' },
  ],
  [
    'a schedule title that came as a number',
    'postList',
    postWith('schedule_type_title', 7),
    { marker: 'schedule_type_title' },
  ],
  ['a post name that came as null in the list', 'postList', postWith('name', null), { marker: 'name' }],
  [
    'a site above the posts without a name',
    'postList',
    { site: broken(SITE, 'name', null) },
    { marker: 'name' },
  ],
];

/** Every text of the page a person or a screen reader meets. */
function pageWords(): string {
  const labels = [...document.querySelectorAll('[aria-label],[title]')].map(
    (e) => `${e.getAttribute('aria-label') ?? ''} ${e.getAttribute('title') ?? ''}`,
  );
  return `${document.body.textContent ?? ''} ${labels.join(' ')}`;
}

describe('an answer one version off', () => {
  it.each(CASES)(
    '%s: the %s screen stays up with the marker in place',
    async (_name, which, change, expected) => {
      signIn(DEPUTY);
      scriptedServer(routes({ ...SOUND, ...change }));
      const { path, ready } = SCREENS[which];
      renderAt(
        path,
        <DataBoundary resetKey={path}>
          <SitesSection />
        </DataBoundary>,
      );
      await waitFor(() =>
        expect(screen.queryAllByText(ready).length + screen.queryAllByText(CRASH).length).toBeGreaterThan(0),
      );
      if ('text' in expected) await screen.findAllByText(expected.text);
      else
        await waitFor(() =>
          expect(document.querySelector(`[data-unreadable="${expected.marker}"]`)).not.toBeNull(),
        );
      expect(screen.queryByText(CRASH)).toBeNull();
      expect(pageWords()).not.toMatch(/\b(undefined|null|NaN)\b/);
    },
  );

  it('draws the sound sample of every screen without a marker', async () => {
    signIn(DEPUTY);
    scriptedServer(routes(SOUND));
    for (const { path, ready } of Object.values(SCREENS)) {
      const view = renderAt(
        path,
        <DataBoundary resetKey={path}>
          <SitesSection />
        </DataBoundary>,
      );
      await screen.findAllByText(ready);
      await waitFor(() => expect(document.querySelector('[aria-busy="true"], .animate-pulse')).toBeNull());
      expect(document.querySelector('[data-unreadable]')).toBeNull();
      view.unmount();
    }
  });
});

describe('a name with a right-to-left override', () => {
  const RTL = 'Щит\u202Eплан';
  const ISOLATED = `\u2068${RTL}\u2069`;

  it('ends at its own end in our sentences, and the elements holding it isolate it', async () => {
    signIn(DEPUTY);
    scriptedServer(
      routes({ ...SOUND, ...siteWith('name', RTL), posts: list([broken(POSTS[0]!, 'name', RTL)]) }),
    );
    renderAt('/sites/objects/r/site-1?tab=posts', <SitesSection />);
    expect(await screen.findByRole('link', { name: `Править пост «${ISOLATED}»` })).toBeInTheDocument();
    const holders = screen.getAllByText(RTL);
    expect(holders.length).toBeGreaterThanOrEqual(2);
    for (const e of holders) expect(e.className).toContain('[unicode-bidi:isolate]');
    // The registry's row: its title is the isolated name.
    expect(screen.getByRole('link', { name: (n) => n.startsWith(ISOLATED) })).toBeInTheDocument();
    press('Закрыть объект');
    expect(await screen.findByText(`Закрыть объект «${ISOLATED}»?`)).toBeInTheDocument();
  });
});
