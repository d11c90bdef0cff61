// What's new on screen, in the panel stack at real addresses: the update panel of the offered
// version (notes as text, the install button) and of any other version (no button, the history
// link); the after-installation panel and its telling; the history with the installed version
// marked; the rail's badge by width; the version line; and the one-time notice, which waits on
// "/", opens in place of the history entry and is not brought back by Back after closing.
import { act, fireEvent, render, screen, within } from '@testing-library/react';
import { createMemoryRouter, Outlet, RouterProvider, useNavigate } from 'react-router';
import { useEffect } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { useОбновление, забытьОбновление } from '@/shared/desktop/обновление';
import { ВЕРСИЯ_ПРОГРАММЫ, КЛЮЧ_ПАМЯТИ, историяДо, прочестьПамять } from '@/shared/desktop/что-нового';
import { Tooltip } from '@/shared/ui/tooltip';
import type * as Среда from '@/shared/среда';
import { PanelStack } from '../PanelStack';
import { ПлашкаОбновления } from '../ПлашкаОбновления';
import { ЗначокОбновления, СтрокаВерсии, useОткрытьИсторию, useРассказОбОбновлении } from './index';
import './панели';

const ширина = vi.hoisted(() => ({ значение: 'широко' as 'широко' | 'средне' }));
vi.mock('@/shared/среда', async (original) => ({
  ...(await original<typeof Среда>()),
  useСреда: () => ({ ширина: ширина.значение, ввод: 'мышь', клавиатура: true }),
}));

function Shell() {
  useРассказОбОбновлении();
  const открытьИсторию = useОткрытьИсторию();
  return (
    <Tooltip.Provider>
      <main>
        <ЗначокОбновления />
        <СтрокаВерсии открыть={открытьИсторию} />
        <Outlet />
        <PanelStack />
      </main>
    </Tooltip.Provider>
  );
}

function Start() {
  const navigate = useNavigate();
  useEffect(() => {
    navigate('/people/employees', { replace: true });
  }, [navigate]);
  return <p>стартовый экран</p>;
}

function open(entries: string[]) {
  const router = createMemoryRouter(
    [
      { path: '/login', element: <p>вход</p> },
      {
        element: <Shell />,
        children: [
          { path: '/', element: <Start /> },
          { path: '/:section/:view', element: <p>раздел</p> },
        ],
      },
    ],
    { initialEntries: entries, initialIndex: entries.length - 1 },
  );
  render(
    <>
      <RouterProvider router={router} />
      <ПлашкаОбновления />
    </>,
  );
  return router;
}

const where = (router: ReturnType<typeof open>) =>
  router.state.location.pathname + router.state.location.search;
const panel = () => document.querySelector<HTMLElement>('[data-верхняя]');

beforeEach(() => {
  ширина.значение = 'широко';
});

afterEach(() => {
  забытьОбновление();
});

describe('the update panel', () => {
  it('shows the offered version’s notes as text with the install button, and hides the bar meanwhile', () => {
    useОбновление.getState().объявитьГотовым('1.0.26', 'Новое:\n• <b>быстрее</b>\nИсправлено\n- дата «По»');
    open(['/people/employees?p=update:1.0.26']);
    const p = within(panel()!);
    expect(p.getByRole('heading', { name: 'Что нового в 1.0.26' })).toBeInTheDocument();
    expect(p.getByText('<b>быстрее</b>')).toBeInTheDocument();
    expect(panel()!.querySelector('b')).toBeNull();
    expect(p.getByText('дата «По»')).toBeInTheDocument();
    expect(p.getByRole('button', { name: 'Обновить' })).toBeInTheDocument();
    expect(
      p.getByText('Обновление займёт около полуминуты, программа закроется и откроется снова.'),
    ).toBeInTheDocument();
    expect(screen.queryByRole('note')).toBeNull();
    fireEvent.keyDown(window, { key: 'Escape' });
    expect(screen.getByRole('note')).toBeInTheDocument();
  });

  it('says when the release said nothing', () => {
    useОбновление.getState().объявитьГотовым('1.0.26', null);
    open(['/people/employees?p=update:1.0.26']);
    expect(
      within(panel()!).getByText('Список изменений программа покажет сразу после обновления.'),
    ).toBeInTheDocument();
  });

  it.each([
    [
      'an installed version',
      '1.0.20',
      'Версия 1.0.20 у вас уже стоит. Что в ней изменилось, написано в истории обновлений.',
    ],
    [
      'a version not downloaded yet',
      '9.0.0',
      'Версия 9.0.0 ещё не готова к установке. Программа проверяет обновления сама и покажет значок «Есть обновление», когда всё будет готово.',
    ],
  ])('opened by a link for %s: no install button, the way to the history', (_name, version, text) => {
    useОбновление.getState().объявитьГотовым('1.0.26');
    const router = open([`/people/employees?p=update:${version}`]);
    const p = within(panel()!);
    expect(p.getByText(text)).toBeInTheDocument();
    expect(p.queryByRole('button', { name: 'Обновить' })).toBeNull();
    fireEvent.click(p.getByRole('button', { name: 'История обновлений' }));
    expect(where(router)).toBe(`/people/employees?p=update:${version},versions:all`);
  });
});

