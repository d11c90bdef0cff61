// The review panel over the screen's grid: four people with one note and one with that note and
// another make two groups, the four first and the note written once; a person flagged only by the
// server's flags is told the known cause and a person not calculated gets "—"; a zero total from
// accruals equal to the official part is no remark; the unlinked official period, the grid never
// calculated and a link to another sheet each say their own sentence; a press opens the person.
import { fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { MemoryRouter, useLocation } from 'react-router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { PayrollEmployeeOut, PayrollGridOut } from '@/shared/api/endpoints/payroll';
import { useAuthStore } from '@/shared/auth/store';
import { scriptedServer } from '@test/unit/fetch';
import { testQueryClient } from '@test/unit/render';
import { signIn } from '@test/unit/session';
import { k, итогиВедомости, ведомость, человек } from '../test-kit';
import { ДРУГАЯ_ВЕДОМОСТЬ, НЕ_СВЯЗАН, НЕ_СЧИТАЛИ, ReviewPanel } from './ReviewPanel';
import { ПРИЧИНЫ_РАЗБОРА, пометки } from './разбор';

beforeEach(() => {
  scriptedServer();
  signIn(['core.payroll.view']);
});
afterEach(() => {
  useAuthStore.getState().setAnonymous();
  vi.unstubAllGlobals();
});

const сетка = (
  employees: PayrollEmployeeOut[],
  over: Partial<PayrollGridOut> = {},
  лист = {},
): PayrollGridOut => ({
  payroll: ведомость({ id: 'A', site_name: 'Склад «Меридиан»', ...лист }),
  template: null,
  columns: [],
  employees,
  totals: итогиВедомости({ employees_count: employees.length }),
  calculated: true,
  ...over,
});

function Address() {
  const { search } = useLocation();
  return <output data-адрес="">{search}</output>;
}

function mount(grid: PayrollGridOut, path = '/payroll/sheets?f.sheet=A&p=sheet-review:A', id = 'A') {
  const { client, wrapper: Provider } = testQueryClient();
  client.setQueryData(['payroll', 'grid', grid.payroll.id], grid);
  client.setQueryDefaults(['payroll'], { staleTime: Infinity });
  render(
    <Provider>
      <MemoryRouter initialEntries={[path]}>
        <ReviewPanel id={id} />
        <Address />
      </MemoryRouter>
    </Provider>,
  );
}

const заметка = 'табель объекта за месяц не закрыт';

describe('the reasons of one person', () => {
  it.each([
    ['the server’s notes', { review_notes: ['а', 'б'], flag_zeroed_by_cascade: true }, ['а', 'б']],
    ['not calculated', { calculated_at: null, no_official_row: true }, [ПРИЧИНЫ_РАЗБОРА.неСчитали]],
    ['zeroed by the cascade only', { flag_zeroed_by_cascade: true }, [ПРИЧИНЫ_РАЗБОРА.каскад]],
    ['missing from the official period only', { no_official_row: true }, [ПРИЧИНЫ_РАЗБОРА.безОфициальной]],
    [
      'both flags',
      { flag_zeroed_by_cascade: true, no_official_row: true },
      [ПРИЧИНЫ_РАЗБОРА.каскад, ПРИЧИНЫ_РАЗБОРА.безОфициальной],
    ],
    ['flagged with nothing known', {}, [ПРИЧИНЫ_РАЗБОРА.неСохранилась]],
  ])('%s', (_, поля, причины) => {
    expect(пометки(человек(поля))).toEqual(причины);
  });
});

describe('the review panel', () => {
  it('four with one note and one with that note and another: two groups, the four first, the note once', async () => {
    const люди = [
      человек({
        id: 'p1',
        employee_name: 'Первый',
        review_notes: [заметка, 'нет часов'],
        total_payout: k(100_000),
      }),
      ...['p2', 'p3', 'p4', 'p5'].map((id) => человек({ id, employee_name: id, review_notes: [заметка] })),
      человек({ id: 'ok', employee_name: 'Без замечаний' }),
    ];
    mount(сетка(люди));
    await screen.findByText('Требуют разбора: 5\u00a0человек', { normalizer: (t) => t });
    const группы = [...document.querySelectorAll('[data-группа-разбора]')] as HTMLElement[];
    expect(группы.map((г) => г.getAttribute('data-группа-разбора'))).toEqual(['4', '1']);
    expect(within(группы[0]!).getAllByText(заметка)).toHaveLength(1);
    expect(
      within(группы[0]!)
        .getAllByRole('button')
        .map((b) => b.getAttribute('data-человек-разбора')),
    ).toEqual(['p2', 'p3', 'p4', 'p5']);
    expect(screen.queryByText('Без замечаний')).toBeNull();
    fireEvent.click(within(группы[1]!).getByRole('button'));
    await waitFor(() =>
      expect(document.querySelector('[data-адрес]')!.textContent).toBe(
        '?f.sheet=A&p=sheet-review:A,sheet-person:p1',
      ),
    );
  });

  it('names the known flags and shows a dash for a person not calculated', async () => {
    mount(
      сетка([
        человек({ id: 'p1', employee_name: 'Без официальной', no_official_row: true }),
        человек({ id: 'p2', employee_name: 'Не считали', calculated_at: null }),
      ]),
    );
    await screen.findByText(ПРИЧИНЫ_РАЗБОРА.безОфициальной);
    expect(screen.queryByText(ПРИЧИНЫ_РАЗБОРА.неСохранилась)).toBeNull();
    expect(document.querySelector('[data-человек-разбора="p2"]')!.textContent).toBe('Не считали—');
  });

  it('a zero total from accruals equal to the official part is no remark', async () => {
    mount(
      сетка([человек({ accruals_total: k(3_000_000), official_paid: k(3_000_000), total_payout: k(0) })], {
        totals: итогиВедомости({ employees_count: 1, excluded_rows: 2 }),
      }),
    );
    await screen.findByText('Замечаний нет');
    expect(
      screen.getByText(/^Проверено 1\u00a0человек: итогов, обнулённых каскадом/, { normalizer: (t) => t }),
    ).toBeTruthy();
    expect(screen.getByText(/^Строк выведено из расчёта с основанием: 2\./)).toBeTruthy();
  });

  it.each([
    [
      'an unlinked official period and nobody flagged',
      сетка([человек()], {}, { official_period_id: null }),
      НЕ_СВЯЗАН,
    ],
    [
      'a sheet never calculated, even with notes',
      сетка([человек({ review_notes: [заметка] })], { calculated: false }),
      НЕ_СЧИТАЛИ,
    ],
  ])('%s', async (_, grid, слова) => {
    mount(grid);
    await screen.findByText(слова);
    expect(screen.queryByText('Замечаний нет')).toBeNull();
    expect(document.querySelector('[data-группа-разбора]')).toBeNull();
  });

  it('a link to a sheet other than the open one says so instead of listing', async () => {
    mount(сетка([человек({ review_notes: [заметка] })]), '/payroll/sheets?f.sheet=A&p=sheet-review:B', 'B');
    await screen.findByText(ДРУГАЯ_ВЕДОМОСТЬ);
    expect(screen.queryByText(заметка)).toBeNull();
  });
});
