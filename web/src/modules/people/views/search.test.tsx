// The register's search while its answer travels: one request, and the rows
// already shown stay as they were divided until the answer's own rows replace them.
import { fireEvent, screen, waitFor } from '@testing-library/react';
import { beforeEach, expect, it, vi } from 'vitest';
import * as people from '@/shared/api/endpoints/people';
import { giveElementsSize } from '@test/unit/jsdom';
import { address, renderAt } from '@test/unit/render';
import { signIn } from '@test/unit/session';
import { PeopleSection } from '../PeopleSection';

giveElementsSize();

vi.mock('@/shared/api/endpoints/people', async (original) => ({
  ...(await original<typeof people>()),
  listEmployees: vi.fn(),
  listEmploymentViews: vi.fn(),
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

const person = (i: number, status: people.EmployeeStatus) =>
  ({
    id: `e${i}`,
    display_name: i < 2 ? `Иванов ${i}` : `Петров ${i}`,
    status,
    fired_at: null,
    site_name: null,
    city: null,
    has_debt: false,
    employment_type_id: null,
  }) as people.EmployeeOut;

// Three on shift and two in reserve; the search finds the two Ivanovs.
const REGISTER = [
  person(0, 'on_shift'),
  person(1, 'reserve'),
  person(2, 'on_shift'),
  person(3, 'on_shift'),
  person(4, 'reserve'),
];
const list = (items: people.EmployeeOut[]) => ({
  items,
  total: items.length,
  generated_at: '2026-08-14T09:00:00Z',
});

beforeEach(() => {
  vi.mocked(people.listEmploymentViews)
    .mockReset()
    .mockResolvedValue({ items: [], total: 0, generated_at: '' });
  signIn(['core.employee.view']);
});

it('a search keeps the rows shown as they were divided until its answer, and asks once', async () => {
  let answer!: (value: ReturnType<typeof list>) => void;
  vi.mocked(people.listEmployees)
    .mockReset()
    .mockImplementation((query) =>
      query?.q ? new Promise((resolve) => (answer = resolve)) : Promise.resolve(list(REGISTER)),
    );
  renderAt('/people/employees', <PeopleSection view="employees" />);
  await screen.findByRole('heading', { name: '3\u00a0человека · на вахте' });

  const search = screen.getByRole('searchbox', { name: /Поиск человека/ });
  fireEvent.change(search, { target: { value: 'Иванов' } });
  fireEvent.keyDown(search, { key: 'Enter' });
  await waitFor(() =>
    expect(people.listEmployees).toHaveBeenLastCalledWith({ q: 'Иванов' }, expect.anything()),
  );
  await waitFor(() => expect(address()).toBe('/people/employees?q=Иванов'));
  // The previous answer is not divided again under «Все»: the reserve does not flash up.
  expect(screen.getByRole('heading', { name: '3\u00a0человека · на вахте' })).toBeInTheDocument();
  expect(screen.queryByText('Петров 4')).toBeNull();
  expect(screen.getByText('Петров 3')).toBeInTheDocument();

  answer(list(REGISTER.slice(0, 2)));
  expect(await screen.findByRole('heading', { name: '2\u00a0человека' })).toBeInTheDocument();
  expect(screen.getByText('Иванов 1')).toBeInTheDocument();
  expect(screen.queryByText('Петров 3')).toBeNull();
  expect(people.listEmployees).toHaveBeenCalledTimes(2);
});
