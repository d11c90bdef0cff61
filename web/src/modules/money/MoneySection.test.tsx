// The section frame: which view an address opens, the tab strip by rights (with a view opened by a
// link appended), the unknown view, the summary beside the desk and the queue for the address's
// legal entity, the summary panel, the wizard over the card, and signing out with the section open.
import { act, fireEvent, screen, waitFor, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { panelDef } from '@/layout/panel-registry';
import { useAuthStore } from '@/shared/auth/store';
import { list } from '@test/unit/answers';
import { type ScriptedServer, scriptedServer } from '@test/unit/fetch';
import { address, renderAt } from '@test/unit/render';
import { signIn } from '@test/unit/session';
import { MoneySection } from './MoneySection';
import { карточка, человек, ВСЕ_ПРАВА } from './test-kit';

let server: ScriptedServer;
const pending = () => new Promise(() => {});

beforeEach(() => {
  server = scriptedServer();
  signIn(ВСЕ_ПРАВА);
  server.on('GET /api/v1/legal-entities', list([]));
  server.on(
    'GET /api/v1/accountable/persons',
    list([человек('ap-1', { employee_name: 'Иванов Сергей Петрович' })]),
  );
  server.on('GET /api/v1/accountable/dashboard', pending);
  server.on('GET /api/v1/reports/cash-trend', pending);
});
afterEach(() => vi.unstubAllGlobals());

const strip = () => screen.getByRole('tablist', { name: 'Представления раздела «Суточные расходы»' });
const tabs = () =>
  within(strip())
    .getAllByRole('tab')
    .map((t) => [t.textContent, t.getAttribute('aria-selected')]);

describe('views and the strip', () => {
  it('/money opens the desk under the full strip', async () => {
    renderAt('/money', <MoneySection view="accountable" />);
    expect(await screen.findByRole('list', { name: 'Подотчётные лица' })).toBeInTheDocument();
    expect(tabs()).toEqual([
      ['Подотчёт', 'true'],
      ['Очередь приёмки', 'false'],
      ['Кому выдано', 'false'],
      ['На что потрачено', 'false'],
      ['Архив переписки', 'false'],
    ]);
  });

  it('with only the right to see accountable money shows one tab, and a linked archive is appended active', async () => {
    signIn(['core.accountable.view']);
    const { unmount } = renderAt('/money/accountable', <MoneySection />);
    expect(tabs()).toEqual([['Подотчёт', 'true']]);
    unmount();
    renderAt('/money/archive', <MoneySection />);
    expect(tabs()).toEqual([
      ['Подотчёт', 'false'],
      ['Архив переписки', 'true'],
    ]);
  });

  it('an unknown view names the slug and leads back to the desk', () => {
    renderAt('/money/reports', <MoneySection />);
    expect(screen.getByText('Представления «reports» в разделе «Суточные расходы» нет')).toBeInTheDocument();
    expect(screen.getByRole('link', { name: 'К пульту подотчёта' })).toHaveAttribute(
      'href',
      '/money/accountable',
    );
    expect(screen.queryByRole('tablist')).toBeNull();
  });

  it('a tab change carries the legal entity and drops the search, and the queue has the summary for it', async () => {
    renderAt('/money/accountable?q=Ив&f.entity=le-1&f.over=true', <MoneySection />);
    fireEvent.mouseDown(within(strip()).getByRole('tab', { name: 'Очередь приёмки' }));
    await waitFor(() => expect(address()).toBe('/money/claims?f.entity=le-1'));
    await waitFor(() =>
      expect(server.callsTo('GET /api/v1/accountable/dashboard').at(-1)?.query.get('legal_entity_id')).toBe(
        'le-1',
      ),
    );
    expect(server.callsTo('GET /api/v1/accountable/dashboard').every((c) => !c.query.has('year'))).toBe(true);
  });

  it.each([
    ['/money/issues?f.period=2026-05', 'Месяц выдач'],
    ['/money/flow?f.period=2026-05', 'Месяц расхода'],
    ['/money/archive', 'Кто писал'],
  ])('%s takes the whole width with nothing beside it', (path, toolbar) => {
    renderAt(path, <MoneySection />);
    expect(screen.getAllByText(toolbar)[0]).toBeInTheDocument();
    expect(screen.queryByText(/ещё собирается/)).toBeNull();
    expect(server.callsTo('GET /api/v1/accountable/dashboard')).toHaveLength(0);
  });
});

describe('the person card in the detail column', () => {
  beforeEach(() => {
    server.on(
      'GET /api/v1/accountable/persons/ap-1',
      карточка('ap-1', { employee_name: 'Иванов Сергей Петрович' }),
    );
    server.on('GET /api/v1/accountable/claims', list([]));
  });

  it('opens on the tab of the address, with the desk beside it', async () => {
    renderAt('/money/accountable/r/ap-1?tab=claims', <MoneySection />);
    expect(await screen.findByRole('heading', { name: 'Иванов Сергей Петрович' })).toBeInTheDocument();
    expect(screen.getByRole('tab', { name: 'Заявки' })).toHaveAttribute('aria-selected', 'true');
    expect(await screen.findByText('Заявок нет')).toBeInTheDocument();
    expect(screen.getByRole('link', { name: /Иванов Сергей Петрович/ })).toHaveAttribute(
      'aria-current',
      'true',
    );
  });

  it('opens a wizard over the card with the person id, keeping the card', async () => {
    renderAt('/money/accountable/r/ap-1?tab=claims', <MoneySection />);
    fireEvent.click(await screen.findByRole('button', { name: 'Оформить возврат' }));
    await waitFor(() => expect(address()).toBe('/money/accountable/r/ap-1?tab=claims&p=return:ap-1'));
  });
});

describe('the summary panel', () => {
  it.each([
    ['все', false],
    ['le-2', true],
  ])('with the id %s asks with a legal entity: %s', async (id, withEntity) => {
    const def = panelDef('summary')!;
    expect(def.title(id)).toBe('Сводка за период');
    renderAt('/money/accountable', <>{def.render({ id, onClose: () => {} })}</>);
    await waitFor(() => expect(server.callsTo('GET /api/v1/accountable/dashboard')).toHaveLength(1));
    const q = server.callsTo('GET /api/v1/accountable/dashboard')[0]!.query;
    expect(q.get('legal_entity_id')).toBe(withEntity ? id : null);
  });

  it('every panel kind is registered with its constant title', () => {
    for (const [kind, title] of [
      ['issue', 'Оформить выдачу'],
      ['return', 'Оформить возврат'],
      ['transfer', 'Передать остаток'],
      ['claim', 'Заявка подотчёта'],
      ['new-claim', 'Отчитаться по чеку'],
      ['person-settings', 'Настройки подотчёта'],
    ] as const)
      expect(panelDef(kind)?.title('x')).toBe(title);
  });
});

describe('signing out with the section open', () => {
  it('goes to the sign-in screen without rendering in a loop', async () => {
    const errors = vi.spyOn(console, 'error').mockImplementation(() => {});
    const { router } = renderAt('/money/accountable', <MoneySection />, { gate: true });
    await screen.findByRole('list', { name: 'Подотчётные лица' });
    act(() => useAuthStore.getState().setAnonymous());
    expect(await screen.findByText('Экран входа')).toBeInTheDocument();
    expect(router.state.location.pathname).toBe('/login');
    expect(errors.mock.calls.some((c) => String(c[0]).includes('Maximum update depth'))).toBe(false);
    errors.mockRestore();
  });
});
