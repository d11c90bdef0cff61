// Job-board accounts: the key state and the row's words, the card's key blocks, refusals and the
// exchange log, the new-account panel, and the credentials panel, where the secret must reach the
// service exactly as typed and nowhere else (address, cache, error text), and where a plain-http
// server address is said out loud.
import { act, fireEvent, screen, waitFor, within } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { SERVER_ADDRESS_KEY } from '@/shared/api/server-address';
import { deferred, list } from '@test/unit/answers';
import { press, refusalIn } from '@test/unit/presses';
import { address, renderAt } from '@test/unit/render';
import { signIn } from '@test/unit/session';
import type { ExchangeOut } from '../api/platform';
import {
  AccountDetail,
  КЛЮЧ_УЖЕ_ОБНОВЛЯЕТСЯ,
  НЕТ_НАБОРА,
  НЕТ_ПРАВА_КЛЮЧ,
  СЕКРЕТ_НЕ_ВОЗВРАЩАЕТСЯ,
  итогПриёма,
  исходОбмена,
} from '../card/AccountCard';
import { адресНезашифрован } from '../components/площадка';
import {
  CredentialsPanel,
  НУЖЕН_ИДЕНТИФИКАТОР,
  НУЖЕН_НАБОР,
  НУЖЕН_СЕКРЕТ,
  СЕКРЕТ_ЗАШИФРОВАН,
  СЕКРЕТ_НЕЗАШИФРОВАН,
  состояниеНаборов,
} from '../panels/CredentialsPanel';
import { NewAccountPanel, НУЖНО_НАЗВАНИЕ } from '../panels/NewAccountPanel';
import { hiringServer, RECRUITER } from '../test-kit';
import { AccountsList, НЕТ_ПРАВА_ПОДКЛЮЧАТЬ, подписьЗаписи, состояниеКлюча } from './AccountsList';
import { accountOut as account, credentialOut as set } from '../test-records';

afterEach(() => {
  vi.unstubAllGlobals();
  localStorage.clear();
});

const VIEW = 'hiring.avito.view';
const MANAGE = 'hiring.avito.manage_accounts';

const ALIVE = { configured: true, token_alive: true, token_valid_until: '2026-08-15T10:00:00Z' };
const EXPIRED = { configured: true, token_alive: false, token_valid_until: '2026-08-13T10:00:00Z' };
const STORED = { configured: true };

describe('what an account says about itself', () => {
  it.each([
    ['no set stored', [set('company'), set('employee')], 'доступов нет', 'gray'],
    ['one alive, one expired', [set('company', ALIVE), set('employee', EXPIRED)], 'ключ истёк', 'orange'],
    ['stored, never issued', [set('company', STORED), set('employee', ALIVE)], 'ключ не выдан', 'blue'],
    [
      'expired beats never issued',
      [set('company', STORED), set('employee', EXPIRED)],
      'ключ истёк',
      'orange',
    ],
    ['unstored sets take no part', [set('company', ALIVE), set('employee')], 'ключ действует', 'green'],
  ])('the badge: %s', (_name, credentials, слово, цвет) => {
    expect(состояниеКлюча({ credentials })).toEqual({ слово, цвет });
  });

  it.each([
    ['both keys', { can_message: true, can_publish: true }, 'переписка и вакансии'],
    [
      'only the employee key',
      { can_publish: true, note: 'пакет у менеджера' },
      'только вакансии: ключа компании нет, переписка не пойдёт',
    ],
    ['nothing, with a note', { note: ' Пакет у менеджера ' }, 'Пакет у менеджера'],
    ['nothing, no note', { note: '  ' }, 'подключена 02.03.2026'],
  ])('the row: %s', (_name, over, subtitle) => {
    expect(подписьЗаписи(account(over))).toBe(subtitle);
  });

  it.each([
    [{ fetched: 0, candidates_created: 0, repeat_applications: 0 }, /^Площадка не отдала ни одного отклика/],
    [{ fetched: 2, candidates_created: 0, repeat_applications: 2 }, /^Забрали 2\u00a0отклика, и все они/],
    [
      { fetched: 1, candidates_created: 1, repeat_applications: 0 },
      'Забрали 1\u00a0отклик, завели 1\u00a0карточку кандидатов.',
    ],
    [
      { fetched: 5, candidates_created: 3, repeat_applications: 2 },
      'Забрали 5\u00a0откликов: завели 3\u00a0карточки кандидатов, остальные 2 — повторные отклики от тех, кто уже в воронке.',
    ],
  ])('pulling applications %j', (итог, sentence) => {
    expect(итогПриёма(итог)).toMatch(sentence);
  });

  it.each([
    [{ error_code: 'rate_limited', http_status: 200 }, 'ошибка', 'red'],
    [{ error_code: null, http_status: null }, 'ответа не было', 'gray'],
    [{ error_code: null, http_status: 429 }, 'отказ 429', 'red'],
    [{ error_code: null, http_status: 204 }, 'успех', 'green'],
  ])('an exchange line %j', (строка, слово, цвет) => {
    expect(исходОбмена(строка)).toEqual({ слово, цвет });
  });

  it.each([
    [[set('company'), set('employee')], /^На этой записи пока не заведено ни одного набора/],
    [[set('company', STORED), set('employee', STORED)], /^На этой записи заведены оба набора/],
    [
      [set('company'), set('employee', { ...STORED, kind_title: 'Ключ менеджера' })],
      'На этой записи заведён только ключ менеджера. Второй набор пока пуст.',
    ],
  ])('what the credentials panel says on top %#', (credentials, line) => {
    expect(состояниеНаборов({ credentials })).toMatch(line);
  });

  it.each([
    ['https://zarn.company.ru', false],
    ['http://127.0.0.1:55800', false],
    ['http://localhost:8080', false],
    ['http://[::1]:8080', false],
    ['http://zarn.company.ru', true],
    ['http://10.0.0.7', true],
  ])('the address %s is unencrypted: %s', (адрес, да) => {
    expect(адресНезашифрован(адрес)).toBe(да);
  });
});

