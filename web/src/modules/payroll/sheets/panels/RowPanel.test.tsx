// The row panel over a scripted server: its opening states in their order (no sheet, no right,
// a load failure with «Повторить», a row of another sheet, the previous sheet's answer never read),
// the body per row kind (salary, direct without a rate, the administrative sheet), and the edits:
// malformed hours said before the right, the tariff's right before its basis, the bodies sent
// with the row's version, and a second press refused while the first is on its way.
import type { QueryClient } from '@tanstack/react-query';
import { act, fireEvent, render, renderHook, screen, waitFor } from '@testing-library/react';
import type { ReactNode } from 'react';
import { MemoryRouter, useNavigate } from 'react-router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { PayrollEmployeeOut, PayrollGridOut } from '@/shared/api/endpoints/payroll';
import { useAuthStore } from '@/shared/auth/store';
import { type ScriptedServer, scriptedServer } from '@test/unit/fetch';
import { testQueryClient } from '@test/unit/render';
import { signIn } from '@test/unit/session';
import { k, ведомость, итогиВедомости, строка, человек } from '../test-kit';
import { findRow, useSheetFromScreen, НЕТ_ВЕДОМОСТИ, НЕТ_ПРАВА_ВИДЕТЬ } from './context';
import { RowPanel } from './RowPanel';
import { ТЕКСТЫ_СТРОКИ } from './строка';

let server: ScriptedServer;
let client: QueryClient;
let Provider: ReturnType<typeof testQueryClient>['wrapper'];

beforeEach(() => {
  server = scriptedServer();
  ({ client, wrapper: Provider } = testQueryClient());
  signIn(['core.payroll.view', 'core.payroll.edit', 'core.rate.edit']);
});
afterEach(() => {
  client.clear();
  useAuthStore.getState().setAnonymous();
  vi.unstubAllGlobals();
});

const сетка = (id: string, employees: PayrollEmployeeOut[], over: Partial<PayrollGridOut['payroll']> = {}): PayrollGridOut => ({
  payroll: ведомость({ id, ...over }),
  template: null,
  columns: [],
  employees,
  totals: итогиВедомости(),
  calculated: true,
});

const at = (path: string) =>
  function Wrapper({ children }: { children: ReactNode }) {
    return (
      <Provider>
        <MemoryRouter initialEntries={[path]}>{children}</MemoryRouter>
      </Provider>
    );
  };

function mount(path: string, rowId = 'r1') {
  return render(<RowPanel id={rowId} />, { wrapper: at(path) });
}

