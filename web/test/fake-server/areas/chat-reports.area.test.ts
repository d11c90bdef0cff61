// @vitest-environment node
// The complaints area over real HTTP: only the right reads it, open ones only when asked, one
// decision per complaint, and an unknown decision refused.
import { describe, expect, it } from 'vitest';
import { serverForTests } from '../core/test-client';

const fake = serverForTests();

describe('complaints about correspondence', () => {
  it('answers the administrator alone, newest first, open ones only when asked', async () => {
    expect((await (await fake.as('director')).get('/api/v1/chat/reports')).status).toBe(403);
    const admin = await fake.as('admin');
    const all = await admin.get('/api/v1/chat/reports');
    const open = await admin.get('/api/v1/chat/reports?open_only=true');
    expect(all.body.total).toBe(7);
    expect(open.body.items.map((c: { id: string }) => c.id)).toEqual([
      'cr-2',
      'cr-1',
      'cr-4',
      'cr-3',
      'cr-5',
    ]);
    expect(open.body.items[0]).not.toHaveProperty('resolution');
  });

  it('takes one decision per complaint and refuses an unknown one', async () => {
    const admin = await fake.as('admin');
    expect((await admin.post('/api/v1/chat/reports/cr-1/resolve', { resolution: 'ban' })).status).toBe(422);
    const done = await admin.post('/api/v1/chat/reports/cr-1/resolve', { resolution: 'warned' });
    expect(done.status).toBe(200);
    expect((await admin.post('/api/v1/chat/reports/cr-1/resolve', { resolution: 'removed' })).status).toBe(
      409,
    );
    const open = await admin.get('/api/v1/chat/reports?open_only=true');
    expect(open.body.items.map((c: { id: string }) => c.id)).not.toContain('cr-1');
  });
});
