// The organisation reads take their answers by the record's shape: a list that came broken reads
// as empty, and an answer that deviated is kept out of the stored cache (one bad answer once kept
// a screen down across reloads); a sound answer is stored as usual.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { answerPersistable } from '@/shared/api/не-хранить';
import * as org from './org';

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
      { id: 'site-1', name: 'Склад', geofence_polygon: 'круг' },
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
    const items = [{ code: 'sutki', title: 'Сутки через трое' }];
    answer({ items, total: 1, generated_at: AT });
    const got = await org.listScheduleTypes();
    expect(got.items).toEqual(items);
    expect(answerPersistable(got)).toBe(true);
  });
});
