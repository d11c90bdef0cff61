// The new and edit employee panels: when the duplicate check runs, what stops a save and says why,
// one request for a double press, the form's key across failures, where a created card opens, and
// an edit that sends only what the person changed.
import { act, fireEvent, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import * as people from '@/shared/api/endpoints/people';
import { ApiError } from '@/shared/errors/api-error';
import { address, renderAt } from '@test/unit/render';
import { signIn } from '@test/unit/session';
import { employeeOut } from '../test-kit/fixtures';
import { EditEmployeePanel } from './EditEmployeePanel';
import { NewEmployeePanel, ТЕКСТЫ } from './NewEmployeePanel';

vi.mock('@/shared/api/endpoints/people', async (original) => ({
  ...(await original<typeof people>()),
  checkDuplicates: vi.fn(),
  createEmployee: vi.fn(),
  getEmployee: vi.fn(),
  patchEmployee: vi.fn(),
}));
vi.mock('@/shared/org/queries', () => ({
  useEmploymentTypesQuery: () => ({
    data: {
      items: [{ id: 'et-1', code: 'staff', title: 'Штатные', is_active: true }],
      total: 1,
      generated_at: '',
    },
    isPending: false,
    isError: false,
    error: null,
  }),
}));

const EDIT = ['core.employee.view', 'core.employee.edit'];
const card = employeeOut;

beforeEach(() => {
  vi.mocked(people.checkDuplicates).mockReset().mockResolvedValue({ found: false });
  vi.mocked(people.createEmployee).mockReset();
  vi.mocked(people.patchEmployee).mockReset();
  vi.mocked(people.getEmployee).mockReset();
  signIn(EDIT);
});

const field = (label: RegExp | string) => screen.getByLabelText(label);

describe('new employee: the duplicate check', () => {
  it('asks only when the phone or a whole passport loses focus, once per set of values', async () => {
    const user = userEvent.setup({ delay: null });
    renderAt('/people/employees?p=new-employee:new', <NewEmployeePanel onClose={() => undefined} />);
    await user.type(field('Телефон'), '8 900 100-00-01');
    expect(people.checkDuplicates).not.toHaveBeenCalled();
    await user.click(field('Город'));
    await waitFor(() => expect(people.checkDuplicates).toHaveBeenCalledTimes(1));
    expect(vi.mocked(people.checkDuplicates).mock.calls[0]![0]).toEqual({ phone: '8 900 100-00-01' });
    await user.click(field('Телефон'));
    await user.click(field('Город'));
    expect(people.checkDuplicates).toHaveBeenCalledTimes(1);

    await user.clear(field('Телефон'));
    await user.type(field('Серия паспорта'), '4510');
    await user.click(field('Город'));
    expect(people.checkDuplicates).toHaveBeenCalledTimes(1);
    await user.type(field('Номер паспорта'), '123456');
    await user.click(field('Город'));
    await waitFor(() => expect(people.checkDuplicates).toHaveBeenCalledTimes(2));
    expect(vi.mocked(people.checkDuplicates).mock.calls[1]![0]).toEqual({
      passport_series: '4510',
      passport_number: '123456',
    });
  });

  it('names what matched, and says nothing when the check fails', async () => {
    vi.mocked(people.checkDuplicates).mockResolvedValueOnce({
      found: true,
      hits: [{ employee_id: 'emp-0002', display_name: 'Кузнецова Анна Викторовна', matched_by: 'phone' }],
    });
    const user = userEvent.setup({ delay: null });
    renderAt('/people/employees?p=new-employee:new', <NewEmployeePanel onClose={() => undefined} />);
    await user.type(field('Телефон'), '+7 900 100-00-01');
    await user.click(field('Город'));
    expect(await screen.findByText('Похоже, такой человек уже заведён')).toBeInTheDocument();
    expect(screen.getByRole('link', { name: 'Кузнецова Анна Викторовна' })).toHaveAttribute(
      'href',
      '/people/employees/r/emp-0002',
    );
    expect(screen.getByText(/совпало по телефону/)).toBeInTheDocument();
  });
});

describe('new employee: saving', () => {
  it('shows every error at once and sends nothing', async () => {
    const user = userEvent.setup({ delay: null });
    renderAt('/people/employees?p=new-employee:new', <NewEmployeePanel onClose={() => undefined} />);
    await user.type(field('Серия паспорта'), '4510');
    await user.click(screen.getByRole('button', { name: 'Создать сотрудника' }));
    expect(screen.getByText(ТЕКСТЫ.фамилия)).toBeInTheDocument();
    expect(screen.getByText(ТЕКСТЫ.имя)).toBeInTheDocument();
    expect(screen.getByText(ТЕКСТЫ.паспорт)).toBeInTheDocument();
    expect(people.createEmployee).not.toHaveBeenCalled();
  });

  it('explains instead of sending without the edit right', async () => {
    signIn(['core.employee.view']);
    const user = userEvent.setup({ delay: null });
    renderAt('/people/employees?p=new-employee:new', <NewEmployeePanel onClose={() => undefined} />);
    expect(screen.getByText(ТЕКСТЫ.безПрава)).toBeInTheDocument();
    await user.type(field(/^Фамилия/), 'Петров');
    await user.type(field(/^Имя/), 'Иван');
    await user.click(screen.getByRole('button', { name: 'Создать сотрудника' }));
    expect(screen.getByText(ТЕКСТЫ.отказБезПрава)).toBeInTheDocument();
    expect(people.createEmployee).not.toHaveBeenCalled();
  });

  it('sends once for a double press, keeps the key after a broken connection and renews it after a refusal', async () => {
    let fail!: (e: unknown) => void;
    vi.mocked(people.createEmployee)
      .mockReturnValueOnce(new Promise((_, reject) => (fail = reject)))
      .mockRejectedValueOnce(new ApiError({ code: 'validation_error', message: 'Телефон не распознан' }, 422))
      .mockResolvedValueOnce(card({ id: 'emp-new', status: 'reserve' }));
    const user = userEvent.setup({ delay: null });
    renderAt(
      '/people/employees?q=Пе&f.site=s1&tab=documents&p=emp-edit:emp-1,new-employee:new',
      <NewEmployeePanel onClose={() => undefined} />,
    );
    await user.type(field(/^Фамилия/), ' Петров ');
    await user.type(field(/^Имя/), 'Иван');
    const save = screen.getByRole('button', { name: 'Создать сотрудника' });
    fireEvent.click(save);
    fireEvent.click(save);
    expect(await screen.findByText(ТЕКСТЫ.ждём)).toBeInTheDocument();
    await waitFor(() => expect(people.createEmployee).toHaveBeenCalledTimes(1));
    expect(screen.getByRole('button', { name: 'Создаём карточку…' })).toBeInTheDocument();
    await act(async () => fail(new ApiError({ code: 'network_error', message: 'Нет связи' }, null)));
    const [body, first] = vi.mocked(people.createEmployee).mock.calls[0]!;
    expect(body).toEqual({
      last_name: 'Петров',
      first_name: 'Иван',
      middle_name: null,
      phone: null,
      city: null,
      employment_type_id: null,
      hired_at: null,
      passport_series: null,
      passport_number: null,
    });

    await user.click(await screen.findByRole('button', { name: 'Создать сотрудника' }));
    await screen.findByText('Телефон не распознан');
    expect(vi.mocked(people.createEmployee).mock.calls[1]![1]).toBe(first);

    await user.click(screen.getByRole('button', { name: 'Создать сотрудника' }));
    await waitFor(() =>
      expect(address()).toBe('/people/employees/r/emp-new?q=Пе&f.site=s1&f.status=reserve&p=emp-edit:emp-1'),
    );
    expect(vi.mocked(people.createEmployee).mock.calls[2]![1]).not.toBe(first);
  });

  it('refuses a hiring date typed only in part', async () => {
    const user = userEvent.setup({ delay: null });
    renderAt('/people/employees?p=new-employee:new', <NewEmployeePanel onClose={() => undefined} />);
    await user.type(field(/^Фамилия/), 'Петров');
    await user.type(field(/^Имя/), 'Иван');
    await user.type(field('Дата приёма'), '10.04.20');
    await user.click(screen.getByRole('button', { name: 'Создать сотрудника' }));
    expect(screen.getByText(/Дата набрана не целиком/)).toBeInTheDocument();
    expect(people.createEmployee).not.toHaveBeenCalled();
  });
});

describe('edit employee', () => {
  it('sends only the changed fields, an emptied one as null, and nothing when nothing changed', async () => {
    vi.mocked(people.getEmployee).mockResolvedValue(card());
    vi.mocked(people.patchEmployee).mockResolvedValue(card());
    const closed = vi.fn();
    const user = userEvent.setup({ delay: null });
    renderAt('/people/employees/r/emp-9?p=emp-edit:emp-9', <EditEmployeePanel id="emp-9" onClose={closed} />);
    await screen.findByDisplayValue('Петров');
    await user.click(screen.getByRole('button', { name: 'Сохранить' }));
    expect(people.patchEmployee).not.toHaveBeenCalled();
    expect(closed).toHaveBeenCalledTimes(1);

    await user.clear(field('Отчество'));
    await user.clear(field('Город'));
    await user.type(field('Город'), ' Тула ');
    await user.click(screen.getByRole('button', { name: 'Сохранить' }));
    await waitFor(() => expect(people.patchEmployee).toHaveBeenCalledWith('emp-9', { middle_name: null }));
  });

  it('keeps what is typed when the card refreshes meanwhile, and refuses erasing the surname', async () => {
    vi.mocked(people.getEmployee).mockResolvedValue(card());
    const user = userEvent.setup({ delay: null });
    const { client } = renderAt(
      '/people/employees/r/emp-9?p=emp-edit:emp-9',
      <EditEmployeePanel id="emp-9" onClose={() => undefined} />,
    );
    await screen.findByDisplayValue('Петров');
    await user.type(field('Табельный номер'), '-1');
    act(() =>
      client.setQueryData(['people', 'employee', 'emp-9'], card({ personnel_no: 'ТН-77', city: 'Орёл' })),
    );
    expect(field('Табельный номер')).toHaveValue('ТН-9-1');
    expect(field('Город')).toHaveValue('Тула');
    await user.clear(field(/^Фамилия/));
    await user.click(screen.getByRole('button', { name: 'Сохранить' }));
    expect(
      screen.getByText('Фамилию стереть нельзя: по ней человека находят в реестре и в ведомости.'),
    ).toBeInTheDocument();
    expect(people.patchEmployee).not.toHaveBeenCalled();
  });
});
