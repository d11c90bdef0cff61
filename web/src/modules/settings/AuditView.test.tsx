// The audit log on screen: the default request, the reversals filter written into the address and
// sent by action, paging by the last id (exactly 100 goes on, 99 ends), the head's counts, a record
// without a person, and the narrower log of someone who sees only their own actions.
import { fireEvent, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { AuditEntry } from '@/shared/api/endpoints/audit';
import { parseSearch } from '@/shared/routing/search';
import { list } from '@test/unit/answers';
import { scriptedServer } from '@test/unit/fetch';
import { renderAt } from '@test/unit/render';
import { signIn } from '@test/unit/session';
import { AuditView, ТОЛЬКО_СВОИ } from './AuditView';
import { АДМИНИСТРАТОР } from './test-kit';

const запись = (id: number, extra: Partial<AuditEntry> = {}): AuditEntry => ({
  id,
  at: '2026-12-16T09:05:07',
  user_name: 'Волков Дмитрий',
  entity: 'timesheet',
  action: 'update',
  ...extra,
});
const страница = (from: number, n: number, total: number) => ({
  items: Array.from({ length: n }, (_, i) => запись(from - i)),
  total,
  generated_at: '2026-12-16T09:30:00Z',
});

let server: ReturnType<typeof scriptedServer>;
beforeEach(() => {
  server = scriptedServer();
  server.on('GET /api/v1/users', list([{ id: 'u-admin', display_name: 'Волков Дмитрий' }]));
});
afterEach(() => vi.unstubAllGlobals());

const показать = (path: string) =>
  renderAt(path, <AuditView search={parseSearch(path.split('?')[1] ?? '')} />);
const чтения = () => server.callsTo('GET /api/v1/audit');

describe('the audit log', () => {
  it('asks the 40 tables, 100 records, no cursor; pages by the last id, and 99 ends the list', async () => {
    signIn(['core.audit.view'], АДМИНИСТРАТОР);
    server.on('GET /api/v1/audit', (call: { query: URLSearchParams }) =>
      call.query.get('before_id') ? страница(400, 99, 250) : страница(500, 100, 250),
    );
    показать('/settings/audit');
    expect(await screen.findByText('250 записей · показано 100')).toBeInTheDocument();
    const первый = чтения()[0]!.query;
    expect(первый.getAll('entity')).toHaveLength(40);
    expect(первый.getAll('entity')).not.toContain('app_user');
    expect(первый.getAll('action')).toEqual([]);
    expect(первый.get('limit')).toBe('100');
    expect(первый.has('before_id')).toBe(false);
    await userEvent.click(screen.getByRole('button', { name: 'Показать ещё' }));
    await screen.findByText('250 записей · показано 199');
    expect(чтения()[1]!.query.get('before_id')).toBe('401');
    expect(screen.queryByRole('button', { name: 'Показать ещё' })).toBeNull();
  });

  it('writes «Отмены и списания» into the address and asks by action, with no table', async () => {
    signIn(['core.audit.view'], АДМИНИСТРАТОР);
    server.on('GET /api/v1/audit', страница(10, 3, 3));
    показать('/settings/audit');
    await screen.findByText('3 записи');
    fireEvent.click(screen.getByRole('combobox', { name: 'Что показывать' }));
    fireEvent.click(await screen.findByRole('option', { name: 'Отмены и списания' }));
    expect(screen.getByTestId('адрес').textContent).toBe(
      `/settings/audit?f.what=${encodeURIComponent('отмены')}`,
    );
  });

  it('sends the reversals filter by action, and reads a record in words with its moment and basis', async () => {
    signIn(['core.audit.view'], АДМИНИСТРАТОР);
    server.on('GET /api/v1/audit', {
      items: [
        запись(7, {
          user_name: null,
          entity: 'cash_transfer',
          action: 'reverse',
          field: 'status',
          old_value: 'pending',
          new_value: 'accepted',
          subject: 'Передача подотчёта: Седов',
          basis: 'Служебная записка',
        }),
      ],
      total: 1,
      generated_at: '2026-12-16T09:30:00Z',
    });
    показать('/settings/audit?f.what=отмены');
    await screen.findByText('Передача подотчёта: Седов');
    const строка = document.querySelector<HTMLElement>('[data-запись="7"]')!;
    expect(чтения()[0]!.query.getAll('action')).toEqual(['reverse', 'write_off']);
    expect(чтения()[0]!.query.getAll('entity')).toEqual([]);
    expect(within(строка).getByText('16.12.2026')).toBeInTheDocument();
    expect(within(строка).getByText('09:05:07')).toBeInTheDocument();
    expect(within(строка).getByText('система')).toBeInTheDocument();
    expect(within(строка).getByText('сторнировал · передача подотчёта')).toBeInTheDocument();
    expect(строка.querySelector('s')!.textContent).toBe('В пути');
    expect(строка.querySelector('[data-изменение]')!.textContent).toBe('В пути → Подтверждена');
    expect(строка.querySelector('[data-написано-человеком]')!.textContent).toBe('Основание: Служебная записка');
  });

  it.each([
    ['the whole log, nobody chosen', ['core.audit.view'], '', 'Отмен и списаний не было'],
    ['a person chosen', ['core.audit.view'], '&f.who=u-admin', 'У этого человека отмен и списаний не было'],
    ['only one’s own', ['core.audit.view_own'], '', 'В вашем журнале отмен и списаний нет'],
  ])('an empty reversals filter for %s says so', async (_n, права, who, title) => {
    signIn(права, АДМИНИСТРАТОР);
    server.on('GET /api/v1/audit', страница(0, 0, 0));
    показать(`/settings/audit?f.what=отмены${who}`);
    expect(await screen.findByText(title)).toBeInTheDocument();
  });

  it('with only one’s own log there is no «Кто», no reversals choice, and the sentence instead', async () => {
    signIn(['core.audit.view_own'], АДМИНИСТРАТОР);
    server.on('GET /api/v1/audit', страница(5, 1, 1));
    показать('/settings/audit');
    await screen.findByText('1 запись');
    expect(screen.getByText(ТОЛЬКО_СВОИ)).toBeInTheDocument();
    expect(screen.queryByRole('combobox', { name: 'Кто' })).toBeNull();
    expect(server.callsTo('GET /api/v1/users')).toHaveLength(0);
    fireEvent.click(screen.getByRole('combobox', { name: 'Что показывать' }));
    await screen.findByRole('option', { name: 'Деньги' });
    expect(screen.queryByRole('option', { name: 'Отмены и списания' })).toBeNull();
  });
});
