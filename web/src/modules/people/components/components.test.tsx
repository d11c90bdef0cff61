// The section's small pieces: when the view switcher has something to switch, what a row says and
// which badge it carries, the duplicate notice that renders only real hits, and the regions the
// filter offers from the sites.
import { render, screen } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import { describe, expect, it } from 'vitest';
import type { EmploymentView } from '@/shared/api/endpoints/people';
import { DEFAULT_VIEW } from '../route';
import { DuplicateNotice } from './DuplicateNotice';
import { регионы } from './RegisterFilters';
import { пунктыСрезов } from './ViewSwitcher';
import { меткаСтроки, подписьСтроки } from './СтрокаСотрудника';

const views = (items: EmploymentView[], total: number) => ({ items, total, generated_at: '' });

describe('view switcher items', () => {
  it.each([
    [
      'nobody has a type yet',
      views([{ employment_type_id: null, title: 'Без типа оформления', count: 286 }], 286),
      DEFAULT_VIEW,
      null,
    ],
    [
      'a slice smaller than the whole',
      views([{ employment_type_id: 'et-1', title: 'Штатные', count: 82 }], 320),
      DEFAULT_VIEW,
      ['Все 320', 'Штатные 82'],
    ],
    [
      'a link to a type the answer does not list',
      views([{ employment_type_id: null, title: 'Без типа оформления', count: 286 }], 286),
      { kind: 'employment', typeId: 'et-9' },
      ['Все 286', 'Без типа оформления 286', 'Выбранный срез'],
    ],
  ] as const)('%s', (_name, answer, current, items) => {
    const result = пунктыСрезов(answer, current);
    expect(result && result.map((п) => (п.count === null ? п.title : `${п.title} ${п.count}`))).toEqual(
      items,
    );
  });
});

describe('a register row', () => {
  it.each([
    [{ has_debt: true, site_name: 'Склад', city: ' Тула ' }, 'есть долг · Склад · Тула'],
    [{ has_debt: false, site_name: null, city: '  ' }, 'без объекта'],
  ])('subtitle %#', (person, text) => expect(подписьСтроки(person)).toBe(text));

  it.each([
    ['on_shift', null, 'all', 'На вахте'],
    ['on_shift', null, 'on_shift', null],
    ['fired', '2026-03-29', 'fired', 'Уволен 29.03.2026'],
    ['fired', null, 'fired', null],
    ['fired', null, 'all', 'Уволен'],
  ] as const)('badge of %s (%s) on %s', (status, fired_at, tab, badge) =>
    expect(меткаСтроки({ status, fired_at }, tab)).toBe(badge),
  );
});

describe('the duplicate notice', () => {
  const show = (report: Parameters<typeof DuplicateNotice>[0]['report']) =>
    render(
      <MemoryRouter>
        <DuplicateNotice report={report} note="Решите сами." />
      </MemoryRouter>,
    );

  it('renders nothing for a report without hits', () => {
    const { container } = show({ found: true, hits: [] });
    expect(container).toBeEmptyDOMElement();
  });

  it('counts several hits and says what matched for each', () => {
    show({
      found: true,
      hits: [
        { employee_id: 'a', display_name: 'Иванов С. П.', matched_by: 'phone' },
        { employee_id: 'b', display_name: 'Иванов С. И.', matched_by: 'document' },
      ],
    });
    expect(screen.getByText('Похожих карточек найдено: 2')).toBeInTheDocument();
    expect(screen.getByText(/совпало по паспорту/)).toBeInTheDocument();
    expect(screen.getByRole('link', { name: 'Иванов С. И.' })).toHaveAttribute(
      'href',
      '/people/employees/r/b',
    );
  });
});

describe('the regions of the sites', () => {
  it('offers each region once in Russian order and skips what is no region, never failing the filters', () => {
    const sites = [
      { region: ' Тверь ' },
      { region: 'Москва' },
      { region: 77 },
      null,
      { region: '' },
      {},
      { region: 'Тверь' },
    ] as unknown as { region: string | null }[];
    expect(регионы(sites)).toEqual(['Москва', 'Тверь']);
  });
});
