// @vitest-environment node
// The organisation area over real HTTP: a site's point, circle and figure, the map-point parser,
// patches that tell an absent key from null, the norm with and without an override, hours a day
// only as decimal text, a site senior's scope down to the posts, and every creating route replaying
// its answer for a repeated key.
import { describe, expect, it } from 'vitest';
import { parseMapPoint } from './org.area';
import { serverForTests } from '../core/test-client';

const fake = serverForTests();

describe('sites', () => {
  it('answers a site without a point with null coordinates and still a circle', async () => {
    const admin = await fake.as('admin');
    const sites = (await admin.get('/api/v1/sites')).body.items as {
      lat: string | null;
      lon: string | null;
      geofence_radius_m: number;
    }[];
    const bare = sites.filter((s) => s.lat === null);
    expect(bare.length).toBeGreaterThan(0);
    for (const s of bare) {
      expect(s.lon).toBeNull();
      expect(s.geofence_radius_m).toBeGreaterThan(0);
    }
  });

  it('keeps only active sites when asked and all of them otherwise', async () => {
    const admin = await fake.as('admin');
    const all = (await admin.get('/api/v1/sites')).body.items as { is_active: boolean }[];
    const active = (await admin.get('/api/v1/sites?active=true')).body.items as { is_active: boolean }[];
    expect(all.some((s) => !s.is_active)).toBe(true);
    expect(active.every((s) => s.is_active)).toBe(true);
    expect(active.length).toBeLessThan(all.length);
  });

  it('removes the figure with an empty list, reads a map link and refuses what it cannot read', async () => {
    const admin = await fake.as('admin');
    const drawn = (await admin.get('/api/v1/sites/site-009')).body;
    expect(drawn.geofence_polygon).toHaveLength(3);
    const cleared = await admin.patch('/api/v1/sites/site-009', {
      geofence_polygon: [],
      map_point: 'https://maps.example/?ll=37.617300,55.755800&z=17',
    });
    expect(cleared.body).toMatchObject({
      geofence_polygon: null,
      lat: '55.755800',
      lon: '37.617300',
      geofence_radius_m: drawn.geofence_radius_m,
    });
    const refused = await admin.patch('/api/v1/sites/site-009', { map_point: 'где-то у реки' });
    expect(refused.status).toBe(422);
    expect(refused.body.fields).toHaveProperty('map_point');
    const removed = await admin.patch('/api/v1/sites/site-009', { map_point: '' });
    expect(removed.body).toMatchObject({ lat: null, lon: null });
  });

  it.each([
    ['55.7558, 37.6173', { lat: '55.755800', lon: '37.617300' }],
    ['55,7558 37,6173', { lat: '55.755800', lon: '37.617300' }],
    ['https://maps.example/place/@59.9386,30.3141,15z', { lat: '59.938600', lon: '30.314100' }],
    ['https://maps.example/?pt=30.3141,59.9386', { lat: '59.938600', lon: '30.314100' }],
    ['95, 37', null],
    ['Москва', null],
  ])('reads the map point %s', (raw, expected) => {
    expect(parseMapPoint(raw)).toEqual(expected);
  });

  it('limits a site senior to his sites, down to their posts', async () => {
    const senior = await fake.as('senior');
    const sites = (await senior.get('/api/v1/sites')).body.items.map((s: { id: string }) => s.id);
    expect(sites).toEqual(['site-001', 'site-002', 'site-003', 'site-004']);
    expect((await senior.get('/api/v1/sites/site-020/posts')).status).toBe(404);
    // A senior may not see the customers' phones: the key is absent.
    const customers = (await senior.get('/api/v1/customers')).body.items as object[];
    expect(customers.every((c) => !('contact_phone' in c))).toBe(true);
  });
});

describe('patches and catalogs', () => {
  it('leaves a customer contact without the key and removes it with null', async () => {
    const admin = await fake.as('admin');
    const kept = await admin.patch('/api/v1/customers/cu-001', { industry: 'Ритейл' });
    expect(kept.body.contact_person).toBe('Белова Ирина Сергеевна');
    const removed = await admin.patch('/api/v1/customers/cu-001', { contact_person: null });
    expect(removed.body.contact_person).toBeNull();
    expect(removed.body.industry).toBe('Ритейл');
  });

  it('accepts hours a day only as decimal text', async () => {
    const admin = await fake.as('admin');
    const refused = await admin.post('/api/v1/sites/site-001/posts', {
      name: 'Новый пост',
      hours_per_day: 63.5,
    });
    expect(refused.status).toBe(422);
    expect(refused.body.fields).toHaveProperty('hours_per_day');
    const created = await admin.post('/api/v1/sites/site-001/posts', {
      name: 'Новый пост',
      hours_per_day: '63.5',
    });
    expect(created.body).toMatchObject({ hours_per_day: '63.5', simultaneous_guards: 1, is_active: true });
  });

  it('sums the norm from the active posts and lets an override go back to it', async () => {
    const admin = await fake.as('admin');
    // site-001: posts of 24 and 12 hours, 31 days in August.
    const norm = (await admin.get('/api/v1/sites/site-001/norm?year=2026&month=8')).body;
    expect(norm).toEqual({
      site_id: 'site-001',
      year: 2026,
      month: 8,
      days: 31,
      computed: '1116',
      override: null,
      effective: '1116',
    });
    const set = await admin.put('/api/v1/sites/site-001/norm-override?year=2026&month=8', {
      hours: '1000.5',
    });
    expect(set.body).toMatchObject({ override: '1000.5', effective: '1000.5', computed: '1116' });
    const back = await admin.put('/api/v1/sites/site-001/norm-override?year=2026&month=8', { hours: null });
    expect(back.body).toMatchObject({ override: null, effective: '1116' });
  });

  it.each([
    [
      'site',
      '/api/v1/sites',
      {
        name: 'Склад на Окружной',
        customer_id: 'cu-001',
        legal_entity_id: 'le-1',
        map_point: '55.80, 37.50',
      },
    ],
    ['customer', '/api/v1/customers', { name: 'АО «Речной порт»' }],
    ['contract', '/api/v1/contracts', { customer_id: 'cu-001', legal_entity_id: 'le-1', number: '77/ОХР' }],
    ['post', '/api/v1/sites/site-001/posts', { name: 'Пост у шлагбаума', hours_per_day: '12' }],
  ])('replays a created %s for a repeated key and creates anew for another', async (_what, path, body) => {
    const admin = await fake.as('admin');
    const a = await admin.post(path, body, 'form-1');
    const b = await admin.post(path, body, 'form-1');
    const c = await admin.post(path, body, 'form-2');
    expect(b.body.id).toBe(a.body.id);
    expect(b.headers.get('idempotent-replayed')).toBe('true');
    expect(c.body.id).not.toBe(a.body.id);
  });
});
