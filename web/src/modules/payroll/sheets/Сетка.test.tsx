// The work area over a scripted server: a typed cell saved as kopecks with the person's version
// and the new total named, a cleared cell sent as 0, two quick edits of one person sent one after
// the other with the returned version, a paste planned first and written as one request per
// person, every failed person of a paste listed until dismissed, a paste refused on a sheet that
// is not editable, nothing acted upon while the previous sheet is on screen, and the
// recalculation and add-person presses with their refusals.
import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { describe, expect, it, vi } from 'vitest';
import type { PayrollGridOut, PayrollOut } from '@/shared/api/endpoints/payroll';
import { useAuthStore } from '@/shared/auth/store';
import { testQueryClient } from '@test/unit/render';
import { signIn } from '@test/unit/session';
import { isStale } from '../test-kit';
import { payrollKeys } from './queries';
import {
  ВСТАВИТЬ_НЕЛЬЗЯ,
  ДОБАВЛЕНИЕ_НЕ_ВАШЕ,
  НИЧЕГО_НЕ_ЛОЖИТСЯ,
  ПЕРЕСЧЁТ_НЕ_ВАШ,
  ПРАВКА_ЕЩЁ_ЕДЕТ,
  Сетка,
  словаПересчёта,
} from './Сетка';
import { партииВставки, суммаЯчейкиИзТекста } from './вставка';
import { flattenEmployees } from './rows';
import { k, колонка, средаСетки, строка, человек, итогиВедомости, ведомость } from './test-kit';

const ПРАВА = ['core.payroll.view', 'core.payroll.edit'];

const server = средаСетки(ПРАВА);

// Columns: 0 name, 1 post, 2 bonus, 3 other bonus, 4 total.
const КОЛОНКИ = [
  колонка({ code: 'bonus', title: 'Премия', behaviour: 'input' }),
  колонка({ code: 'other_bonus', title: 'Прочие доплаты', behaviour: 'input', sort_order: 2 }),
  колонка({ code: 'total', title: 'К выплате', kind: 'total', behaviour: 'computed', sort_order: 3 }),
];

const иванов = человек({
  id: 'pe1',
  employee_id: 'emp1',
  employee_name: 'Иванов Иван',
  version: 3,
  total_payout: k(1_000_000),
  rows: [
    строка({ id: 'r1', amounts: { bonus: k(500_000) } }),
    строка({ id: 'r2', post_name: 'Пост 2', sort_order: 2 }),
  ],
});
const петров = человек({
  id: 'pe2',
  employee_id: 'emp2',
  employee_name: 'Петров Пётр',
  version: 5,
  rows: [строка({ id: 'r3' })],
});
const сидоров = человек({
  id: 'pe3',
  employee_id: 'emp3',
  employee_name: 'Сидоров Семён',
  version: 8,
  rows: [строка({ id: 'r4' })],
});

const сетка = (payroll: Partial<PayrollOut> = {}): PayrollGridOut => ({
  payroll: ведомость({ id: 'S', ...payroll }),
  template: { id: 'tpl', title: 'Объектовая', code: 'site' } as PayrollGridOut['template'],
  columns: КОЛОНКИ,
  employees: [иванов, петров, сидоров],
  totals: итогиВедомости({ employees_count: 3, rows_count: 4 }),
  calculated: true,
  status_options: {},
});

function mount(ответ: PayrollGridOut = сетка(), { текущая = true } = {}) {
  const q = testQueryClient();
  q.client.setQueryData(payrollKeys.сетка('S'), ответ);
  const открыть = vi.fn();
  const user = userEvent.setup();
  render(
    <q.wrapper>
      <Сетка
        ответ={ответ}
        текущая={текущая}
        срез={null}
        правит={useAuthStore.getState().permissions.includes('core.payroll.edit')}
        открыть={открыть}
      />
    </q.wrapper>,
  );
  const grid = screen.getByRole('grid');
  const cell = (r: number, c: number) => grid.querySelector<HTMLElement>(`[data-cell="${r}:${c}"]`)!;
  return { ...q, открыть, user, grid, cell };
}

const полоса = () =>
  document
    .querySelector('[data-отказ]')
    ?.textContent?.replace(/✕$/, '')
    .replace(/\u00a0/g, ' ') ?? null;
const ячейки = (emp: string) => server().callsTo(`PUT /api/v1/payroll/S/employees/${emp}/cells`);
const ответЧеловеком = (fields: Partial<typeof иванов>) => (call: { body: unknown }) => ({
  ...иванов,
  version: ((call.body as { version: number }).version ?? 0) + 1,
  ...fields,
});

