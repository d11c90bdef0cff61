// The panels acting on assignments: what the placing refuses and sends, a new key for the next
// placing; the wizard sending every ticked person, also those a search hides, and telling a refusal;
// and a batch answer of another server version; the extension's refusals before sending, its
// busy-elsewhere confirmation and its presets; the tariff change's basis and the history shown only
// with its right.
import { act, fireEvent, screen, waitFor, within } from '@testing-library/react';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import * as org from '@/shared/api/endpoints/org';
import * as people from '@/shared/api/endpoints/people';
import { ApiError } from '@/shared/errors/api-error';
import { ДАТА_ПО_НЕДОПИСАНА } from '@/shared/people/последний-день';
import { todayIso } from '@/shared/ui/date-field';
import { UNREADABLE } from '@/shared/ui/unreadable';
import { list } from '@test/unit/answers';
import { named, typeInto } from '@test/unit/presses';
import { renderAt } from '@test/unit/render';
import { signIn } from '@test/unit/session';
import { assignmentOut, employeeOut } from '../test-kit/fixtures';
import { AssignPanel, ТЕКСТЫ_ПОСТАНОВКИ } from './AssignPanel';
import { ExtendAssignmentPanel, ТЕКСТЫ_ПРОДЛЕНИЯ } from './ExtendAssignmentPanel';
import { RateChangePanel, ТЕКСТЫ_ТАРИФА_ПАНЕЛИ } from './RateChangePanel';
import { StaffPostPanel } from './StaffPostPanel';

// Each test renders a whole form with its selects; on a loaded machine that takes long.
vi.setConfig({ testTimeout: 90_000 });

vi.mock('@/shared/api/endpoints/people', async (original) => ({
  ...(await original<typeof people>()),
  getEmployee: vi.fn(),
  listEmployees: vi.fn(),
  listEmployeeAssignments: vi.fn(),
  createAssignment: vi.fn(),
  createAssignmentsBulk: vi.fn(),
  extendAssignment: vi.fn(),
  changeRate: vi.fn(),
  listRateChanges: vi.fn(),
}));
vi.mock('@/shared/api/endpoints/org', async (original) => ({
  ...(await original<typeof org>()),
  listSites: vi.fn(),
  getSite: vi.fn(),
  listPosts: vi.fn(),
  listLegalEntities: vi.fn(),
}));

const EDIT = ['core.employee.view', 'core.employee.edit', 'core.rate.edit', 'core.rate.view'];
const person = (
  id: string,
  last: string,
  status: people.EmployeeStatus,
  extra: Partial<people.EmployeeOut> = {},
) => employeeOut({ id, display_name: `${last} Иван`, last_name: last, status, city: null, ...extra });

const asg = assignmentOut;

const press = (name: string) => fireEvent.click(screen.getByRole('button', { name: named(name) }));

beforeEach(() => {
  signIn(EDIT);
  vi.mocked(org.listSites)
    .mockReset()
    .mockResolvedValue(list([{ id: 's1', name: 'Склад', is_active: true } as org.SiteOut]));
  vi.mocked(org.getSite)
    .mockReset()
    .mockResolvedValue({ id: 's1', name: 'Склад', is_active: true } as org.SiteOut);
  vi.mocked(org.listPosts)
    .mockReset()
    .mockResolvedValue(
      list([
        {
          id: 'p1',
          site_id: 's1',
          name: 'КПП-1',
          required_guard_category: 5,
          is_active: true,
        } as org.PostOut,
      ]),
    );
  vi.mocked(org.listLegalEntities)
    .mockReset()
    .mockResolvedValue(list([{ id: 'le1', name: 'ООО «Зарн»', short_name: 'Зарн' } as org.LegalEntityOut]));
  vi.mocked(people.getEmployee)
    .mockReset()
    .mockResolvedValue(person('emp-9', 'Петров', 'reserve'));
  for (const f of [
    people.listEmployees,
    people.listEmployeeAssignments,
    people.createAssignment,
    people.createAssignmentsBulk,
    people.extendAssignment,
    people.changeRate,
    people.listRateChanges,
  ])
    vi.mocked(f).mockReset();
});

/** Waits until the single site, post and legal entity have chosen themselves. */
async function placeChosen() {
  await screen.findAllByText('КПП-1 · 5 разряд');
  await screen.findAllByText('Зарн');
}

