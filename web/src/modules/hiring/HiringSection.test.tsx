// The hiring section's frame as a person meets it: an unknown screen, a view outside the person's
// rights with the way to the one they may open, the switcher of allowed views, the owner filter
// that never shows an id as a name, and where a person's name comes from.
import { fireEvent, renderHook, screen, waitFor, within } from '@testing-library/react';
import { QueryClientProvider } from '@tanstack/react-query';
import type { ReactNode } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { list } from '@test/unit/answers';
import { newClient, renderAt } from '@test/unit/render';
import { signIn } from '@test/unit/session';
import { OwnerFilter, ПОДСКАЗКА_БЕЗ_СПРАВОЧНИКА } from './components/OwnerFilter';
import { useUserNames } from './components/useUserNames';
import { HiringSection } from './HiringSection';
import { hiringServer, RECRUITER } from './test-kit';

afterEach(() => vi.unstubAllGlobals());

const quietService = () =>
  hiringServer({
    'GET /candidates': () => list([]),
    'GET /blacklist/checks': () => list([]),
    'GET /duplicates': () => list([]),
  });

describe('screens the section answers', () => {
  it('says an unknown view does not exist and leads to the candidates list', () => {
    signIn(['hiring.candidate.view'], RECRUITER);
    quietService();
    renderAt('/hiring/tasks', <HiringSection />);
    expect(screen.getByText('Такого экрана в разделе «Найм» нет')).toBeInTheDocument();
    expect(screen.getByRole('link', { name: 'К списку кандидатов' })).toHaveAttribute(
      'href',
      '/hiring/candidates',
    );
    expect(screen.queryByRole('tablist')).not.toBeInTheDocument();
  });

  it('refuses a view outside the rights with a link to the first view the person may open', () => {
    signIn(['hiring.blacklist.view'], RECRUITER);
    renderAt('/hiring/candidates?f.status=new', <HiringSection />);
    expect(screen.getByText('«Кандидаты» не входит в ваши права')).toBeInTheDocument();
    expect(screen.getByRole('link', { name: 'Открыть «Чёрный список»' })).toHaveAttribute(
      'href',
      '/hiring/blacklist',
    );
  });

  it('says so without a link when no view of the section is open to the person', () => {
    signIn(['core.employee.view'], RECRUITER);
    renderAt('/hiring/checks', <HiringSection />);
    expect(screen.getByText('«Сверки» не входит в ваши права')).toBeInTheDocument();
    expect(screen.getByText(/вам пока не открыто ни одно представление/)).toBeInTheDocument();
    expect(screen.queryByRole('link')).not.toBeInTheDocument();
  });

  it('takes the view the frame chose when the address names none', async () => {
    signIn(['hiring.blacklist.review'], RECRUITER);
    quietService();
    renderAt('/hiring', <HiringSection view="checks" />);
    expect(await screen.findByText('Сверок ещё не было')).toBeInTheDocument();
  });
});

describe('the view switcher', () => {
  it('is absent with one allowed view', async () => {
    signIn(['hiring.candidate.view'], RECRUITER);
    quietService();
    renderAt('/hiring/candidates', <HiringSection />);
    await screen.findByText('В воронке пока никого нет');
    expect(screen.queryByRole('tablist')).not.toBeInTheDocument();
  });

  it('shows exactly the allowed views in order and switches keeping what the target understands', async () => {
    signIn(['hiring.candidate.view', 'hiring.blacklist.review', 'hiring.assistant.view'], RECRUITER);
    quietService();
    renderAt('/hiring/candidates?q=%D0%B8%D0%B2&f.owner=u-1&f.status=new&p=cand-note:c1', <HiringSection />);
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
    signIn(['hiring.candidate.view'], RECRUITER);
    const service = hiringServer({});
    renderAt('/hiring/candidates', <OwnerFilter value="u-left" onChange={() => undefined} />);
    expect(screen.getByText(ПОДСКАЗКА_БЕЗ_СПРАВОЧНИКА)).toBeInTheDocument();
    open();
    const options = screen.getAllByRole('option').map((o) => o.textContent);
    expect(options).toEqual(['Любой ответственный', 'Мои кандидаты', 'Выбранный ответственный']);
    expect(options.join()).not.toContain('u-left');
    expect(service.calls).toHaveLength(0);
  });

  it('lists the directory without oneself and maps the choices to the filter', async () => {
    signIn(['hiring.candidate.view', 'core.user.view'], RECRUITER);
    const service = hiringServer({
      'GET /api/v1/users': () =>
        list([
          { id: 'u-recruiter', display_name: 'Морозова Ирина Павловна' },
          { id: 'u-hr', display_name: 'Соколова Елена Андреевна' },
        ]),
    });
    const onChange = vi.fn();
    renderAt('/hiring/candidates', <OwnerFilter value={undefined} onChange={onChange} />);
    await waitFor(() => expect(screen.getByRole('combobox', { name: 'Ответственный' })).toBeEnabled());
    open();
    expect(screen.getAllByRole('option').map((o) => o.textContent)).toEqual([
      'Любой ответственный',
      'Мои кандидаты',
      'Соколова Елена Андреевна',
    ]);
    fireEvent.click(screen.getByRole('option', { name: 'Соколова Елена Андреевна' }));
    expect(onChange).toHaveBeenLastCalledWith('u-hr');
    expect(service.callsTo('GET /api/v1/users')).toHaveLength(1);
    expect(screen.queryByText(ПОДСКАЗКА_БЕЗ_СПРАВОЧНИКА)).not.toBeInTheDocument();
  });
});

describe('useUserNames', () => {
  const wrapper = ({ children }: { children: ReactNode }) => (
    <QueryClientProvider client={newClient()}>{children}</QueryClientProvider>
  );

  it('prefers the service, then oneself, then the directory, and never an id', async () => {
    signIn(['core.user.view'], RECRUITER);
    hiringServer({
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
    signIn([], RECRUITER);
    const service = hiringServer({});
    const { result } = renderHook(() => useUserNames(), { wrapper });
    expect(result.current.справочникДоступен).toBe(false);
    expect(result.current.имя('u-hr')).toBeNull();
    expect(result.current.имя('u-recruiter')).toBe('Морозова Ирина Павловна');
    expect(service.calls).toHaveLength(0);
  });
});
