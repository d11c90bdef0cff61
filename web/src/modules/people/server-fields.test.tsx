// The server's field texts over every form of the section that sends a body: each form, filled so
// that it sends, gets a 422 whose `fields` hold a text for each of its fields, and each text then
// stands under its own field (in the line the field's control names), once, and not in the list of
// texts no field shows.
import { fireEvent, screen, waitFor, within } from '@testing-library/react';
import { beforeEach, describe, expect, it, vi, type Mock } from 'vitest';
import * as accountable from '@/shared/api/endpoints/accountable';
import * as losses from '@/shared/api/endpoints/losses';
import * as org from '@/shared/api/endpoints/org';
import * as payouts from '@/shared/api/endpoints/payouts';
import * as people from '@/shared/api/endpoints/people';
import * as users from '@/shared/api/endpoints/users';
import { kopecks } from '@/shared/api/types';
import { useAuthStore } from '@/shared/auth/store';
import { WriteOffDialog } from '@/shared/debts/WriteOffDialog';
import { ApiError } from '@/shared/errors/api-error';
import { list } from '@test/unit/answers';
import { named, typeInto } from '@test/unit/presses';
import { renderAt } from '@test/unit/render';
import { signIn } from '@test/unit/session';
import { AccessTab } from './card/access/AccessTab';
import { FinalSettlementNotice } from './card/FinalSettlementNotice';
import { FireDialog } from './card/FireDialog';
import { ManualDebtForm } from './card/debts/ManualDebtForm';
import { TicketBlock } from './card/debts/TicketBlock';
import { UniformBlock } from './card/debts/UniformBlock';
import { PayoutPanel } from './card/payouts/PayoutPanel';
import { кнопкаПостановки } from './components/assignment-words';
import { BulkStatusBar } from './components/BulkStatusBar';
import { AssignPanel } from './panels/AssignPanel';
import { CloseAssignmentPanel } from './panels/CloseAssignmentPanel';
import { DocumentPanel } from './panels/DocumentPanel';
import { EditEmployeePanel } from './panels/EditEmployeePanel';
import { ExtendAssignmentPanel } from './panels/ExtendAssignmentPanel';
import { NewEmployeePanel } from './panels/NewEmployeePanel';
import { RateChangePanel } from './panels/RateChangePanel';
import { StaffPostPanel } from './panels/StaffPostPanel';
import { StatusPanel } from './panels/StatusPanel';
import { TransferPanel } from './panels/TransferPanel';
import { assignmentOut, debtOut, employeeOut, userOut } from './test-kit/fixtures';

// Every case renders a whole form with its selects; on a loaded machine that takes long.
vi.setConfig({ testTimeout: 90_000 });