describe('the placing', () => {
  it('refuses a half-typed last day and a last day before the first, sending nothing', async () => {
    renderAt('/people/employees/r/emp-9', <AssignPanel id="emp-9" onClose={() => undefined} />);
    await placeChosen();
    typeInto('Сумма за период, рублей', '85 000,50');
    typeInto('Норма часов за период', '558');
    typeInto('По', '30.09.20');
    press('Поставить на объект');
    expect(await screen.findByText(ДАТА_ПО_НЕДОПИСАНА)).toBeInTheDocument();

    typeInto('Заступает с', '10.09.2026');
    typeInto('По', '09.09.2026');
    press('Поставить на объект');
    expect(await screen.findByText(ТЕКСТЫ_ПОСТАНОВКИ.порядокДат)).toBeInTheDocument();
    expect(people.createAssignment).not.toHaveBeenCalled();
  });

  it('accepts equal days, sends an empty last day as null, and takes a new key for the next placing', async () => {
    vi.mocked(people.createAssignment).mockResolvedValue(
      asg({
        date_from: '2026-09-01',
        date_to: null,
        warnings: [{ code: 'no_license', message: 'Нет действующего удостоверения охранника' }],
        staffing: { site_id: 's1', required: 6, assigned_before: 4, assigned_after: 5 },
      }),
    );
    renderAt('/people/employees/r/emp-9', <AssignPanel id="emp-9" onClose={() => undefined} />);
    await placeChosen();
    typeInto('Сумма за период, рублей', '85 000,50');
    typeInto('Норма часов за период', '558');
    typeInto('Заступает с', '10.09.2026');
    typeInto('По', '10.09.2026');
    press('Поставить на объект');
    await waitFor(() => expect(people.createAssignment).toHaveBeenCalledTimes(1));
    expect(vi.mocked(people.createAssignment).mock.calls[0]![0]).toMatchObject({
      date_from: '2026-09-10',
      date_to: '2026-09-10',
    });
    await screen.findByText('Поставить ещё на один пост');
    press('Поставить ещё на один пост');

    typeInto('По', '');
    press('Поставить на объект');
    await waitFor(() => expect(people.createAssignment).toHaveBeenCalledTimes(2));
    const [body, key] = vi.mocked(people.createAssignment).mock.calls[1]!;
    expect(body).toEqual({
      employee_id: 'emp-9',
      post_id: 'p1',
      legal_entity_id: 'le1',
      date_from: '2026-09-10',
      date_to: null,
      rate_mode: 'by_period',
      period_amount: 8_500_100,
      norm_hours: '558',
    });
    expect(key).not.toBe(vi.mocked(people.createAssignment).mock.calls[0]![1]);
    expect(
      await screen.findByText(/Человек поставлен на «Склад · КПП-1» с 01\.09\.2026: Петров Иван\./),
    ).toBeInTheDocument();
    expect(screen.getByText('Одно замечание по этому назначению')).toBeInTheDocument();
    // The warning came without its hint, which the contract allows: the message alone, no marker.
    expect(screen.getByText('Нет действующего удостоверения охранника')).toBeInTheDocument();
    expect(screen.queryByText(UNREADABLE)).toBeNull();
    expect(
      screen.getByText('Объект «Склад»: было назначено 4, стало 5 человек при требуемых 6.', {
        exact: false,
      }),
    ).toBeInTheDocument();
  });

  it('tells a placing answer of another server version with the marker where a value is not', async () => {
    vi.mocked(people.createAssignment).mockResolvedValue(
      asg({
        site_name: null as unknown as string,
        date_from: 20260910 as unknown as string,
        warnings: [{ code: 'no_license', message: null as unknown as string }],
        staffing: { site_id: 's1', assigned_before: 4, assigned_after: 5 } as people.StaffingDelta,
      }),
    );
    const { container } = renderAt(
      '/people/employees/r/emp-9',
      <AssignPanel id="emp-9" onClose={() => undefined} />,
    );
    await placeChosen();
    typeInto('Сумма за период, рублей', '85 000,50');
    typeInto('Норма часов за период', '558');
    typeInto('Заступает с', '10.09.2026');
    press('Поставить на объект');
    await screen.findByText('Поставить ещё на один пост');
    // The site and the day in the sentence, the warning and the staffing: four markers.
    expect(screen.getAllByText(UNREADABLE)).toHaveLength(4);
    expect(container.textContent).toContain('КПП-1»');
    expect(container.textContent).not.toMatch(/undefined|null|NaN/);
  });

  it('sends once for a double press and explains without the edit right', async () => {
    let done!: (a: people.AssignmentOut) => void;
    vi.mocked(people.createAssignment).mockReturnValueOnce(new Promise((r) => (done = r)));
    const first = renderAt('/people/employees/r/emp-9', <AssignPanel id="emp-9" onClose={() => undefined} />);
    await placeChosen();
    fireEvent.click(screen.getByRole('combobox', { name: /Как считается тариф/ }));
    fireEvent.click(await screen.findByRole('option', { name: 'Прямая ставка' }));
    typeInto('Ставка, рублей в час', '165');
    press('Поставить на объект');
    press('Ставим на объект…');
    expect(await screen.findByText(ТЕКСТЫ_ПОСТАНОВКИ.ждём)).toBeInTheDocument();
    expect(people.createAssignment).toHaveBeenCalledTimes(1);
    await act(async () => done(asg()));
    first.unmount();

    signIn(['core.employee.view']);
    renderAt('/people/employees/r/emp-9', <AssignPanel id="emp-9" onClose={() => undefined} />);
    press('Поставить на объект');
    expect(await screen.findByText(ТЕКСТЫ_ПОСТАНОВКИ.отказБезПрава)).toBeInTheDocument();
    expect(people.createAssignment).toHaveBeenCalledTimes(1);
  });
});

