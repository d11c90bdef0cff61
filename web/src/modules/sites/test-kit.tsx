// What the sites section's component tests share: a signed-in person with chosen rights, a fresh
// query cache, a memory router at an address (matched as the frame matches sections), and a
// stand-in for the server answering by route, with small seeded records of the organisation.
// Decisions:
// - The stand-in records every request (method, path, query, body, idempotency key), so a test
//   asserts on what left the door rather than on how a hook was called.
// - An unanswered route fails loudly with a 599 envelope: a screen that asks for something the
//   test did not expect must not pass by showing nothing.
// - A route may answer with a promise the test resolves later: a pending state held by the test,
//   not by a timer.
// - Signing in forgets every remembered press: a press left travelling by one test must not lock
//   the same panel in the next.
// Used by tests only; product code never imports it.
import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { configure, fireEvent, render, screen, waitFor } from '@testing-library/react';
import type { ReactNode } from 'react';
import { createMemoryRouter, RouterProvider, useLocation } from 'react-router';
import { expect, vi } from 'vitest';
import type {
  ContractOut,
  CustomerOut,
  LegalEntityOut,
  NormOut,
  PostOut,
  SiteOut,
} from '@/shared/api/endpoints/org';
import { decimalString, type UserPayload } from '@/shared/api/types';
import { useAuthStore } from '@/shared/auth/store';
import { forgetActions } from '@/shared/forms';

// A loaded machine draws a form with its selects ten times slower than a quiet one; these limits
// only bound a hang, nothing waits on a time.
configure({ asyncUtilTimeout: 20_000 });
vi.setConfig({ testTimeout: 60_000 });

// jsdom draws nothing and has no scrolling; the select's list scrolls its chosen item into view.
if (typeof Element !== 'undefined' && !Element.prototype.scrollIntoView) {
  Element.prototype.scrollIntoView = () => undefined;
}
// Radix selects ask for pointer capture, which jsdom lacks.
if (typeof Element !== 'undefined' && !Element.prototype.hasPointerCapture) {
  Element.prototype.hasPointerCapture = () => false;
  Element.prototype.releasePointerCapture = () => undefined;
}

export const VIEW = ['core.dictionary.view'];
export const EDIT = ['core.dictionary.view', 'core.dictionary.edit'];
export const DEPUTY = [...EDIT, 'core.report.view', 'core.dashboard.view', 'core.timesheet.edit'];

export function signIn(permissions: string[], user: Partial<UserPayload> = {}) {
  forgetActions();
  const payload: UserPayload = {
    id: 'u-deputy',
    display_name: 'Кравцов Олег Викторович',
    login: 'deputy',
    roles: ['operations'],
    permissions,
    hidden_fields: [],
    ...user,
  } as UserPayload;
  useAuthStore.setState({
    user: payload,
    permissions: Object.freeze([...permissions]),
    status: 'authenticated',
    accessToken: 't',
  });
}

export interface Sent {
  method: string;
  path: string;
  query: URLSearchParams;
  body: unknown;
  key: string | null;
}

export type Reply = { status: number; json: unknown };
export type Answer = unknown | Reply | Promise<unknown>;
export type Routes = Record<string, (sent: Sent) => Answer>;

function matches(pattern: string, path: string): boolean {
  const a = pattern.split('/');
  const b = path.split('/');
  return a.length === b.length && a.every((part, i) => part.startsWith(':') || part === b[i]);
}

const isReply = (v: unknown): v is Reply =>
  typeof v === 'object' && v !== null && 'status' in v && 'json' in v && Object.keys(v).length === 2;

/** A refusal in the server's envelope. */
export const refusal = (status: number, message: string, extra: Record<string, unknown> = {}): Reply => ({
  status,
  json: { code: status === 403 ? 'forbidden' : 'validation_error', message, ...extra },
});

/** Stubs fetch with the routes ("GET /api/v1/sites/:id"). */
export function fakeServer(routes: Routes) {
  const sent: Sent[] = [];
  const stub = vi.fn(async (input: RequestInfo | URL, init: RequestInit = {}) => {
    const url = new URL(typeof input === 'string' ? input : input instanceof URL ? input.href : input.url);
    const method = (init.method ?? 'GET').toUpperCase();
    const item: Sent = {
      method,
      path: decodeURIComponent(url.pathname),
      query: url.searchParams,
      body: typeof init.body === 'string' ? JSON.parse(init.body) : undefined,
      key: new Headers(init.headers).get('Idempotency-Key'),
    };
    sent.push(item);
    const entry = Object.entries(routes).find(([name]) => {
      const [m, p] = name.split(' ');
      return m === method && matches(p!, item.path);
    });
    const answer: unknown = await (entry
      ? entry[1](item)
      : { status: 599, json: { code: 'unexpected', message: `нет ответа на ${method} ${item.path}` } });
    const reply = isReply(answer) ? answer : { status: 200, json: answer };
    return new Response(reply.status === 204 ? null : JSON.stringify(reply.json), {
      status: reply.status,
      headers: { 'Content-Type': 'application/json' },
    });
  });
  vi.stubGlobal('fetch', stub);
  return {
    sent,
    /** The requests of a method to a path pattern. */
    to: (method: string, pattern: string) =>
      sent.filter((s) => s.method === method && matches(pattern, s.path)),
  };
}

