// The environment marks on the root element and the `useСреда` subscribers: width classes at the
// thresholds, the keyboard formula, when a keyboard counts as known, and that resizes inside one
// width class notify nobody. jsdom has no media queries, so a small fake stands in for them.
import { act, render } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type * as СредаМодуль from '.';

type Модуль = typeof СредаМодуль;

class ФальшивыйЗапрос extends EventTarget {
  constructor(
    readonly media: string,
    public matches: boolean,
  ) {
    super();
  }
}

let грубый = false;
const запросы: ФальшивыйЗапрос[] = [];

function вычислить(q: string): boolean {
  if (q === '(any-pointer: coarse)') return грубый;
  const max = /max-width: (\d+)px/.exec(q);
  if (max) return window.innerWidth <= Number(max[1]);
  const min = /min-width: (\d+)px/.exec(q);
  if (min) return window.innerWidth >= Number(min[1]);
  return false;
}

function установить(ширина: number, тач = грубый) {
  Object.defineProperty(window, 'innerWidth', { configurable: true, value: ширина });
  грубый = тач;
  for (const q of запросы) {
    const было = q.matches;
    q.matches = вычислить(q.media);
    if (было !== q.matches) q.dispatchEvent(new Event('change'));
  }
  window.dispatchEvent(new Event('resize'));
}

let м: Модуль;
let стоп: () => void = () => {};
const корень = () => document.documentElement;

beforeEach(async () => {
  vi.resetModules();
  запросы.length = 0;
  грубый = false;
  Object.defineProperty(window, 'innerWidth', { configurable: true, value: 1280 });
  vi.stubGlobal('matchMedia', (q: string) => {
    const запрос = new ФальшивыйЗапрос(q, вычислить(q));
    запросы.push(запрос);
    return запрос;
  });
  for (const a of ['data-ширина', 'data-ввод', 'data-клавиатура']) корень().removeAttribute(a);
  м = await import('.');
});

afterEach(() => {
  стоп();
  стоп = () => {};
  vi.unstubAllGlobals();
});

describe('width classes', () => {
  it.each([
    [479, 'мало'],
    [480, 'узко'],
    [899, 'узко'],
    [900, 'средне'],
    [1199, 'средне'],
    [1200, 'широко'],
  ])('%i points is %s', (ширина, класс) => {
    expect(м.ширинаПоЧислу(ширина)).toBe(класс);
  });
});

describe('covered height of an on-screen keyboard', () => {
  it.each([
    [1000, 600, 0, 400],
    [1000, 600, 100, 300],
    [1000, 920, 0, 0],
    [1000, 919, 0, 81],
    [1000, 1100, 0, 0],
    [1000, 599.6, 0, 400],
  ])('page %i, visible %d, shift %i covers %i', (высотаСтраницы, высотаВидимого, сдвигСверху, закрыто) => {
    expect(м.высотаКлавиатуры({ высотаСтраницы, высотаВидимого, сдвигСверху })).toBe(закрыто);
  });
});

describe('watching', () => {
  it('marks a computer with a mouse as having a keyboard from the first measurement', () => {
    стоп = м.следитьЗаСредой();
    expect(корень().getAttribute('data-ширина')).toBe('широко');
    expect(корень().getAttribute('data-ввод')).toBe('мышь');
    expect(корень().getAttribute('data-клавиатура')).toBe('есть');
  });

  it('waits on a touch tablet for a key only a real keyboard sends, and keeps it', () => {
    установить(1133, true);
    стоп = м.следитьЗаСредой();
    expect(корень().getAttribute('data-ввод')).toBe('тач');
    expect(корень().getAttribute('data-ширина')).toBe('средне');
    expect(корень().hasAttribute('data-клавиатура')).toBe(false);

    for (const key of ['а', 'b', '1', 'Enter', ' ', 'Backspace', 'Shift']) {
      window.dispatchEvent(new KeyboardEvent('keydown', { key }));
    }
    expect(корень().hasAttribute('data-клавиатура')).toBe(false);

    window.dispatchEvent(new KeyboardEvent('keydown', { key: 'F5' }));
    expect(корень().getAttribute('data-клавиатура')).toBe('есть');
    установить(744, true);
    expect(корень().getAttribute('data-ширина')).toBe('узко');
    expect(корень().getAttribute('data-клавиатура')).toBe('есть');
  });

  it.each([
    { key: 'Tab' },
    { key: 'Escape' },
    { key: 'ArrowLeft' },
    { key: 'F12' },
    { key: 'c', ctrlKey: true },
    { key: 'x', altKey: true },
    { key: 'k', metaKey: true },
  ])('counts %j as a real keyboard', (e) => {
    expect(м.клавишаНастоящая({ ctrlKey: false, altKey: false, metaKey: false, ...e })).toBe(true);
  });

  it('notifies subscribers only when the width class changes', () => {
    стоп = м.следитьЗаСредой();
    установить(1000);
    let отрисовок = 0;
    function Пробник() {
      отрисовок += 1;
      return <span>{м.useСреда().ширина}</span>;
    }
    const { container } = render(<Пробник />);
    const начало = отрисовок;
    act(() => установить(1100));
    expect(отрисовок).toBe(начало);
    expect(container.textContent).toBe('средне');
    act(() => установить(1250));
    expect(отрисовок).toBe(начало + 1);
    expect(container.textContent).toBe('широко');
  });

  it('stops listening when stopped', () => {
    стоп = м.следитьЗаСредой();
    стоп();
    установить(500);
    expect(корень().getAttribute('data-ширина')).toBe('широко');
  });

  it('writes the covered height where there is a visual viewport', () => {
    const видимое = Object.assign(new EventTarget(), { height: 800, offsetTop: 0 });
    vi.stubGlobal('visualViewport', видимое);
    Object.defineProperty(window, 'innerHeight', { configurable: true, value: 800 });
    стоп = м.следитьЗаСредой();
    expect(корень().style.getPropertyValue('--zarn-клавиатура')).toBe('0px');
    видимое.height = 500;
    видимое.dispatchEvent(new Event('resize'));
    expect(корень().style.getPropertyValue('--zarn-клавиатура')).toBe('300px');
    корень().style.removeProperty('--zarn-клавиатура');
  });

  it('scrolls a focused field into view on touch only, after the keyboard settles', () => {
    vi.useFakeTimers();
    try {
      const поле = document.createElement('input');
      document.body.append(поле);
      const прокрутка = vi.fn();
      поле.scrollIntoView = прокрутка;

      стоп = м.следитьЗаСредой();
      поле.dispatchEvent(new FocusEvent('focusin', { bubbles: true }));
      vi.advanceTimersByTime(300);
      expect(прокрутка).not.toHaveBeenCalled();

      установить(1133, true);
      поле.dispatchEvent(new FocusEvent('focusin', { bubbles: true }));
      vi.advanceTimersByTime(200);
      expect(прокрутка).not.toHaveBeenCalled();
      vi.advanceTimersByTime(60);
      expect(прокрутка).toHaveBeenCalledWith({ block: 'center', behavior: 'smooth' });
      поле.remove();
    } finally {
      vi.useRealTimers();
    }
  });
});
