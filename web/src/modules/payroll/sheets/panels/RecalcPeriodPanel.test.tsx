// The period recalculation over a scripted server: the count line (77 sheets, 40 to recalculate),
// the empty month and the missing right refused in words with nothing sent, a registry that failed
// shown as such with a retry and never as an empty month, two presses both sent without a key with
// a third refused while one travels, and the report as a person reads it: money first, the reasons
// with the link to the tariffs only for `rate_missing`, thirteen sites with zeros as twelve and
// "и ещё 1", the registry's own reason for a sheet, one site opened by «Открыть эту ведомость».
import { fireEvent, render, screen, waitFor } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { PayrollOut, RecalcPeriodOut, RecalcSheetOut } from '@/shared/api/endpoints/payroll';
import type { Kopecks } from '@/shared/api/types';
import { useAuthStore } from '@/shared/auth/store';
import { list } from '@test/unit/answers';
import { type ScriptedServer, scriptedServer } from '@test/unit/fetch';
import { testQueryClient } from '@test/unit/render';
import { signIn } from '@test/unit/session';
import { ведомость } from '../test-kit';
import { ОТКАЗЫ_ПЕРЕСЧЁТА, RecalcPeriodPanel } from './RecalcPeriodPanel';

const РЕЕСТР = 'GET /api/v1/payroll';
const ПЕРЕСЧЁТ = 'POST /api/v1/payroll/recalculate-period';

let server: ScriptedServer;
beforeEach(() => {
  server = scriptedServer();
  signIn(['core.payroll.view', 'core.payroll.edit']);
});
afterEach(() => {
  useAuthStore.getState().setAnonymous();
  vi.unstubAllGlobals();
});

const лист = (payroll_id: string, over: Partial<RecalcSheetOut> = {}): RecalcSheetOut => ({
  payroll_id,
  site_name: `Объект ${payroll_id}`,
  status: 'draft',
  recalculated: true,
  employees: 3,
  accrued: 0 as Kopecks,
  total_payout: 0 as Kopecks,
  blocking_employees: 0,
  reason: null,
  ...over,
});

const отчёт = (over: Partial<RecalcPeriodOut> = {}): RecalcPeriodOut => ({
  year: 2026,
  month: 7,
  payrolls: 2,
  recalculated: 2,
  skipped: 0,
  employees: 6,
  sheets_with_money: 1,
  accrued: 12_345_600 as Kopecks,
  total_payout: 10_000_000 as Kopecks,
  rate_pulled: 0,
  blocking_employees: 0,
  reasons: [],
  sheets: [лист('p1', { total_payout: 10_000_000 as Kopecks })],
  summary: 'Пересчитано',
  ...over,
});

function mount(id = '2026-07') {
  const { wrapper: Provider } = testQueryClient();
  render(
    <Provider>
      <MemoryRouter>
        <RecalcPeriodPanel id={id} />
      </MemoryRouter>
    </Provider>,
  );
}

const реестр = (items: PayrollOut[]) => server.on(РЕЕСТР, list(items));
const начислено = (текст: string) =>
  waitFor(() => expect(document.querySelector('[data-начислено]')?.textContent).toBe(текст));
const отказ = () => document.querySelector('[data-отказ]')?.textContent;
const кнопка = () => screen.getByRole('button', { name: /Пересчитать весь период|Считаем…/ });

describe('before the press', () => {
  it('77 sheets of which 40 can be edited, and the sentence about the others', async () => {
    реестр(Array.from({ length: 77 }, (_, i) => ведомость({ id: `p${i}`, can_edit: i < 40 })));
    mount();
    await screen.findByText('Ведомостей за месяц: 77, из них пересчитаются 40');
    expect(screen.getByText(/^Остальные утверждены, выплачены или закрыты/)).toBeTruthy();
    expect(screen.getByText(/все ведомости Июль 2026 сразу/)).toBeTruthy();
    expect(server.callsTo(РЕЕСТР)[0]!.query.toString()).toBe('year=2026&month=7');
  });

  it.each([
    ['an empty month', ['core.payroll.view', 'core.payroll.edit'], ОТКАЗЫ_ПЕРЕСЧЁТА.пусто],
    ['a missing right, asked first', ['core.payroll.view'], ОТКАЗЫ_ПЕРЕСЧЁТА.право],
  ])('%s is refused in words, nothing sent', async (_, права, слова) => {
    signIn(права);
    реестр([]);
    mount();
    await screen.findByText('Ведомостей за месяц: 0, из них пересчитаются 0');
    fireEvent.click(кнопка());
    expect(отказ()).toBe(слова);
    expect(server.callsTo(ПЕРЕСЧЁТ)).toHaveLength(0);
  });

  it('a failed registry is shown with a retry, never as a month without sheets', async () => {
    server.on(РЕЕСТР, { code: 'internal_error', message: 'Сервер упал' }, 500);
    mount();
    await screen.findByText('Не удалось загрузить: ведомости месяца');
    fireEvent.click(кнопка());
    expect(отказ()).toBe(ОТКАЗЫ_ПЕРЕСЧЁТА.неВидно);
    expect(screen.queryByText(/ведомостей нет/)).toBeNull();
    expect(server.callsTo(ПЕРЕСЧЁТ)).toHaveLength(0);
    реестр([ведомость({ id: 'p1' })]);
    fireEvent.click(screen.getByRole('button', { name: 'Повторить' }));
    await screen.findByText('Ведомостей за месяц: 1, из них пересчитаются 1');
  });
});