vi.mock('@/shared/api/endpoints/people', async (original) => ({
  ...(await original<typeof people>()),
  getEmployee: vi.fn(),
  checkDuplicates: vi.fn(),
  createEmployee: vi.fn(),
  patchEmployee: vi.fn(),
  changeEmployeeStatus: vi.fn(),
  bulkStatus: vi.fn(),
  addDocument: vi.fn(),
  fireEmployee: vi.fn(),
  listEmployees: vi.fn(),
  listEmployeeAssignments: vi.fn(),
  createAssignment: vi.fn(),
  createAssignmentsBulk: vi.fn(),
  extendAssignment: vi.fn(),
  closeAssignment: vi.fn(),
  transferAssignment: vi.fn(),
  changeRate: vi.fn(),
  listRateChanges: vi.fn(),
}));
vi.mock('@/shared/api/endpoints/org', async (original) => ({
  ...(await original<typeof org>()),
  listSites: vi.fn(),
  getSite: vi.fn(),
  listPosts: vi.fn(),
  listLegalEntities: vi.fn(),
  listEmploymentTypes: vi.fn(),
}));
vi.mock('@/shared/api/endpoints/losses', async (original) => ({
  ...(await original<typeof losses>()),
  fetchOpeningBalances: vi.fn(),
  fetchDebtTypes: vi.fn(),
  fetchDebtScheduleTypes: vi.fn(),
  createDebt: vi.fn(),
  writeOffDebt: vi.fn(),
  fetchTicketState: vi.fn(),
  registerEarlyLeave: vi.fn(),
  fetchUniformItems: vi.fn(),
  fetchUniformIssues: vi.fn(),
  issueUniform: vi.fn(),
  fetchFinalSettlement: vi.fn(),
  decideDebt: vi.fn(),
}));
vi.mock('@/shared/api/endpoints/payouts', async (original) => ({
  ...(await original<typeof payouts>()),
  createApplication: vi.fn(),
}));
vi.mock('@/shared/api/endpoints/accountable', async (original) => ({
  ...(await original<typeof accountable>()),
  uploadFile: vi.fn(),
}));
vi.mock('@/shared/api/endpoints/users', async (original) => ({
  ...(await original<typeof users>()),
  listUsers: vi.fn(),
  listRoles: vi.fn(),
  patchUser: vi.fn(),
}));
vi.mock('@/shared/api/endpoints/devices', () => ({
  listUserDevices: vi.fn(() => Promise.resolve([])),
  testUserDevices: vi.fn(),
}));

const RIGHTS = [
  'core.employee.view',
  'core.employee.edit',
  'core.rate.view',
  'core.rate.edit',
  'core.debt.view',
  'core.debt.edit',
  'core.debt.decide',
  'core.debt.write_off',
  'core.payout.edit',
  'core.user.view',
  'core.user.manage',
  'core.user.invite',
  'core.user.access',
];

const employee = employeeOut();

const press = (name: string) => fireEvent.click(screen.getAllByRole('button', { name: named(name) }).at(-1)!);
/** Picks an option once the select's list has arrived. */
const choose = async (label: string, option: string) => {
  const trigger = await screen.findByRole('combobox', { name: named(label) });
  await waitFor(() => expect(trigger).toBeEnabled());
  fireEvent.click(trigger);
  fireEvent.click(await screen.findByRole('option', { name: option }));
};

/** The control a field's label names: an input, or a select's trigger. */
function control(label: string): HTMLElement {
  return screen.queryAllByLabelText(named(label))[0] ?? screen.getByRole('combobox', { name: named(label) });
}

/** The text of the lines under a field: those its control names in `aria-describedby`. */
function linesUnder(label: string): string {
  const ids = control(label).getAttribute('aria-describedby')?.split(/\s+/) ?? [];
  return ids.map((id) => document.getElementById(id)?.textContent ?? '').join(' ');
}

/** Where a field's text should stand: under a control, or inside a group with this name. */
type Place = string | { group: string };

interface Case {
  form: string;
  /** The mocked write that answers the 422. */
  write: () => Mock;
  /** Each field of the body, and the label of the control it stands under. */
  fields: Record<string, Place>;
  open: () => void;
  /** Fills the form so that it sends, and presses its button. */
  send: () => Promise<void>;
}

/** Waits until the single site, post and legal entity have chosen themselves. */
async function placeChosen() {
  await screen.findAllByText('КПП-1 · 5 разряд');
  await screen.findAllByText('Зарн');
}

const RATE = {
  rate_mode: 'Как считается тариф',
  period_amount: 'Сумма за период, рублей',
  norm_hours: 'Норма часов за период',
};

