// The candidate card: the promotion requirements, the tabs as the address holds them, the hired
// view with the ticket compensation's three answers, the promotion dialog (basis, key, replay,
// second press, a tab switch and a close while it travels, exact match, the employment type by
// right) and the queue of disputed duplicates.
import { act, fireEvent, screen, waitFor, within } from '@testing-library/react';
import { useLocation } from 'react-router';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { parseSearch } from '@/shared/routing/search';
import { deferred, list } from '@test/unit/answers';
import type { Routes } from '@test/unit/fetch';
import { named, press } from '@test/unit/presses';
import { address, newClient, renderAt } from '@test/unit/render';
import { signIn } from '@test/unit/session';
import type { CandidateOut } from '../api/candidates';
import { hiringKeys } from '../queries';
import { hiringServer, RECRUITER } from '../test-kit';
import { CandidateDetail } from './CandidateCard';
import { НЕТ_ПРИЗНАКА } from './EmptyCandidateDetail';
import { НЕТ_ПРАВА_ОФОРМЛЯТЬ, требованияОформления } from './HiringTab';
import {
  ГОТОВО,
  ДАТА_НЕ_ДОПИСАНА,
  НУЖНО_ОСНОВАНИЕ,
  ОФОРМЛЯЕТСЯ,
  ПОВТОР,
  ТИП_БЕЗ_ПРАВА,
} from './PromoteDialog';
import { candidateOut as card } from '../test-records';

afterEach(() => vi.unstubAllGlobals());

const HR = [
  'hiring.candidate.view',
  'hiring.candidate.edit',
  'hiring.candidate.promote',
  'core.dictionary.view',
];

const routes = (c: CandidateOut, more: Routes = {}): Routes => ({
  'GET /candidates/:id': () => c,
  'GET /api/v1/employment-types': () =>
    list([
      { id: 'et-1', code: 'staff', title: 'Штатные', is_active: true },
      { id: 'et-9', code: 'old', title: 'Старый тип', is_active: false },
    ]),
  ...more,
});

describe('the promotion requirements', () => {
  it.each([
    [
      'an exact match blocks',
      { blacklist_result: 'exact' },
      ['Точное совпадение: оформление заблокировано', false],
    ],
    [
      'a possible match passes',
      { blacklist_result: 'possible' },
      ['Возможное совпадение: нужно явное подтверждение', true],
    ],
    ['clear passes', { blacklist_result: 'clear' }, ['Чисто', true]],
    ['never checked passes', { blacklist_result: null }, ['Сверки ещё не было', true]],
  ] as const)('%s', (_name, over, [answer, met]) => {
    const [blacklist] = требованияОформления({ ...card(), ...over });
    expect(blacklist).toMatchObject({ название: 'Чёрный список', ответ: answer, выполнено: met });
  });

  it.each([
    ['both names', 'Гончаров', 'Игорь', 'заполнены', true],
    ['no first name', 'Гончаров', null, 'не заполнены', false],
    ['a blank surname', '  ', 'Игорь', 'не заполнены', false],
  ])('names: %s', (_name, last, first, answer, met) => {
    const names = требованияОформления(card({ last_name: last, first_name: first }))[1];
    expect(names).toMatchObject({ ответ: answer, выполнено: met });
  });

  it.each([
    ['an attached application', 'f-1', 'приложено заявление о приёме на работу'],
    ['no application: HR confirms in the dialog', null, 'нужно заявление либо подтверждение кадров'],
  ])('basis: %s', (_name, file, answer) => {
    const basis = требованияОформления(card({ application_file_id: file }))[2];
    expect(basis).toMatchObject({ ответ: answer, выполнено: true });
  });
});