describe('the after-installation panel and the history', () => {
  it('lists every missed version newest first and counts as told once drawn', () => {
    localStorage.setItem(
      КЛЮЧ_ПАМЯТИ,
      JSON.stringify({ версия: '1.0.25', прежняя: '1.0.23', рассказано: false }),
    );
    open(['/people/employees?p=whats-new:1.0.25']);
    const versions = [...panel()!.querySelectorAll('[data-версия]')].map((e) =>
      e.getAttribute('data-версия'),
    );
    expect(versions).toEqual(['1.0.25', '1.0.24']);
    expect(прочестьПамять()?.рассказано).toBe(true);
    expect(within(panel()!).getByRole('button', { name: 'Вся история обновлений' })).toBeInTheDocument();
  });

  it('one version shows its date and groups, without its number', () => {
    open(['/people/employees?p=whats-new:1.0.24']);
    const p = within(panel()!);
    expect(p.getByText('Вышла 20.10.2026')).toBeInTheDocument();
    expect(p.getByText('Новое')).toBeInTheDocument();
    expect(p.getByText('Исправлено')).toBeInTheDocument();
    expect(p.queryByText('Версия 1.0.24')).toBeNull();
  });

  it('a version the history does not hold says so', () => {
    open(['/people/employees?p=whats-new:1.0.99']);
    expect(within(panel()!).getByText('Список изменений этой версии не записан.')).toBeInTheDocument();
  });

  it('the history lists the dated versions newest first with the installed one marked', () => {
    open(['/people/employees?p=versions:all']);
    const p = within(panel()!);
    expect(p.getByRole('heading', { name: 'История обновлений' })).toBeInTheDocument();
    const versions = [...panel()!.querySelectorAll('[data-версия]')].map((e) =>
      e.getAttribute('data-версия'),
    );
    expect(versions).toEqual(историяДо().map((з) => з.версия));
    expect(versions[0]).toBe(ВЕРСИЯ_ПРОГРАММЫ);
    const installed = panel()!.querySelector(`[data-версия="${ВЕРСИЯ_ПРОГРАММЫ}"]`) as HTMLElement;
    expect(within(installed).getByText('у вас')).toBeInTheDocument();
    expect(p.getAllByText('у вас')).toHaveLength(1);
    expect(p.queryByText(/^У вас версия/)).toBeNull();
  });
});

describe('the badge and the version line', () => {
  it('shows nothing until a version waits, then opens its update panel', () => {
    const router = open(['/people/employees']);
    expect(document.querySelector('[data-значок-обновления]')).toBeNull();
    act(() => useОбновление.getState().объявитьГотовым('1.0.26'));
    const badge = screen.getByRole('button', { name: 'Есть обновление Версия 1.0.26: что нового' });
    act(() => useОбновление.getState().отложить());
    expect(badge).toBeInTheDocument();
    fireEvent.click(badge);
    expect(where(router)).toBe('/people/employees?p=update:1.0.26');
  });

  it('in a narrower rail carries only two short words', () => {
    ширина.значение = 'средне';
    useОбновление.getState().объявитьГотовым('1.0.26');
    open(['/people/employees']);
    expect(screen.getByRole('button', { name: 'Новая версия' })).toBeInTheDocument();
  });

  it('the version line names the version and opens the history', () => {
    const router = open(['/people/employees']);
    const line = document.querySelector('[data-строка-версии]') as HTMLElement;
    expect(line).toHaveTextContent(`Программа ${ВЕРСИЯ_ПРОГРАММЫ} · История обновлений`);
    fireEvent.click(within(line).getByRole('button', { name: 'История обновлений' }));
    expect(where(router)).toBe('/people/employees?p=versions:all');
  });
});

describe('the one-time notice', () => {
  const pending = () =>
    localStorage.setItem(
      КЛЮЧ_ПАМЯТИ,
      JSON.stringify({ версия: '1.0.25', прежняя: '1.0.24', рассказано: false }),
    );

  it('waits on "/", opens in place of the entry, and Back after closing does not bring it back', async () => {
    pending();
    const router = open(['/login', '/']);
    expect(where(router)).toBe('/people/employees?p=whats-new:1.0.25');
    expect(router.state.historyAction).toBe('REPLACE');
    fireEvent.keyDown(window, { key: 'Escape' });
    expect(where(router)).toBe('/people/employees');
    await act(() => router.navigate(-1));
    expect(where(router)).toBe('/login');
    expect(прочестьПамять()?.рассказано).toBe(true);
  });

  it('stays closed under automation without the switch', () => {
    pending();
    Object.defineProperty(window.navigator, 'webdriver', { value: true, configurable: true });
    try {
      const router = open(['/people/employees']);
      expect(where(router)).toBe('/people/employees');
      expect(прочестьПамять()?.рассказано).toBe(false);
    } finally {
      Object.defineProperty(window.navigator, 'webdriver', { value: false, configurable: true });
    }
  });
});
