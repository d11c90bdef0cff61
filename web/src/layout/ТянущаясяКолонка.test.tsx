// The resizable column: what a stored width means, the limits the window allows, keys on the
// edge, a drag released outside the window, and the double click that forgets the width.
import { fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { ТянущаясяКолонка, вПределах, прочитатьШирину } from './ТянущаясяКолонка';

const KEY = 'zarn.column-width.sheets';

describe('stored width', () => {
  it.each([
    [null, null],
    ['200', null],
    ['319.9', null],
    ['320', 320],
    ['500', 500],
    ['1000', 720],
    ['abc', null],
    ['', null],
    ['Infinity', null],
    ['1e3', 720],
  ])('%j reads as %j', (stored, width) => {
    if (stored !== null) localStorage.setItem(KEY, stored);
    expect(прочитатьШирину('sheets')).toBe(width);
  });

  it('reads nothing when storage throws', () => {
    vi.spyOn(Storage.prototype, 'getItem').mockImplementation(() => {
      throw new Error('denied');
    });
    expect(прочитатьШирину('sheets')).toBeNull();
  });

  it.each([
    [100, undefined, 320],
    [500.4, undefined, 500],
    [900, undefined, 720],
    [900, 420, 420],
    [900, 220, 320],
    [900, 1000, 720],
  ])('вПределах(%d, %j) = %d', (w, ceiling, result) => {
    expect(вПределах(w, ceiling)).toBe(result);
  });
});

function renderInRow(rowWidth: number) {
  const view = render(
    <div data-testid="row">
      <ТянущаясяКолонка ключ="sheets" подпись="Ширина списка ведомостей" className="w-list">
        <p>список</p>
      </ТянущаясяКолонка>
    </div>,
  );
  const row = screen.getByTestId('row');
  vi.spyOn(row, 'getBoundingClientRect').mockReturnValue({ width: rowWidth } as DOMRect);
  const column = row.firstElementChild as HTMLElement;
  vi.spyOn(column, 'getBoundingClientRect').mockImplementation(
    () => ({ width: parseFloat(column.style.getPropertyValue('--ширина-колонки') || '368') }) as DOMRect,
  );
  return { ...view, column, edge: screen.getByRole('separator', { name: 'Ширина списка ведомостей' }) };
}

describe('the edge', () => {
  // Focusing the edge opens its tooltip, which measures itself; jsdom has no ResizeObserver.
  beforeEach(() => {
    vi.stubGlobal(
      'ResizeObserver',
      class {
        observe() {}
        unobserve() {}
        disconnect() {}
      },
    );
  });
  afterEach(() => vi.unstubAllGlobals());

  it.each([
    [900, 'End', 420],
    [900, 'Home', 320],
    [700, 'End', 320],
    [700, 'Home', 320],
    [1400, 'End', 720],
    [1400, 'ArrowRight', 384],
    [1400, 'ArrowLeft', 352],
  ])('in a row of %i, %s gives %i and stores it', (rowWidth, key, width) => {
    const { edge } = renderInRow(rowWidth);
    fireEvent.keyDown(edge, { key });
    expect(localStorage.getItem(KEY)).toBe(String(width));
    expect(edge).toHaveAttribute('aria-valuenow', String(width));
  });

  it('reports its limits to assistive technology when focused', () => {
    const { edge } = renderInRow(900);
    fireEvent.focus(edge);
    expect(edge).toHaveAttribute('aria-valuemin', '320');
    expect(edge).toHaveAttribute('aria-valuemax', '420');
    expect(edge).toHaveAttribute('data-край-колонки');
  });

  it('stores the last dragged width when a move arrives without a button', () => {
    const { edge, column } = renderInRow(1400);
    fireEvent.pointerDown(edge, { button: 0, buttons: 1, clientX: 368, pointerId: 1 });
    fireEvent.pointerMove(edge, { buttons: 1, clientX: 468, pointerId: 1 });
    expect(localStorage.getItem(KEY)).toBeNull();
    fireEvent.pointerMove(edge, { buttons: 0, clientX: 0, pointerId: 1 });
    expect(localStorage.getItem(KEY)).toBe('468');
    expect(column.style.getPropertyValue('--ширина-колонки')).toBe('468px');
    fireEvent.pointerUp(edge, { clientX: 0, pointerId: 1 });
    expect(localStorage.getItem(KEY)).toBe('468');
  });

  it('never stores a cancelled touch position', () => {
    const { edge } = renderInRow(1400);
    fireEvent.pointerDown(edge, { button: 0, buttons: 1, clientX: 368, pointerId: 2 });
    fireEvent.pointerMove(edge, { buttons: 1, clientX: 400, pointerId: 2 });
    fireEvent.pointerCancel(edge, { clientX: 0, pointerId: 2 });
    expect(localStorage.getItem(KEY)).toBe('400');
  });

  it('forgets the width on a double click and returns to the token width', () => {
    localStorage.setItem(KEY, '500');
    const { edge, column } = renderInRow(1400);
    expect(column.style.getPropertyValue('--ширина-колонки')).toBe('500px');
    fireEvent.doubleClick(edge);
    expect(localStorage.getItem(KEY)).toBeNull();
    expect(column.style.getPropertyValue('--ширина-колонки')).toBe('');
    expect(column).toHaveClass('w-list');
  });
});