const CASES: Case[] = [
  {
    form: 'new employee',
    write: () => vi.mocked(people.createEmployee),
    fields: {
      last_name: 'Фамилия',
      first_name: 'Имя',
      middle_name: 'Отчество',
      phone: 'Телефон',
      city: 'Город',
      employment_type_id: 'Тип оформления',
      hired_at: 'Дата приёма',
      passport_series: 'Серия паспорта',
      passport_number: 'Номер паспорта',
    },
    open: () =>
      renderAt('/people/employees?p=new-employee:new', <NewEmployeePanel onClose={() => undefined} />),
    send: async () => {
      typeInto('Фамилия', 'Петров');
      typeInto('Имя', 'Иван');
      press('Создать сотрудника');
    },
  },
  {
    form: 'edit employee',
    write: () => vi.mocked(people.patchEmployee),
    fields: {
      last_name: 'Фамилия',
      first_name: 'Имя',
      middle_name: 'Отчество',
      phone: 'Телефон',
      phone_extra: 'Второй телефон',
      city: 'Город',
      personnel_no: 'Табельный номер',
      employment_type_id: 'Тип оформления',
      hired_at: 'Дата приёма',
    },
    open: () =>
      renderAt(
        '/people/employees/r/emp-9?p=emp-edit:emp-9',
        <EditEmployeePanel id="emp-9" onClose={() => undefined} />,
      ),
    send: async () => {
      await screen.findByDisplayValue('Петров');
      typeInto('Город', 'Орёл');
      press('Сохранить');
    },
  },
  {
    form: 'status change',
    write: () => vi.mocked(people.changeEmployeeStatus),
    fields: { status: 'Новый статус', basis: 'Основание' },
    open: () => renderAt('/people/employees/r/emp-9', <StatusPanel id="emp-9" onClose={() => undefined} />),
    send: async () => {
      await screen.findByText(/сейчас «Резерв»/);
      await choose('Новый статус', 'Отпуск');
      press('Сменить статус');
    },
  },
  {
    form: 'bulk status',
    write: () => vi.mocked(people.bulkStatus),
    fields: { status: 'Новый статус', basis: 'Основание' },
    open: () =>
      renderAt(
        '/people/employees',
        <BulkStatusBar
          выбранные={['emp-9', 'emp-8']}
          tab="reserve"
          onClear={() => undefined}
          onDone={() => undefined}
          canEdit
          постановка={{ href: '/people/employees', перед: () => undefined }}
        />,
      ),
    send: async () => {
      await choose('Новый статус', 'Отпуск');
      press('Сменить статус пачкой');
    },
  },
  {
    form: 'new document',
    write: () => vi.mocked(people.addDocument),
    fields: {
      doc_type: 'Тип документа',
      series: 'Серия',
      number: 'Номер',
      issued_by: 'Кем выдан',
      issued_at: 'Дата выдачи',
      expires_at: 'Действует до',
      guard_category: 'Разряд охранника',
    },
    open: () => renderAt('/people/employees/r/emp-9', <DocumentPanel id="emp-9" onClose={() => undefined} />),
    send: async () => {
      await choose('Тип документа', 'Удостоверение охранника');
      await choose('Разряд охранника', '5 разряд');
      typeInto('Номер', 'ОХ 998877');
      press('Добавить документ');
    },
  },
  {
    form: 'placing',
    write: () => vi.mocked(people.createAssignment),
    fields: { post_id: 'Пост', legal_entity_id: 'Юрлицо', date_from: 'Заступает с', date_to: 'По', ...RATE },
    open: () => renderAt('/people/employees/r/emp-9', <AssignPanel id="emp-9" onClose={() => undefined} />),
    send: async () => {
      await placeChosen();
      typeInto('Сумма за период, рублей', '85 000');
      typeInto('Норма часов за период', '558');
      press('Поставить на объект');
    },
  },
  {
    form: 'post staffing',
    write: () => vi.mocked(people.createAssignmentsBulk),
    fields: {
      employee_ids: { group: 'Кого ставим' },
      post_id: 'Пост',
      legal_entity_id: 'Юрлицо',
      date_from: 'Заступают с',
      date_to: 'По',
      ...RATE,
    },
    open: () => renderAt('/sites/objects/r/s1', <StaffPostPanel id="s1" onClose={() => undefined} />),
    send: async () => {
      await placeChosen();
      fireEvent.click(await screen.findByRole('checkbox', { name: 'Выбрать: Петров Иван' }));
      typeInto('Сумма за период, рублей', '85 000');
      typeInto('Норма часов за период', '558');
      press(кнопкаПостановки(1));
    },
  },
  {
    form: 'transfer',
    write: () => vi.mocked(people.transferAssignment),
    fields: { post_id: 'Пост', date_from: 'Действует с', legal_entity_id: 'Юрлицо', basis: 'Основание' },
    open: () => renderAt('/people/employees/r/emp-9', <TransferPanel id="as-1" onClose={() => undefined} />),
    send: async () => {
      await choose('Новый объект', 'Склад');
      await choose('Пост', 'КПП-1');
      press('Перевести');
    },
  },
  {
    form: 'closing an assignment',
    write: () => vi.mocked(people.closeAssignment),
    fields: { date_to: 'Последний рабочий день' },
    open: () =>
      renderAt('/people/employees/r/emp-9', <CloseAssignmentPanel id="as-1" onClose={() => undefined} />),
    send: async () => {
      press('Закрыть назначение');
    },
  },
  {
    form: 'extension',
    write: () => vi.mocked(people.extendAssignment),
    fields: { date_to: 'По' },
    open: () =>
      renderAt('/people/employees/r/emp-9', <ExtendAssignmentPanel id="as-1" onClose={() => undefined} />),
    send: async () => {
      await screen.findByText('Склад · КПП-1, сейчас по 31.08.2026');
      typeInto('По', '30.09.2026');
      press('Продлить');
    },
  },
  {
    form: 'tariff change',
    write: () => vi.mocked(people.changeRate),
    fields: { effective_from: 'Действует с', basis: 'Основание изменения', ...RATE },
    open: () =>
      renderAt('/people/employees/r/emp-9', <RateChangePanel id="as-1" onClose={() => undefined} />),
    send: async () => {
      typeInto('Сумма за период, рублей', '90 000');
      typeInto('Норма часов за период', '360');
      typeInto('Основание изменения', 'Приказ № 14');
      press('Изменить тариф');
    },
  },
  {
    form: 'firing',
    write: () => vi.mocked(people.fireEmployee),
    fields: { fired_at: 'Дата увольнения', reason: 'Причина увольнения' },
    open: () => renderAt('/people/employees/r/emp-9', <FireDialog employee={employee} canEdit />),
    send: async () => {
      press('Уволить');
      typeInto('Причина увольнения', 'по собственному желанию');
      fireEvent.click(within(screen.getByRole('dialog')).getByRole('button', { name: 'Уволить' }));
    },
  },
  {
    form: 'write-off',
    write: () => vi.mocked(losses.writeOffDebt),
    fields: { basis: 'Основание списания' },
    open: () =>
      renderAt('/people/employees/r/emp-9', <WriteOffDialog долг={debtOut()} employeeId="emp-9" можно />),
    send: async () => {
      press('Списать');
      typeInto('Основание списания', 'уволен, взыскание невозможно');
      fireEvent.click(within(screen.getByRole('dialog')).getByRole('button', { name: 'Списать' }));
    },
  },
  {
    form: 'manual debt',
    write: () => vi.mocked(losses.createDebt),
    fields: {
      debt_type: 'Тип долга',
      legal_entity_id: 'Юрлицо',
      initial_amount: 'Сумма долга',
      schedule_type: 'Как гасить',
      schedule_value: 'Сколько удерживать с выплаты',
      basis: 'Основание',
    },
    open: () =>
      renderAt('/people/employees/r/emp-9', <ManualDebtForm employeeId="emp-9" onClose={() => undefined} />),
    send: async () => {
      await choose('Тип долга', 'Штраф');
      await choose('Юрлицо', 'Зарн');
      typeInto('Сумма долга', '5 000');
      await choose('Как гасить', 'С каждой выплаты');
      typeInto('Сколько удерживать с выплаты', '1 000');
      typeInto('Основание', 'утерян пропуск, записка от 12.08');
      press('Завести долг');
    },
  },
  {
    form: 'early departure',
    write: () => vi.mocked(losses.registerEarlyLeave),
    fields: { left_at: 'Когда уехал', reason: 'Причина отъезда' },
    open: () => renderAt('/people/employees/r/emp-9', <TicketBlock employee={employee} />),
    send: async () => {
      fireEvent.click(await screen.findByRole('button', { name: 'Отметить досрочный отъезд' }));
      typeInto('Причина отъезда', 'заболела мать, справка');
      press('Отметить отъезд');
    },
  },
  {
    form: 'uniform issue',
    write: () => vi.mocked(losses.issueUniform),
    fields: { 'lines.1.title_manual': 'Покупная позиция', 'lines.1.price_manual': 'Цена' },
    open: () => renderAt('/people/employees/r/emp-9', <UniformBlock employeeId="emp-9" />),
    send: async () => {
      fireEvent.click(await screen.findByRole('button', { name: 'Выдать форму' }));
      fireEvent.click(await screen.findByRole('button', { name: 'Больше: Кепка' }));
      press('Добавить покупную позицию');
      typeInto('Покупная позиция', 'куртка зимняя');
      typeInto('Цена', '2 500');
      press('Оформить выдачу');
    },
  },
  {
    form: 'decision on a debt',
    write: () => vi.mocked(losses.decideDebt),
    fields: { basis: 'Основание решения' },
    open: () => renderAt('/people/employees/r/emp-9', <FinalSettlementNotice employeeId="emp-9" />),
    send: async () => {
      fireEvent.click(await screen.findByRole('button', { name: 'Принять решение' }));
      typeInto('Основание решения', 'Уехал, связи нет');
      press('Оставить долг');
    },
  },
  {
    form: 'requisites',
    write: () => vi.mocked(payouts.createApplication),
    fields: {
      method: 'Способ перевода',
      bank_name: 'Банк',
      card_number: 'Номер карты',
      recipient_name: 'Получатель, если это другой человек',
      application_date: 'Дата заявления',
    },
    open: () => renderAt('/people/employees/r/emp-9', <PayoutPanel id="emp-9" onClose={() => undefined} />),
    send: async () => {
      typeInto('Номер карты', '2202 2000 1234 5678');
      const скан = new File(['x'], 'заявление.png', { type: 'image/png' });
      fireEvent.change(screen.getByLabelText('Скан заявления'), { target: { files: [скан] } });
      press('Сохранить заявление');
    },
  },
  {
    form: 'pass phrase',
    write: () => vi.mocked(users.patchUser),
    fields: { password: 'Новая фраза для входа «петров.и.и»' },
    open: () => {
      const state = useAuthStore.getState();
      useAuthStore.setState({ user: { ...state.user!, roles: ['admin'] } });
      renderAt('/people/employees/r/emp-9?tab=access', <AccessTab employee={employee} />);
    },
    send: async () => {
      fireEvent.click(await screen.findByRole('button', { name: 'Задать фразу для программы' }));
      typeInto('Новая фраза для входа «петров.и.и»', 'длинная фраза для входа');
      press('Задать фразу');
    },
  },
];