describe('opening', () => {
  it('without a sheet says to choose one and open the row again, and asks nothing', async () => {
    mount('/payroll/sheets?p=sheet-row:r1');
    expect(screen.getByText(НЕТ_ВЕДОМОСТИ)).toBeTruthy();
    expect(НЕТ_ВЕДОМОСТИ).toMatch(/откройте строку заново/);
    expect(document.querySelector('[data-панель-грузится]')).toBeNull();
    await act(async () => {});
    expect(server.calls).toHaveLength(0);
  });

  it('without the view right says who sees sheets, and asks nothing, even with a sheet', async () => {
    signIn(['core.payroll.edit']);
    mount('/payroll/sheets?f.sheet=pr-1');
    expect(screen.getByText(НЕТ_ПРАВА_ВИДЕТЬ)).toBeTruthy();
    await act(async () => {});
    expect(server.calls).toHaveLength(0);
  });

  it('a failed load shows the failure with «Повторить», which asks again', async () => {
    server.on('GET /api/v1/payroll/pr-1', { code: 'boom', message: 'Сервер упал' }, 500);
    mount('/payroll/sheets?f.sheet=pr-1');
    expect(await screen.findByText('Не удалось загрузить: строку ведомости')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Повторить' }));
    await waitFor(() => expect(server.callsTo('GET /api/v1/payroll/pr-1')).toHaveLength(2));
  });

  it('a row of another sheet is said to be absent', async () => {
    server.on('GET /api/v1/payroll/pr-1', сетка('pr-1', [человек({ rows: [строка({ id: 'r2' })] })]));
    mount('/payroll/sheets?f.sheet=pr-1');
    expect(await screen.findByText(ТЕКСТЫ_СТРОКИ.нетСтроки)).toBeTruthy();
  });

  it('while the chosen sheet loads, the previous sheet’s answer is not read: a skeleton, no “not found”', async () => {
    let release: (v: unknown) => void = () => {};
    server.on('GET /api/v1/payroll/pr-old', сетка('pr-old', [человек({ rows: [строка({ id: 'r0' })] })]));
    server.on('GET /api/v1/payroll/pr-new', () => new Promise((r) => (release = r)));
    function Switch() {
      const navigate = useNavigate();
      return (
        <button type="button" onClick={() => navigate('/payroll/sheets?f.sheet=pr-new&p=sheet-row:r1')}>
          другая
        </button>
      );
    }
    render(
      <>
        <Switch />
        <RowPanel id="r1" />
      </>,
      { wrapper: at('/payroll/sheets?f.sheet=pr-old') },
    );
    expect(await screen.findByText(ТЕКСТЫ_СТРОКИ.нетСтроки)).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'другая' }));
    await waitFor(() => expect(document.querySelector('[data-панель-грузится]')).toBeTruthy());
    expect(screen.queryByText(ТЕКСТЫ_СТРОКИ.нетСтроки)).toBeNull();
    await act(async () => release(сетка('pr-new', [человек({ employee_name: 'Новиков Пётр' })])));
    expect(await screen.findByText('Новиков Пётр')).toBeTruthy();
  });
});

describe('the screen context', () => {
  it('hands the open sheet’s grid from the screen’s own cache entry, with no second request', async () => {
    server.on('GET /api/v1/payroll/pr-a', сетка('pr-a', [человек()]));
    const wrapper = at('/payroll/sheets?f.sheet=pr-a');
    const first = renderHook(() => useSheetFromScreen(), { wrapper });
    await waitFor(() => expect(first.result.current.grid?.payroll.id).toBe('pr-a'));
    expect(first.result.current).toMatchObject({ isPending: false, едет: false, nothing: null, sheetId: 'pr-a' });
    const second = renderHook(() => useSheetFromScreen(), { wrapper });
    expect(second.result.current.grid?.payroll.id).toBe('pr-a');
    expect(client.getQueryCache().getAll().map((q) => q.queryKey)).toEqual([['payroll', 'grid', 'pr-a']]);
  });

  it('finds a row in the grid’s order with its person; missing lists count as empty', () => {
    const grid = сетка('pr-1', [
      человек({ id: 'pe1', rows: [строка({ id: 'r1' })] }),
      человек({ id: 'pe2', rows: undefined }),
      человек({ id: 'pe3', rows: [строка({ id: 'r0' }), строка({ id: 'r2' })] }),
    ]);
    expect(findRow(grid, 'r2')?.person.id).toBe('pe3');
    expect(findRow(grid, 'r9')).toBeNull();
    expect(findRow({ ...grid, employees: undefined }, 'r1')).toBeNull();
  });
});