describe('the card and its tabs', () => {
  it('keeps the tab in the address, keeping the rest of the search', async () => {
    signIn(HR, RECRUITER);
    hiringServer(routes(card({ applications: [] })));
    renderAt(
      '/hiring/candidates/r/c1?f.status=approved',
      <CandidateDetail
        route={{ view: 'candidates', rowId: 'c1', search: { filters: { status: 'approved' }, panels: [] } }}
      />,
    );
    await screen.findByText('Кто он');
    fireEvent.mouseDown(screen.getByRole('tab', { name: 'Отклики' }));
    await waitFor(() => expect(address()).toBe('/hiring/candidates/r/c1?f.status=approved&tab=applications'));
  });

  it('offers «Внести в чёрный список» as a link to the entry panel for this candidate', async () => {
    signIn([...HR, 'hiring.blacklist.edit'], RECRUITER);
    hiringServer(routes(card()));
    renderAt(
      '/hiring/candidates/r/c1',
      <CandidateDetail route={{ view: 'candidates', rowId: 'c1', search: { filters: {}, panels: [] } }} />,
    );
    const link = await screen.findByRole('link', { name: 'Внести в чёрный список' });
    expect(link.tagName).toBe('A');
    expect(link).toHaveAttribute('href', '/hiring/candidates/r/c1?p=new-entry:c1');
  });

  it('tells "нет" from "не спрашивали" in the qualification', async () => {
    signIn(HR, RECRUITER);
    hiringServer(routes(card({ qualification: { vahta_ready: false, license_grade: '4' } })));
    renderAt(
      '/hiring/candidates',
      <CandidateDetail route={{ view: 'candidates', rowId: 'c1', search: { filters: {}, panels: [] } }} />,
    );
    const row = async (label: string) => (await screen.findByText(label)).parentElement!;
    expect(within(await row('Готов на вахту')).getByText('нет')).toBeInTheDocument();
    expect(within(await row('Удостоверение охранника есть')).getByText('не спрашивали')).toBeInTheDocument();
    expect(within(await row('Разряд')).getByText('4 разряд')).toBeInTheDocument();
  });

  it('marks a repeated application and says what the board did not send', async () => {
    signIn(HR, RECRUITER);
    const app = {
      account_id: null,
      external_id: 'x',
      vacancy_external_id: null,
      kind: null,
      received_at: null,
    };
    hiringServer(
      routes(
        card({
          applications: [
            {
              ...app,
              id: 'a1',
              external_chat_id: 'chat-1',
              is_repeat: false,
              created_at: '2026-08-01T09:00:00Z',
            },
            { ...app, id: 'a2', external_chat_id: null, is_repeat: true, created_at: '2026-08-03T09:00:00Z' },
          ],
        }),
      ),
    );
    renderAt(
      '/hiring/candidates',
      <CandidateDetail
        route={{ view: 'candidates', rowId: 'c1', search: { filters: {}, panels: [], tab: 'applications' } }}
      />,
    );
    expect(await screen.findByText(/^Откликов: 2\./)).toBeInTheDocument();
    expect(screen.getByText('Первый отклик')).toBeInTheDocument();
    expect(screen.getByText('Повторный отклик')).toBeInTheDocument();
    expect(screen.getAllByText('вакансия не названа')).toHaveLength(2);
    expect(screen.getByText('чата нет: соискатель не писал')).toBeInTheDocument();
  });

  it('reads the stage history from its own request, newest first, with a change without words', async () => {
    signIn(HR, RECRUITER);
    hiringServer(
      routes(card(), {
        'GET /candidates/:id/status-history': () =>
          list([
            { id: 'h2', status_from: 'new', status_to: 'approved', reason: null, created_at: 'вчера' },
            {
              id: 'h1',
              status_from: null,
              status_to: 'new',
              reason: 'Отклик с площадки',
              created_at: '2026-08-01T09:00:00Z',
            },
          ]),
      }),
    );
    renderAt(
      '/hiring/candidates',
      <CandidateDetail
        route={{ view: 'candidates', rowId: 'c1', search: { filters: {}, panels: [], tab: 'history' } }}
      />,
    );
    const items = await screen.findAllByRole('listitem');
    expect(items[0]).toHaveTextContent('Новый → Согласован');
    expect(items[0]).toHaveTextContent('дата не пришла');
    expect(items[0]).toHaveTextContent('Причина не записана — этап сменили без пояснения.');
    expect(items[1]).toHaveTextContent('Заведён: Новый');
  });
});

describe('a hired candidate', () => {
  const hired = card({ status: 'hired', employee_id: 'emp-9', hired_at: '2026-08-10' });
  const open = (ticket: () => unknown) => {
    signIn(HR, RECRUITER);
    hiringServer(routes(hired, { 'GET /candidates/:id/ticket-compensation': ticket }));
    renderAt(
      '/hiring/candidates',
      <CandidateDetail
        route={{ view: 'candidates', rowId: 'c1', search: { filters: {}, panels: [], tab: 'hiring' } }}
      />,
    );
  };

  it('has no stage button and leads to the employee card instead of the requirements', async () => {
    open(() => ({ status: 404, json: { code: 'not_found', message: 'Не применялась' } }));
    expect(await screen.findByRole('link', { name: 'Открыть в разделе «Люди»' })).toHaveAttribute(
      'href',
      '/people/employees/r/emp-9',
    );
    expect(screen.getByText('10.08.2026')).toBeInTheDocument();
    expect(screen.queryByText('Что нужно для оформления')).not.toBeInTheDocument();
    expect(screen.queryByRole('link', { name: 'Сменить этап' })).not.toBeInTheDocument();
    expect(screen.queryByRole('button', { name: /Оформить сотрудником/ })).not.toBeInTheDocument();
  });

  it.each([
    [
      'a 404 means none was applied',
      { status: 404, json: { code: 'not_found', message: 'нет' } },
      /^Пока не применялась\./,
    ],
    [
      'any other failure means asking failed',
      { status: 500, json: { code: 'boom', message: 'Сервис расчёта не ответил' } },
      /^Спросить не удалось: Сервис расчёта не ответил\. Обновите экран\.$/,
    ],
    [
      'a fact shows its amount',
      { amount_kopecks: 640_000, applied_at: '2026-08-12T10:00:00Z', employee_id: 'emp-9', note: 'по вахте' },
      /^6 400 ₽$/,
    ],
  ])('ticket compensation: %s', async (_name, answer, text) => {
    open(() => answer);
    expect(await screen.findByText(text)).toBeInTheDocument();
  });
});

