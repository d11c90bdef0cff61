// Names from the server on the timesheet: a site, a person, a post or an author whose name holds a
// right-to-left override is drawn isolated for direction wherever the screen shows it, so the
// override ends at the name and never reverses the words beside it.
import { fireEvent, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { useAuthStore } from '@/shared/auth/store';
import { list } from '@test/unit/answers';
import { type ScriptedServer, scriptedServer } from '@test/unit/fetch';
import { giveGridABox } from '@test/unit/jsdom';
import { signIn } from '@test/unit/session';
import { renderAt } from '@test/unit/render';
import { renderSection, итогиТабеля, периодТабеля } from '../test-kit';
import { НеПопалиВТабель } from './НеПопалиВТабель';

giveGridABox();

const RLO = '\u202E';
const назв = (text: string) => `${text} ${RLO}обратно`;

let server: ScriptedServer;
beforeEach(() => {
  server = scriptedServer();
  signIn(['core.timesheet.view', 'core.timesheet.edit', 'core.timesheet.close', 'core.employee.edit']);
});
afterEach(() => {
  useAuthStore.getState().setAnonymous();
  vi.unstubAllGlobals();
});

const ДНИ = ['2026-10-01', '2026-10-02'];
const строка = {
  assignment_id: 'a-1',
  employee_id: 'e-1',
  post_id: 'p-1',
  employee_name: назв('Белов'),
  post_name: назв('КПП'),
  schedule_type: null,
  date_from: '2026-10-01',
  date_to: null,
  cells: ДНИ.map((work_date) => ({
    work_date,
    planned_hours: null,
    hours: '12',
    mark: 'worked',
    shift_type: null,
    is_month_total: false,
  })),
  total_hours: '24',
  month_total_hours: null,
  shift_type: null,
  shift_type_mixed: false,
};
const период = (over: Record<string, unknown> = {}) =>
  периодТабеля({
    year: 2026,
    month: 10,
    site_name: назв('Склад'),
    totals: итогиТабеля(),
    note: 'Проверено',
    note_author: назв('Орлова'),
    note_at: '2026-10-05T09:00:00Z',
    ...over,
  });

/** Every place the page holds a text with the override, and whether the name stands isolated there. */
function unisolated(): string[] {
  const bad: string[] = [];
  const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  for (let n = walker.nextNode(); n; n = walker.nextNode()) {
    const text = n.nodeValue ?? '';
    if (!text.includes(RLO)) continue;
    const wrapped = /\u2068[^\u2069]*\u202E[^\u2069]*\u2069/.test(text);
    const parent = n.parentElement;
    const alone = parent?.textContent === text;
    // An element of its own marked as isolating, or a table cell (a paragraph of its own), holding the name alone.
    const boxed =
      alone &&
      (parent.className.toString().includes('[unicode-bidi:isolate]') ||
        ['TD', 'TH'].includes(parent.tagName));
    if (!wrapped && !boxed) bad.push(`text «${text}» in ${parent?.outerHTML.slice(0, 300)}`);
  }
  for (const el of document.body.querySelectorAll('*')) {
    for (const attr of ['aria-label', 'title', 'placeholder']) {
      const value = el.getAttribute(attr);
      if (value?.includes(RLO) && !/\u2068[^\u2069]*\u202E[^\u2069]*\u2069/.test(value))
        bad.push(`${attr} «${value}» of <${el.tagName.toLowerCase()}>`);
    }
  }
  return bad;
}

const сетка = (over: Record<string, unknown> = {}) => ({
  period: период(over),
  days: ДНИ,
  rows: [строка],
  can_edit: true,
  blocked_reason: null,
});
const наВахте = (id: string, site: string, over: Record<string, unknown> = {}) => ({
  employee_id: `e-${id}`,
  employee_name: назв(`Зуев ${id}`),
  assignment_id: `a-${id}`,
  site_id: site,
  post_id: 'p-1',
  site_name: назв(`Склад ${site}`),
  post_name: назв('КПП'),
  date_from: '2026-09-01',
  date_to: '2026-10-02',
  extend_blocked_reason: null,
  next_action: null,
  ...over,
});
const людиНаВахте = {
  on_date: '2026-10-05',
  items: [
    наВахте('1', 'site-1'),
    наВахте('2', 'site-2', { assignment_id: null, extend_blocked_reason: назв('уволен') }),
  ],
  total: 2,
};

async function экран(over: Record<string, unknown> = {}) {
  server.on(
    'GET /api/v1/timesheets',
    list([период(over), период({ id: 'ts-2', site_id: 'site-2', site_name: назв('Юг') })]),
  );
  server.on('GET /api/v1/timesheets/site-1/grid', сетка(over));
  server.on('GET /api/v1/assignments/on-shift-unassigned', людиНаВахте);
  await renderSection('/payroll/timesheet?f.period=2026-10&f.site=site-1');
  await screen.findByRole('grid');
  await waitFor(() => expect(document.body.textContent).toContain('Белов'));
}

describe('names from the server on the timesheet', () => {
  it('stand isolated in the site picker, the grid and its cell menu, the note and the closing dialog', async () => {
    await экран();
    await screen.findByText(/Проверено/);
    expect(unisolated()).toEqual([]);
    fireEvent.contextMenu(screen.getByRole('grid').querySelector('[data-cell="0:1"]')!);
    await screen.findByRole('menu');
    expect(unisolated()).toEqual([]);
    fireEvent.keyDown(screen.getByRole('menu'), { key: 'Escape' });
    fireEvent.click(screen.getByRole('button', { name: 'Закрыть период' }));
    await waitFor(() => expect(document.querySelector('[data-окно-закрытия]')).not.toBeNull());
    expect(unisolated()).toEqual([]);
  });

  it('stand isolated in the bar of a closed month', async () => {
    await экран({ status: 'closed', closed_at: '2026-11-02T10:00:00Z', closed_by_name: назв('Орлова') });
    await screen.findByText(/Закрыт ·/);
    expect(unisolated()).toEqual([]);
  });

  it.each([
    ['opened from a site', '2026-10~site-1'],
    ['opened for every site', 'all'],
  ])('stand isolated in the panel of people on shift without a post, %s', async (_what, id) => {
    server.on('GET /api/v1/assignments/on-shift-unassigned', людиНаВахте);
    renderAt('/payroll/timesheet', <НеПопалиВТабель id={id} />);
    await waitFor(() => expect(document.body.textContent).toContain('Зуев 1'));
    expect(unisolated()).toEqual([]);
  });
});