describe('the accounts list', () => {
  it('shows the rows and refuses the connect button in words without the right', async () => {
    signIn([VIEW], RECRUITER);
    hiringServer({
      'GET /accounts': () =>
        list([
          account({
            credentials: [set('company', ALIVE), set('employee', EXPIRED)],
            can_message: true,
            can_publish: true,
          }),
        ]),
    });
    renderAt(
      '/hiring/accounts',
      <AccountsList route={{ view: 'accounts', search: { filters: {}, panels: [] } }} />,
    );
    await screen.findByRole('heading', { name: '1\u00a0учётная запись' });
    const row = screen.getByRole('link', { name: /Основная запись/ });
    expect(row).toHaveTextContent('переписка и вакансии');
    expect(row).toHaveTextContent('ключ истёк');
    press('Подключить учётную запись');
    expect(refusalIn()).toHaveTextContent(НЕТ_ПРАВА_ПОДКЛЮЧАТЬ);
    expect(address()).toBe('/hiring/accounts');
  });

  it('with the right opens the new-account panel, also from the empty list', async () => {
    signIn([VIEW, MANAGE], RECRUITER);
    hiringServer({ 'GET /accounts': () => list([]) });
    renderAt(
      '/hiring/accounts',
      <AccountsList route={{ view: 'accounts', search: { filters: {}, panels: [] } }} />,
    );
    await screen.findByText('Учётные записи площадки ещё не подключены');
    press('Подключить учётную запись');
    expect(address()).toBe('/hiring/accounts?p=new-account:new');
  });
});

const route = (tab?: string) => ({
  view: 'accounts' as const,
  rowId: 'acc-1',
  search: { filters: {}, panels: [], ...(tab ? { tab } : {}) },
});

