// @vitest-environment node
// The register as the people section asks for it: the export is for those holding the export right
// and names the file in UTF-8, the views count people without a type, and the register can be
// grown to the size of a large company for measuring.
import { describe, expect, it } from 'vitest';
import { serverForTests } from '../core/test-client';

const fake = serverForTests();

describe('the register for the people section', () => {
  it('exports the slice for a holder of the export right only, named in UTF-8', async () => {
    const hr = await fake.as('hr');
    const file = await hr.get('/api/v1/employees/export?status=fired');
    expect(file.status).toBe(200);
    expect(file.headers.get('content-disposition')).toContain(
      `filename*=UTF-8''${encodeURIComponent('Сотрудники на 14.08.2026.xlsx')}`,
    );
    for (const login of ['deputy', 'timekeeper'])
      expect((await (await fake.as(login)).get('/api/v1/employees/export')).status).toBe(403);
  });

  it('counts the people without a type in the views, over the same scope as the list', async () => {
    const hr = await fake.as('hr');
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
    const hr = await fake.as('hr');
    expect((await hr.post('/__fake/people/grow', { count: 10_000 })).body).toEqual({ total: 10_000 });
    const list = (await hr.get('/api/v1/employees')).body;
    expect(list.items).toHaveLength(10_000);
    expect(list.total).toBe(10_000);
    expect(new Set(list.items.map((e: { id: string }) => e.id)).size).toBe(10_000);
    fake.server.reset();
    expect((await (await fake.as('hr')).get('/api/v1/employees')).body.total).toBe(320);
  });
});
