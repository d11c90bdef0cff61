// The pay-sheet screen over a seeded query cache: the right-hand area's states for a chosen sheet
// (rows that did not arrive, a sheet with nobody), the overview under a filter that hides every
// sheet of a month that has sheets, the header's period actions (never offered for a month still
// loading behind the previous month's rows), the narrow window's one surface
// with its way back to the list, and the refusal without the right, which asks nothing.
// Decision: answers are put into the cache with an endless freshness, so nothing is fetched and
// each case shows exactly the answer it names.
import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { createMemoryRouter, RouterProvider, useLocation } from 'react-router';
import type { PayrollGridOut, PayrollOut } from '@/shared/api/endpoints/payroll';
import { useAuthStore } from '@/shared/auth/store';
import { parseSearch } from '@/shared/routing/search';
import { следитьЗаСредой } from '@/shared/среда';
import { list } from '@test/unit/answers';
import { signIn } from '@test/unit/session';
import { payrollKeys } from './queries';
import { SheetsScreen } from './SheetsScreen';
import { ведомость, итогиВедомости } from './test-kit';

const МЕСЯЦ = { year: 2026, month: 7 };
const ПРАВА = ['core.payroll.view', 'core.payroll.edit'];

function открыть(
  path: string,
  кэш: { реестр?: PayrollOut[]; отфильтрован?: PayrollOut[]; сетка?: PayrollGridOut } = {},
) {
  const client = new QueryClient({ defaultOptions: { queries: { staleTime: Infinity, retry: false } } });
  if (кэш.реестр) client.setQueryData(payrollKeys.реестр(МЕСЯЦ), list(кэш.реестр));
  if (кэш.отфильтрован)
    client.setQueryData(payrollKeys.реестр(МЕСЯЦ, { status: 'paid' }), list(кэш.отфильтрован));
  if (кэш.сетка) client.setQueryData(payrollKeys.сетка(кэш.сетка.payroll.id), кэш.сетка);
  const router = createMemoryRouter([{ path: '/payroll/sheets', element: <ScreenAtAddress /> }], {
    initialEntries: [path],
  });
  const fetch = vi.fn(() => new Promise<Response>(() => {}));
  vi.stubGlobal('fetch', fetch);
  render(
    <QueryClientProvider client={client}>
      <RouterProvider router={router} />
    </QueryClientProvider>,
  );
  return { router, fetch };
}

const сетка = (fields: Partial<PayrollGridOut> = {}): PayrollGridOut => ({
  payroll: ведомость({ id: 'A' }),
  template: null,
  columns: [],
  employees: [],
  totals: итогиВедомости({ rows_count: 0, employees_count: 0 }),
  calculated: false,
  status_options: {},
  ...fields,
});

afterEach(() => {
  cleanup();
  useAuthStore.getState().setAnonymous();
  vi.unstubAllGlobals();
  localStorage.clear();
});

/** The screen with the address it is mounted under, as the section frame gives it. */
function ScreenAtAddress() {
  const { search } = useLocation();
  return <SheetsScreen search={parseSearch(search)} />;
}

describe('the selected sheet', () => {
  it('five rows in the totals and no people in the answer is a failure, not an empty sheet', () => {
    signIn(ПРАВА);
    открыть('/payroll/sheets?f.period=2026-07&f.sheet=A', {
      реестр: [ведомость({ id: 'A' })],
      сетка: сетка({ employees: undefined, totals: итогиВедомости({ rows_count: 5 }) }),
    });
    expect(screen.getByText('Строки ведомости не приехали')).toBeTruthy();
    expect(screen.getByText(/строк в ней 5, а самих строк в ответе нет/)).toBeTruthy();
    expect(screen.queryByText(/нет ни одной строки/)).toBeNull();
  });

  it('the administrative sheet with nobody in it', () => {
    signIn(ПРАВА);
    открыть('/payroll/sheets?f.period=2026-07&f.sheet=A', {
      реестр: [ведомость({ id: 'A' })],
      сетка: сетка({ payroll: ведомость({ id: 'A', site_id: null, site_name: null }) }),
    });
    expect(screen.getByText('В ведомости аппарата управления нет ни одной строки')).toBeTruthy();
  });
});