describe('the body', () => {
  it('a salary row: the sum field, the tariff block reduced, the salary texts in place of norm, sum and rate', async () => {
    server.on(
      'GET /api/v1/payroll/pr-1',
      сетка('pr-1', [
        человек({
          rows: [строка({ row_type: 'salary', row_type_title: 'Оклад', post_name: null, rate: null, norm_hours: null, period_amount: null, accrued: k(3_000_000) })],
        }),
      ]),
    );
    mount('/payroll/sheets?f.sheet=pr-1');
    expect(await screen.findByLabelText('Сумма оклада')).toHaveProperty('value', '30000');
    expect(screen.queryByLabelText('Факт часов')).toBeNull();
    expect(screen.getByText('Иванов Иван')).toBeTruthy();
    expect(screen.getByText('Оклад · Объект pr-1 · июль 2026')).toBeTruthy();
    expect(screen.getByText('у строки-оклада ставки нет по устройству: начисление задано суммой')).toBeTruthy();
    expect(screen.getByText('начисление задано суммой оклада, без пары «сумма за период и норма»')).toBeTruthy();
    expect(screen.getByText(/^У строки-оклада тарифа нет по устройству/)).toBeTruthy();
    expect(screen.queryByRole('button', { name: 'Изменить тариф' })).toBeNull();
  });

  it('a direct row without a rate counts as without tariff and links to the site’s tariff worksheet', async () => {
    server.on(
      'GET /api/v1/payroll/pr-1',
      сетка('pr-1', [человек({ rows: [строка({ rate_mode: 'direct', rate: null, accrued: k(0) })] })], {
        site_id: 'site-7',
        period_month: 9,
      }),
    );
    mount('/payroll/sheets?f.sheet=pr-1');
    expect(await screen.findByText('ставки нет: в назначении не заполнен тариф, посчитать её не из чего')).toBeTruthy();
    expect(screen.getByRole('link', { name: 'Заполнить тариф людям этого объекта' }).getAttribute('href')).toBe(
      '/payroll/sheets?f.period=2026-09&p=sheet-tariff:2026-09~site-7',
    );
    expect(screen.getByRole('link', { name: /Открыть табель объекта за/ }).getAttribute('href')).toBe(
      '/payroll/timesheet?f.period=2026-09&f.site=site-7',
    );
  });

  it('an hourly row shows the rounded rate with the exact one in one field', async () => {
    server.on('GET /api/v1/payroll/pr-1', сетка('pr-1', [человек()]));
    mount('/payroll/sheets?f.sheet=pr-1');
    expect(await screen.findByText('152 ₽')).toBeTruthy();
    expect(
      screen.getByText('точно 152,329749; начисление считается от суммы за период и нормы, а не от ставки'),
    ).toBeTruthy();
  });

  it('the administrative sheet says “аппарат управления” and has neither link; an excluded row names its basis', async () => {
    server.on(
      'GET /api/v1/payroll/pr-1',
      сетка('pr-1', [человек({ rows: [строка({ rate: null, is_excluded: true, exclusion_basis: null })] })], {
        site_id: null,
        site_name: null,
        is_administrative: true,
      }),
    );
    mount('/payroll/sheets?f.sheet=pr-1');
    expect(await screen.findByText('Пост 1 · аппарат управления · июль 2026')).toBeTruthy();
    expect(screen.queryByRole('link')).toBeNull();
    expect(screen.getByText(/^Строка выведена из расчёта: основание не записано\./)).toBeTruthy();
    expect(screen.getByRole('button', { name: 'Вернуть в расчёт' })).toBeTruthy();
    expect(screen.queryByLabelText('Основание вывода')).toBeNull();
  });
});

