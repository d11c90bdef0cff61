// The settings section as a person meets it: the view switch by rights, the blocks by rights, and
// the server-address block with its platform wait, its check and what a save does to the session.
import { act, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { SERVER_ADDRESS_KEY, сброситьАдресЗапуска } from '@/shared/api/server-address';
import type { Платформа } from '@/shared/desktop';
import { scriptedServer } from '@test/unit/fetch';
import { renderAt } from '@test/unit/render';
import { signIn } from '@test/unit/session';
import { SettingsSection } from './SettingsSection';
import { АДРЕС_СОХРАНЁН, НЕЧЕМ_ХРАНИТЬ } from './АдресСервера';
import { АДМИН, АДМИНИСТРАТОР } from './test-kit';

const платформа = vi.hoisted(() => ({
  сейчас: 'linux' as Платформа | null,
  слушатели: new Set<() => void>(),
}));
vi.mock('@/shared/desktop/где-мы', async () => {
  const { useSyncExternalStore } = await import('react');
  const usePlatform = () =>
    useSyncExternalStore(
      (f: () => void) => {
        платформа.слушатели.add(f);
        return () => платформа.слушатели.delete(f);
      },
      () => платформа.сейчас,
    );
  return { useПлатформа: usePlatform };
});
const перейти = vi.hoisted(() => vi.fn(async (_a: string) => true));
vi.mock('@/shared/auth/session', () => ({ перейтиНаСервер: перейти }));

function задатьПлатформу(п: Платформа | null) {
  платформа.сейчас = п;
  act(() => платформа.слушатели.forEach((f) => f()));
}

let server: ReturnType<typeof scriptedServer>;
beforeEach(() => {
  платформа.сейчас = 'linux';
  server = scriptedServer();
  server.on('GET /api/v1/settings', { items: [], total: 0 });
});
afterEach(() => {
  сброситьАдресЗапуска();
  vi.restoreAllMocks();
  vi.unstubAllGlobals();
  перейти.mockClear();
});

describe('the view switch', () => {
  it.each([
    ['an unknown view', '/settings/users', 'users'],
    ['a mistyped one', '/settings/Audit', 'Audit'],
  ])('%s shows the general view, with its tab marked', async (_name, path, view) => {
    signIn(АДМИН, АДМИНИСТРАТОР);
    const { container } = renderAt(path, <SettingsSection view={view} />);
    expect(await screen.findByRole('heading', { name: 'Настройки' })).toBeInTheDocument();
    expect(container.querySelector('[data-вид="general"]')).not.toBeNull();
    expect(screen.getByRole('tab', { name: 'Общие' })).toHaveAttribute('aria-selected', 'true');
    expect(screen.queryByText(/Такого экрана/)).toBeNull();
  });

  it('has no strip with the settings right alone, and the log address shows the general view', async () => {
    signIn(['core.setting.view'], АДМИНИСТРАТОР);
    const { container } = renderAt('/settings/audit', <SettingsSection view="audit" />);
    expect(await screen.findByRole('heading', { name: 'Настройки' })).toBeInTheDocument();
    expect(screen.queryByRole('tablist')).toBeNull();
    expect(container.querySelector('[data-вид="general"]')).not.toBeNull();
  });

  it('shows both tabs with one’s own actions, opens the log and goes back to the general view', async () => {
    signIn(['core.setting.view', 'core.audit.view_own'], АДМИНИСТРАТОР);
    const { container } = renderAt('/settings/audit?f.entity=user', <SettingsSection view="audit" />);
    const tabs = await screen.findAllByRole('tab');
    expect(tabs.map((t) => t.textContent)).toEqual(['Общие', 'Журнал действий']);
    expect(container.querySelector('[data-вид="audit"]')).not.toBeNull();
    await userEvent.click(screen.getByRole('tab', { name: 'Общие' }));
    await waitFor(() => expect(screen.getByTestId('адрес')).toHaveTextContent(/^\/settings\/general$/));
  });

  it('draws each block only with its right, the note and the version line for everyone', async () => {
    signIn(['core.setting.view'], АДМИНИСТРАТОР);
    const first = renderAt('/settings/general', <SettingsSection view="general" />);
    await screen.findByRole('heading', { name: 'Правила расчёта' });
    const names = () => screen.getAllByRole('heading', { level: 2 }).map((h) => h.textContent);
    expect(names()).toEqual(['Адрес сервера', 'Правила расчёта']);
    expect(screen.getByText(/настраиваются данными, а не экранами/)).toBeInTheDocument();
    expect(first.container.querySelector('[data-строка-версии]')).toHaveTextContent(
      `Программа ${__ВЕРСИЯ_ПРОГРАММЫ__} · История обновлений`,
    );
    await userEvent.click(screen.getByRole('button', { name: 'История обновлений' }));
    expect(screen.getByTestId('адрес')).toHaveTextContent('/settings/general?p=versions:all');
    first.unmount();

    signIn(АДМИН, АДМИНИСТРАТОР);
    renderAt('/settings/general', <SettingsSection view="general" />);
    await screen.findByRole('heading', { name: 'Жалобы на переписку' });
    expect(names()).toEqual([
      'Адрес сервера',
      'Правила расчёта',
      'Цены на спецодежду',
      'Реквизиты компании',
      'Типы оформления',
      'Типы объектов',
      'Пользователи и права',
      'Жалобы на переписку',
    ]);
  });
});

describe('the server address', () => {
  const поле = () => screen.queryByLabelText('Адрес');
  const кнопка = () => screen.getByRole('button', { name: 'Проверить и сохранить' });
  const блок = () => screen.getByRole('heading', { name: 'Адрес сервера' }).closest('section')!;

  it('draws nothing but its title until the platform is known, and on the tablet only shows the address', async () => {
    signIn(['core.setting.view'], АДМИНИСТРАТОР);
    платформа.сейчас = null;
    renderAt('/settings/general', <SettingsSection view="general" />);
    await screen.findByRole('heading', { name: 'Адрес сервера' });
    expect(within(блок()).getByText('Куда программа ходит за данными')).toBeInTheDocument();
    expect(поле()).toBeNull();
    expect(within(блок()).queryByText(/Меняется, когда сервер/)).toBeNull();

    задатьПлатформу('ipad');
    expect(within(блок()).getByText(/Здесь адрес только виден/)).toBeInTheDocument();
    expect(блок().querySelector('input')).toBeNull();
    expect(within(блок()).getByText('http://scripted.test')).toBeInTheDocument();
  });

  it('keeps nothing when the check fails, and says why', async () => {
    signIn(['core.setting.view'], АДМИНИСТРАТОР);
    server.on('GET /api/v1/health', { code: 'down', message: 'нет' }, 503);
    renderAt('/settings/general', <SettingsSection view="general" />);
    const input = await screen.findByLabelText('Адрес');
    expect(input).toHaveValue('http://scripted.test');
    expect(within(блок()).getByText('Адрес задан вручную.')).toBeInTheDocument();
    await userEvent.clear(input);
    await userEvent.type(input, 'zarn.moved.ru');
    await userEvent.click(кнопка());
    expect(await within(блок()).findByText('Не сохранила: сервер ответил 503.')).toBeInTheDocument();
    expect(localStorage.getItem(SERVER_ADDRESS_KEY)).toBe('http://scripted.test');
    expect(перейти).not.toHaveBeenCalled();
  });

  it('says so when the device keeps nothing, and changes nothing', async () => {
    signIn(['core.setting.view'], АДМИНИСТРАТОР);
    server.on('GET /api/v1/health', { status: 'ok' });
    renderAt('/settings/general', <SettingsSection view="general" />);
    const input = await screen.findByLabelText('Адрес');
    vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => {
      throw new DOMException('full', 'QuotaExceededError');
    });
    await userEvent.clear(input);
    await userEvent.type(input, 'zarn.moved.ru');
    await userEvent.click(кнопка());
    expect(await within(блок()).findByText(НЕЧЕМ_ХРАНИТЬ)).toBeInTheDocument();
    expect(within(блок()).queryByText(АДРЕС_СОХРАНЁН)).toBeNull();
    expect(localStorage.getItem(SERVER_ADDRESS_KEY)).toBe('http://scripted.test');
    expect(перейти).not.toHaveBeenCalled();
  });

  it('moves a signed-in person to a new server, and saves the address in force without a move', async () => {
    signIn(['core.setting.view'], АДМИНИСТРАТОР);
    server.on('GET /api/v1/health', { status: 'ok' });
    renderAt('/settings/general', <SettingsSection view="general" />);
    const input = await screen.findByLabelText('Адрес');
    await userEvent.click(кнопка());
    expect(await within(блок()).findByText(АДРЕС_СОХРАНЁН)).toBeInTheDocument();
    expect(перейти).not.toHaveBeenCalled();

    await userEvent.clear(input);
    await userEvent.type(input, '127.0.0.1:55801/');
    await userEvent.click(кнопка());
    await waitFor(() => expect(перейти).toHaveBeenCalledWith('http://127.0.0.1:55801'));
    expect(server.callsTo('GET /api/v1/health')).toHaveLength(2);
  });
});
