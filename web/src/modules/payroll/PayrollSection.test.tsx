// The section frame over a memory router: which tabs stand and which is current, what a tab change
// does to the address and the history, the timesheet's filter setter closing the panels, the
// screens' own refusals behind a link, and the panel registers loaded in their order with their
// titles before the first render.
import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { act, cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { createMemoryRouter, RouterProvider } from 'react-router';
import { useAuthStore } from '@/shared/auth/store';
import { ПодсказкиНаЭкране } from '@/shared/hints/Подсказка';
import type * as Registry from '@/layout/panel-registry';
import { signIn } from '@test/unit/session';

const регистрации = vi.hoisted(() => [] as Array<{ kind: string; title: string }>);
vi.mock('@/layout/panel-registry', async (original) => {
  const real = await original<typeof Registry>();
  return {
    ...real,
    registerPanel: (kind: string, def: { title: (id: string) => string }) => {
      регистрации.push({ kind, title: def.title('x') });
      real.registerPanel(kind, def as never);
    },
  };
});

// The timesheet screen stands in for itself, so a test can press the frame's filter setter.
const ставитьОтбор = vi.hoisted(() => ({ current: null as null | ((k: string, v: string | null) => void) }));
vi.mock('./timesheet/TimesheetScreen', () => ({
  TimesheetScreen: (props: { onFilter: (k: string, v: string | null) => void }) => {
    ставитьОтбор.current = props.onFilter;
    return <p>табель</p>;
  },
}));

const { PayrollSection } = await import('./PayrollSection');

function открыть(path: string, shellView?: string) {
  const page = <PayrollSection view={shellView} />;
  const router = createMemoryRouter(
    [
      { path: '/:section', element: page },
      { path: '/:section/:view', element: page },
      { path: '/:section/:view/r/:rowId', element: page },
    ],
    { initialEntries: [path] },
  );
  const fetch = vi.fn();
  vi.stubGlobal('fetch', fetch);
  render(
    <QueryClientProvider client={new QueryClient()}>
      <ПодсказкиНаЭкране>
        <RouterProvider router={router} />
      </ПодсказкиНаЭкране>
    </QueryClientProvider>,
  );
  const адрес = () => router.state.location.pathname + decodeURIComponent(router.state.location.search);
  return { router, адрес, fetch };
}

// The strip's own tabs: a screen below it may draw tabs of its own (the sheets' money switch).
const полоса = () => within(screen.getByRole('tablist', { name: 'Представления расчёта' }));
const вкладки = () =>
  полоса()
    .getAllByRole('tab')
    .map((t) => t.textContent);
const текущая = () => полоса().getByRole('tab', { selected: true }).textContent;
/** Radix tabs switch on the press of the mouse button, as a person's click does. */
const выбрать = (подпись: string) =>
  fireEvent.mouseDown(полоса().getByRole('tab', { name: подпись }), { button: 0 });

afterEach(() => {
  vi.useRealTimers();
  localStorage.clear();
  cleanup();
  useAuthStore.getState().setAnonymous();
  vi.unstubAllGlobals();
});

describe('the tab strip', () => {
  it('a time-keeper at /payroll sees only the timesheet, current, and the address stays', () => {
    signIn(['core.timesheet.view']);
    const { адрес } = открыть('/payroll', 'timesheet');
    expect(вкладки()).toEqual(['Табель']);
    expect(текущая()).toBe('Табель');
    expect(screen.getByText('табель')).toBeTruthy();
    выбрать('Табель');
    expect(адрес()).toBe('/payroll');
  });

  it('an unknown view shows the sheets with «Ведомости» current', () => {
    signIn(['core.payroll.view', 'core.timesheet.view']);
    открыть('/payroll/payslips');
    expect(текущая()).toBe('Ведомости');
    expect(screen.getByText('Месяц ведомости')).toBeTruthy();
  });

  it('a tab change drops the whole query and adds one history entry; the current tab adds none', async () => {
    signIn(['core.payroll.view', 'core.timesheet.view']);
    const начало = '/payroll/sheets?f.period=2026-05&f.sheet=pr-1&p=sheet-person:pe-1';
    const { router, адрес } = открыть(начало);
    const где = router.state.location.key;
    выбрать('Ведомости');
    expect(router.state.location.key).toBe(где);
    act(() => выбрать('Табель'));
    expect(адрес()).toBe('/payroll/timesheet');
    expect(router.state.historyAction).toBe('PUSH');
    await act(() => router.navigate(-1));
    expect(адрес()).toBe(начало);
  });
});

describe('the first-time hint on the deductions tab', () => {
  it.each([
    [
      'with the sheets and reports rights it points at the tab',
      ['core.payroll.view', 'core.report.view'],
      true,
    ],
    ['without the reports right there is neither the tab nor the hint', ['core.payroll.view'], false],
  ])('%s', async (_name, rights, shown) => {
    vi.useFakeTimers();
    signIn(rights);
    открыть('/payroll/sheets');
    // The hint waits for the screen's reads to end: here each fails (no server) after its retries.
    await act(() => vi.advanceTimersByTimeAsync(10_000));
    expect(вкладки().includes('Удержания')).toBe(shown);
    expect(screen.queryByRole('dialog', { name: 'Удержания за месяц' }) !== null).toBe(shown);
  });
});

describe('the filter setter handed to the timesheet', () => {
  it('changing the month closes both open panels and keeps the site and the search', async () => {
    signIn(['core.timesheet.view']);
    const { адрес } = открыть(
      '/payroll/timesheet?q=Ив&f.period=2026-05&f.site=s1&p=ts-unassigned:all,sheet-row:r1',
    );
    await act(async () => ставитьОтбор.current!('period', '2026-06'));
    expect(адрес()).toBe('/payroll/timesheet?q=Ив&f.period=2026-06&f.site=s1');
    await act(async () => ставитьОтбор.current!('site', null));
    expect(адрес()).toBe('/payroll/timesheet?q=Ив&f.period=2026-06');
  });
});

describe('a screen opened by a link without its right', () => {
  it.each([
    ['/payroll/official', ['core.payroll.view'], 'Официальная часть вам не показывается', 'Официально'],
    ['/payroll/sheets', ['core.timesheet.view'], 'Ведомости вам не показываются', 'Ведомости'],
    [
      '/payroll/settlement',
      ['core.dashboard.view'],
      'Расчёт сотрудника вам не показывается',
      'Расчёт сотрудника',
    ],
  ])('%s gives its own refusal, its tab absent, nothing asked', (path, rights, refusal, tab) => {
    signIn(rights);
    const { fetch } = открыть(path);
    expect(screen.getByText(refusal)).toBeTruthy();
    expect(вкладки()).not.toContain(tab);
    expect(fetch).not.toHaveBeenCalled();
  });
});

describe('panel registration', () => {
  it('registers the debts, official, sheet and timesheet panels in that order, each kind once', () => {
    expect(регистрации).toEqual([
      { kind: 'debt-card', title: 'Долг' },
      { kind: 'debts-transfer', title: 'Перенос остатков долгов' },
      { kind: 'official-row', title: 'Строка периода' },
      { kind: 'official-writs', title: 'Исполнительные документы' },
      { kind: 'official-review', title: 'Разбор замечаний' },
      { kind: 'official-import', title: 'Загрузка сумм' },
      { kind: 'official-employee', title: 'Человек в официальном контуре' },
      { kind: 'sheet-row', title: 'Тарифная строка' },
      { kind: 'sheet-person', title: 'Расчёт по человеку' },
      { kind: 'sheet-review', title: 'Разбор замечаний' },
      { kind: 'sheet-add', title: 'Добавить в ведомость' },
      { kind: 'sheet-generate', title: 'Создать ведомость' },
      { kind: 'sheet-recalc', title: 'Пересчёт периода' },
      { kind: 'sheet-tariff', title: 'Тарифы: чего не хватает' },
      { kind: 'ts-unassigned', title: 'Не попали в табель' },
    ]);
  });
});
