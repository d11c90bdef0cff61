// The panel stack drawn from the address: opening and pushing past the ceiling, closing only the
// top one by Esc, its button or the dimmed area, a dialog inside a panel keeping its own Esc,
// fresh form state for a new id, the placeholder of an unknown kind, and swipe to close.
import { act, fireEvent, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { createMemoryRouter, RouterProvider, useLocation, useNavigate } from 'react-router';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { следитьЗаСредой } from '@/shared/среда';
import { buildSearch, parseSearch, pushPanel } from '@/shared/routing/search';
import { registerPanel } from './panel-registry';
import { PanelStack } from './PanelStack';

function Opener() {
  const location = useLocation();
  const navigate = useNavigate();
  const open = (view: string, id: string) =>
    navigate({ search: buildSearch(pushPanel(parseSearch(location.search), { view, id })) });
  return (
    <>
      <button onClick={() => open('note', 'd')}>открыть d</button>
      <output>{location.pathname + location.search}</output>
    </>
  );
}

function NoteForm({ id }: { id: string }) {
  const [text, setText] = useState('');
  return <input aria-label={`заметка ${id}`} value={text} onChange={(e) => setText(e.target.value)} />;
}

registerPanel('note', {
  title: (id) => `Заметка ${id}`,
  render: ({ id, onClose }) => (
    <div>
      <NoteForm id={id} />
      <button onClick={onClose}>готово</button>
      <div
        role="dialog"
        aria-label="вопрос"
        tabIndex={-1}
        onKeyDown={(e) => {
          if (e.key === 'Escape') e.preventDefault();
        }}
      />
    </div>
  ),
});

function mount(path: string) {
  const router = createMemoryRouter(
    [
      {
        path: '*',
        element: (
          <>
            <Opener />
            <div style={{ position: 'relative' }}>
              <PanelStack />
            </div>
          </>
        ),
      },
    ],
    { initialEntries: [path] },
  );
  render(<RouterProvider router={router} />);
  return router;
}

const where = () => screen.getByRole('status').textContent;
const regions = () => screen.queryAllByRole('region').map((r) => r.getAttribute('aria-label'));

afterEach(() => {
  document.documentElement.removeAttribute('data-ширина');
});

describe('panel stack', () => {
  it('draws nothing without panels', () => {
    mount('/people/employees');
    expect(regions()).toEqual([]);
    expect(document.querySelector('[data-затемнение]')).toBeNull();
  });

  it('pushing a fourth panel drops the bottom one', () => {
    mount('/people/employees?q=x&p=note:a,note:b,note:c');
    expect(regions()).toEqual(['Заметка a', 'Заметка b', 'Заметка c']);
    fireEvent.click(screen.getByText('открыть d'));
    expect(regions()).toEqual(['Заметка b', 'Заметка c', 'Заметка d']);
    expect(where()).toBe('/people/employees?q=x&p=note:b,note:c,note:d');
  });

  it('shows the close button on the top panel only, and the dimmed area closes only the top', () => {
    mount('/people/employees?p=note:a,note:b');
    expect(screen.getAllByRole('button', { name: 'Закрыть панель (Esc)' })).toHaveLength(1);
    fireEvent.click(document.querySelector('[data-затемнение]')!);
    expect(regions()).toEqual(['Заметка a']);
  });

  it('Esc closes only the top panel, adds a history entry and drops foreign parameters', () => {
    const router = mount('/people/employees?utm_source=mail&p=note:a,note:b');
    fireEvent.keyDown(window, { key: 'Escape' });
    expect(where()).toBe('/people/employees?p=note:a');
    expect(router.state.historyAction).toBe('PUSH');
    fireEvent.keyDown(window, { key: 'Escape' });
    expect(where()).toBe('/people/employees');
    expect(regions()).toEqual([]);
  });

  it('leaves Esc to a dialog inside the panel that claims it', () => {
    mount('/people/employees?p=note:a');
    fireEvent.keyDown(screen.getByRole('dialog', { name: 'вопрос' }), { key: 'Escape' });
    expect(regions()).toEqual(['Заметка a']);
  });

  it('gives a panel with a new id fresh form state', async () => {
    const router = mount('/people/employees?p=note:a');
    fireEvent.change(screen.getByLabelText('заметка a'), { target: { value: 'черновик' } });
    await act(() => router.navigate('/people/employees?p=note:z'));
    expect(screen.getByLabelText('заметка z')).toHaveValue('');
  });

  it('closes the top panel through its own onClose', () => {
    mount('/people/employees?p=note:a');
    fireEvent.click(screen.getByText('готово'));
    expect(regions()).toEqual([]);
  });

  it('shows an unknown kind as its placeholder and leaves the address as it is', () => {
    mount('/sites/objects?p=site-zone:42');
    expect(regions()).toEqual(['Панель «site-zone»']);
    expect(screen.getByText('42')).toBeInTheDocument();
    expect(
      screen.getByText(/Содержимое панели «site-zone» появится вместе с экранами своего раздела/),
    ).toBeInTheDocument();
    expect(where()).toBe('/sites/objects?p=site-zone:42');
  });
});

describe('swipe to close', () => {
  function onTouchTablet() {
    Object.defineProperty(window, 'innerWidth', { configurable: true, value: 744 });
    vi.stubGlobal('matchMedia', (media: string) =>
      Object.assign(new EventTarget(), { media, matches: media === '(any-pointer: coarse)' }),
    );
    vi.spyOn(HTMLElement.prototype, 'offsetWidth', 'get').mockReturnValue(600);
    return следитьЗаСредой();
  }

  it.each([
    ['a swipe right past a third of the width closes', 'touch', [230, 105], []],
    ['a short swipe springs back', 'touch', [150, 100], ['Заметка a']],
    ['a mostly vertical drag scrolls and never moves the panel', 'touch', [120, 400], ['Заметка a']],
    ['a mouse drag does nothing', 'mouse', [400, 100], ['Заметка a']],
  ] as const)('%s', (_, pointerType, [x, y], left) => {
    const stop = onTouchTablet();
    try {
      mount('/people/employees?p=note:a');
      const panel = screen.getByRole('region', { name: 'Заметка a' });
      fireEvent.pointerDown(panel, { pointerType, clientX: 0, clientY: 100 });
      fireEvent.pointerMove(panel, { pointerType, clientX: x, clientY: y });
      fireEvent.pointerUp(panel, { pointerType, clientX: x, clientY: y });
      expect(regions()).toEqual(left);
    } finally {
      stop();
      vi.unstubAllGlobals();
    }
  });
});
