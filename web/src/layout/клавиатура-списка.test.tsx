// The keyboard walk: from the search field into the rows, along them without wrapping, from the
// open row when nothing is focused, and never inside a control that owns its arrows.
import { fireEvent, render, screen } from '@testing-library/react';
import { createPortal } from 'react-dom';
import { describe, expect, it } from 'vitest';
import { ПРИЗНАК_СТРОКИ, useКлавиатураСписка } from './клавиатура-списка';

function Column({ current, dialog = false }: { current?: number; dialog?: boolean }) {
  const клавиатура = useКлавиатураСписка();
  return (
    <div {...клавиатура}>
      {/* A dialog opened from inside the column renders in a portal; React still passes its keys up here. */}
      {dialog &&
        createPortal(
          <div role="dialog" aria-label="Причина">
            <input aria-label="Причина" />
          </div>,
          document.body,
        )}
      <input aria-label="Поиск" />
      <div role="combobox" tabIndex={0} aria-label="Отбор" aria-expanded="false" aria-controls="x" />
      <textarea aria-label="Заметка" />
      {['Андреев', 'Борисов', 'Волков'].map((name, i) => (
        <a
          key={name}
          href={`#${name}`}
          {...{ [ПРИЗНАК_СТРОКИ]: '' }}
          aria-current={i === current ? 'true' : undefined}
        >
          {name}
        </a>
      ))}
      <a href="#other">Не строка</a>
    </div>
  );
}

const focused = () => document.activeElement?.textContent;
const press = (el: Element, key: string, extra: Partial<KeyboardEventInit> = {}) =>
  fireEvent.keyDown(el, { key, ...extra });

describe('list keyboard', () => {
  it.each(['ArrowDown', 'ArrowUp', 'Home', 'End'])(
    '%s in a dialog opened from the column stays the dialog’s',
    (key) => {
      render(<Column dialog />);
      const field = screen.getByRole('textbox', { name: 'Причина' });
      field.focus();
      const event = new KeyboardEvent('keydown', { key, bubbles: true, cancelable: true });
      field.dispatchEvent(event);
      expect(event.defaultPrevented).toBe(false);
      expect(document.activeElement).toBe(field);
    },
  );

  it.each([
    ['ArrowDown', 'Андреев'],
    ['ArrowUp', 'Волков'],
    ['Home', 'Андреев'],
    ['End', 'Волков'],
  ])('%s in the search field focuses %s', (key, name) => {
    render(<Column />);
    const search = screen.getByLabelText('Поиск');
    search.focus();
    press(search, key);
    expect(focused()).toBe(name);
  });

  it('walks along the rows and stops at either end', () => {
    render(<Column />);
    const first = screen.getByText('Андреев');
    first.focus();
    press(first, 'ArrowUp');
    expect(focused()).toBe('Андреев');
    press(first, 'ArrowDown');
    press(document.activeElement!, 'ArrowDown');
    expect(focused()).toBe('Волков');
    press(document.activeElement!, 'ArrowDown');
    expect(focused()).toBe('Волков');
  });

  it('starts from the open row when no row has focus', () => {
    render(<Column current={1} />);
    const search = screen.getByLabelText('Поиск');
    search.focus();
    press(search, 'ArrowDown');
    expect(focused()).toBe('Волков');
  });

  it('leaves keys alone inside a combobox or a text area, and with modifiers', () => {
    render(<Column />);
    for (const label of ['Отбор', 'Заметка']) {
      const el = screen.getByLabelText(label);
      el.focus();
      const notPrevented = press(el, 'ArrowDown');
      expect(notPrevented).toBe(true);
      expect(document.activeElement).toBe(el);
    }
    const search = screen.getByLabelText('Поиск');
    search.focus();
    press(search, 'ArrowDown', { altKey: true });
    press(search, 'End', { ctrlKey: true });
    expect(document.activeElement).toBe(search);
  });
});