describe('the edits', () => {
  beforeEach(() => {
    server.on('GET /api/v1/payroll/pr-1', сетка('pr-1', [человек({ rows: [строка({ version: 7 })] })]));
  });

  it('malformed hours are refused with the hours text before any right', async () => {
    signIn(['core.payroll.view']);
    mount('/payroll/sheets?f.sheet=pr-1');
    fireEvent.change(await screen.findByLabelText('Факт часов'), { target: { value: '1e2' } });
    fireEvent.click(screen.getByRole('button', { name: 'Сохранить' }));
    expect(screen.getByText(ТЕКСТЫ_СТРОКИ.часы)).toBeTruthy();
    fireEvent.change(screen.getByLabelText('Факт часов'), { target: { value: '120,5' } });
    fireEvent.click(screen.getByRole('button', { name: 'Сохранить' }));
    expect(screen.getByText(ТЕКСТЫ_СТРОКИ.безПраваПравить)).toBeTruthy();
    expect(server.callsTo('PUT /api/v1/payroll/rows/r1')).toHaveLength(0);
  });

  it('hours go out as a decimal string with the row’s version; a second press is refused in words', async () => {
    let release: (v: unknown) => void = () => {};
    server.on('PUT /api/v1/payroll/rows/r1', () => new Promise((r) => (release = r)));
    mount('/payroll/sheets?f.sheet=pr-1');
    fireEvent.change(await screen.findByLabelText('Факт часов'), { target: { value: '120,5' } });
    fireEvent.click(screen.getByRole('button', { name: 'Сохранить' }));
    fireEvent.click(screen.getByRole('button', { name: /Сохранить|Сохраняем…/ }));
    expect(await screen.findByText(ТЕКСТЫ_СТРОКИ.вПути)).toBeTruthy();
    await waitFor(() => expect(server.callsTo('PUT /api/v1/payroll/rows/r1')).toHaveLength(1));
    expect(server.callsTo('PUT /api/v1/payroll/rows/r1')[0]!.body).toEqual({ hours: '120.5', version: 7 });
    await act(async () => release(строка()));
  });

  it('taking out needs a basis; the tariff right is said before the missing basis', async () => {
    signIn(['core.payroll.view', 'core.payroll.edit']);
    server.on('PUT /api/v1/payroll/rows/r1', строка());
    mount('/payroll/sheets?f.sheet=pr-1');
    fireEvent.click(await screen.findByRole('button', { name: 'Вывести из расчёта' }));
    expect(screen.getByText(ТЕКСТЫ_СТРОКИ.основаниеВывода)).toBeTruthy();
    fireEvent.change(screen.getByLabelText('Основание вывода'), { target: { value: ' дубль поста ' } });
    fireEvent.click(screen.getByRole('button', { name: 'Вывести из расчёта' }));
    await waitFor(() => expect(server.callsTo('PUT /api/v1/payroll/rows/r1')).toHaveLength(1));
    expect(server.callsTo('PUT /api/v1/payroll/rows/r1')[0]!.body).toEqual({
      is_excluded: true,
      exclusion_basis: 'дубль поста',
      version: 7,
    });
    fireEvent.click(screen.getByRole('button', { name: 'Изменить тариф' }));
    expect(screen.getByText(ТЕКСТЫ_СТРОКИ.безПраваТариф)).toBeTruthy();
    expect(server.callsTo('PUT /api/v1/payroll/rows/r1/rate')).toHaveLength(0);
  });

  it('a tariff by target goes out with the shared norm, and its basis empties after success', async () => {
    server.on('PUT /api/v1/payroll/rows/r1/rate', строка());
    mount('/payroll/sheets?f.sheet=pr-1');
    await screen.findByLabelText('Сумма за период');
    fireEvent.change(screen.getByLabelText('Норма часов'), { target: { value: '348' } });
    // The mode select is a Radix select; its value is changed as a person would, by the option.
    fireEvent.click(screen.getByRole('combobox', { name: /^Как задаётся/ }));
    fireEvent.click(await screen.findByRole('option', { name: 'Целевая сумма: сколько человек должен получить' }));
    expect((screen.getByLabelText('Норма часов') as HTMLInputElement).value).toBe('348');
    fireEvent.change(screen.getByLabelText('Целевая сумма'), { target: { value: '74 516' } });
    fireEvent.change(screen.getByLabelText('Основание'), { target: { value: 'штраф за сон на посту' } });
    fireEvent.click(screen.getByRole('button', { name: 'Изменить тариф' }));
    await waitFor(() => expect(server.callsTo('PUT /api/v1/payroll/rows/r1/rate')).toHaveLength(1));
    expect(server.callsTo('PUT /api/v1/payroll/rows/r1/rate')[0]!.body).toEqual({
      basis: 'штраф за сон на посту',
      rate_mode: 'by_target',
      version: 7,
      target_amount: 7_451_600,
      norm_hours: '348',
    });
    await waitFor(() => expect((screen.getByLabelText('Основание') as HTMLInputElement).value).toBe(''));
  });
});
