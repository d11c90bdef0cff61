// The timesheet screen over a scripted server: the mode switch's answer is the grid shown at once,
// with no second read (the cache the grid renders from holds it), and a second press of «Переключить» while it travels sends nothing;
// the month-total column refuses a letter or a non-number in its own words and writes nothing (the grid is given a box, so its
// cells are drawn and typed into as a person would).
import { act, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { MemoryRouter } from 'react-router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { GridOut, GridRowOut, PeriodOut } from '@/shared/api/endpoints/timesheet';
import { decimalString } from '@/shared/api/types';
import { useAuthStore } from '@/shared/auth/store';
import { PENDING_TEXT } from '@/shared/forms';
import { list } from '@test/unit/answers';
import { type ScriptedServer, scriptedServer } from '@test/unit/fetch';
import { giveGridABox } from '@test/unit/jsdom';
import { testQueryClient } from '@test/unit/render';
import { signIn } from '@test/unit/session';
import { периодТабеля } from '../test-kit';
import { TimesheetScreen } from './TimesheetScreen';
import { НЕ_ЧАСЫ_ИТОГА } from './ввод';

let server: ScriptedServer;
beforeEach(() => {
  server = scriptedServer();
  signIn(['core.timesheet.view', 'core.timesheet.edit']);
});
afterEach(() => {
  useAuthStore.getState().setAnonymous();
  vi.unstubAllGlobals();
});

const DAYS = ['2026-09-01', '2026-09-02', '2026-09-03'];
const period = (over: Partial<PeriodOut> = {}): PeriodOut =>
  периодТабеля({ site_name: 'Склад', month: 9, entry_mode: 'month_total', version: 1, ...over });
const row = (byShift: boolean): GridRowOut => ({
  assignment_id: 'as-1',
  employee_id: 'e-1',
  post_id: 'p-1',
  employee_name: 'Белов Андрей',
  post_name: 'КПП',
  schedule_type: null,
  date_from: '2026-01-01',
  date_to: null,
  cells: byShift
    ? DAYS.map((work_date) => ({
        work_date,
        planned_hours: null,
        hours: null,
        mark: 'day_off' as const,
        shift_type: null,
        is_month_total: false,
      }))
    : [],
  total_hours: decimalString('0'),
  month_total_hours: null,
  shift_type: null,
  shift_type_mixed: false,
});
const grid = (byShift: boolean): GridOut => ({
  period: period({ entry_mode: byShift ? 'by_shift' : 'month_total', version: byShift ? 2 : 1 }),
  days: DAYS,
  rows: [row(byShift)],
  can_edit: true,
  blocked_reason: null,
});

describe('the entry mode switch', () => {
  it('shows the answer’s grid at once, with no second read, and sends one switch for two presses', async () => {
    const MODE = 'PUT /api/v1/timesheets/site-1/entry-mode';
    const GRID = 'GET /api/v1/timesheets/site-1/grid';
    let answer: (v: unknown) => void = () => {};
    server.on('GET /api/v1/timesheets', list([period()]));
    server.on('GET /api/v1/assignments/on-shift-unassigned', { items: [], total: 0 });
    server.on(GRID, grid(false));
    server.on(MODE, () => new Promise((r) => (answer = r)));
    const { client, wrapper: Provider } = testQueryClient();
    render(
      <MemoryRouter>
        <Provider>
          <TimesheetScreen
            search={{ filters: { period: '2026-09', site: 'site-1' }, panels: [] } as never}
            onFilter={() => {}}
          />
        </Provider>
      </MemoryRouter>,
    );
    fireEvent.mouseDown(await screen.findByRole('tab', { name: 'По сменам' }), { button: 0 });
    const strip = document.querySelector('[data-переход]') as HTMLElement;
    fireEvent.click(within(strip).getByRole('button', { name: 'Переключить' }));
    await waitFor(() => expect(server.callsTo(MODE)).toHaveLength(1));
    fireEvent.click(within(strip).getByRole('button', { name: 'Переключаем…' }));
    expect(server.callsTo(MODE)).toHaveLength(1);
    expect(screen.getByText(PENDING_TEXT)).toBeTruthy();
    await act(async () => answer(grid(true)));
    await waitFor(() => expect(document.querySelector('[data-переход]')).toBeNull());
    // The grid's rows are virtual (jsdom measures nothing), so the cache the grid renders from is read.
    const cached = client.getQueryData<GridOut>(['timesheet', 'grid', 'site-1', 2026, 9]);
    expect(cached?.period.entry_mode).toBe('by_shift');
    expect(cached?.rows[0]?.cells.map((c) => c.mark)).toEqual(['day_off', 'day_off', 'day_off']);
    expect(server.callsTo(GRID)).toHaveLength(1);
  });
});

describe('the month-total column', () => {
  giveGridABox();

  it('refuses a day mark or a non-number in its own words, which list no marks as allowed, and writes nothing', async () => {
    const TOTALS = 'PUT /api/v1/timesheets/site-1/month-totals';
    server.on('GET /api/v1/timesheets', list([period()]));
    server.on('GET /api/v1/assignments/on-shift-unassigned', { items: [], total: 0 });
    server.on('GET /api/v1/timesheets/site-1/grid', grid(false));
    const { wrapper: Provider } = testQueryClient();
    const user = userEvent.setup();
    render(
      <MemoryRouter>
        <Provider>
          <TimesheetScreen
            search={{ filters: { period: '2026-09', site: 'site-1' }, panels: [] } as never}
            onFilter={() => {}}
          />
        </Provider>
      </MemoryRouter>,
    );
    const header = await screen.findByRole('columnheader', { name: /Часов за месяц/ });
    const column = [...screen.getAllByRole('columnheader')].indexOf(header);
    const cell = () => document.querySelector<HTMLElement>(`[data-cell="0:${column}"]`)!;
    for (const typed of ['Н', 'восемь']) {
      await user.click(cell());
      await user.keyboard(`${typed}{Enter}`);
      const refusal = await screen.findByText(НЕ_ЧАСЫ_ИТОГА);
      expect(refusal.textContent).not.toContain('либо отметка буквой');
      await user.keyboard('{Escape}');
    }
    expect(server.callsTo(TOTALS)).toHaveLength(0);
  });
});
