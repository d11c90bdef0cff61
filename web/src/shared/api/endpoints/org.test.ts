// The organisation reads take their answers by the record's shape: a list that came broken reads
// as empty, and an answer that deviated is kept out of the stored cache (one bad answer once kept
// a screen down across reloads); a sound answer is stored as usual.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { answerPersistable } from '@/shared/api/не-хранить';
import * as org from './org';

const SITE = {
  id: 'site-1',
  name: 'Склад',
  city: null,
  region: null,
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
};
const AT = '2026-08-14T09:30:00Z';

function answer(json: unknown) {
  vi.stubGlobal(
    'fetch',
    vi.fn(
      async () =>
        new Response(JSON.stringify(json), { status: 200, headers: { 'Content-Type': 'application/json' } }),
    ),
  );
}

beforeEach(() => vi.spyOn(console, 'warn').mockImplementation(() => undefined));
afterEach(() => vi.unstubAllGlobals());

describe('an organisation read', () => {
  const items = (a: { items: unknown }) => a.items;
  it.each([
    ['sites without their rows', () => org.listSites(), items, { total: 3, generated_at: AT }, []],
    [
      'posts whose rows came as null',
      () => org.listPosts('site-1'),
      items,
      { items: null, total: 0, generated_at: AT },
      [],
    ],
    [
      'a site whose zone came as text',
      () => org.getSite('site-1'),
      (a: { geofence_polygon: unknown }) => a.geofence_polygon,
      { ...SITE, geofence_polygon: 'круг' },
      [],
    ],
  ] as const)(
    'reads %s with the list repaired, and keeps it out of the stored cache',
    async (_n, read, pick, json, repaired) => {
      answer(json);
      const got = await read();
      expect((pick as (a: unknown) => unknown)(got)).toEqual(repaired);
      expect(answerPersistable(got)).toBe(false);
    },
  );

  it('keeps a sound answer storable', async () => {
    answer({ items: [SITE], total: 1, generated_at: AT });
    const got = await org.listSites();
    expect(got.items).toEqual([SITE]);
    expect(answerPersistable(got)).toBe(true);
  });
});
