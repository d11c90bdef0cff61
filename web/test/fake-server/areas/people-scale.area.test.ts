// @vitest-environment node
// The register as the people section asks for it: the export is for those holding the export right
// and names the file in UTF-8, the views count people without a type, and the register can be
// grown to the size of a large company for measuring.
import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { createFakeServer, type FakeServer } from '../server';
import { testClient } from '../core/test-client';

let server: FakeServer;
let client: ReturnType<typeof testClient>;
beforeAll(async () => {
  server = await createFakeServer({ seed: 1, today: '2026-08-14' });
  client = testClient(server);
});
afterAll(() => server.close());
beforeEach(() => server.reset());

describe('the register for the people section', () => {
  it('exports the slice for a holder of the export right only, named in UTF-8', async () => {
    const hr = await client.as('hr');
    const file = await hr.get('/api/v1/employees/export?status=fired');
    expect(file.status).toBe(200);
    expect(file.headers.get('content-disposition')).toContain(
      `filename*=UTF-8''${encodeURIComponent('Сотрудники на 14.08.2026.xlsx')}`,
    );
    for (const login of ['deputy', 'timekeeper'])
      expect((await (await client.as(login)).get('/api/v1/employees/export')).status).toBe(403);
  });

  it('counts the people without a type in the views, over the same scope as the list', async () => {
    const hr = await client.as('hr');
    const views = (await hr.get('/api/v1/employees/views')).body;
    const list = (await hr.get('/api/v1/employees')).body;
    const none = views.items.find(
      (v: { employment_type_id: string | null }) => v.employment_type_id === null,
    );
    expect(none.title).toBe('Без типа оформления');
    expect(none.count).toBe(
      list.items.filter((e: { employment_type_id: null }) => e.employment_type_id === null).length,
    );
    expect(views.total).toBe(list.total);
  });

  it('grows the register to ten thousand people in one answer, and a reset takes them away', async () => {
    const hr = await client.as('hr');
    expect((await hr.post('/__fake/people/grow', { count: 10_000 })).body).toEqual({ total: 10_000 });
    const list = (await hr.get('/api/v1/employees')).body;
    expect(list.items).toHaveLength(10_000);
    expect(list.total).toBe(10_000);
    expect(new Set(list.items.map((e: { id: string }) => e.id)).size).toBe(10_000);
    server.reset();
    expect((await (await client.as('hr')).get('/api/v1/employees')).body.total).toBe(320);
  });
});
