// The state tabs' arithmetic and words: counts, visible tabs, captions, the incomplete-page rule,
// the empty register's texts and the state-change toasts.
import { describe, expect, it } from 'vitest';
import type { EmployeeOut, EmploymentView } from '@/shared/api/endpoints/people';
import type { ListResponse } from '@/shared/api/types';
import { DEFAULT_VIEW } from './route';
import {
  bulkChangeToast,
  changeTabNote,
  countTabs,
  describeEmpty,
  listCaption,
  visibleTabs,
  разобратьРеестр,
  type TabCounts,
} from './registry-tabs';

const NBSP = '\u00a0';
const counts = (c: Partial<TabCounts>): TabCounts => {
  const all = { on_shift: 0, between_shifts: 0, reserve: 0, leave: 0, sick: 0, fired: 0, ...c };
  return {
    ...all,
    all: c.all ?? all.on_shift + all.between_shifts + all.reserve + all.leave + all.sick + all.fired,
  };
};

function person(n: number, status: string, typeId: string | null = null): EmployeeOut {
  return {
    id: `e${n}`,
    display_name: `Человек ${n}`,
    status,
    employment_type_id: typeId,
  } as EmployeeOut;
}
const list = (items: EmployeeOut[], total = items.length): ListResponse<EmployeeOut> => ({
  items,
  total,
  generated_at: '2026-08-10T09:00:00Z',
});

describe('countTabs and visibleTabs', () => {
  it('counts a state unknown to the client only in "all"', () => {
    expect(countTabs([person(1, 'on_shift'), person(2, 'retired'), person(3, 'on_shift')])).toEqual(
      counts({ on_shift: 2, all: 3 }),
    );
  });

  it.each([
    [
      'leave and sick hide while empty',
      counts({ on_shift: 3 }),
      'on_shift',
      ['on_shift', 'between_shifts', 'reserve', 'fired', 'all'],
    ],
    [
      'the open empty tab stays',
      counts({ between_shifts: 1, reserve: 2, fired: 1 }),
      'sick',
      ['on_shift', 'between_shifts', 'reserve', 'sick', 'fired', 'all'],
    ],
    [
      'a tab with people shows',
      counts({ leave: 1 }),
      'all',
      ['on_shift', 'between_shifts', 'reserve', 'leave', 'fired', 'all'],
    ],
  ] as const)('%s', (_name, c, active, tabs) => expect(visibleTabs(c, active)).toEqual(tabs));
});

describe('listCaption', () => {
  it.each([
    ['on_shift', 133, `133${NBSP}человека · на вахте`],
    ['fired', 1, `1${NBSP}человек · уволены`],
    ['all', 315, `315${NBSP}человек`],
  ] as const)('%s %d', (tab, n, text) => expect(listCaption(tab, n)).toBe(text));
});

describe('one register answer as the list shows it', () => {
  const views: ListResponse<EmploymentView> = {
    items: [
      { employment_type_id: 'et-1', title: 'Штат', count: 400 },
      { employment_type_id: null, title: 'Без типа', count: 77 },
    ],
    total: 477,
    generated_at: '',
  };
  const rows = [person(1, 'on_shift'), person(2, 'reserve', 'et-1'), person(3, 'on_shift', 'et-1')];

  it('divides a complete page by the open tab and exports that state', () => {
    const r = разобратьРеестр(list(rows), DEFAULT_VIEW, 'on_shift', views);
    expect(r).toMatchObject({
      complete: true,
      shownTab: 'on_shift',
      number: 2,
      exportStatus: 'on_shift',
      incompleteHint: null,
    });
    expect(r.rows.map((p) => p.id)).toEqual(['e1', 'e3']);
    expect(r.caption).toBe(`2${NBSP}человека · на вахте`);
  });

  it('shows an incomplete page whole, with the server total, no tabs and no export state', () => {
    const many = Array.from({ length: 500 }, (_, i) => person(i, i % 2 ? 'reserve' : 'on_shift'));
    const r = разобратьРеестр(list(many, 620), DEFAULT_VIEW, 'reserve', views);
    expect(r).toMatchObject({ complete: false, shownTab: 'all', number: 620, exportStatus: undefined });
    expect(r.rows).toHaveLength(500);
    expect(r.caption).toBe(`620${NBSP}человек`);
    expect(r.incompleteHint).toMatch(/^Показаны первые 500 из 620\. Сузьте отбор/);
  });

  it('keeps only rows without a type for "type-none", counting from the views on an incomplete page', () => {
    const view = { kind: 'employment', typeId: null } as const;
    const complete = разобратьРеестр(list(rows), view, 'all', views);
    expect(complete.rows.map((p) => p.id)).toEqual(['e1']);
    expect(complete.counts.all).toBe(1);
    const partial = разобратьРеестр(list(rows, 900), view, 'all', views);
    expect(partial.number).toBe(77);
    expect(разобратьРеестр(list(rows, 900), view, 'all', undefined).caption).toBe('Люди');
  });

  it('says "Люди" before any data, and the export already carries the open tab', () => {
    expect(разобратьРеестр(undefined, DEFAULT_VIEW, 'fired', undefined)).toMatchObject({
      caption: 'Люди',
      number: null,
      exportStatus: 'fired',
      incompleteHint: null,
    });
  });
});

