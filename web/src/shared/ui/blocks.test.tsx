// Layout blocks: the list row's selection slot and cut texts, the card field's missing and pending forms, the
// month stepper's spoken names and the one-time focus on a block.
import { act, fireEvent, render, renderHook, screen } from '@testing-library/react';
import { MemoryRouter, Route, Routes } from 'react-router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { Block, useФокус } from './block';
import { CategoryBarChart, долиКатегорий } from './chart-category-bar';
import { breakpointsFor, зазорКолонок } from './chart-stack-bar';
import { FieldList, FieldRow } from './field-row';
import { ListRow, ПРИЗНАК_СТРОКИ } from './list-row';
import { PeriodStepper } from './period-stepper';
import { RowCheckbox } from './row-checkbox';

describe('ListRow', () => {
  function rows() {
    const onChecked = vi.fn();
    render(
      <MemoryRouter initialEntries={['/people']}>
        <Routes>
          <Route
            path="/people"
            element={
              <ListRow
                to="/people/all/r/7"
                selected
                title="Иванов Иван Иванович"
                subtitle="Охранник · Москва"
                value="12 500"
                select={
                  <RowCheckbox id="r7" label="Выбрать: Иванов" checked={false} onCheckedChange={onChecked} />
                }
              />
            }
          />
          <Route path="/people/all/r/7" element={<p>карточка</p>} />
        </Routes>
      </MemoryRouter>,
    );
    return onChecked;
  }

  it('carries the row marker, is current, and keeps the amount on the title line', () => {
    rows();
    const link = screen.getByRole('link');
    expect(link).toHaveAttribute(ПРИЗНАК_СТРОКИ);
    expect(link).toHaveAttribute('aria-current', 'true');
    expect(screen.getByText('12 500')).toHaveClass('tabular-nums');
    expect(screen.getByText('12 500').parentElement).toContainElement(
      screen.getByText('Иванов Иван Иванович'),
    );
  });

  it('a tap on the checkbox selects without navigating; the box always shows, leaving no empty gutter', () => {
    const onChecked = rows();
    const slot = document.querySelector('[data-выбор-строки]')!;
    expect(slot.className).not.toMatch(/opacity-0|pointer-events-none/);
    fireEvent.click(screen.getByRole('checkbox', { name: 'Выбрать: Иванов' }));
    expect(onChecked).toHaveBeenCalledWith(true);
    expect(screen.queryByText('карточка')).toBeNull();
  });

  it.each([
    ['cut', 300, 'Иванов Иван Иванович'],
    ['fitting', 120, null],
  ])('a %s title shows its whole text on hover, and only then', (_, scrollWidth, title) => {
    rows();
    const name = screen.getByText('Иванов Иван Иванович');
    Object.defineProperty(name, 'clientWidth', { configurable: true, value: 120 });
    Object.defineProperty(name, 'scrollWidth', { configurable: true, value: scrollWidth });
    fireEvent.mouseEnter(name);
    expect(name.getAttribute('title')).toBe(title);
    Object.defineProperty(name, 'scrollWidth', { configurable: true, value: 120 });
    fireEvent.mouseEnter(name);
    expect(name).not.toHaveAttribute('title');
  });
});

describe('FieldRow', () => {
  it('a missing value says so, a pending one is a half-width skeleton without its note', () => {
    render(
      <FieldList title="Документы">
        <FieldRow label="ИНН" value={null} missingNote="Без ИНН не выйдет выплата" />
        <FieldRow label="СНИЛС" value="123" pending note="из кадров" />
      </FieldList>,
    );
    expect(screen.getByText('не заполнено')).toBeInTheDocument();
    expect(screen.getByText('Без ИНН не выйдет выплата')).toBeInTheDocument();
    expect(document.querySelector('.animate-pulse')).toHaveClass('w-1/2');
    expect(screen.queryByText('из кадров')).toBeNull();
  });
});

describe('PeriodStepper', () => {
  it('names its buttons with whose calendar it is and why next is refused, never disabling it', () => {
    const onNext = vi.fn();
    render(
      <PeriodStepper
        title="Май 2026"
        onPrev={() => {}}
        onNext={onNext}
        ariaName="начала периода"
        nextDisabledReason="Дальше ведомостей нет"
      />,
    );
    expect(screen.getByRole('button', { name: 'Предыдущий месяц, начала периода' })).toBeInTheDocument();
    const next = screen.getByRole('button', {
      name: 'Следующий месяц, начала периода. Дальше ведомостей нет',
    });
    expect(next).toBeEnabled();
    fireEvent.click(next);
    expect(onNext).toHaveBeenCalledOnce();
  });

  it('holds a same-width placeholder while the month is unknown', () => {
    render(<PeriodStepper title={null} onPrev={() => {}} onNext={() => {}} />);
    expect(screen.getByRole('status', { name: 'Определяем месяц' })).toBeInTheDocument();
  });
});

describe('useФокус', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it('scrolls to a late block once and rings it for 1.5 s', () => {
    const { result } = renderHook(() => useФокус(true));
    const el = document.createElement('section');
    el.scrollIntoView = vi.fn();
    act(() => result.current.ссылка(null));
    expect(result.current.className).toBe('');
    act(() => result.current.ссылка(el));
    expect(el.scrollIntoView).toHaveBeenCalledWith({ behavior: 'smooth', block: 'start' });
    expect(result.current.className).toContain('ring-primary-base');
    act(() => result.current.ссылка(el));
    expect(el.scrollIntoView).toHaveBeenCalledOnce();
    act(() => vi.advanceTimersByTime(1500));
    expect(result.current.className).toBe('');
  });

  it('does nothing when not wanted', () => {
    const { result } = renderHook(() => useФокус(false));
    const el = document.createElement('section');
    el.scrollIntoView = vi.fn();
    act(() => result.current.ссылка(el));
    expect(el.scrollIntoView).not.toHaveBeenCalled();
  });
});

describe('chart arithmetic', () => {
  it('splits a sum into shares and draws nothing numeric for a zero total', () => {
    expect(долиКатегорий([50, 30, 20])).toEqual([50, 30, 20]);
    expect(долиКатегорий([0, 0])).toBeNull();
    expect(долиКатегорий([Number.NaN, 10])).toEqual([0, 100]);
    const { container } = render(
      <CategoryBarChart
        data={[
          { label: 'a', value: 0 },
          { label: 'b', value: 0 },
        ]}
      />,
    );
    expect(container.innerHTML).not.toContain('NaN');
  });

  it.each([
    [700, 2],
    [800, 4],
    [1100, 12],
  ])('a window %s wide spaces the columns by %s', (width, gap) => {
    expect(зазорКолонок(breakpointsFor(width))).toBe(gap);
  });
});

describe('a block whose content cannot be drawn', () => {
  it('says so in place with the marker, and the block beside it stands', () => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    const Broken = (): never => {
      throw new Error('копейки передаются целым числом, получено 1.5');
    };
    render(
      <>
        <Block title="Долги">
          <Broken />
        </Block>
        <Block title="Потери">
          <p>12 000 ₽</p>
        </Block>
      </>,
    );
    expect(screen.getByText(/Блок не удалось показать/)).toBeInTheDocument();
    expect(document.querySelector('[data-unreadable]')!.getAttribute('title')).toMatch(/Долги.*1\.5/);
    expect(screen.getByText('12 000 ₽')).toBeInTheDocument();
  });
});
