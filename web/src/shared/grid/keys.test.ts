// The grid's key map as a table: what each key asks for on the grid and in its field, and which
// keys are left alone so the keyboard can leave the grid.
import { describe, expect, it } from 'vitest';
import { fieldKeyAction, gridKeyAction, type KeyPress } from './keys';

const press = (key: string, mods: Partial<Omit<KeyPress, 'key'>> = {}): KeyPress => ({
  key,
  shiftKey: false,
  ctrlKey: false,
  metaKey: false,
  ...mods,
});

const AT = { rowIndex: 3, columnIndex: 2 };
const LAST_COLUMN = 4;

describe('keys on the grid', () => {
  it.each([
    ['↓ moves a row down', press('ArrowDown'), AT, { kind: 'move', rows: 1, columns: 0, extend: false }],
    [
      'Shift+← extends leftwards',
      press('ArrowLeft', { shiftKey: true }),
      AT,
      { kind: 'move', rows: 0, columns: -1, extend: true },
    ],
    [
      'an arrow works with no cursor yet',
      press('ArrowUp'),
      null,
      { kind: 'move', rows: -1, columns: 0, extend: false },
    ],
    [
      'Ctrl+↓ is still a move',
      press('ArrowDown', { ctrlKey: true }),
      AT,
      { kind: 'move', rows: 1, columns: 0, extend: false },
    ],
    ['Tab goes to the next column', press('Tab'), AT, { kind: 'column', to: 3 }],
    ['Shift+Tab to the previous', press('Tab', { shiftKey: true }), AT, { kind: 'column', to: 1 }],
    ['Enter edits with the whole text', press('Enter'), AT, { kind: 'edit' }],
    ['F2 too', press('F2'), AT, { kind: 'edit' }],
    ['a digit starts an edit with itself', press('7'), AT, { kind: 'edit', typed: '7' }],
    ['a Cyrillic letter too', press('ж'), AT, { kind: 'edit', typed: 'ж' }],
    ['the menu key opens the menu', press('ContextMenu'), null, { kind: 'menu' }],
    ['Shift+F10 too', press('F10', { shiftKey: true }), AT, { kind: 'menu' }],
    ['Ctrl+D fills down', press('d', { ctrlKey: true }), AT, { kind: 'fill' }],
    ['Cmd+D too', press('D', { metaKey: true }), AT, { kind: 'fill' }],
    ['Ctrl with В, the same key on the Russian layout', press('в', { ctrlKey: true }), AT, { kind: 'fill' }],
  ] as const)('%s', (_, e, cursor, action) => {
    expect(gridKeyAction(e, cursor, LAST_COLUMN)).toEqual(action);
  });

  it.each([
    ['Tab on the last column leaves the grid', press('Tab'), { rowIndex: 0, columnIndex: LAST_COLUMN }],
    [
      'Shift+Tab on the first column leaves it',
      press('Tab', { shiftKey: true }),
      { rowIndex: 0, columnIndex: 0 },
    ],
    ['Tab with no cursor leaves it', press('Tab'), null],
    ['Enter with no cursor is not the grid’s', press('Enter'), null],
    ['a character with no cursor is not taken', press('5'), null],
    ['F10 alone is the browser’s', press('F10'), AT],
    ['Ctrl+C is the clipboard’s', press('c', { ctrlKey: true }), AT],
    ['a named key is no character', press('Home'), AT],
  ] as const)('%s', (_, e, cursor) => {
    expect(gridKeyAction(e, cursor, LAST_COLUMN)).toBeNull();
  });
});

describe('keys in the edit field', () => {
  it.each([
    [press('Enter'), false, 'down'],
    [press('Tab'), false, 'right'],
    [press('Tab', { shiftKey: true }), false, 'left'],
    [press('Escape'), false, 'cancel'],
    [press('a'), false, null],
    [press('Backspace'), false, null],
    // Enter that ends an input method's composition is the composition's.
    [press('Enter'), true, null],
    [press('Escape'), true, null],
  ] as const)('%o while composing %s → %s', (e, composing, action) => {
    expect(fieldKeyAction(e, composing)).toBe(action);
  });
});
