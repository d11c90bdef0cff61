// The cases screen in its four states: the skeleton while nothing has come, the error with a
// retry, the empty queue that names only what this person's sources looked at, and the cards
// with their number, noun, sum and link; the header's count joins only once data exists.
import { fireEvent, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { type ScriptedServer, scriptedServer } from '@test/unit/fetch';
import { renderAt } from '@test/unit/render';
import { signIn } from '@test/unit/session';
import { CasesSection } from './CasesSection';

let server: ScriptedServer;
beforeEach(() => {
  server = scriptedServer();
});
afterEach(() => vi.unstubAllGlobals());

function show() {
  renderAt('/cases/list', <CasesSection />);
}

const list = <T,>(items: T[]) => ({ items, total: items.length, generated_at: '2026-12-17T09:00:00Z' });

describe('CasesSection', () => {
  it('shows the skeleton, then a card per case with its noun, sum and link, and the count in the header', async () => {
    signIn(['core.dashboard.view', 'core.accountable.view']);
    let отпустить!: () => void;
    const держим = new Promise<void>((r) => (отпустить = r));
    server.on('GET /api/v1/accountable/claims', () =>
      держим.then(() =>
        list([
          { id: 'c1', amount: 1_234_56 },
          { id: 'c2', amount: 100 },
        ]),
      ),
    );
    server.on('GET /api/v1/accountable/persons', list([]));
    show();
    expect(screen.getByRole('heading', { name: 'Дела' })).toBeInTheDocument();
    expect(screen.queryByText(/решения/)).toBeNull();
    отпустить();
    const карточка = await screen.findByRole('link', { name: /Чеки ждут приёмки/ });
    expect(карточка).toHaveAttribute('href', '/money/claims');
    expect(within(карточка).getByText('заявки')).toBeInTheDocument();
    // 1 234,56 ₽ and 1,00 ₽, added in kopecks and shown in whole roubles.
    expect(within(карточка).getByText(/^1\s236\s₽$/)).toBeInTheDocument();
    expect(screen.getByText(/^1\sдело ждёт решения$/)).toBeInTheDocument();
  });

  it('an empty queue names what was looked at for this person only', async () => {
    signIn(['core.dashboard.view', 'core.official.view']);
    server.on('GET /api/v1/official/periods', list([]));
    show();
    expect(await screen.findByText('Ничего не ждёт решения')).toBeInTheDocument();
    expect(
      screen.getByText(
        'Непроведённых траншей нет. Здесь появится всё, что потребует внимания, — сразу с числом и суммой.',
      ),
    ).toBeInTheDocument();
  });

  it('a failed source fails the queue with a retry that asks again', async () => {
    signIn(['core.dashboard.view', 'core.employee.view']);
    server.on('GET /api/v1/employees', { code: 'internal', message: 'Сбой на сервере' }, 500);
    show();
    const повторить = await screen.findByRole('button', { name: 'Повторить' });
    server.on('GET /api/v1/employees', list([]));
    fireEvent.click(повторить);
    expect(await screen.findByText('Ничего не ждёт решения')).toBeInTheDocument();
    expect(server.callsTo('GET /api/v1/employees')).toHaveLength(2);
  });
});