describe('describeEmpty', () => {
  const someone = counts({ on_shift: 133, reserve: 84 });
  it.each([
    [
      'an empty register',
      'on_shift',
      counts({}),
      '',
      false,
      'registry',
      'В реестре пока никого нет',
      undefined,
    ],
    [
      'a search finds nobody',
      'all',
      counts({}),
      'Петров',
      false,
      'narrowed',
      'По запросу «Петров» никого нет',
      'Очистить поиск',
    ],
    [
      'a filter leaves nobody',
      'all',
      counts({}),
      'Петров',
      true,
      'narrowed',
      'Под этот отбор людей нет',
      'Снять отбор',
    ],
    [
      'an empty tab under a search',
      'fired',
      someone,
      'Ив',
      false,
      'tab',
      'Среди уволенных по запросу «Ив» никого нет',
      'Искать среди всех',
    ],
    [
      'an empty tab under a search and a filter',
      'reserve',
      counts({ on_shift: 2 }),
      'Ив',
      true,
      'tab',
      'В «Резерве» по этому запросу и отбору никого нет',
      'Искать среди всех',
    ],
    [
      'an empty tab under a filter',
      'sick',
      someone,
      '',
      true,
      'tab',
      'На больничном под этот отбор никого нет',
      'Показать всех',
    ],
    ['an empty tab, no narrowing', 'fired', someone, null, false, 'tab', 'Уволенных нет', 'Показать всех'],
  ] as const)('%s', (_name, tab, c, search, narrowed, kind, title, action) => {
    const texts = describeEmpty(tab, c, search, narrowed);
    expect(texts.kind).toBe(kind);
    expect(texts.title).toBe(title);
    expect(texts.action?.label).toBe(action);
  });

  it('lists where the people are in tab order, counted over the same selection', () => {
    expect(describeEmpty('fired', someone, null, false).description).toBe(
      `В реестре 217${NBSP}человек: на вахте 133, резерв 84`,
    );
    expect(describeEmpty('fired', counts({ between_shifts: 2 }), 'Ив', false).description).toBe(
      'В других состояниях нашлось 2: межвахта 2.',
    );
  });
});

describe('state-change toasts', () => {
  it.each([
    ['all', 'reserve', null],
    ['reserve', 'reserve', null],
    ['reserve', 'on_shift', 'Теперь: вкладка «На вахте»'],
    ['on_shift', 'between_shifts', 'Теперь: вкладка «Межвахта»'],
  ] as const)('changeTabNote(%s, %s)', (tab, status, note) => expect(changeTabNote(tab, status)).toBe(note));

  it.each([
    ['nobody chosen', 'reserve', 0, 0, null],
    [
      'three moved, two out of scope',
      'reserve',
      3,
      2,
      {
        что: `Состояние изменено у 3${NBSP}человек`,
        подробность: 'Теперь: вкладка «На вахте». Не тронуто: 2, они вне вашей области видимости',
      },
    ],
    [
      'from "Все" only the untouched part',
      'all',
      3,
      2,
      {
        что: `Состояние изменено у 3${NBSP}человек`,
        подробность: 'Не тронуто: 2, они вне вашей области видимости',
      },
    ],
    ['one person', 'reserve', 1, 0, { что: 'Состояние изменено', подробность: 'Теперь: вкладка «На вахте»' }],
    ['twenty-one people', 'on_shift', 21, 0, { что: `Состояние изменено у 21${NBSP}человека` }],
    [
      'nobody changed',
      'reserve',
      0,
      4,
      {
        что: 'Состояние не изменилось ни у кого',
        подробность: 'Не тронуто: 4, они вне вашей области видимости',
      },
    ],
  ] as const)('bulk: %s', (_name, tab, updated, skipped, toast) =>
    expect(bulkChangeToast(tab, 'on_shift', updated, skipped)).toEqual(toast),
  );
});