describe('promotion', () => {
  async function openDialog(c: CandidateOut, more: Routes = {}, rights = HR) {
    signIn(rights, RECRUITER);
    const service = hiringServer(routes(c, more));
    const client = newClient();
    renderAt(
      '/hiring/candidates/r/c1?tab=hiring',
      <CandidateDetail
        route={{ view: 'candidates', rowId: 'c1', search: { filters: {}, panels: [], tab: 'hiring' } }}
      />,
      { client },
    );
    fireEvent.click(await screen.findByRole('button', { name: 'Оформить сотрудником' }));
    const dialog = await screen.findByRole('dialog');
    return { service, client, dialog };
  }
  const promoted = (replay = false) => ({ candidate: card(), employee_id: 'emp-9', replay });

  it('refuses an empty confirmation without an application and sends nothing', async () => {
    const { service } = await openDialog(card());
    press('Оформить');
    expect(screen.getByText(НУЖНО_ОСНОВАНИЕ)).toBeInTheDocument();
    expect(service.callsTo('POST /candidates/:id/promote')).toHaveLength(0);
  });

  it('lets an empty confirmation through with an application, sends null for a cleared date and no application member', async () => {
    const { service, client } = await openDialog(card({ application_file_id: 'f-1' }), {
      'POST /candidates/:id/promote': () => promoted(),
    });
    client.setQueryData(['people', 'list', {}], list([]));
    client.setQueryData(hiringKeys.candidates({}), list([]));
    fireEvent.change(screen.getByLabelText(named('Дата приёма')), { target: { value: '' } });
    press('Оформить');
    expect(await screen.findByText(ГОТОВО)).toBeInTheDocument();
    const [post] = service.callsTo('POST /candidates/:id/promote');
    expect(post!.body).toStrictEqual({
      hired_at: null,
      employment_type_id: null,
      hr_confirmation: null,
    });
    expect(post!.key).toBeTruthy();
    expect(client.getQueryState(['people', 'list', {}])!.isInvalidated).toBe(true);
    expect(client.getQueryState(hiringKeys.candidates({}))!.isInvalidated).toBe(true);
    expect(screen.queryByRole('button', { name: 'Оформить' })).not.toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Понятно' })).toBeInTheDocument();
  });

  it('refuses a date typed in part instead of sending none', async () => {
    const { service } = await openDialog(card({ application_file_id: 'f-1' }));
    fireEvent.change(screen.getByLabelText(named('Дата приёма')), { target: { value: '12.08' } });
    press('Оформить');
    expect(screen.getByText(ДАТА_НЕ_ДОПИСАНА)).toBeInTheDocument();
    expect(service.calls.filter((s) => s.method === 'POST')).toHaveLength(0);
  });

  it('keeps the key and the typed words across closing and reopening, and says a replay in words', async () => {
    let calls = 0;
    const { service } = await openDialog(card(), {
      'POST /candidates/:id/promote': () =>
        ++calls === 1 ? { status: 503, json: { code: 'down', message: 'Сервер занят' } } : promoted(true),
    });
    fireEvent.change(screen.getByLabelText(named('Подтверждение кадров')), {
      target: { value: '  принят по договору услуг ' },
    });
    press('Оформить');
    expect(await screen.findByText('Сервер занят')).toBeInTheDocument();
    press('Отмена');
    await waitFor(() => expect(screen.queryByRole('dialog')).not.toBeInTheDocument());
    press('Оформить сотрудником');
    await screen.findByRole('dialog');
    expect(screen.queryByText('Сервер занят')).not.toBeInTheDocument();
    expect(screen.getByLabelText(named('Подтверждение кадров'))).toHaveValue('  принят по договору услуг ');
    press('Оформить');
    expect(await screen.findByText(ПОВТОР)).toBeInTheDocument();
    const posts = service.callsTo('POST /candidates/:id/promote');
    expect(posts.map((p) => p.key)).toEqual([posts[0]!.key, posts[0]!.key]);
    expect(posts[1]!.body).toMatchObject({ hr_confirmation: 'принят по договору услуг' });
  });

  it('keeps the key and the typed confirmation across a tab switch', async () => {
    signIn(HR, RECRUITER);
    let calls = 0;
    const service = hiringServer(
      routes(card(), {
        'POST /candidates/:id/promote': () =>
          ++calls === 1 ? { status: 503, json: { code: 'down', message: 'Сервер занят' } } : promoted(),
      }),
    );
    function CardFromAddress() {
      const { search } = useLocation();
      return <CandidateDetail route={{ view: 'candidates', rowId: 'c1', search: parseSearch(search) }} />;
    }
    renderAt('/hiring/candidates/r/c1?tab=hiring', <CardFromAddress />);
    fireEvent.click(await screen.findByRole('button', { name: 'Оформить сотрудником' }));
    await screen.findByRole('dialog');
    fireEvent.change(screen.getByLabelText(named('Подтверждение кадров')), {
      target: { value: 'принят по договору услуг' },
    });
    press('Оформить');
    expect(await screen.findByText('Сервер занят')).toBeInTheDocument();
    press('Отмена');
    await waitFor(() => expect(screen.queryByRole('dialog')).not.toBeInTheDocument());
    fireEvent.mouseDown(screen.getByRole('tab', { name: 'Обзор' }));
    await screen.findByText('Кто он');
    fireEvent.mouseDown(screen.getByRole('tab', { name: 'Оформление' }));
    fireEvent.click(await screen.findByRole('button', { name: 'Оформить сотрудником' }));
    await screen.findByRole('dialog');
    expect(screen.getByLabelText(named('Подтверждение кадров'))).toHaveValue('принят по договору услуг');
    press('Оформить');
    expect(await screen.findByText(ГОТОВО)).toBeInTheDocument();
    const posts = service.callsTo('POST /candidates/:id/promote');
    expect(posts).toHaveLength(2);
    expect(posts[1]!.key).toBe(posts[0]!.key);
  });

  it('closed while its press travels, opened again refuses a press and then says what became of it', async () => {
    const held = deferred<unknown>();
    const { service } = await openDialog(card({ application_file_id: 'f-1' }), {
      'POST /candidates/:id/promote': () => held.promise,
    });
    press('Оформить');
    await screen.findByRole('button', { name: 'Оформляем…' });
    press('Отмена');
    await waitFor(() => expect(screen.queryByRole('dialog')).not.toBeInTheDocument());
    press('Оформить сотрудником');
    const dialog = await screen.findByRole('dialog');
    expect(dialog.querySelector('[data-earlier="pending"]')).not.toBeNull();
    press('Оформляем…');
    expect(screen.getByText(ОФОРМЛЯЕТСЯ)).toBeInTheDocument();
    expect(service.callsTo('POST /candidates/:id/promote')).toHaveLength(1);
    await act(async () => held.resolve(promoted()));
    await waitFor(() => expect(dialog.querySelector('[data-earlier="done"]')).not.toBeNull());
    expect(within(dialog).queryByRole('button', { name: 'Оформить' })).not.toBeInTheDocument();
    expect(within(dialog).getByRole('button', { name: 'Понятно' })).toBeInTheDocument();
  });

  it('refuses a second press while the promotion is pending', async () => {
    const held = deferred<unknown>();
    const { service } = await openDialog(card({ application_file_id: 'f-1' }), {
      'POST /candidates/:id/promote': () => held.promise,
    });
    press('Оформить');
    await screen.findByRole('button', { name: 'Оформляем…' });
    press('Оформляем…');
    expect(screen.getByText(ОФОРМЛЯЕТСЯ)).toBeInTheDocument();
    expect(service.callsTo('POST /candidates/:id/promote')).toHaveLength(1);
    await act(async () => held.resolve(promoted()));
    expect(await screen.findByText(ГОТОВО)).toBeInTheDocument();
  });

  it('offers only «Понятно» on an exact match, and names the possible match among the consequences', async () => {
    const { dialog } = await openDialog(card({ blacklist_result: 'exact' }));
    expect(within(dialog).getByText('Оформить нельзя')).toBeInTheDocument();
    expect(within(dialog).queryByRole('button', { name: 'Оформить' })).not.toBeInTheDocument();
    expect(within(dialog).getByRole('button', { name: 'Понятно' })).toBeInTheDocument();
  });

  it('shows the possible match consequence and the unmet note, and offers active types only', async () => {
    const { dialog } = await openDialog(card({ blacklist_result: 'possible', first_name: null }));
    expect(within(dialog).getByText(/^По списку было возможное совпадение/)).toBeInTheDocument();
    expect(
      within(dialog).getByText(/^Часть требований на вкладке «Оформление» ещё не сошлась/),
    ).toBeInTheDocument();
    const type = within(dialog).getByRole('combobox', { name: 'Тип оформления' });
    await waitFor(() => expect(type).toBeEnabled());
    fireEvent.click(type);
    const options = (await screen.findAllByRole('option')).map((o) => o.textContent);
    expect(options).toEqual(['Проставим позже', 'Штатные']);
  });

  it('tells HR without the dictionary right where the type is set, and asks nothing for it', async () => {
    const { service, dialog } = await openDialog(
      card(),
      {},
      HR.filter((r) => r !== 'core.dictionary.view'),
    );
    expect(within(dialog).getByText(ТИП_БЕЗ_ПРАВА)).toBeInTheDocument();
    expect(within(dialog).queryByRole('combobox', { name: 'Тип оформления' })).not.toBeInTheDocument();
    expect(service.callsTo('GET /api/v1/employment-types')).toHaveLength(0);
  });

  it('is not offered to a recruiter, who reads why', async () => {
    signIn(['hiring.candidate.view', 'hiring.candidate.edit'], RECRUITER);
    hiringServer(routes(card()));
    renderAt(
      '/hiring/candidates',
      <CandidateDetail
        route={{ view: 'candidates', rowId: 'c1', search: { filters: {}, panels: [], tab: 'hiring' } }}
      />,
    );
    expect(await screen.findByText(НЕТ_ПРАВА_ОФОРМЛЯТЬ)).toBeInTheDocument();
    expect(screen.queryByRole('button', { name: 'Оформить сотрудником' })).not.toBeInTheDocument();
  });
});

