// Every form of «Расчёт» (the pay sheets aside) that sends a body, given the server's 422 with a
// text for each of its fields: each text stands under its own field, read through the field's
// `aria-describedby`, never only in a box above the form. (The grids that write cell by cell, the
// official rows and the timesheet, show a refusal by the cell's row instead.)
import { fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { useState, type ReactNode } from 'react';
import { MemoryRouter } from 'react-router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { OfficialPeriodOut } from '@/shared/api/endpoints/official';
import { useAuthStore } from '@/shared/auth/store';
import { list } from '@test/unit/answers';
import { type ScriptedServer, scriptedServer } from '@test/unit/fetch';
import { press } from '@test/unit/presses';
import { testQueryClient } from '@test/unit/render';
import { signIn } from '@test/unit/session';
import { DebtPanel } from './debts/panels/DebtPanel';
import { OpeningBalancesPanel } from './debts/panels/OpeningBalancesPanel';
import { ClosePeriodBar as OfficialCloseBar } from './official/ClosePeriodBar';
import { ImportPanel } from './official/panels/ImportPanel';
import { TranchesPanel } from './official/panels/TranchesPanel';
import { WritOrdersPanel } from './official/panels/WritOrdersPanel';
import { useGrid, useSetTimesheetNote } from './queries';
import { ФормаЧасов } from './settlement/ЧасыВПробеле';
import {
  долг,
  периодТабеля,
  предпросмотрОткрытия,
  пробелРасчёта,
  словариДолгов,
  сеткаТабеля,
  сеткаКонтура,
  строкаКонтура,
  траншКонтура,
} from './test-kit';
import { ClosePeriodBar as TimesheetCloseBar } from './timesheet/ClosePeriodBar';
import { НеПопалиВТабель } from './timesheet/НеПопалиВТабель';
import { ПримечанияОбъекта } from './timesheet/ПримечанияОбъекта';

let server: ScriptedServer;
beforeEach(() => {
  server = scriptedServer();
  signIn([
    'core.official.view',
    'core.official.edit',
    'core.official.reverse_tranche',
    'core.official.close_period',
    'core.official.reopen_period',
    'core.timesheet.view',
    'core.timesheet.edit',
    'core.timesheet.close',
    'core.timesheet.reopen',
    'core.employee.edit',
    'core.payroll.view',
    'core.debt.view',
    'core.debt.edit',
  ]);
});
afterEach(() => {
  useAuthStore.getState().setAnonymous();
  vi.unstubAllGlobals();
});

function mount(node: ReactNode, path = '/payroll/official?f.official=op-1') {
  const { wrapper: Provider } = testQueryClient();
  render(
    <Provider>
      <MemoryRouter initialEntries={[path]}>{node}</MemoryRouter>
    </Provider>,
  );
}

const input = (label: string | RegExp) =>
  screen.getByLabelText(typeof label === 'string' ? new RegExp(`^${label}`) : label) as HTMLElement;
const type = (label: string | RegExp, value: string) => fireEvent.change(input(label), { target: { value } });
async function choose(label: string | RegExp, option: string) {
  fireEvent.click(screen.getByRole('combobox', { name: label }));
  fireEvent.click(await screen.findByRole('option', { name: option }));
}
/** What the field's description says: its error, hint and server words. */
function under(label: string | RegExp): string {
  const ids = (input(label).getAttribute('aria-describedby') ?? '').split(' ').filter(Boolean);
  return ids.map((id) => document.getElementById(id)?.textContent ?? '').join(' ');
}

// ── The official contour ─────────────────────────────────────────────────────────────────────

const tranche = (id: string, paid_at: string | null) => траншКонтура({ id, label: `Транш ${id}`, paid_at });
const officialRow = строкаКонтура({
  paid: 300_000,
  planned: 0,
  balance: 700_000,
  tranches: [tranche('tp', '2026-08-01T09:00:00Z')],
});
const officialGrid = сеткаКонтура([officialRow]);

async function rowPanel() {
  server.on('GET /api/v1/official/periods/op-1/grid', officialGrid);
  mount(<TranchesPanel id="or-1" onClose={() => {}} />);
  await screen.findByText(/Транш tp/);
}

const closedOfficial = {
  id: 'op-1',
  title: '15.07.2026 — 14.08.2026',
  status: 'closed',
  status_title: 'Закрыт',
  closed_at: '2026-08-16T09:00:00Z',
  closed_by_name: 'Лебедева М. С.',
  version: 5,
} as OfficialPeriodOut;

// ── The timesheet ────────────────────────────────────────────────────────────────────────────

const period = периодТабеля;
const timesheetGrid = сеткаТабеля;

function Note() {
  const сетка = useGrid('site-1', { year: 2026, month: 10 });
  const запись = useSetTimesheetNote('site-1', { year: 2026, month: 10 });
  if (!сетка.data) return null;
  return <ПримечанияОбъекта данные={сетка.data} правится запретПричина={null} запись={запись} />;
}

// ── Debts ────────────────────────────────────────────────────────────────────────────────────

const debtDictionaries = () =>
  словариДолгов(server, { migrated: true, debts: 1, total: 100_000, migrated_at: null });
const debt = долг();
const gap = пробелРасчёта();

function OfficialReopen() {
  const [p] = useState(closedOfficial);
  return (
    <OfficialCloseBar
      период={p}
      предпросмотр={undefined}
      ошибкаПредпросмотра={null}
      повторитьПредпросмотр={() => {}}
      onOpenReview={() => {}}
      onGoToPeriod={() => {}}
    />
  );
}

interface Case {
  form: string;
  route: string;
  /** Wire name → the field's label. */
  fields: Record<string, string | RegExp>;
  /** Mounts the form, fills it validly and presses its send. */
  send: () => Promise<void>;
}

const CASES: Case[] = [
  {
    form: 'new tranche',
    route: 'POST /api/v1/official/rows/or-1/tranches',
    fields: { kind: 'Вид транша', week_no: 'Неделя', amount: 'Сумма' },
    send: async () => {
      await rowPanel();
      await choose(/^Вид транша/, 'Недельный транш');
      type('Сумма', '3 000');
      press('Завести транш');
    },
  },
  {
    form: 'tranche reversal',
    route: 'POST /api/v1/official/tranches/tp/reverse',
    fields: { basis: 'Основание сторно' },
    send: async () => {
      await rowPanel();
      press('Сторно');
      type('Основание сторно', 'выдали дважды');
      press('Сторнировать');
    },
  },
  {
    form: 'carry refusal',
    route: 'POST /api/v1/official/rows/or-1/refuse-carry',
    fields: { basis: 'Основание отказа' },
    send: async () => {
      await rowPanel();
      press(/^Не переносить остаток/);
      type('Основание отказа', 'рассчитан наличными');
      press('Не переносить');
    },
  },
  {
    form: 'writ order',
    route: 'POST /api/v1/official/writ-orders',
    fields: {
      percent: 'Процент удержания',
      document_number: 'Номер документа',
      basis: 'Основание',
      date_from: 'Действует с',
      date_to: 'Действует по',
    },
    send: async () => {
      server.on('GET /api/v1/official/periods/op-1/grid', officialGrid);
      server.on('GET /api/v1/official/writ-orders', { items: [], total: 0 });
      mount(<WritOrdersPanel id="e1" onClose={() => {}} />);
      fireEvent.click(await screen.findByRole('button', { name: 'Завести исполнительный документ' }));
      type('Процент удержания', '70');
      type('Основание', 'постановление пристава');
      press('Завести документ');
    },
  },
  {
    form: 'import lines',
    route: 'POST /api/v1/official/periods/op-1/rows/match',
    fields: { lines: 'Фамилии и суммы из книги' },
    send: async () => {
      server.on('GET /api/v1/official/periods/op-1/grid', officialGrid);
      mount(<ImportPanel id="op-1" onClose={() => {}} />);
      await screen.findByText('В период 15.07.2026 — 14.08.2026');
      type('Фамилии и суммы из книги', 'Белов А.\t1 000');
      press('Сопоставить фамилии');
    },
  },
  {
    form: 'official reopening',
    route: 'POST /api/v1/official/periods/op-1/reopen',
    fields: { basis: /Основание переоткрытия/ },
    send: async () => {
      server.on('GET /api/v1/official/periods/op-1/reopen-preview', предпросмотрОткрытия());
      mount(<OfficialReopen />);
      press('Переоткрыть');
      const окно = screen.getByRole('dialog');
      fireEvent.change(await within(окно).findByLabelText(/Основание переоткрытия/), {
        target: { value: 'ошибка' },
      });
      fireEvent.click(within(окно).getByRole('button', { name: 'Переоткрыть' }));
    },
  },
  {
    form: 'timesheet reopening',
    route: 'POST /api/v1/timesheets/site-1/reopen',
    fields: { basis: 'Основание переоткрытия' },
    send: async () => {
      mount(
        <TimesheetCloseBar
          период={period({ status: 'closed', closed_by_name: 'Белова С. И.' })}
          siteId="site-1"
          месяц={{ year: 2026, month: 10 }}
          строк={3}
        />,
      );
      type('Основание переоткрытия', 'ошибка в часах');
      press('Переоткрыть');
    },
  },
  {
    form: 'site note',
    route: 'PUT /api/v1/timesheets/site-1/note',
    fields: { note: 'Примечания по объекту' },
    send: async () => {
      server.on('GET /api/v1/timesheets/site-1/grid', timesheetGrid());
      mount(<Note />);
      const поле = await screen.findByLabelText('Примечания по объекту');
      fireEvent.change(поле, { target: { value: 'Авария' } });
      fireEvent.blur(поле);
    },
  },
  {
    form: 'extension of the people on shift',
    route: 'POST /api/v1/assignments/extend/bulk',
    fields: { date_to: /^По/ },
    send: async () => {
      server.on('GET /api/v1/assignments/on-shift-unassigned', {
        on_date: '2026-10-15',
        items: [
          {
            employee_id: 'e-1',
            employee_name: 'Человек 1',
            assignment_id: 'as-1',
            site_id: 'site-1',
            site_name: 'Склад',
            post_id: 'p',
            post_name: 'КПП',
            date_from: '2026-01-01',
            date_to: '2026-09-20',
            extend_blocked_reason: null,
            next_action: null,
          },
        ],
        total: 1,
        sites: 1,
        summary: '',
      });
      mount(<НеПопалиВТабель id="2026-10~site-1" />);
      fireEvent.click(await screen.findByRole('button', { name: /^Продлить 1.назначение$/ }));
    },
  },
  {
    form: 'hours in a settlement gap',
    route: 'PUT /api/v1/timesheets/s1/employees/e1/month-hours',
    fields: { hours: /^Часы за месяц итогом/ },
    send: async () => {
      mount(<ФормаЧасов пробел={gap} siteId="s1" employeeId="e1" послеУспеха={() => {}} />);
      type(/^Часы за месяц итогом/, '60');
      press('Внести часы');
      fireEvent.click(within(await screen.findByRole('dialog')).getByRole('button', { name: 'Внести часы' }));
    },
  },
  {
    form: 'debt schedule',
    route: 'PUT /api/v1/debts/d-1/schedule',
    fields: { schedule_type: /^Как гасить/, schedule_value: /^Сумма в месяц/, basis: /^Почему меняем/ },
    send: async () => {
      debtDictionaries();
      server.on('GET /api/v1/debts', list([debt]));
      server.on('GET /api/v1/debts/d-1/repayments', list([]));
      mount(<DebtPanel id="d-1" />, '/payroll/debts');
      fireEvent.click(await screen.findByRole('button', { name: 'Изменить график' }));
      await waitFor(() => expect((input(/^Сумма в месяц/) as HTMLInputElement).value).toBe('1\u00a0000'));
      type(/^Почему меняем/, 'заявление');
      press('Сохранить график');
    },
  },
  {
    form: 'preview of the transfer of old debts',
    route: 'POST /api/v1/debts/opening-balances',
    fields: { legal_entity_id: /^Юрлицо/, rows: 'Лист остатков из Excel' },
    send: async () => {
      debtDictionaries();
      mount(<OpeningBalancesPanel />, '/payroll/debts');
      fireEvent.change(await screen.findByLabelText('Лист остатков из Excel'), {
        target: { value: 'Орлов Г.\tформа\t1 000' },
      });
      await waitFor(() =>
        expect(screen.getByRole('combobox', { name: /Юрлицо/ }).textContent).toBe('ООО «Зарн»'),
      );
      press('Разобрать лист');
    },
  },
  {
    form: 'cancellation of the transfer',
    route: 'POST /api/v1/debts/opening-balances/cancel',
    fields: { basis: 'Почему отменяете' },
    send: async () => {
      debtDictionaries();
      mount(<OpeningBalancesPanel />, '/payroll/debts');
      fireEvent.click(await screen.findByRole('button', { name: 'Вставили не тот лист? Отменить перенос' }));
      type('Почему отменяете', 'не тот месяц');
      press('Показать, что отменится');
    },
  },
];

describe('the server’s field texts stand under their fields', () => {
  it.each(CASES.map((c) => [c.form, c] as const))('%s', async (_, c) => {
    const texts = Object.fromEntries(Object.keys(c.fields).map((name) => [name, `Сервер о поле ${name}`]));
    server.on(c.route, { code: 'validation_error', message: 'Проверьте поля', fields: texts }, 422);
    await c.send();
    await waitFor(() => expect(server.callsTo(c.route)).toHaveLength(1));
    for (const [name, label] of Object.entries(c.fields)) {
      await waitFor(() => expect(under(label)).toContain(texts[name]));
    }
  });

  it('the transfer written: the basis, the legal entity and the sheet', async () => {
    const route = 'POST /api/v1/debts/opening-balances';
    const texts = { legal_entity_id: 'Не то юрлицо', rows: 'Лист не годится', basis: 'Основание коротко' };
    server.on(route, (call: { body: { dry_run: boolean } }) =>
      call.body.dry_run
        ? {
            dry_run: true,
            rows: [],
            ready: 1,
            ready_total: 100_000,
            by_type: [],
            summary: 'Готово: 1',
          }
        : Promise.reject(new Error('unreachable')),
    );
    debtDictionaries();
    mount(<OpeningBalancesPanel />, '/payroll/debts');
    fireEvent.change(await screen.findByLabelText('Лист остатков из Excel'), {
      target: { value: 'Орлов Г.\tформа\t1 000' },
    });
    await waitFor(() =>
      expect(screen.getByRole('combobox', { name: /Юрлицо/ }).textContent).toBe('ООО «Зарн»'),
    );
    press('Разобрать лист');
    await screen.findByText('Готово: 1');
    server.on(route, { code: 'validation_error', message: 'Проверьте поля', fields: texts }, 422);
    type('Основание', 'лист за июль');
    press(/^Перенести 1/);
    await waitFor(() => expect(server.callsTo(route)).toHaveLength(2));
    await waitFor(() => expect(under('Основание')).toContain(texts.basis));
    expect(under(/^Юрлицо/)).toContain(texts.legal_entity_id);
    expect(under('Лист остатков из Excel')).toContain(texts.rows);
  });

  it('the new tranche’s payment moment, which has no field of its own, stands by the tick', async () => {
    const route = 'POST /api/v1/official/rows/or-1/tranches';
    server.on(
      route,
      { code: 'validation_error', message: 'Проверьте поля', fields: { paid_at: 'Не в этот день' } },
      422,
    );
    await rowPanel();
    type('Сумма', '3 000');
    press('Завести транш');
    await waitFor(() =>
      expect(document.querySelector('[data-поле="paid_at"]')?.textContent).toBe('Не в этот день'),
    );
  });
});
