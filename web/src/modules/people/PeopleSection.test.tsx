// The register screen: tabs and rows from one answer, rows one height apart, the selection that
// a change of tab empties and opening a row keeps, who sees selection boxes and which bulk
// actions, the refusal of "Новый сотрудник" without the right, an incomplete page, the search
// replacing the history entry, the composition in the detail column and the unknown view.
import { act, fireEvent, screen, waitFor, within } from '@testing-library/react';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import * as people from '@/shared/api/endpoints/people';
import { giveElementsSize } from '@test/unit/jsdom';
import { address, renderAt } from '@test/unit/render';
import { signIn } from '@test/unit/session';
import { PeopleSection } from './PeopleSection';

giveElementsSize();

vi.mock('@/shared/api/endpoints/people', async (original) => ({
  ...(await original<typeof people>()),
  listEmployees: vi.fn(),
  listEmploymentViews: vi.fn(),
  getEmployee: vi.fn(),
}));
vi.mock('@/shared/org/queries', () => ({
  useSitesQuery: () => ({
    data: { items: [], total: 0, generated_at: '' },
    isPending: false,
    isError: false,
    error: null,
  }),
  useEmploymentTypesQuery: () => ({
    data: { items: [], total: 0, generated_at: '' },
    isPending: false,
    isError: false,
  }),
}));

const STATES: people.EmployeeStatus[] = [
  'on_shift',
  'on_shift',
  'on_shift',
  'on_shift',
  'reserve',
  'reserve',
  'fired',
];
const rows = STATES.map(
  (status, i) =>
    ({
      id: `e${i}`,
      display_name: `Человек ${i}`,
      status,
      fired_at: status === 'fired' ? '2026-03-29' : null,
      site_name: i === 0 ? 'Склад' : null,
      city: 'Тула',
      has_debt: i === 1,
      employment_type_id: null,
    }) as people.EmployeeOut,
);

function answer(items = rows, total = items.length) {
  vi.mocked(people.listEmployees).mockResolvedValue({ items, total, generated_at: '2026-08-14T09:00:00Z' });
}

beforeEach(() => {
  vi.mocked(people.listEmployees).mockReset();
  vi.mocked(people.listEmploymentViews)
    .mockReset()
    .mockResolvedValue({
      items: [{ employment_type_id: null, title: 'Без типа оформления', count: 7 }],
      total: 7,
      generated_at: '',
    });
  vi.mocked(people.getEmployee).mockReset().mockResolvedValue(rows[0]!);
  answer();
  signIn(['core.employee.view', 'core.employee.edit', 'core.user.invite']);
});

const tabs = () => screen.getByRole('tablist', { name: 'Состояние людей' });
const box = (n: number) => screen.getByRole('checkbox', { name: `Выбрать: Человек ${n}` });

