// The timesheet screen over a scripted server: the mode switch's answer is the grid shown at once,
// with no second read (the cache the grid renders from holds it), and a second press of «Переключить» while it travels sends nothing.
import { act, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { GridOut, GridRowOut, PeriodOut } from '@/shared/api/endpoints/timesheet';
import { decimalString } from '@/shared/api/types';
import { useAuthStore } from '@/shared/auth/store';
import { PENDING_TEXT } from '@/shared/forms';
import { list } from '@test/unit/answers';
import { type ScriptedServer, scriptedServer } from '@test/unit/fetch';
import { testQueryClient } from '@test/unit/render';
import { signIn } from '@test/unit/session';
import { периодТабеля } from '../test-kit';
import { TimesheetScreen } from './TimesheetScreen';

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