function вставить(text: string) {
  const e = new Event('paste', { bubbles: true, cancelable: true });
  Object.defineProperty(e, 'clipboardData', { value: { getData: () => text, setData: () => {} } });
  document.body.dispatchEvent(e);
}

describe('reading what is saved', () => {
  it.each([
    ['', 0],
    ['5000,50', 500_100],
    ['5 000', 500_000],
    ['1.234,5', null],
    ['-5', null],
  ])('%j → %s kopecks', (текст, копейки) => {
    expect(суммаЯчейкиИзТекста(текст)).toBe(копейки);
  });

  it('a plan becomes one batch per person, in order of first value, with the first row’s version', () => {
    const rows = flattenEmployees([иванов, петров]);
    const партии = партииВставки([
      { row: rows[2]!, columnId: 'bonus', value: '1' },
      { row: rows[0]!, columnId: 'bonus', value: '' },
      { row: rows[1]!, columnId: 'other_bonus', value: '2,5' },
      { row: rows[0]!, columnId: 'other_bonus', value: 'абв' },
    ]);
    expect(партии).toEqual([
      { employeeId: 'emp2', name: 'Петров Пётр', version: 5, cells: [{ column_code: 'bonus', amount: 100 }] },
      {
        employeeId: 'emp1',
        name: 'Иванов Иван',
        version: 3,
        cells: [
          { column_code: 'bonus', amount: 0 },
          { column_code: 'other_bonus', amount: 300 },
        ],
      },
    ]);
  });

  it.each([
    [
      { summary: 'Пересчитано 3 чел.', config_version: 'р-1', review: [] },
      'Пересчитано 3 чел. Набор настроек расчёта: р-1. Замечаний нет.',
    ],
    [
      { summary: 'Готово', config_version: 'р-1', review: [{}, {}] },
      'Готово. Набор настроек расчёта: р-1. В разбор попало 2: нажмите «Разобрать» в полосе сверху.',
    ],
    // a report of another server version: each part that cannot be read says so in its place, and
    // the words never throw (they were made in the press's success handler)
    [
      { summary: null, config_version: 7, review: 'две' },
      'Ведомость пересчитана, итог не читается. Набор настроек расчёта: не читается. Разбор не читается.',
    ],
    [{ summary: 'Готово', config_version: 'р-1' }, 'Готово. Набор настроек расчёта: р-1. Замечаний нет.'],
  ])('the words after a recalculation of %j', (report, words) => {
    expect(словаПересчёта(report)).toBe(words);
  });
});

describe('a typed cell', () => {
  it('"5000,50" goes as 500 100 kopecks with the shown version, and the strip names the new total', async () => {
    server().on(
      'PUT /api/v1/payroll/S/employees/emp2/cells',
      ответЧеловеком({ employee_name: 'Петров Пётр', total_payout: k(1_234_500) }),
    );
    const t = mount();
    await t.user.click(t.cell(2, 2));
    await t.user.keyboard('5000,50{Enter}');
    await waitFor(() => expect(полоса()).toBe('Петров Пётр: записано, итог к выплате стал 12 345.'));
    expect(ячейки('emp2')).toHaveLength(1);
    expect(ячейки('emp2')[0]!.body).toEqual({
      cells: [{ column_code: 'bonus', amount: 500_100 }],
      version: 5,
    });
  });

  it('clearing an amount sends that cell with 0', async () => {
    server().on('PUT /api/v1/payroll/S/employees/emp1/cells', ответЧеловеком({}));
    const t = mount();
    await t.user.click(t.cell(0, 2));
    await t.user.keyboard('{Enter}{Backspace}{Enter}');
    await waitFor(() => expect(ячейки('emp1')).toHaveLength(1));
    expect(ячейки('emp1')[0]!.body).toEqual({ cells: [{ column_code: 'bonus', amount: 0 }], version: 3 });
  });

  it('two quick edits of one person go one after the other, the second with the version the first returned', async () => {
    const ответы: ((v: unknown) => void)[] = [];
    server().on('PUT /api/v1/payroll/S/employees/emp1/cells', () => new Promise((r) => ответы.push(r)));
    const t = mount();
    await t.user.click(t.cell(0, 2));
    await t.user.keyboard('100{Tab}200{Enter}');
    await waitFor(() => expect(ячейки('emp1')).toHaveLength(1));
    expect(screen.getByText(/^Записываем и пересчитываем человека целиком/)).toBeTruthy();
    await act(async () => ответы[0]!({ ...иванов, version: 4 }));
    await waitFor(() => expect(ячейки('emp1')).toHaveLength(2));
    expect(ячейки('emp1').map((c) => c.body)).toEqual([
      { cells: [{ column_code: 'bonus', amount: 10_000 }], version: 3 },
      { cells: [{ column_code: 'other_bonus', amount: 20_000 }], version: 4 },
    ]);
    await act(async () => ответы[1]!({ ...иванов, version: 5, total_payout: k(3_000_000) }));
    await waitFor(() => expect(полоса()).toBe('Иванов Иван: записано, итог к выплате стал 30 000.'));
    expect(document.querySelector('[data-записываем]')).toBeNull();
  });

  it('a 409 shows the server’s envelope under the grid and makes the sheet stale', async () => {
    server().on(
      'PUT /api/v1/payroll/S/employees/emp1/cells',
      {
        code: 'conflict',
        message: 'Расчёт сотрудника уже изменили',
        next_action: 'Откройте ведомость снова и повторите изменение',
      },
      409,
    );
    const t = mount();
    await t.user.click(t.cell(0, 2));
    await t.user.keyboard('7{Enter}');
    await screen.findByText('Расчёт сотрудника уже изменили');
    expect(isStale(t.client, payrollKeys.сетка('S'))).toBe(true);
  });
});