beforeEach(() => {
  vi.clearAllMocks();
  signIn(RIGHTS);
  URL.createObjectURL = vi.fn(() => 'blob:local/1');
  URL.revokeObjectURL = vi.fn();
  vi.mocked(people.getEmployee).mockResolvedValue(employee);
  vi.mocked(people.checkDuplicates).mockResolvedValue({ found: false } as never);
  vi.mocked(people.listEmployees).mockImplementation(async (q = {}) =>
    list(q.status === 'reserve' ? [employee] : []),
  );
  vi.mocked(people.listEmployeeAssignments).mockResolvedValue(list([assignmentOut()]));
  vi.mocked(people.listRateChanges).mockResolvedValue(list([]));
  vi.mocked(org.listSites).mockResolvedValue(
    list([{ id: 's1', name: 'Склад', is_active: true } as org.SiteOut]),
  );
  vi.mocked(org.getSite).mockResolvedValue({ id: 's1', name: 'Склад', is_active: true } as org.SiteOut);
  vi.mocked(org.listPosts).mockResolvedValue(
    list([
      { id: 'p1', site_id: 's1', name: 'КПП-1', required_guard_category: 5, is_active: true } as org.PostOut,
    ]),
  );
  vi.mocked(org.listLegalEntities).mockResolvedValue(
    list([{ id: 'le1', name: 'ООО «Зарн»', short_name: 'Зарн' } as org.LegalEntityOut]),
  );
  vi.mocked(org.listEmploymentTypes).mockResolvedValue(
    list([{ id: 'et-1', code: 'staff', title: 'Штатные', is_active: true }]) as never,
  );
  vi.mocked(losses.fetchOpeningBalances).mockResolvedValue({ migrated: true } as losses.OpeningBalancesOut);
  vi.mocked(losses.fetchDebtTypes).mockResolvedValue(
    list([{ code: 'fine', title: 'Штраф', default_schedule_value: null }]) as never,
  );
  vi.mocked(losses.fetchDebtScheduleTypes).mockResolvedValue(
    list([
      {
        code: 'per_payroll',
        title: 'С каждой выплаты',
        value_kind: 'kopecks',
        value_label: 'Сколько удерживать с выплаты',
        hint: '',
      },
    ]),
  );
  vi.mocked(losses.fetchTicketState).mockResolvedValue({
    has_ticket: true,
    outstanding: kopecks(1_200_000),
    explanation: 'Билет куплен компанией.',
    deduct_at_once: false,
    compensation_applied: false,
    compensation_used: false,
  } as losses.TicketState);
  vi.mocked(losses.fetchUniformIssues).mockResolvedValue(list([]) as never);
  vi.mocked(losses.fetchUniformItems).mockResolvedValue(
    list([{ id: 'cap', code: 'cap', title: 'Кепка', price: kopecks(50_000), sort_order: 1 }]) as never,
  );
  vi.mocked(losses.fetchFinalSettlement).mockResolvedValue({
    employee_id: 'emp-9',
    is_fired: true,
    blocked: true,
    decided: 0,
    pending: [
      {
        loss_type: 'advance',
        title: 'Аванс',
        cases: 1,
        people: 1,
        amount: kopecks(1_500_000),
        debt_id: 'd-1',
      },
    ],
  });
  vi.mocked(accountable.uploadFile).mockResolvedValue({ id: 'file-7' } as accountable.FileOut);
  vi.mocked(users.listRoles).mockResolvedValue([] as never);
  vi.mocked(users.listUsers).mockResolvedValue({ items: [userOut()], total: 1 } as never);
});

describe('the server’s field texts stand under the fields', () => {
  it.each(CASES)('$form', async (c) => {
    const texts = Object.fromEntries(Object.keys(c.fields).map((f) => [f, `Сервер о поле ${f}.`]));
    c.write().mockRejectedValue(
      new ApiError({ code: 'validation_error', message: 'Проверьте поля', fields: texts }, 422),
    );
    c.open();
    await c.send();
    await waitFor(() => expect(c.write()).toHaveBeenCalledTimes(1));
    for (const [field, place] of Object.entries(c.fields)) {
      const text = texts[field]!;
      await waitFor(() => expect(screen.getAllByText(text, { exact: false })).toHaveLength(1));
      if (typeof place === 'string') expect(linesUnder(place)).toContain(text);
      else
        expect(within(screen.getByRole('group', { name: place.group })).getByText(text)).toBeInTheDocument();
    }
  });
});