describe('pressing', () => {
  it('sends the month only and no key; a press while one travels is refused; the next report replaces', async () => {
    реестр([ведомость({ id: 'p1' })]);
    let ответить: (v: unknown) => void = () => {};
    server.on(ПЕРЕСЧЁТ, () => new Promise((r) => (ответить = r)));
    mount();
    await screen.findByText('Ведомостей за месяц: 1, из них пересчитаются 1');
    fireEvent.click(кнопка());
    await screen.findByRole('button', { name: 'Считаем…' });
    fireEvent.click(кнопка());
    expect(отказ()).toBe(ОТКАЗЫ_ПЕРЕСЧЁТА.идёт);
    expect(server.callsTo(ПЕРЕСЧЁТ)).toHaveLength(1);
    ответить(отчёт());
    await начислено('123\u00a0456\u00a0₽ начислено');
    expect(отказ()).toBeUndefined();

    server.on(ПЕРЕСЧЁТ, отчёт({ accrued: 20_000_000 as Kopecks }));
    fireEvent.click(кнопка());
    await начислено('200\u00a0000\u00a0₽ начислено');
    const calls = server.callsTo(ПЕРЕСЧЁТ);
    expect(calls).toHaveLength(2);
    expect(calls.map((c) => c.body)).toEqual([
      { year: 2026, month: 7 },
      { year: 2026, month: 7 },
    ]);
    expect(calls.every((c) => c.headers.get('Idempotency-Key') === null)).toBe(true);
  });

  it('a failed press keeps the previous report under the error', async () => {
    реестр([ведомость({ id: 'p1' })]);
    server.on(ПЕРЕСЧЁТ, отчёт());
    mount();
    await screen.findByText('Ведомостей за месяц: 1, из них пересчитаются 1');
    fireEvent.click(кнопка());
    await начислено('123\u00a0456\u00a0₽ начислено');
    server.on(ПЕРЕСЧЁТ, { code: 'busy', message: 'Месяц сейчас пересчитывает другой человек' }, 409);
    fireEvent.click(кнопка());
    await screen.findByText('Месяц сейчас пересчитывает другой человек');
    await начислено('123\u00a0456\u00a0₽ начислено');
  });
});

describe('the report', () => {
  it('reasons in order with the tariff link only for rate_missing, thirteen zeros as twelve and one more', async () => {
    const нули = Array.from({ length: 13 }, (_, i) => лист(`z${i + 1}`));
    реестр([ведомость({ id: 'z1', zero_reason: 'табель объекта не закрыт' })]);
    server.on(
      ПЕРЕСЧЁТ,
      отчёт({
        sheets_with_money: 0,
        rate_pulled: 3,
        blocking_employees: 4,
        reasons: [
          {
            code: 'rate_missing',
            people: 4,
            rows: 5,
            blocking: true,
            text: 'Нет тарифа',
            next_action: 'заполнить тариф',
          },
          {
            code: 'hours_missing',
            people: 2,
            rows: 2,
            blocking: false,
            text: 'Нет часов',
            next_action: 'открыть табель',
          },
        ],
        sheets: [...нули, лист('skip', { recalculated: false, status: 'approved' })],
      }),
    );
    mount();
    await screen.findByText('Ведомостей за месяц: 1, из них пересчитаются 1');
    fireEvent.click(кнопка());
    await screen.findByText('Чего не хватает');
    expect(document.querySelector('[data-строка-денег]')!.textContent).toBe(
      'Денег не появилось ни на одном объекте: данных пока не хватает. Тариф дозаполнен из назначений у 3\u00a0строк',
    );
    const причины = [...document.querySelectorAll('[data-причина]')];
    expect(причины.map((п) => п.getAttribute('data-причина'))).toEqual(['rate_missing', 'hours_missing']);
    expect(причины[0]!.textContent).toContain('4\u00a0человека — заполнить тариф');
    expect(причины[0]!.querySelector('svg')).not.toBeNull();
    expect(причины[1]!.querySelector('svg')).toBeNull();
    const ссылки = screen.getAllByRole('link', { name: 'Заполнить тарифы' });
    expect(ссылки.map((a) => a.getAttribute('href'))).toEqual([
      '/payroll/sheets?f.period=2026-07&p=sheet-tariff:2026-07',
    ]);
    expect(document.querySelector('[data-причины]')!.textContent).toMatch(/4\u00a0человека мешают\.$/);

    expect(screen.getByText('Объекты, где остались нули: 13')).toBeTruthy();
    expect(document.querySelectorAll('[data-нуль]')).toHaveLength(12);
    expect(document.querySelector('[data-нуль="skip"]')).toBeNull();
    expect(screen.getByText('и ещё 1')).toBeTruthy();
    await waitFor(() =>
      expect(document.querySelector('[data-нуль="z1"]')!.textContent).toContain('табель объекта не закрыт'),
    );
    expect(document.querySelector('[data-нуль="z2"]')!.textContent).toContain(
      'к выплате ноль, причины внутри ведомости',
    );
    expect(
      screen.getByRole('link', { name: 'Показать все 13 в списке ведомостей' }).getAttribute('href'),
    ).toBe('/payroll/sheets?f.money=empty&f.period=2026-07');
  });

  it('one site with zeros opens that sheet; no reasons says so', async () => {
    реестр([ведомость({ id: 'p1' })]);
    server.on(ПЕРЕСЧЁТ, отчёт({ sheets: [лист('p1', { employees: 0 })] }));
    mount();
    await screen.findByText('Ведомостей за месяц: 1, из них пересчитаются 1');
    fireEvent.click(кнопка());
    await screen.findByText('Замечаний нет: всё, что можно было посчитать, посчитано.');
    expect(document.querySelector('[data-нуль="p1"]')!.textContent).toContain(
      'никого не назначили, считать некого',
    );
    expect(screen.getByRole('link', { name: 'Открыть эту ведомость' }).getAttribute('href')).toBe(
      '/payroll/sheets?f.money=empty&f.period=2026-07&f.sheet=p1',
    );
  });
});