describe('the post-staffing wizard', () => {
  it('sends every ticked person, also those the search hides, and names the refused one', async () => {
    const free = [
      person('e1', 'Белов', 'reserve'),
      person('e2', 'Аксёнов', 'reserve', { has_debt: true, city: 'Тула' }),
    ];
    const resting = [person('e3', 'Волков', 'between_shifts', { guard_category: 4 })];
    vi.mocked(people.listEmployees).mockImplementation(async (q = {}) => {
      if (q.q) return list([]);
      if (q.status === 'reserve') return list(free);
      if (q.status === 'between_shifts') return list(resting, 250);
      return list([...free, ...resting, person('e4', 'Гусев', 'fired')]);
    });
    vi.mocked(people.createAssignmentsBulk).mockResolvedValue({
      created: 2,
      skipped: 1,
      rows: [
        {
          employee_id: 'e1',
          employee_name: 'Белов Иван',
          assignment_id: 'a1',
          warnings: [],
          skipped_reason: null,
        },
        {
          employee_id: 'e2',
          employee_name: 'Аксёнов Иван',
          assignment_id: 'a2',
          warnings: [{ code: 'blocking_debt', message: 'Есть долг' }],
          skipped_reason: null,
        },
        {
          employee_id: 'e3',
          employee_name: 'Волков Иван',
          assignment_id: null,
          warnings: [],
          skipped_reason: 'Уже стоит на этом посту в эти дни',
        },
      ],
      staffing: { site_id: 's1', required: 6, assigned_before: 3, assigned_after: 5 },
    });
    renderAt('/sites/objects/r/s1', <StaffPostPanel id="s1" onClose={() => undefined} />);
    await placeChosen();
    const rows = await screen.findAllByRole('checkbox', { name: /^Выбрать: / });
    expect(rows.map((r) => r.getAttribute('aria-label'))).toEqual([
      'Выбрать: Аксёнов Иван',
      'Выбрать: Белов Иван',
      'Выбрать: Волков Иван',
    ]);
    expect(screen.getByText('Показаны первые 200 — уточните поиск')).toBeInTheDocument();
    expect(screen.getByText(/· Тула/)).toBeInTheDocument();
    for (const r of rows) fireEvent.click(r);
    expect(screen.getByText('выбрано 3')).toBeInTheDocument();

    typeInto('Поиск по фамилии', 'Тетеревин');
    expect(await screen.findByText('Свободных нет')).toBeInTheDocument();
    expect(vi.mocked(people.listEmployees).mock.calls.filter(([q]) => q?.q === 'Тетеревин')).toHaveLength(3);
    typeInto('Сумма за период, рублей', '85000');
    typeInto('Норма часов за период', '558');
    press('Поставить 3 человека');
    await waitFor(() => expect(people.createAssignmentsBulk).toHaveBeenCalledTimes(1));
    expect(vi.mocked(people.createAssignmentsBulk).mock.calls[0]![0].employee_ids.sort()).toEqual([
      'e1',
      'e2',
      'e3',
    ]);
    expect(await screen.findByText('Поставлено 2 человека, не поставлено 1.')).toBeInTheDocument();
    expect(
      screen.getByText('На объекте назначено 5 из 6 по постам: не хватает 1 человека.'),
    ).toBeInTheDocument();
    expect(screen.getByText('Волков Иван — Уже стоит на этом посту в эти дни')).toBeInTheDocument();
    expect(screen.getByText('Аксёнов Иван — Есть долг')).toBeInTheDocument();
  });

  it('tells a batch answer of another server version line by line, with the marker where a value is not', async () => {
    vi.mocked(people.listEmployees).mockImplementation(async (q = {}) =>
      list(q.status === 'reserve' ? [person('e1', 'Белов', 'reserve')] : []),
    );
    vi.mocked(people.createAssignmentsBulk).mockResolvedValue({
      created: '1',
      skipped: 1,
      rows: [
        { employee_id: 'e1', employee_name: null, assignment_id: null, warnings: [], skipped_reason: null },
        { employee_id: 'e2', employee_name: 'Аксёнов Иван', assignment_id: 'a2', warnings: [{ code: 'x' }] },
      ],
      staffing: { site_id: 's1', assigned_before: 3, assigned_after: 5 },
    } as unknown as people.BulkAssignmentOut);
    const { container } = renderAt(
      '/sites/objects/r/s1',
      <StaffPostPanel id="s1" onClose={() => undefined} />,
    );
    await placeChosen();
    fireEvent.click(await screen.findByRole('checkbox', { name: 'Выбрать: Белов Иван' }));
    typeInto('Сумма за период, рублей', '85000');
    typeInto('Норма часов за период', '558');
    press('Поставить 1 человек');
    await screen.findByRole('button', { name: 'Готово' });
    // The headline, the staffing, the refused one's name and the warned one's warning: four markers.
    expect(screen.getAllByText(UNREADABLE)).toHaveLength(4);
    expect(screen.getByText(/Аксёнов Иван —/)).toBeInTheDocument();
    expect(container.textContent).toContain('— —');
    expect(container.textContent).not.toMatch(/undefined|null|NaN/);
  });

  it('asks the candidates once per pause, not once per letter', async () => {
    vi.mocked(people.listEmployees).mockResolvedValue(list([]));
    renderAt('/sites/objects/r/s1', <StaffPostPanel id="s1" onClose={() => undefined} />);
    await screen.findByText('Свободных нет');
    for (const text of ['Т', 'Те', 'Тет']) typeInto('Поиск по фамилии', text);
    await waitFor(() =>
      expect(vi.mocked(people.listEmployees).mock.calls.some(([q]) => q?.q === 'Тет')).toBe(true),
    );
    expect(
      vi.mocked(people.listEmployees).mock.calls.filter(([q]) => q?.q === 'Т' || q?.q === 'Те'),
    ).toHaveLength(0);
  });
});

