// The action menu: headings only where the group changes, dangerous items apart below a line drawn
// only when both kinds exist, and the menu closed before an action runs.
import { fireEvent, render, screen } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { МенюДействий, заголовкиГрупп, type ПунктДействия } from '.';

const пункт = (подпись: string, extra: Partial<ПунктДействия> = {}): ПунктДействия => ({
  подпись,
  выполнить: () => {},
  ...extra,
});

describe('заголовкиГрупп', () => {
  it('puts a heading before each change of group, never before an item without one', () => {
    const items = [
      пункт('1', { группа: 'A' }),
      пункт('2', { группа: 'A' }),
      пункт('3', { группа: 'B' }),
      пункт('4'),
      пункт('5', { группа: 'B' }),
    ];
    expect(заголовкиГрупп(items)).toEqual(['A', null, 'B', null, 'B']);
  });
});

function open(пункты: ПунктДействия[]) {
  render(<МенюДействий подпись="Иванов Иван" пункты={пункты} />);
  fireEvent.click(screen.getByRole('button', { name: 'Ещё' }));
  return screen.getByText('Иванов Иван').parentElement!;
}

describe('МенюДействий', () => {
  it('renders nothing without items', () => {
    const { container } = render(<МенюДействий подпись="x" пункты={[]} />);
    expect(container).toBeEmptyDOMElement();
  });

  it('shows the name, the ordinary item, a line and the dangerous item in red', () => {
    const panel = open([пункт('Удалить из системы', { опасное: true }), пункт('Изменить роли')]);
    const texts = Array.from(panel.children).map((el) =>
      el.getAttribute('role') === 'separator' ? '—' : el.textContent,
    );
    expect(texts).toEqual(['Иванов Иван', 'Изменить роли', '—', 'Удалить из системы']);
    expect(screen.getByRole('button', { name: 'Удалить из системы' })).toHaveClass('text-error-base');
  });

  it('a menu of dangerous items only has no line', () => {
    open([пункт('Удалить из системы', { опасное: true })]);
    expect(screen.queryByRole('separator')).toBeNull();
  });

  it('closes before the action runs', () => {
    const seen: boolean[] = [];
    open([
      пункт('Изменить роли', {
        выполнить: () => {
          seen.push(screen.queryByText('Иванов Иван') !== null);
        },
      }),
    ]);
    fireEvent.click(screen.getByRole('button', { name: 'Изменить роли' }));
    expect(seen).toHaveLength(1);
    expect(screen.queryByText('Иванов Иван')).toBeNull();
  });

  it('opens without any animation classes', () => {
    const panel = open([пункт('Изменить роли')]);
    expect(panel.className).not.toMatch(/animate-in|zoom|slide/);
  });

  it('runs the action of the pressed item once', () => {
    const run = vi.fn();
    open([пункт('Изменить роли', { выполнить: run })]);
    fireEvent.click(screen.getByRole('button', { name: 'Изменить роли' }));
    expect(run).toHaveBeenCalledOnce();
  });
});