describe('a paste', () => {
  it('over a two-row person and two others is planned first, then sends exactly three requests', async () => {
    for (const emp of ['emp1', 'emp2', 'emp3'])
      server().on(`PUT /api/v1/payroll/S/employees/${emp}/cells`, ответЧеловеком({}));
    const t = mount();
    await t.user.click(t.cell(0, 2));
    вставить('100\t200\n300\t400\n500\t600\n700\t800\n');
    await screen.findByText('Ляжет 8 значений.');
    expect(server().calls.filter((c) => c.method === 'PUT')).toHaveLength(0);
    fireEvent.click(screen.getByRole('button', { name: 'Применить' }));
    await waitFor(() => expect(server().calls.filter((c) => c.method === 'PUT')).toHaveLength(3));
    expect(ячейки('emp1')[0]!.body).toEqual({
      cells: [
        { column_code: 'bonus', amount: 10_000 },
        { column_code: 'other_bonus', amount: 20_000 },
        { column_code: 'bonus', amount: 30_000 },
        { column_code: 'other_bonus', amount: 40_000 },
      ],
      version: 3,
    });
    expect(ячейки('emp2')[0]!.body).toEqual({
      cells: [
        { column_code: 'bonus', amount: 50_000 },
        { column_code: 'other_bonus', amount: 60_000 },
      ],
      version: 5,
    });
    expect(ячейки('emp3')[0]!.body).toEqual({
      cells: [
        { column_code: 'bonus', amount: 70_000 },
        { column_code: 'other_bonus', amount: 80_000 },
      ],
      version: 8,
    });
    expect(document.querySelector('[data-план-вставки]')).toBeNull();
  });

  it('lists every person whose save failed, with the envelope, until dismissed; a 409 makes the sheet stale', async () => {
    server().on(
      'PUT /api/v1/payroll/S/employees/emp1/cells',
      { code: 'basis_required', message: 'Для столбца нужно основание' },
      422,
    );
    server().on('PUT /api/v1/payroll/S/employees/emp2/cells', ответЧеловеком({}));
    server().on(
      'PUT /api/v1/payroll/S/employees/emp3/cells',
      { code: 'conflict', message: 'Расчёт сотрудника уже изменили' },
      409,
    );
    const t = mount();
    await t.user.click(t.cell(0, 2));
    вставить('1\n2\n3\n4');
    fireEvent.click(await screen.findByRole('button', { name: 'Применить' }));
    await waitFor(() => expect(document.querySelector('[data-не-записались]')).not.toBeNull());
    expect(
      [...document.querySelectorAll('[data-не-записался]')].map((e) => e.getAttribute('data-не-записался')),
    ).toEqual(['Иванов Иван', 'Сидоров Семён']);
    expect(screen.getByText('Для столбца нужно основание')).toBeTruthy();
    expect(screen.getByText('Расчёт сотрудника уже изменили')).toBeTruthy();
    expect(isStale(t.client, payrollKeys.сетка('S'))).toBe(true);
    fireEvent.click(screen.getByRole('button', { name: 'Убрать список' }));
    expect(document.querySelector('[data-не-записались]')).toBeNull();
  });

  it('«Применить» with nothing accepted keeps the plan and says what to do; «Отменить» drops it', async () => {
    const t = mount();
    await t.user.click(t.cell(0, 2));
    вставить('абв');
    fireEvent.click(await screen.findByRole('button', { name: 'Применить' }));
    expect(полоса()).toBe(НИЧЕГО_НЕ_ЛОЖИТСЯ);
    expect(document.querySelector('[data-план-вставки]')).not.toBeNull();
    fireEvent.click(screen.getByRole('button', { name: 'Отменить' }));
    expect(document.querySelector('[data-план-вставки]')).toBeNull();
    expect(server().calls.filter((c) => c.method === 'PUT')).toHaveLength(0);
  });

  it('into a sheet that is not editable is refused with no plan', async () => {
    const t = mount(сетка({ status: 'approved', can_edit: false, blocked_reason: 'Ведомость утверждена' }));
    await t.user.click(t.cell(0, 2));
    вставить('100\n200');
    await waitFor(() => expect(полоса()).toBe(ВСТАВИТЬ_НЕЛЬЗЯ));
    expect(document.querySelector('[data-план-вставки]')).toBeNull();
    expect(screen.getByText('Ведомость утверждена', { selector: '[data-блок]' })).toBeTruthy();
  });
});

