// The hiring section's frame as a person meets it: an unknown screen, a view outside the person's
// rights with the way to the one they may open, the switcher of allowed views, the owner filter
// that never shows an id as a name, and where a person's name comes from.
import { fireEvent, renderHook, screen, waitFor, within } from '@testing-library/react';
import { QueryClientProvider } from '@tanstack/react-query';
import type { ReactNode } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { OwnerFilter, ПОДСКАЗКА_БЕЗ_СПРАВОЧНИКА } from './components/OwnerFilter';
import { useUserNames } from './components/useUserNames';
import { HiringSection } from './HiringSection';
import { fakeService, list, newClient, renderAt, signIn } from './test-kit';

afterEach(() => vi.unstubAllGlobals());

const quietService = () =>
  fakeService({
    'GET /candidates': () => list([]),
    'GET /blacklist/checks': () => list([]),
    'GET /duplicates': () => list([]),
  });

describe('screens the section answers', () => {
  it('says an unknown view does not exist and leads to the candidates list', () => {
    signIn(['hiring.candidate.view']);
    quietService();
    renderAt(<HiringSection />, '/hiring/tasks');
    expect(screen.getByText('Такого экрана в разделе «Найм» нет')).toBeInTheDocument();
    expect(screen.getByRole('link', { name: 'К списку кандидатов' })).toHaveAttribute(
      'href',
      '/hiring/candidates',
    );
    expect(screen.queryByRole('tablist')).not.toBeInTheDocument();
  });

  it('refuses a view outside the rights with a link to the first view the person may open', () => {
    signIn(['hiring.blacklist.view']);
    renderAt(<HiringSection />, '/hiring/candidates?f.status=new');
    expect(screen.getByText('«Кандидаты» не входит в ваши права')).toBeInTheDocument();
    expect(screen.getByRole('link', { name: 'Открыть «Чёрный список»' })).toHaveAttribute(
      'href',
      '/hiring/blacklist',
    );
  });

  it('says so without a link when no view of the section is open to the person', () => {
    signIn(['core.employee.view']);
    renderAt(<HiringSection />, '/hiring/checks');
    expect(screen.getByText('«Сверки» не входит в ваши права')).toBeInTheDocument();
    expect(screen.getByText(/вам пока не открыто ни одно представление/)).toBeInTheDocument();
    expect(screen.queryByRole('link')).not.toBeInTheDocument();
  });

  it('takes the view the frame chose when the address names none', async () => {
    signIn(['hiring.blacklist.review']);
    quietService();
    renderAt(<HiringSection view="checks" />, '/hiring');
    expect(await screen.findByText('Сверок ещё не было')).toBeInTheDocument();
  });
});

describe('the view switcher', () => {
  it('is absent with one allowed view', async () => {
    signIn(['hiring.candidate.view']);
    quietService();
    renderAt(<HiringSection />, '/hiring/candidates');
    await screen.findByText('В воронке пока никого нет');
    expect(screen.queryByRole('tablist')).not.toBeInTheDocument();
  });

  it('shows exactly the allowed views in order and switches keeping what the target understands', async () => {
    signIn(['hiring.candidate.view', 'hiring.blacklist.review', 'hiring.assistant.view']);
    quietService();
    renderAt(<HiringSection />, '/hiring/candidates?q=%D0%B8%D0%B2&f.owner=u-1&f.status=new&p=cand-note:c1');
    const tabs = within(screen.getByRole('tablist')).getAllByRole('tab');
    expect(tabs.map((t) => t.textContent)).toEqual([
      'Кандидаты',
      'Предложения',
      'Сверки',
      'Переписка',
      'Ответы помощника',
    ]);
    fireEvent.mouseDown(screen.getByRole('tab', { name: 'Переписка' }));
    await waitFor(() =>
      expect(screen.getByTestId('адрес')).toHaveTextContent(/^\/hiring\/dialogs\?f\.status=new$/),
    );
  });
});

describe('the owner filter', () => {
  const open = () => fireEvent.click(screen.getByRole('combobox', { name: 'Ответственный' }));

  it('does not ask for the directory without the right, and names an unknown id by its role', async () => {
    signIn(['hiring.candidate.view']);
    const service = fakeService({});
    renderAt(<OwnerFilter value="u-left" onChange={() => undefined} />);
    expect(screen.getByText(ПОДСКАЗКА_БЕЗ_СПРАВОЧНИКА)).toBeInTheDocument();
    open();
    const options = screen.getAllByRole('option').map((o) => o.textContent);
    expect(options).toEqual(['Любой ответственный', 'Мои кандидаты', 'Выбранный ответственный']);
    expect(options.join()).not.toContain('u-left');
    expect(service.sent).toHaveLength(0);
  });

  it('lists the directory without oneself and maps the choices to the filter', async () => {
    signIn(['hiring.candidate.view', 'core.user.view']);
    const service = fakeService({
      'GET /api/v1/users': () =>
        list([
          { id: 'u-recruiter', display_name: 'Морозова Ирина Павловна' },
          { id: 'u-hr', display_name: 'Соколова Елена Андреевна' },
        ]),
    });
    const onChange = vi.fn();
    renderAt(<OwnerFilter value={undefined} onChange={onChange} />);
    await waitFor(() => expect(screen.getByRole('combobox', { name: 'Ответственный' })).toBeEnabled());
    open();
    expect(screen.getAllByRole('option').map((o) => o.textContent)).toEqual([
      'Любой ответственный',
      'Мои кандидаты',
      'Соколова Елена Андреевна',
    ]);
    fireEvent.click(screen.getByRole('option', { name: 'Соколова Елена Андреевна' }));
    expect(onChange).toHaveBeenLastCalledWith('u-hr');
    expect(service.to('GET', '/api/v1/users')).toHaveLength(1);
    expect(screen.queryByText(ПОДСКАЗКА_БЕЗ_СПРАВОЧНИКА)).not.toBeInTheDocument();
  });
});

describe('useUserNames', () => {
  const wrapper = ({ children }: { children: ReactNode }) => (
    <QueryClientProvider client={newClient()}>{children}</QueryClientProvider>
  );

  it('prefers the service, then oneself, then the directory, and never an id', async () => {
    signIn(['core.user.view']);
    fakeService({
      'GET /api/v1/users': () => list([{ id: 'u-hr', display_name: 'Соколова Елена Андреевна' }]),
    });
    const { result } = renderHook(() => useUserNames(), { wrapper });
    await waitFor(() => expect(result.current.имя('u-hr')).toBe('Соколова Елена Андреевна'));
    const { имя, справочникДоступен } = result.current;
    expect(справочникДоступен).toBe(true);
    expect(имя('u-hr', 'Имя из ответа')).toBe('Имя из ответа');
    expect(имя('u-hr', '  ')).toBe('Соколова Елена Андреевна');
    expect(имя('u-recruiter')).toBe('Морозова Ирина Павловна');
    expect(имя(null)).toBeNull();
    expect(имя('u-nobody')).toBeNull();
  });

  it('has only the service and oneself without the directory', () => {
    signIn([]);
    const service = fakeService({});
    const { result } = renderHook(() => useUserNames(), { wrapper });
    expect(result.current.справочникДоступен).toBe(false);
    expect(result.current.имя('u-hr')).toBeNull();
    expect(result.current.имя('u-recruiter')).toBe('Морозова Ирина Павловна');
    expect(service.sent).toHaveLength(0);
  });
});