describe('the extension', () => {
  const openOver = (assignment: people.AssignmentOut, employee: people.EmployeeOut) => {
    vi.mocked(people.listEmployeeAssignments).mockResolvedValue(list([assignment]));
    vi.mocked(people.getEmployee).mockResolvedValue(employee);
    return renderAt(
      '/people/employees/r/emp-9',
      <ExtendAssignmentPanel id="as-1" onClose={() => undefined} />,
    );
  };

  it('refuses the same day and a half-typed one, then confirms a busy-elsewhere refusal that an edit removes', async () => {
    openOver(asg(), person('emp-9', 'Петров', 'on_shift'));
    await screen.findByText('Склад · КПП-1, сейчас по 31.08.2026');
    typeInto('По', '31.08.2026');
    press('Продлить');
    expect(
      await screen.findByText(/^Ничего не изменилось: назначение и так кончается 31\.08\.2026/),
    ).toBeInTheDocument();
    typeInto('По', '30.09.20');
    press('Продлить');
    expect(await screen.findByText(ДАТА_ПО_НЕДОПИСАНА)).toBeInTheDocument();
    expect(people.extendAssignment).not.toHaveBeenCalled();

    const busy = new ApiError(
      { code: 'busy_elsewhere', message: 'Петров Иван в эти дни стоит на другом посту' },
      409,
    );
    vi.mocked(people.extendAssignment).mockRejectedValue(busy);
    typeInto('По', '30.09.2026');
    press('Продлить');
    await screen.findByText('Петров Иван в эти дни стоит на другом посту');
    typeInto('По', '15.09.2026');
    expect(screen.queryByRole('button', { name: ТЕКСТЫ_ПРОДЛЕНИЯ.всёРавно })).toBeNull();

    press('Продлить');
    await screen.findByRole('button', { name: ТЕКСТЫ_ПРОДЛЕНИЯ.всёРавно });
    vi.mocked(people.extendAssignment).mockResolvedValue(
      asg({ date_to: '2026-09-15', warnings: [{ code: 'busy_elsewhere', message: 'Стоит на двух постах' }] }),
    );
    press(ТЕКСТЫ_ПРОДЛЕНИЯ.всёРавно);
    expect(
      await screen.findByText('Назначение продлено: теперь последний день 15.09.2026.'),
    ).toBeInTheDocument();
    expect(
      screen.getByText('Назначение уже продлено: это замечания, а не отказ. Решать по каждому вам.'),
    ).toBeInTheDocument();
    expect(vi.mocked(people.extendAssignment).mock.calls.map(([, body]) => body)).toEqual([
      { date_to: '2026-09-30' },
      { date_to: '2026-09-15' },
      { date_to: '2026-09-15', confirm_busy_elsewhere: true },
    ]);
  });

  it.each([
    ['met while open, the panel closed', 'open'],
    ['told on reopening for a press sent before the close', 'travelling'],
  ])('a busy-elsewhere refusal %s: reopened, no stale «Продлить всё равно»', async (_n, when) => {
    const busy = new ApiError(
      { code: 'busy_elsewhere', message: 'Петров Иван в эти дни стоит на другом посту' },
      409,
    );
    let refuse: (e: unknown) => void = () => {};
    vi.mocked(people.extendAssignment).mockImplementation(
      () => new Promise((_ok, no) => (when === 'open' ? no(busy) : (refuse = no))),
    );
    const first = openOver(asg(), person('emp-9', 'Петров', 'on_shift'));
    await screen.findByText('Склад · КПП-1, сейчас по 31.08.2026');
    typeInto('По', '30.09.2026');
    press('Продлить');
    if (when === 'open') await screen.findByRole('button', { name: ТЕКСТЫ_ПРОДЛЕНИЯ.всёРавно });
    else await screen.findByRole('button', { name: 'Продлеваем…' });
    first.unmount();
    if (when === 'travelling') await act(async () => refuse(busy));
    renderAt('/people/employees/r/emp-9', <ExtendAssignmentPanel id="as-1" onClose={() => undefined} />, {
      keepPresses: true,
    });
    await screen.findByText('Склад · КПП-1, сейчас по 31.08.2026');
    expect(screen.queryByRole('button', { name: ТЕКСТЫ_ПРОДЛЕНИЯ.всёРавно })).toBeNull();
    const stale = screen.queryByText('Петров Иван в эти дни стоит на другом посту');
    // the press the closed panel met leaves with it; only a press still on its way is told again
    expect(stale !== null).toBe(when === 'travelling');
    expect(vi.mocked(people.extendAssignment)).toHaveBeenCalledTimes(1);
  });

  it('presets a fired person’s dismissal day and refuses a day past it; with no room left it shows the reason and no form', async () => {
    const view = openOver(asg(), person('emp-9', 'Петров', 'fired', { fired_at: '2026-09-15' }));
    await waitFor(() => expect(screen.getByLabelText('По')).toHaveValue('15.09.2026'));
    expect(
      screen.getByText(/Человек уволен 15\.09\.2026: продлить можно не дальше этого дня\./),
    ).toBeInTheDocument();
    typeInto('По', '16.09.2026');
    press('Продлить');
    expect(await screen.findByText(/Укажите его или день раньше\./)).toBeInTheDocument();
    expect(people.extendAssignment).not.toHaveBeenCalled();
    view.unmount();

    openOver(asg(), person('emp-9', 'Петров', 'fired', { fired_at: '2026-08-31' }));
    await screen.findByText(
      /Человек уволен 31\.08\.2026, назначение кончается 31\.08\.2026: продлевать некуда\./,
    );
    expect(screen.queryByLabelText('По')).toBeNull();
    expect(screen.getByRole('button', { name: 'Закрыть' })).toBeInTheDocument();
  });
});