export function newClient(): QueryClient {
  return new QueryClient({
    defaultOptions: { queries: { retry: false, gcTime: Infinity }, mutations: { networkMode: 'always' } },
  });
}

function AddressProbe() {
  const l = useLocation();
  return <output data-testid="адрес">{decodeURIComponent(l.pathname + l.search)}</output>;
}

/** Renders under a router at `path` (matched as the frame does) with a fresh cache. */
export function renderAt(ui: ReactNode, path = '/sites/objects', client = newClient()) {
  const element = (
    <>
      {ui}
      <AddressProbe />
    </>
  );
  const router = createMemoryRouter(
    [
      { path: '/:section/:view/r/:rowId', element },
      { path: '/:section/:view', element },
      { path: '*', element },
    ],
    { initialEntries: [path] },
  );
  const view = render(
    <QueryClientProvider client={client}>
      <RouterProvider router={router} />
    </QueryClientProvider>,
  );
  return { ...view, router, client };
}

// ── Presses ───────────────────────────────────────────────────────────────────────────────

/** A field's label, with or without the required mark. */
export const named = (label: string) => new RegExp(`^${label}\\*?$`);
export const typeInto = (label: string, value: string) =>
  fireEvent.change(screen.getByLabelText(named(label)), { target: { value } });
export const press = (name: string) => fireEvent.click(screen.getByRole('button', { name }));
export const combobox = (label: string) => screen.getByRole('combobox', { name: named(label) });
/** Picks an option of a select once its list has come. */
export async function choose(label: string, option: string) {
  await waitFor(() => expect(combobox(label)).not.toBeDisabled());
  fireEvent.click(combobox(label));
  fireEvent.click(await screen.findByRole('option', { name: option }));
}
/** The address the memory router stands at. */
export const address = () => screen.getByTestId('адрес').textContent;

export const list = <T,>(items: T[], total = items.length) => ({
  items,
  total,
  generated_at: '2026-08-14T09:30:00Z',
});

// ── Records ───────────────────────────────────────────────────────────────────────────────

export function site(fields: Partial<SiteOut> & { id: string }): SiteOut {
  return {
    name: `Объект ${fields.id}`,
    city: 'Москва',
    region: 'Москва',
    address: null,
    timezone: 'Europe/Moscow',
    lat: null,
    lon: null,
    geofence_radius_m: 200,
    geofence_polygon: null,
    patrol_interval_hours: null,
    field_manager_employee_id: null,
    field_manager_name: null,
    is_active: true,
    customer_id: 'cu-1',
    customer_name: 'ООО «Меридиан»',
    legal_entity_id: 'le-1',
    contract_id: null,
    site_type_id: null,
    site_type_title: null,
    own_payroll_template_id: null,
    effective_payroll_template_id: null,
    ...fields,
  };
}

export function post(
  fields: Partial<Omit<PostOut, 'hours_per_day'>> & { id: string; hours?: string },
): PostOut {
  const { hours = '24', ...rest } = fields;
  return {
    site_id: 'site-1',
    name: `Пост ${fields.id}`,
    required_guard_category: null,
    schedule_type: null,
    schedule_type_title: null,
    simultaneous_guards: 1,
    is_active: true,
    ...rest,
    hours_per_day: decimalString(hours),
  };
}

export function customer(fields: Partial<CustomerOut> & { id: string }): CustomerOut {
  return {
    name: `Заказчик ${fields.id}`,
    inn: null,
    industry: null,
    region: null,
    contact_person: null,
    contact_phone: null,
    is_active: true,
    ...fields,
  };
}

export function contract(fields: Partial<ContractOut> & { id: string }): ContractOut {
  return {
    number: null,
    customer_id: 'cu-1',
    customer_name: 'ООО «Меридиан»',
    legal_entity_id: 'le-1',
    legal_entity_name: 'ООО «Зарн Охрана»',
    signed_at: null,
    date_from: null,
    date_to: null,
    status: 'active',
    status_title: 'Действует',
    is_active: true,
    ...fields,
  };
}

export function legalEntity(fields: Partial<LegalEntityOut> & { id: string }): LegalEntityOut {
  return { name: `Юрлицо ${fields.id}`, short_name: null, inn: null, is_active: true, ...fields };
}

/** The August 2026 norm of site-1: 744 hours by its posts, with the manual value given or none. */
export function norm(override: string | null = null): NormOut {
  return {
    site_id: 'site-1',
    year: 2026,
    month: 8,
    days: 31,
    computed: decimalString('744'),
    override: override === null ? null : decimalString(override),
    effective: decimalString(override ?? '744'),
  };
}

export function deferred<T = unknown>() {
  let resolve!: (v: T) => void;
  const promise = new Promise<T>((r) => (resolve = r));
  return { promise, resolve };
}