describe('the account card', () => {
  it('an account no longer in the list says so and leads back without tab and row', async () => {
    signIn([VIEW], RECRUITER);
    hiringServer({ 'GET /accounts': () => list([account({ id: 'acc-2' })]) });
    renderAt('/hiring/accounts/r/acc-1?tab=exchange', <AccountDetail route={route('exchange')} />);
    await screen.findByText('Такой учётной записи в списке нет');
    expect(screen.getByRole('link', { name: 'К списку учётных записей' })).toHaveAttribute(
      'href',
      '/hiring/accounts',
    );
  });

  it('reads each key block and refuses a second refresh while the other block’s is pending', async () => {
    signIn([VIEW, MANAGE], RECRUITER);
    // The key blocks say how a secret travels, and it travels encrypted only to an https server.
    localStorage.setItem(SERVER_ADDRESS_KEY, 'https://zarn.company.ru');
    const pending = deferred<{ status: number; json: unknown }>();
    const service = hiringServer({
      'GET /accounts': () =>
        list([
          account({
            credentials: [
              set('company', { ...ALIVE, refresh_count: 2, refreshed_at: '2026-08-14T07:05:00Z' }),
              set('employee', STORED),
            ],
            can_message: true,
            can_publish: true,
          }),
        ]),
      'POST /accounts/:id/credentials/:kind/refresh': () => pending.promise,
    });
    renderAt('/hiring/accounts/r/acc-1', <AccountDetail route={route()} />);
    await screen.findByText(СЕКРЕТ_НЕ_ВОЗВРАЩАЕТСЯ);
    const company = within(document.querySelector('[data-набор="company"]') as HTMLElement);
    const employee = within(document.querySelector('[data-набор="employee"]') as HTMLElement);
    expect(company.getByText(/^действует до 15\.08\.2026, \d\d:00$/)).toBeInTheDocument();
    expect(company.getByText('2 раза')).toBeInTheDocument();
    expect(company.getByText(/^последний раз 14\.08\.2026/)).toBeInTheDocument();
    expect(employee.getByText('ещё ни разу не выдавался')).toBeInTheDocument();
    expect(
      employee.getByText('ключ выпускается сам при первом обращении к площадке и живёт сутки'),
    ).toBeInTheDocument();
    expect(employee.getByRole('button', { name: 'Заменить доступы' })).toBeInTheDocument();

    fireEvent.click(company.getByRole('button', { name: 'Обновить ключ' }));
    await company.findByRole('button', { name: 'Обновляем ключ…' });
    fireEvent.click(employee.getByRole('button', { name: 'Обновить ключ' }));
    expect(employee.getByRole('status')).toHaveTextContent(КЛЮЧ_УЖЕ_ОБНОВЛЯЕТСЯ);
    expect(service.callsTo('POST /accounts/:id/credentials/:kind/refresh')).toHaveLength(1);
    await act(async () =>
      pending.resolve({
        status: 200,
        json: {
          kind: 'company',
          kind_title: 'Ключ компании',
          token_valid_until: '2026-08-15T10:00:00Z',
          refresh_count: 3,
        },
      }),
    );
    await company.findByText('Ключ выпущен заново. Обмен с площадкой при этом не прерывается.');
    expect(employee.queryByText(/Ключ выпущен заново/)).toBeNull();
  });

  it.each([
    ['no right', [VIEW], set('company', STORED), НЕТ_ПРАВА_КЛЮЧ],
    ['no set', [VIEW, MANAGE], set('company'), НЕТ_НАБОРА],
  ])('refuses a refresh with %s and sends nothing', async (_name, rights, company, refusal) => {
    signIn(rights, RECRUITER);
    const service = hiringServer({
      'GET /accounts': () => list([account({ credentials: [company, set('employee')] })]),
    });
    renderAt('/hiring/accounts/r/acc-1', <AccountDetail route={route()} />);
    const block = within(
      (await screen.findByText(/^Без ключа компании/)).closest('[data-набор]') as HTMLElement,
    );
    fireEvent.click(block.getByRole('button', { name: 'Обновить ключ' }));
    expect(block.getByRole('status')).toHaveTextContent(refusal);
    expect(service.callsTo('POST /accounts/:id/credentials/:kind/refresh')).toHaveLength(0);
  });

  it('an exchange log of 250 lines shows the 100 that came and says so', async () => {
    signIn([VIEW], RECRUITER);
    const line = (i: number): ExchangeOut => ({
      id: `ex-${i}`,
      account_id: 'acc-1',
      kind: i === 0 ? null : 'employee',
      direction: i === 0 ? 'in' : 'out',
      operation: i === 0 ? 'webhook' : 'vacancy.publish',
      http_status: i === 0 ? null : 200,
      duration_ms: i === 0 ? null : 120,
      error_code: i === 1 ? 'rate_limited' : null,
      payload: { request_id: 'служебное' },
      created_at: '2026-08-14T07:05:00Z',
    });
    const service = hiringServer({
      'GET /accounts': () =>
        list([account({ credentials: [set('company'), set('employee', { kind_title: 'Ключ Урала' })] })]),
      'GET /accounts/:id/exchange-log': () =>
        list(
          Array.from({ length: 100 }, (_, i) => line(i)),
          250,
        ),
    });
    renderAt('/hiring/accounts/r/acc-1?tab=exchange', <AccountDetail route={route('exchange')} />);
    await screen.findByText('Показаны последние 100 обращений из 250.');
    expect(service.callsTo('GET /accounts/:id/exchange-log')[0]!.query.get('limit')).toBe('100');
    const first = within(document.querySelector('[data-обмен="ex-0"]') as HTMLElement);
    expect(first.getByText('площадка к нам')).toBeInTheDocument();
    expect(first.getByText('ответа не было')).toBeInTheDocument();
    expect(
      first.getByText('операция webhook · без ключа · кода ответа нет · время не замерено'),
    ).toBeInTheDocument();
    const second = within(document.querySelector('[data-обмен="ex-1"]') as HTMLElement);
    expect(
      second.getByText('операция vacancy.publish · ключ урала · код ответа 200 · за 120 мс'),
    ).toBeInTheDocument();
    expect(second.getByText('код ошибки: rate_limited')).toBeInTheDocument();
    expect(screen.queryByText(/служебное/)).toBeNull();
  });
});