describe('the register', () => {
  it('opens on "На вахте" with counts from the same answer and asks the server without a state', async () => {
    renderAt('/people/employees', <PeopleSection view="employees" />);
    expect(await screen.findByRole('heading', { name: '4\u00a0человека · на вахте' })).toBeInTheDocument();
    expect(within(tabs()).getByRole('tab', { name: 'На вахте 4' })).toHaveAttribute('aria-selected', 'true');
    expect(within(tabs()).queryByRole('tab', { name: /Отпуск/ })).toBeNull();
    expect(within(tabs()).getByRole('tab', { name: 'Все 7' })).toBeInTheDocument();
    expect(people.listEmployees).toHaveBeenCalledWith({}, expect.anything());
    // Rows on a state tab carry no badge; the subtitle leads with the debt.
    expect(screen.getByText('есть долг · без объекта · Тула')).toBeInTheDocument();
    expect(screen.queryByText('На вахте', { selector: '[class*="rounded-full"]' })).toBeNull();
    // The detail column answers who is in the register.
    expect(screen.getByRole('heading', { name: 'Кто в реестре' })).toBeInTheDocument();
  });

  it('badges every row on "Все", the dismissed with their date', async () => {
    renderAt('/people/employees?f.status=all', <PeopleSection view="employees" />);
    expect(await screen.findByText('Уволен 29.03.2026')).toBeInTheDocument();
    expect(screen.getAllByText('На вахте').length).toBeGreaterThanOrEqual(4);
  });

  it('stands its rows one height apart without measuring them (the document says a row is 57 tall)', async () => {
    renderAt('/people/employees?f.status=all', <PeopleSection view="employees" />);
    await screen.findByText('Уволен 29.03.2026');
    const offsets = screen
      .getAllByRole('link', { name: /Человек \d/ })
      .map((link) => link.closest<HTMLElement>('[style*="translateY"]')?.style.transform);
    expect(offsets.slice(0, 3)).toEqual(['translateY(0px)', 'translateY(48px)', 'translateY(96px)']);
  });

  it('empties the selection when the tab changes and keeps it when a row opens', async () => {
    const { router } = renderAt('/people/employees?f.status=all', <PeopleSection view="employees" />);
    await screen.findByText('Человек 0');
    for (const n of [0, 1, 2]) fireEvent.click(box(n));
    expect(screen.getByText('Выделено 3 человека')).toBeInTheDocument();
    await act(() => router.navigate('/people/employees/r/e1?f.status=all'));
    expect(screen.getByText('Выделено 3 человека')).toBeInTheDocument();
    fireEvent.mouseDown(within(tabs()).getByRole('tab', { name: 'Резерв 2' }));
    await waitFor(() => expect(address()).toBe('/people/employees/r/e1?f.status=reserve'));
    expect(router.state.historyAction).toBe('REPLACE');
    expect(screen.queryByText(/^Выделено/)).toBeNull();
  });

  it('shows the boxes and a filled invitation to a person who may only invite, and no boxes to one who may do neither', async () => {
    signIn(['core.employee.view', 'core.user.invite']);
    const view = renderAt('/people/employees', <PeopleSection view="employees" />);
    await screen.findByText('Человек 0');
    fireEvent.click(box(0));
    const bar = screen.getByRole('group', { name: 'Действия над выделенными людьми' });
    expect(within(bar).queryByLabelText('Новый статус')).toBeNull();
    expect(within(bar).queryByRole('button', { name: 'Сменить статус пачкой' })).toBeNull();
    expect(within(bar).getByRole('link', { name: 'Пригласить выбранных' })).toHaveAttribute(
      'href',
      '/people/employees?p=emp-invite:%D0%B2%D1%8B%D0%B1%D0%BE%D1%80',
    );
    view.unmount();
    signIn(['core.employee.view']);
    renderAt('/people/employees', <PeopleSection view="employees" />);
    await screen.findByText('Человек 0');
    expect(screen.queryByRole('checkbox')).toBeNull();
  });

  it('explains "Новый сотрудник" without the right and opens the panel with it', async () => {
    signIn(['core.employee.view']);
    const view = renderAt('/people/employees?q=Че', <PeopleSection view="employees" />);
    fireEvent.click(await screen.findByRole('button', { name: 'Новый сотрудник' }));
    expect(
      screen.getByText(
        'Заводит людей кадровая служба. Вашей роли это не разрешено: попросите кадры внести человека.',
      ),
    ).toBeInTheDocument();
    expect(address()).toBe('/people/employees?q=Че');
    view.unmount();
    signIn(['core.employee.view', 'core.employee.edit']);
    const again = renderAt('/people/employees?q=Че', <PeopleSection view="employees" />);
    fireEvent.click(await screen.findByRole('button', { name: 'Новый сотрудник' }));
    expect(address()).toBe('/people/employees?q=Че&p=new-employee:new');
    expect(again.router.state.historyAction).toBe('PUSH');
  });

  it('shows an incomplete page whole, without tabs or composition, with the server total', async () => {
    answer(rows, 620);
    renderAt('/people/employees', <PeopleSection view="employees" />);
    expect(await screen.findByRole('heading', { name: '620\u00a0человек' })).toBeInTheDocument();
    expect(screen.queryByRole('tablist', { name: 'Состояние людей' })).toBeNull();
    expect(screen.getByText(/^Показаны первые 7 из 620\./)).toBeInTheDocument();
    expect(screen.getByText('Человек не выбран')).toBeInTheDocument();
  });

  it('applies the search by replacing the history entry and narrows the heading to "Кто в выборке"', async () => {
    const { router } = renderAt('/people/employees', <PeopleSection view="employees" />);
    await screen.findByText('Человек 0');
    const search = screen.getByRole('searchbox', { name: /Поиск человека/ });
    fireEvent.change(search, { target: { value: 'Чел' } });
    fireEvent.keyDown(search, { key: 'Enter' });
    await waitFor(() => expect(address()).toBe('/people/employees?q=Чел'));
    expect(router.state.historyAction).toBe('REPLACE');
    await waitFor(() =>
      expect(people.listEmployees).toHaveBeenLastCalledWith({ q: 'Чел' }, expect.anything()),
    );
    expect(await screen.findByRole('heading', { name: 'Кто в выборке' })).toBeInTheDocument();
  });

  it('says which tab is empty and where the people are, with a way to show all', async () => {
    answer(rows.filter((r) => r.status !== 'fired'));
    renderAt('/people/employees?f.status=fired', <PeopleSection view="employees" />);
    expect(await screen.findByText('Уволенных нет')).toBeInTheDocument();
    expect(screen.getByText('В реестре 6 человек: на вахте 4, резерв 2')).toBeInTheDocument();
    fireEvent.click(screen.getByRole('button', { name: 'Показать всех' }));
    await waitFor(() => expect(address()).toBe('/people/employees?f.status=all'));
  });

  it('explains a view the section does not have', () => {
    renderAt('/people/type-', <PeopleSection />);
    expect(screen.getByText('Представления «type-» в разделе «Люди» нет')).toBeInTheDocument();
    expect(screen.getByRole('link', { name: 'К реестру людей' })).toHaveAttribute(
      'href',
      '/people/employees',
    );
  });
});