describe('the month', () => {
  it('a filter that hides every sheet of a month with sheets never says the month has none', () => {
    signIn(ПРАВА);
    открыть('/payroll/sheets?f.period=2026-07&f.status=paid', {
      реестр: [ведомость({ id: 'A' })],
      отфильтрован: [],
    });
    expect(screen.getAllByText('Под этот отбор ведомостей нет').length).toBe(2);
    expect(screen.queryByText(/ведомостей ещё нет/)).toBeNull();
    expect(screen.getByRole('button', { name: 'Пересчитать весь период' })).toBeTruthy();
  });

  it('a month without any sheet offers creation only', () => {
    signIn(ПРАВА);
    открыть('/payroll/sheets?f.period=2026-07', { реестр: [] });
    expect(screen.getByText('За июль 2026 ведомостей ещё нет')).toBeTruthy();
    expect(screen.getByRole('button', { name: 'Выбрать объекты' })).toBeTruthy();
    expect(screen.getByRole('button', { name: 'Создать ведомость' })).toBeTruthy();
    expect(screen.queryByRole('button', { name: 'Пересчитать весь период' })).toBeNull();
  });

  it('while the next month loads, the previous month’s sheets offer no recalculation of it', () => {
    signIn(ПРАВА);
    const client = new QueryClient({ defaultOptions: { queries: { staleTime: Infinity, retry: false } } });
    client.setQueryData(payrollKeys.реестр({ year: 2026, month: 6 }), list([ведомость({ id: 'J' })]));
    const router = createMemoryRouter([{ path: '/payroll/sheets', element: <ScreenAtAddress /> }], {
      initialEntries: ['/payroll/sheets?f.period=2026-06'],
    });
    vi.stubGlobal(
      'fetch',
      vi.fn(() => new Promise<Response>(() => {})),
    );
    render(
      <QueryClientProvider client={client}>
        <RouterProvider router={router} />
      </QueryClientProvider>,
    );
    expect(screen.getByRole('button', { name: 'Пересчитать весь период' })).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: /^Следующий месяц/ }));
    expect(decodeURIComponent(router.state.location.search)).toBe('?f.period=2026-07');
    expect(screen.queryByRole('button', { name: 'Пересчитать весь период' })).toBeNull();
  });

  it('stepping the month drops the sheet and the panels and keeps the search', () => {
    signIn(ПРАВА);
    const { router } = открыть('/payroll/sheets?q=щит&f.period=2026-07&f.sheet=A&p=sheet-review:A', {
      реестр: [ведомость({ id: 'A' })],
      сетка: сетка(),
    });
    fireEvent.click(screen.getByRole('button', { name: /^Следующий месяц/ }));
    expect(decodeURIComponent(router.state.location.search)).toBe('?q=щит&f.period=2026-08');
  });
});

describe('a narrow window', () => {
  it('shows the sheet alone with a way back to the list', () => {
    signIn(ПРАВА);
    const было = window.innerWidth;
    Object.defineProperty(window, 'innerWidth', { configurable: true, value: 600 });
    const стоп = следитьЗаСредой();
    try {
      const { router } = открыть('/payroll/sheets?f.period=2026-07&f.sheet=A', {
        реестр: [ведомость({ id: 'A' })],
        сетка: сетка(),
      });
      expect(document.querySelector('[data-реестр]')).toBeNull();
      act(() => {
        fireEvent.click(screen.getByRole('button', { name: 'К списку' }));
      });
      expect(router.state.location.search).toBe('?f.period=2026-07');
      expect(document.querySelector('[data-реестр]')).not.toBeNull();
    } finally {
      стоп();
      Object.defineProperty(window, 'innerWidth', { configurable: true, value: было });
    }
  });
});

describe('without the right', () => {
  it('shows the lock and asks nothing', () => {
    signIn(['core.timesheet.view']);
    const { fetch } = открыть('/payroll/sheets');
    expect(screen.getByText('Ведомости вам не показываются')).toBeTruthy();
    expect(fetch).not.toHaveBeenCalled();
  });
});