describe('the new-account panel', () => {
  it('asks for a name, then keeps one idempotency key across a failed and a repeated send', async () => {
    signIn([VIEW, MANAGE], RECRUITER);
    let calls = 0;
    const service = hiringServer({
      'POST /accounts': () =>
        ++calls === 1
          ? { status: 503, json: { code: 'unavailable', message: 'Сервер занят' } }
          : account({ id: 'acc-9' }),
    });
    const onClose = vi.fn();
    renderAt('/hiring/accounts?p=new-account:new', <NewAccountPanel onClose={onClose} />);
    fireEvent.change(screen.getByLabelText(/^Название/), { target: { value: '   ' } });
    press('Подключить запись');
    expect(screen.getByText(НУЖНО_НАЗВАНИЕ)).toBeInTheDocument();
    expect(service.calls).toHaveLength(0);

    fireEvent.change(screen.getByLabelText(/^Название/), { target: { value: ' Урал ' } });
    press('Подключить запись');
    await screen.findByText('Сервер занят');
    press('Подключить запись');
    await waitFor(() => expect(onClose).toHaveBeenCalled());
    const sent = service.callsTo('POST /accounts');
    expect(sent.map((s) => s.body)).toEqual([
      { title: 'Урал', note: null },
      { title: 'Урал', note: null },
    ]);
    expect(sent[0]!.key).toBeTruthy();
    expect(sent[1]!.key).toBe(sent[0]!.key);
  });
});

