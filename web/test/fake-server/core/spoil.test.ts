// @vitest-environment node
// The spoiling of answers: each of the first seven records of a list gets its own kind, ids and
// the list envelope stay, the same answer spoils the same way every time, and the server applies
// it only to GET answers under the prefix until stopped.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { createFakeServer, type FakeServer } from '../server';
import { SPOILS, spoilAnswer } from './spoil';

const row = (i: number) => ({
  id: `r-${i}`,
  site_id: `s-${i}`,
  name: `Имя ${i}`,
  status: 'active',
  amount: 100_00 * (i + 1),
  tags: ['a'],
});
const list = {
  items: Array.from({ length: 9 }, (_, i) => row(i)),
  total: 9,
  generated_at: '2026-12-17T09:00:00Z',
};

describe('spoilAnswer', () => {
  it('gives each of the first seven rows one kind and leaves ids, the envelope and the rest alone', () => {
    const { body, spoiled } = spoilAnswer(list, '/api/v1/x');
    const items = (body as typeof list).items;
    expect(spoiled.map((s) => s.split(' ')[0])).toEqual([...SPOILS]);
    const changed = items.map((r, i) => JSON.stringify(r) !== JSON.stringify(row(i)));
    expect(changed).toEqual([true, true, true, true, true, true, true, false, false]);
    expect(items.every((r, i) => r.id === `r-${i}` && r.site_id === `s-${i}`)).toBe(true);
    expect(body).toMatchObject({ total: 9, generated_at: list.generated_at });
    expect(list.items[0]).toEqual(row(0)); // the original answer is untouched
    expect(items[3]!.amount % 1).toBe(0.5);
    expect(items[4]!.amount).toBe(2 ** 53 + 2);
    expect(items[5]!.status).toBe('code_of_a_newer_server');
    expect(items[6]).not.toHaveProperty('tags');
    expect(spoilAnswer(list, '/api/v1/x')).toEqual({ body, spoiled });
  });

  it('spoils one field of a single record, and nothing of what is not a record', () => {
    expect(spoilAnswer({ id: 'c-1', name: 'Карточка', amount: 5 }, '/api/v1/c/1').spoiled).toHaveLength(1);
    expect(spoilAnswer([1, 2], '/api/v1/x').spoiled).toEqual([]);
    expect(spoilAnswer('текст', '/api/v1/x').spoiled).toEqual([]);
  });
});

describe('server.spoil', () => {
  let server: FakeServer;
  beforeAll(async () => {
    server = await createFakeServer({ port: 0, seed: 1 });
  });
  afterAll(() => server.close());

  it('spoils GET answers under its prefix until stopped', async () => {
    const health = () => fetch(`${server.url}/api/v1/health`).then((r) => r.json());
    const sound = await health();
    const spoiling = server.spoil('/api/v1/health');
    expect(await health()).not.toEqual(sound);
    expect(spoiling.spoiled).toEqual([{ path: '/api/v1/health', spoiled: [expect.any(String)] }]);
    spoiling.stop();
    expect(await health()).toEqual(sound);
  });
});