describe('the tariff change', () => {
  it('refuses a blank basis with nothing sent, and sends the pair with the trimmed basis', async () => {
    vi.mocked(people.listRateChanges).mockResolvedValue(list([]));
    vi.mocked(people.changeRate).mockResolvedValue({} as people.RateChangeOut);
    const closed = vi.fn();
    renderAt('/people/employees/r/emp-9', <RateChangePanel id="as-1" onClose={closed} />);
    typeInto('Сумма за период, рублей', '90 000');
    typeInto('Норма часов за период', '360');
    typeInto('Основание изменения', '   ');
    press('Изменить тариф');
    expect(await screen.findByText(ТЕКСТЫ_ТАРИФА_ПАНЕЛИ.основание)).toBeInTheDocument();
    expect(people.changeRate).not.toHaveBeenCalled();
    typeInto('Основание изменения', ' Приказ № 14 ');
    press('Изменить тариф');
    await waitFor(() => expect(closed).toHaveBeenCalled());
    expect(vi.mocked(people.changeRate).mock.calls[0]![1]).toEqual({
      effective_from: todayIso(),
      basis: 'Приказ № 14',
      rate_mode: 'by_period',
      period_amount: 9_000_000,
      norm_hours: '360',
    });
  });

  it('draws the history only with the right to see tariffs', async () => {
    vi.mocked(people.listRateChanges).mockResolvedValue(
      list([
        {
          id: 'rc-1',
          assignment_id: 'as-1',
          effective_from: '2026-01-01',
          rate_mode: 'by_period',
          old_hourly_rate: '236.11',
          new_hourly_rate: '250',
          old_period_amount: 8_500_000,
          new_period_amount: 9_000_000,
          target_amount: null,
          old_norm_hours: '360',
          new_norm_hours: '360',
          changed_at: '2025-12-29T15:40:00Z',
          changed_by: 'Финансовый отдел',
          basis: null,
        } as people.RateChangeOut,
        // An older entry: no norms and no basis were stored then, and the keys are absent.
        {
          id: 'rc-0',
          assignment_id: 'as-1',
          effective_from: '2025-06-01',
          rate_mode: 'direct',
          old_hourly_rate: null,
          new_hourly_rate: '200',
          old_period_amount: null,
          new_period_amount: null,
          target_amount: null,
          changed_at: '2025-05-29T15:40:00Z',
          changed_by: null,
        } as people.RateChangeOut,
      ]),
    );
    const view = renderAt(
      '/people/employees/r/emp-9',
      <RateChangePanel id="as-1" onClose={() => undefined} />,
    );
    const history = await screen.findByText('с 01.01.2026 · От суммы за период');
    const entry = within(history.closest('li')!);
    expect(
      entry.getByText('ставка 236 → 250 ₽/час, сумма за период 90 000 ₽, норма 360 ч'),
    ).toBeInTheDocument();
    expect(entry.getByText('основание не записано')).toBeInTheDocument();
    const older = within((await screen.findByText('с 01.06.2025 · Прямая ставка')).closest('li')!);
    expect(older.getByText('ставка — → 200 ₽/час')).toBeInTheDocument();
    expect(older.getByText('основание не записано')).toBeInTheDocument();
    expect(screen.queryByText(UNREADABLE)).toBeNull();
    view.unmount();

    vi.mocked(people.listRateChanges).mockClear();
    signIn(['core.employee.view', 'core.rate.edit']);
    renderAt('/people/employees/r/emp-9', <RateChangePanel id="as-1" onClose={() => undefined} />);
    expect(screen.queryByText('История тарифа')).toBeNull();
    expect(people.listRateChanges).not.toHaveBeenCalled();
  });
});
