// @vitest-environment node
// The fake server's area mechanics without a server: seeding order from declared dependencies,
// refusals of a missing dependency, a ring and a second area of one name, who may create a store,
// and the copy a reset hands out.
import { describe, expect, it } from 'vitest';
import { defineArea, seedingOrder, type FakeArea, type StoreName } from './area';
import { copyData } from './copy';
import { FakeState } from './state';

const area = (name: string, ...dependsOn: string[]): FakeArea =>
  defineArea({ name, dependsOn: dependsOn as StoreName[] });
const names = (areas: FakeArea[]) => seedingOrder(areas).map((a) => a.name);

describe('seeding order', () => {
  const payroll = ['health', 'org', 'people', 'timesheet', 'payroll'];
  it.each([
    ['dependencies first, the rest by name', [area('payroll', 'timesheet', 'people'), area('timesheet', 'people'), area('people', 'org'), area('org'), area('health')], payroll],
    ['whatever order the files come in', [area('health'), area('org'), area('timesheet', 'people'), area('people', 'org'), area('payroll', 'people', 'timesheet')], payroll],
    ['an area without dependencies by its name', [area('hiring', 'people'), area('people', 'org'), area('org'), area('audit')], ['audit', 'org', 'people', 'hiring']],
  ])('%s', (_name, areas, expected) => {
    expect(names(areas)).toEqual(expected);
  });

  it.each([
    ['a dependency that is not loaded', [area('people', 'org')], 'fake-server area "people" depends on "org", which is not loaded'],
    ['a ring', [area('a', 'c'), area('b', 'a'), area('c', 'b')], 'fake-server areas depend on each other in a ring: a → c → b → a'],
    ['two areas of one name', [area('org'), area('org')], 'two fake-server areas are named "org"'],
  ])('refuses %s', (_name, areas, message) => {
    expect(() => seedingOrder(areas)).toThrow(message);
  });
});

describe('stores', () => {
  it('lets only the seeding area create its own store', () => {
    const state = new FakeState(1, '2026-08-14');
    expect(() => state.init('org', {} as never)).toThrow('the "org" store can be created only while its area seeds');
    state.seedArea('people', () => {
      expect(() => state.init('org', {} as never)).toThrow('the "people" area cannot create the "org" store');
    });
    expect(() => state.store('org')).toThrow('the fake server has no "org" area loaded');
    expect(state.find('org')).toBeUndefined();
  });

  it('keeps one answering area per question, gives nothing for a question no area answers, and copies the answers', () => {
    const state = new FakeState(1, '2026-08-14');
    const link = () => null;
    expect(state.ask('payrollLink')).toBeUndefined();
    state.answer('payroll', 'payrollLink', link);
    expect(() => state.answer('reports', 'payrollLink', link)).toThrow('fake-server areas "payroll" and "reports" both answer "payrollLink"');
    expect(state.copy().ask('payrollLink')).toBe(link);
  });

  it('counts ids per prefix', () => {
    const state = new FakeState(1, '2026-08-14');
    expect([state.nextId('debt'), state.nextId('emp'), state.nextId('debt')]).toEqual(['debt-000001', 'emp-000001', 'debt-000002']);
    expect(state.copy().nextId('debt')).toBe('debt-000003');
  });
});

describe('the copy a reset hands out', () => {
  it('shares nothing with the original but keeps shared parts shared and buffers as buffers', () => {
    const list = [{ id: 1 }];
    const original = {
      a: list,
      b: list,
      when: new Date(0),
      map: new Map([['k', { n: 1 }]]),
      set: new Set(['x']),
      file: Buffer.from('PK'),
    };
    const copy = copyData(original);
    copy.a.push({ id: 2 });
    copy.map.get('k')!.n = 2;
    copy.set.add('y');
    expect(original.a).toHaveLength(1);
    expect(copy.b).toBe(copy.a);
    expect(original.map.get('k')!.n).toBe(1);
    expect([...original.set]).toEqual(['x']);
    expect(Buffer.isBuffer(copy.file)).toBe(true);
    expect(copy.file.toString()).toBe('PK');
    expect(copy.when).not.toBe(original.when);
  });

  it.each([
    ['a function', { run: () => 1 }, 'the fake server cannot copy a function at store.run'],
    ['an instance of a class', { list: [new (class Ledger {})()] }, 'the fake server cannot copy a Ledger at store.list[0]'],
  ])('refuses %s', (_name, value, message) => {
    expect(() => copyData(value)).toThrow(message);
  });
});
