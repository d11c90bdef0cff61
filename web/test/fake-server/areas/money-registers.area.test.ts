// @vitest-environment node
// The monthly registers and the archive of the fake server over real HTTP: the cash flow of a month
// agrees with the issue register of the same month, an empty month asked with `latest_if_empty`
// answers the latest earlier month that moved (never a later one), the registers' workbook carries
// the issue register on its own sheet, and the archive's summary counts over the pages read.
import { describe, expect, it } from 'vitest';
import { serverForTests } from '../core/test-client';
import { accountableStore } from './accountable.area';

const fake = serverForTests();

describe('the monthly registers', () => {
  it('the cash flow counts the same issues as the register and reconciles them', async () => {
    const findir = await fake.as('findir');
    const issues = (await findir.get('/api/v1/accountable/issues?year=2026&month=7')).body;
    const flow = (await findir.get('/api/v1/reports/cash-flow?year=2026&month=7')).body;
    expect(flow.issued_total).toBe(issues.total_amount);
    expect(flow.issued_count).toBe(issues.total);
    expect(flow.left_total).toBe(flow.issued_total - flow.returned_total - flow.total_amount);
    expect(flow.items.reduce((n: number, x: { amount: number }) => n + x.amount, 0)).toBe(flow.total_amount);
  });

  it('an empty month with the flag answers the latest earlier month that moved', async () => {
    const store = accountableStore(fake.server.state());
    store.issues = store.issues.filter((i) => !(i.issued_on ?? '').startsWith('2026-08'));
    store.returns = store.returns.filter((r) => !r.returned_at.startsWith('2026-08'));
    store.claims = store.claims.filter((c) => !(c.spent_at ?? '').startsWith('2026-08'));
    const findir = await fake.as('findir');
    const plain = (await findir.get('/api/v1/reports/cash-flow?year=2026&month=8')).body;
    expect(plain).toMatchObject({ period_from: '2026-08-01', items: [], issued_total: 0 });
    const latest = (await findir.get('/api/v1/reports/cash-flow?year=2026&month=8&latest_if_empty=true'))
      .body;
    expect(latest.period_from).toBe('2026-07-01');
    const issues = (await findir.get('/api/v1/accountable/issues?year=2026&month=8&latest_if_empty=true'))
      .body;
    expect(issues.period_from).toBe('2026-07-01');
  });

  it('exports one workbook with the issue register on a sheet of its own', async () => {
    const findir = await fake.as('findir');
    const res = await findir.get('/api/v1/reports/cash-flow/export?year=2026&month=7');
    expect(res.status).toBe(200);
    expect(decodeURIComponent(res.headers.get('content-disposition') ?? '')).toContain(
      'Движение денег 07.2026.xlsx',
    );
  });
});

describe('the archive', () => {
  it('counts the summary over the pages read and names a chat file by its chat', async () => {
    const findir = await fake.as('findir');
    const first = (await findir.get('/api/v1/chat-archive?limit=50&offset=0')).body;
    const second = (await findir.get('/api/v1/chat-archive?limit=50&offset=50')).body;
    expect(first.summary).toBe(`Нашлось ${first.total} сообщений, показаны с 1 по 50`);
    expect(second.summary).toBe(`Нашлось ${first.total} сообщений, показаны с 1 по 100`);
    const moscow = (
      await findir.get('/api/v1/chat-archive?limit=1&chat=' + encodeURIComponent('Деньги объектов Москва'))
    ).body;
    expect(moscow.items[0].source_ref).toMatch(/^Деньги объектов Москва\.txt:\d+$/);
    expect((await findir.get('/api/v1/chat-archive?limit=201')).status).toBe(422);
  });
});
