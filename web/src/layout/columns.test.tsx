// The list and detail columns: the filters button tells which filters are in force, the slice
// mark is honest about its day, the drawer is closed by default, and "К списку" leaves the card
// by dropping only the row from the address.
import { fireEvent, render, screen } from '@testing-library/react';
import { createMemoryRouter, MemoryRouter, RouterProvider, useLocation } from 'react-router';
import { describe, expect, it } from 'vitest';
import { DetailPane, путьСписка } from './DetailPane';
import { ListPane } from './ListPane';

describe('ListPane', () => {
  it('names the filters in force on the closed button and opens the drawer on press', () => {
    render(
      <ListPane caption="281 человек" appliedFilters={['статус', 'регион']} filters={<label>Статус</label>}>
        <p>строки</p>
      </ListPane>,
    );
    const button = screen.getByRole('button', { name: 'Отбор: статус, регион' });
    expect(button).toHaveAttribute('aria-expanded', 'false');
    expect(screen.queryByText('Статус')).toBeNull();
    fireEvent.click(button);
    expect(button).toHaveAttribute('aria-expanded', 'true');
    expect(screen.getByText('Статус')).toBeInTheDocument();
  });

  it('says "Отборы" when none is in force, and shows no filter line without filters or action', () => {
    const { rerender } = render(
      <ListPane caption="74 заявки" filters={<span />}>
        <p />
      </ListPane>,
    );
    expect(screen.getByRole('button', { name: 'Отборы' })).toBeInTheDocument();
    rerender(
      <ListPane caption="74 заявки">
        <p />
      </ListPane>,
    );
    expect(screen.queryByRole('button')).toBeNull();
  });

  it.each([
    [null, null],
    [undefined, null],
    [0, null],
    [new Date(Date.now() - 36 * 3600 * 1000), /^данные на \d\d\.\d\d\.\d{4}, \d\d:\d\d$/],
    [new Date(), /^данные на \d\d:\d\d$/],
  ])('slice %s', (sliceAt, mark) => {
    render(
      <ListPane caption="5 объектов" sliceAt={sliceAt}>
        <p />
      </ListPane>,
    );
    const text = screen.queryByText(/^данные на/)?.textContent ?? null;
    if (mark === null) expect(text).toBeNull();
    else expect(text).toMatch(mark);
  });
});

function Where() {
  const l = useLocation();
  return <output>{l.pathname + l.search}</output>;
}

describe('DetailPane', () => {
  it.each([
    ['/people/employees/r/abc', '/people/employees'],
    ['/people/employees/r/a%2Fb/', '/people/employees'],
    ['/people/employees', '/people/employees'],
  ])('the list of %s is %s', (path, list) => {
    expect(путьСписка(path)).toBe(list);
  });

  it('"К списку" drops the row and keeps the query, replacing the entry', () => {
    const router = createMemoryRouter(
      [
        {
          path: '*',
          element: (
            <>
              <DetailPane title="Иванов">карточка</DetailPane>
              <Where />
            </>
          ),
        },
      ],
      {
        initialEntries: ['/people/employees', '/people/employees/r/7?q=%D0%B8%D0%B2&tab=payslip'],
        initialIndex: 1,
      },
    );
    render(<RouterProvider router={router} />);
    fireEvent.click(screen.getByRole('button', { name: 'К списку' }));
    expect(screen.getByRole('status').textContent).toBe('/people/employees?q=%D0%B8%D0%B2&tab=payslip');
    expect(router.state.historyAction).toBe('REPLACE');
  });

  it('keeps actions and tabs out of print', () => {
    render(
      <MemoryRouter>
        <DetailPane title="Иванов" actions={<button>Рассчитать</button>} tabs={<nav>вкладки</nav>}>
          тело
        </DetailPane>
      </MemoryRouter>,
    );
    expect(screen.getByRole('button', { name: 'Рассчитать' }).closest('[data-печать]')).toHaveAttribute(
      'data-печать',
      'скрыть',
    );
    expect(screen.getByText('вкладки').closest('[data-печать]')).toHaveAttribute('data-печать', 'скрыть');
    expect(screen.getByRole('heading', { name: 'Иванов' }).closest('[data-печать]')).toBeNull();
  });
});
