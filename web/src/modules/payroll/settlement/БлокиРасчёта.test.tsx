// Table or cards by the room the container really has: a 1000-point window whose container cannot
// hold the table gets cards before paint, widening back to the remembered width brings the table
// again, another shape forgets the remembered lack of room, and a narrow window gets cards without
// measuring anything.
import { act, render, screen } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { PayslipPeriodBlock, PayslipPeriodTotals } from '@/shared/api/endpoints/payslip';
import type * as СредаМодуль from '@/shared/среда';
import type { Ширина } from '@/shared/среда';
import { БлокиРасчёта } from './БлокиРасчёта';

const среда = vi.hoisted(() => ({ ширина: 'средне' as Ширина }));
vi.mock('@/shared/среда', async (исходный) => ({
  ...(await исходный<typeof СредаМодуль>()),
  useСреда: () => ({ ширина: среда.ширина, ввод: 'мышь', клавиатура: false }),
}));

// The container's visible width, and the width the table needs.
let видно = 1000;
const НУЖНО = 1180;
const наблюдатели: (() => void)[] = [];
const замеры = vi.fn();

beforeEach(() => {
  видно = 1000;
  среда.ширина = 'средне';
  наблюдатели.length = 0;
  замеры.mockClear();
  vi.spyOn(HTMLElement.prototype, 'clientWidth', 'get').mockImplementation(function (this: HTMLElement) {
    if (!this.hasAttribute('data-раскладка')) return 0;
    замеры();
    return видно;
  });
  vi.spyOn(HTMLElement.prototype, 'scrollWidth', 'get').mockImplementation(function (this: HTMLElement) {
    if (!this.hasAttribute('data-раскладка')) return 0;
    return this.querySelector('table') ? Math.max(видно, НУЖНО) : видно;
  });
  vi.stubGlobal(
    'ResizeObserver',
    class {
      constructor(private вызвать: () => void) {}
      observe() {
        наблюдатели.push(this.вызвать);
      }
      disconnect() {
        const i = наблюдатели.indexOf(this.вызвать);
        if (i >= 0) наблюдатели.splice(i, 1);
      }
    },
  );
});
afterEach(() => {
  vi.restoreAllMocks();
  vi.unstubAllGlobals();
});

const блок = (id: string): PayslipPeriodBlock =>
  ({
    payroll_id: id,
    payroll_employee_id: id,
    period_year: 2026,
    period_month: 3,
    site_id: 's1',
    site_name: 'Склад',
    status_title: 'Утверждена',
    is_final: true,
    calculated: true,
    hours: '240.00',
    tariff_lines: [],
    accrued: 100,
    advance: 0,
    tickets: 0,
    official_total: 0,
    training: 0,
    fine: 0,
    uniform: 0,
    other_deductions: 0,
    bonus: 0,
    total_payout: 100,
    paid: 0,
    remaining: 100,
    adjustment: 0,
    overpaid: 0,
  }) as unknown as PayslipPeriodBlock;

const итог = { hours: '240.00', remaining: 100, paid: 0, to_issue: 100 } as unknown as PayslipPeriodTotals;

function нарисовать(блоки: PayslipPeriodBlock[]) {
  return render(
    <MemoryRouter>
      <БлокиРасчёта блоки={блоки} итог={итог} подпись="Расчёт по месяцам и объектам, ООО" пробелы={[]} />
    </MemoryRouter>,
  );
}

const раскладка = () => document.querySelector('[data-раскладка]')!.getAttribute('data-раскладка');
const изменить = (ширина: number) =>
  act(() => {
    видно = ширина;
    for (const н of [...наблюдатели]) н();
  });

describe('БлокиРасчёта', () => {
  it('shows cards at 1000 points when the table needs more, and the table again once widened', () => {
    const { rerender } = нарисовать([блок('a'), блок('b')]);
    expect(раскладка()).toBe('карточки');
    expect(screen.getByRole('list', { name: 'Расчёт по месяцам и объектам, ООО' })).toBeTruthy();
    изменить(1100);
    expect(раскладка()).toBe('карточки');
    изменить(1200);
    expect(раскладка()).toBe('таблица');
    expect(screen.getByRole('table', { name: 'Расчёт по месяцам и объектам, ООО' })).toBeTruthy();
    изменить(1000);
    expect(раскладка()).toBe('карточки');
    // Another number of blocks is another width: the table is tried again.
    видно = 1200;
    rerender(
      <MemoryRouter>
        <БлокиРасчёта
          блоки={[блок('a')]}
          итог={итог}
          подпись="Расчёт по месяцам и объектам, ООО"
          пробелы={[]}
        />
      </MemoryRouter>,
    );
    expect(раскладка()).toBe('таблица');
  });

  it('counts a table as fitting where there is no layout at all', () => {
    vi.spyOn(HTMLElement.prototype, 'scrollWidth', 'get').mockReturnValue(0);
    видно = 0;
    нарисовать([блок('a')]);
    expect(раскладка()).toBe('таблица');
  });

  it('gives a narrow window cards at once, measuring nothing', () => {
    среда.ширина = 'узко';
    нарисовать([блок('a')]);
    expect(раскладка()).toBe('карточки');
    expect(замеры).not.toHaveBeenCalled();
    expect(screen.getByText('Всего')).toBeTruthy();
  });
});