describe('the credentials panel', () => {
  const SECRET = '  s3cr3t-Вот-Такой  ';
  const accounts = () =>
    list([account({ credentials: [set('company'), set('employee', STORED)], can_publish: true })]);

  const fillAndSend = async () => {
    fireEvent.click(screen.getByRole('combobox', { name: /Какой набор кладём/ }));
    fireEvent.click(await screen.findByRole('option', { name: 'Ключ сотрудника' }));
    fireEvent.change(screen.getByLabelText(/^Идентификатор доступа/), { target: { value: '  cli-42 ' } });
    fireEvent.change(screen.getByLabelText(/^Секрет доступа/), { target: { value: SECRET } });
    press('Заменить доступы');
  };

  it('is a password field with a reveal toggle, no autofill and no spell check', async () => {
    signIn([VIEW, MANAGE], RECRUITER);
    hiringServer({ 'GET /accounts': accounts });
    renderAt('/hiring/candidates', <CredentialsPanel accountId="acc-1" onClose={() => undefined} />);
    await screen.findByText(/На этой записи заведён только ключ сотрудника/);
    const field = screen.getByLabelText(/^Секрет доступа/);
    expect(field).toHaveAttribute('type', 'password');
    expect(field).toHaveAttribute('autocomplete', 'new-password');
    expect(field).toHaveAttribute('spellcheck', 'false');
    expect(field).toHaveValue('');
    press('Показать секрет');
    expect(field).toHaveAttribute('type', 'text');
    press('Скрыть секрет');
    expect(field).toHaveAttribute('type', 'password');
    expect(screen.getByLabelText(/^Идентификатор доступа/)).toHaveAttribute('autocomplete', 'off');
  });

  it('shows every field error at once and sends nothing', async () => {
    signIn([VIEW, MANAGE], RECRUITER);
    const service = hiringServer({ 'GET /accounts': accounts });
    renderAt('/hiring/candidates', <CredentialsPanel accountId="acc-1" onClose={() => undefined} />);
    await screen.findByText(/На этой записи заведён только/);
    press('Сохранить доступы');
    for (const text of [НУЖЕН_НАБОР, НУЖЕН_ИДЕНТИФИКАТОР, НУЖЕН_СЕКРЕТ])
      expect(screen.getByText(text)).toBeInTheDocument();
    expect(service.callsTo('PUT /accounts/:id/credentials/:kind')).toHaveLength(0);
  });

  it('sends the secret exactly as typed and nowhere else: not the address, the cache or an error text', async () => {
    signIn([VIEW, MANAGE], RECRUITER);
    let calls = 0;
    const service = hiringServer({
      'GET /accounts': accounts,
      'PUT /accounts/:id/credentials/:kind': () =>
        ++calls === 1
          ? {
              status: 422,
              json: {
                code: 'validation',
                message: 'Площадка не приняла пару',
                fields: { client_secret: 'Неверный секрет' },
              },
            }
          : account({ credentials: [set('company'), set('employee', STORED)] }),
    });
    const onClose = vi.fn();
    const { client } = renderAt(
      '/hiring/accounts/r/acc-1?p=acc-credentials:acc-1',
      <CredentialsPanel accountId="acc-1" onClose={onClose} />,
    );
    await screen.findByText(/На этой записи заведён только/);
    await fillAndSend();
    await screen.findByText('Площадка не приняла пару');
    const alert = screen
      .getAllByRole('alert')
      .map((a) => a.textContent ?? '')
      .join(' ');
    expect(alert).not.toContain('s3cr3t');
    expect(address()).not.toContain('s3cr3t');

    press('Заменить доступы');
    await waitFor(() => expect(onClose).toHaveBeenCalled());
    const sent = service.callsTo('PUT /accounts/:id/credentials/:kind');
    expect(sent.map((s) => [s.path, s.body])).toEqual([
      ['/api/v1/hiring/accounts/acc-1/credentials/employee', { client_id: 'cli-42', client_secret: SECRET }],
      ['/api/v1/hiring/accounts/acc-1/credentials/employee', { client_id: 'cli-42', client_secret: SECRET }],
    ]);
    for (const s of sent) expect(`${s.path}?${s.query.toString()}`).not.toContain('s3cr3t');
    expect(
      JSON.stringify(
        client
          .getQueryCache()
          .getAll()
          .map((q) => [q.queryKey, q.state.data]),
      ),
    ).not.toContain('s3cr3t');
    await waitFor(() =>
      expect(
        JSON.stringify(
          client
            .getMutationCache()
            .getAll()
            .map((m) => m.state.variables),
        ),
      ).not.toContain('s3cr3t'),
    );
    expect(JSON.stringify({ ...localStorage })).not.toContain('s3cr3t');
  });

  it.each([
    ['https', 'https://zarn.company.ru', СЕКРЕТ_ЗАШИФРОВАН, СЕКРЕТ_НЕЗАШИФРОВАН],
    ['loopback http', 'http://127.0.0.1:55800', СЕКРЕТ_ЗАШИФРОВАН, СЕКРЕТ_НЕЗАШИФРОВАН],
    ['plain http', 'http://zarn.company.ru', СЕКРЕТ_НЕЗАШИФРОВАН, СЕКРЕТ_ЗАШИФРОВАН],
  ])('on a %s server address says how the secret travels', async (_name, адрес, says, never) => {
    localStorage.setItem(SERVER_ADDRESS_KEY, адрес);
    signIn([VIEW, MANAGE], RECRUITER);
    hiringServer({ 'GET /accounts': accounts });
    renderAt('/hiring/candidates', <CredentialsPanel accountId="acc-1" onClose={() => undefined} />);
    await screen.findByText(says);
    expect(screen.queryByText(never)).toBeNull();
    if (says === СЕКРЕТ_НЕЗАШИФРОВАН) expect(screen.queryByText(/(?<!не)зашифрованным/)).toBeNull();
  });
});