describe('while the previous sheet is still on screen', () => {
  it('a cell is not typed into, a paste plans nothing, and no panel opens', async () => {
    const t = mount(сетка(), { текущая: false });
    await t.user.click(t.cell(0, 2));
    expect(полоса()).toContain(ПРАВКА_ЕЩЁ_ЕДЕТ);
    await t.user.keyboard('5{Enter}');
    вставить('1');
    expect(document.querySelector('[data-план-вставки]')).toBeNull();
    fireEvent.click(t.cell(0, 0).querySelector('button')!);
    expect(полоса()).toMatch(/^Эта ведомость ещё едет/);
    expect(t.открыть).not.toHaveBeenCalled();
    expect(server().calls.filter((c) => c.method !== 'GET')).toHaveLength(0);
  });
});

describe('the footer’s presses', () => {
  it('«Пересчитать» without the right says who does it and sends nothing', () => {
    signIn(['core.payroll.view']);
    mount();
    fireEvent.click(screen.getByRole('button', { name: 'Пересчитать' }));
    expect(полоса()).toBe(ПЕРЕСЧЁТ_НЕ_ВАШ);
    expect(server().calls.filter((c) => c.method === 'POST')).toHaveLength(0);
  });

  it('«Пересчитать» reads «Считаем…» while it runs, then names the report', async () => {
    let ответить: (v: unknown) => void = () => {};
    server().on('POST /api/v1/payroll/S/recalculate', () => new Promise((r) => (ответить = r)));
    mount();
    fireEvent.click(screen.getByRole('button', { name: 'Пересчитать' }));
    await screen.findByRole('button', { name: 'Считаем…' });
    fireEvent.click(screen.getByRole('button', { name: 'Считаем…' }));
    expect(server().callsTo('POST /api/v1/payroll/S/recalculate')).toHaveLength(1);
    await act(async () =>
      ответить({ summary: 'Пересчитано 3 чел.', config_version: 'расчёт-2026.1', review: [{}] }),
    );
    await waitFor(() =>
      expect(полоса()).toBe(
        'Пересчитано 3 чел. Набор настроек расчёта: расчёт-2026.1. В разбор попало 1: нажмите «Разобрать» в полосе сверху.',
      ),
    );
    fireEvent.click(screen.getByRole('button', { name: 'Убрать пояснение' }));
    expect(полоса()).toBeNull();
  });

  it('«Добавить человека» opens the panel, refuses on a locked sheet with its reason and without the right', () => {
    const t = mount();
    fireEvent.click(screen.getByRole('button', { name: 'Добавить человека' }));
    expect(t.открыть).toHaveBeenCalledWith('sheet-add', 'S');
  });

  it.each([
    ['with the right, a locked sheet', ПРАВА, 'Ведомость утверждена: верните её в работу'],
    ['without the right', ['core.payroll.view'], ДОБАВЛЕНИЕ_НЕ_ВАШЕ],
  ])('«Добавить человека» %s', (_name, права, слова) => {
    signIn(права);
    const t = mount(сетка({ can_edit: false, blocked_reason: 'Ведомость утверждена: верните её в работу' }));
    fireEvent.click(screen.getByRole('button', { name: 'Добавить человека' }));
    expect(полоса()).toBe(слова);
    expect(t.открыть).not.toHaveBeenCalled();
  });

  it('a sheet without template columns says so', () => {
    mount({ ...сетка(), columns: [] });
    expect(document.querySelector('[data-без-шаблона]')?.textContent).toMatch(
      /^У этой ведомости нет шаблона колонок/,
    );
  });
});