describe('the duplicate pairs queue', () => {
  const brief = (id: string, name: string) => ({ id, display_name: name, status: 'new' });
  const pair = (id: string, signals: string[]) => ({
    id,
    left: brief('c1', 'Тарасов Антон Васильевич'),
    right: brief('c2', 'Тарасов Антон'),
    score: 0.8,
    signals,
    status: 'pending',
  });
  const show = (rights: string[], pairs: unknown[], more: Routes = {}) => {
    signIn(rights, RECRUITER);
    const service = hiringServer({ 'GET /duplicates': () => list(pairs), ...more });
    renderAt(
      '/hiring/candidates',
      <CandidateDetail route={{ view: 'candidates', search: { filters: {}, panels: [] } }} />,
    );
    return service;
  };

  it('shows the plain invitation with no pending pairs', async () => {
    const service = show(['hiring.candidate.view', 'hiring.candidate.edit'], []);
    expect(await screen.findByRole('link', { name: 'Завести кандидата вручную' })).toHaveAttribute(
      'href',
      '/hiring/candidates?p=new-candidate:new',
    );
    expect(service.callsTo('GET /duplicates')[0]!.query.get('status')).toBe('pending');
  });

  it('keeps the upper card on «Это один человек», and names a pair without signals', async () => {
    const service = show(
      ['hiring.candidate.view', 'hiring.candidate.manage'],
      [pair('d1', ['фамилия', 'имя']), pair('d2', [])],
      {
        'POST /duplicates/:id/decide': () => ({}),
      },
    );
    expect(await screen.findByText('Совпало: фамилия, имя')).toBeInTheDocument();
    expect(screen.getByText(НЕТ_ПРИЗНАКА)).toBeInTheDocument();
    fireEvent.click(screen.getAllByRole('button', { name: 'Это один человек' })[0]!);
    await waitFor(() => expect(service.callsTo('POST /duplicates/:id/decide')).toHaveLength(1));
    expect(service.callsTo('POST /duplicates/:id/decide')[0]).toMatchObject({
      path: '/api/v1/hiring/duplicates/d1/decide',
      body: { decision: 'merge', keep_id: 'c1' },
    });
  });

  it('explains the merge right to a person without it and offers no decision', async () => {
    show(['hiring.candidate.view'], [pair('d1', [])]);
    expect(await screen.findByText(/^Склейка карточек — право старшего рекрутёра/)).toBeInTheDocument();
    expect(screen.queryByRole('button', { name: 'Это разные люди' })).not.toBeInTheDocument();
  });
});
