// The settings blocks over answers one server version off: each block is drawn from a fixed sample
// with one field spoiled per row of a table (dropped, null, of another type, a float or an
// over-large kopeck amount, an unknown code, an absent list). The block stays up, no "undefined",
// "null" or "NaN" reaches the page, and the marker stands where the bad field was while the record
// beside it reads as usual.
import { fireEvent, screen, within } from '@testing-library/react';
import type { ReactNode } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { LegalEntityOut } from '@/shared/api/endpoints/org';
import type { SettingOut } from '@/shared/api/endpoints/settings';
import { forgetActions } from '@/shared/forms';
import { parseSearch } from '@/shared/routing/search';
import { list } from '@test/unit/answers';
import { scriptedServer } from '@test/unit/fetch';
import { renderAt } from '@test/unit/render';
import { signIn } from '@test/unit/session';
import { AuditView } from './AuditView';
import { НАСТРОЕК_НЕТ, ПравилаРасчёта } from './ПравилаРасчёта';
import { ЖалобыНаПереписку, ПУСТО } from './ЖалобыНаПереписку';
import type { Жалоба } from './complaints';
import { РеквизитыЮрлица } from './LegalEntityRequisites';
import { учётная, КУРТКА, АДМИН, АДМИНИСТРАТОР } from './test-kit';
import { СправочникТиповОбъектов, СправочникТиповОформления } from './TypeCatalogs';
import { СправочникСпецодежды } from './UniformCatalog';
import { UsersPanel } from './UsersPanel';
import { ТЕКСТЫ_ПОЛЬЗОВАТЕЛЕЙ } from './users/права';

/* eslint-disable @typescript-eslint/no-explicit-any -- a spoiled answer is, by design, not its type */
type Порча = (answer: any) => void;
type Проверка = () => unknown;

const ЗА_ПРЕДЕЛОМ = 2 ** 53 + 2;
const ПРАВА = [...АДМИН, 'core.user.manage', 'core.user.access', 'core.user.invite', 'core.user.delete'];

let server: ReturnType<typeof scriptedServer>;
beforeEach(() => {
  forgetActions();
  server = scriptedServer();
  signIn(ПРАВА, АДМИНИСТРАТОР);
});
afterEach(() => vi.unstubAllGlobals());

/** What no block may ever print, nor the failure of a whole block or screen. */
function устоял() {
  expect(document.body.textContent).not.toMatch(/undefined|null|NaN/);
  expect(screen.queryByText(/не удалось показать/)).toBeNull();
}

const маркеры = (field?: string, внутри: ParentNode = document) =>
  Array.from(
    внутри.querySelectorAll<HTMLElement>(
      field === undefined ? '[data-unreadable]' : `[data-unreadable="${field}"]`,
    ),
  );

/** A marker for `field` inside `внутри`, naming the record when one is given. */
function маркер(field: string, внутри: ParentNode, record?: string) {
  const found = маркеры(field, внутри);
  expect(found.length, `a marker for «${field}»`).toBeGreaterThan(0);
  if (record) expect(found.some((m) => m.title.includes(record))).toBe(true);
}

function испорчено<T>(хорошее: () => T, порча: Порча): T {
  const answer = structuredClone(хорошее());
  порча(answer);
  return answer;
}

async function нарисовать(ui: ReactNode, соседнее: string, path = '/settings/general') {
  renderAt(path, ui);
  await screen.findByText(соседнее);
}

/** The i-th row of the list named `name`. */
const строка = (name: string, i: number) => screen.getByRole('list', { name }).children[i] as HTMLElement;

describe('the users block', () => {
  const учётные = () =>
    list([
      учётная('u-1', { display_name: 'Седов Игорь', login: 'sedov', roles: ['guard'] }),
      учётная('u-2', { display_name: 'Лапин Олег', login: 'lapin', roles: ['guard'] }),
    ]);
  const роли = () => [{ code: 'guard', title: 'Охранник', short: 'Охр', scope: '', assignable: true }];
  const первая = () => строка('Пользователи', 0);
  const втораяЦела = () => expect(строка('Пользователи', 1)).toHaveTextContent('Лапин Олег');

  beforeEach(() => {
    server.on('GET /api/v1/sites', list([]));
    server.on('GET /api/v1/employees', list([]));
  });

  it.each<[string, Порча, Проверка]>([
    ['no name', (a) => delete a.items[0].display_name, () => маркер('display_name', первая(), 'u-1')],
    [
      'a name that is a number',
      (a) => (a.items[0].display_name = 42),
      () => маркер('display_name', первая(), 'u-1'),
    ],
    [
      'no roles',
      (a) => delete a.items[0].roles,
      () => expect(первая().querySelector('[data-роли]')).toHaveTextContent(ТЕКСТЫ_ПОЛЬЗОВАТЕЛЕЙ.ролейНет),
    ],
    [
      'null roles',
      (a) => (a.items[0].roles = null),
      () => expect(первая().querySelector('[data-роли]')).toHaveTextContent(ТЕКСТЫ_ПОЛЬЗОВАТЕЛЕЙ.ролейНет),
    ],
    [
      'no sign-in name',
      (a) => delete a.items[0].login,
      () => {
        expect(первая()).toHaveTextContent('Седов Игорь');
        маркер('login', первая(), 'u-1');
      },
    ],
    [
      'a card name that is a number',
      (a) => (a.items[0].employee_name = 7),
      () => маркер('employee_name', первая()),
    ],
    [
      'a phrase flag as text',
      (a) => (a.items[0].has_password = 'yes'),
      () => маркер('has_password', первая()),
    ],
    ['a record that is null', (a) => (a.items[0] = null), () => маркер('', первая())],
    [
      'no sites of a senior',
      (a) => ((a.items[0].roles = ['field_manager']), delete a.items[0].site_ids),
      () => первая(),
    ],
  ])('%s marks its own row only', async (_n, порча, проверка) => {
    server.on('GET /api/v1/users', испорчено(учётные, порча));
    server.on('GET /api/v1/users/roles', роли());
    await нарисовать(<UsersPanel />, 'Лапин Олег');
    проверка();
    втораяЦела();
    устоял();
  });

  it('names a role without its title by its code', async () => {
    server.on('GET /api/v1/users', учётные());
    server.on('GET /api/v1/users/roles', [{ code: 'guard' }, null]);
    await нарисовать(<UsersPanel />, 'Лапин Олег');
    expect(первая().querySelector('[data-роли]')).toHaveTextContent('Роли: guard');
    устоял();
  });

  it.each<[string, Порча]>([
    ['an empty list', (a) => (a.items = [])],
    ['an absent list', (a) => delete a.items],
  ])('%s reads as no accounts', async (_n, порча) => {
    server.on('GET /api/v1/users', испорчено(учётные, порча));
    server.on('GET /api/v1/users/roles', роли());
    await нарисовать(<UsersPanel />, 'Пользователей нет');
    устоял();
  });
});

describe('the audit log', () => {
  const записи = () => ({
    items: [
      {
        id: 9,
        at: '2026-12-16T09:05:07',
        user_name: 'Волков Дмитрий',
        entity: 'timesheet',
        action: 'update',
        subject: 'Табель Седова',
      },
      {
        id: 8,
        at: '2026-12-16T09:00:00',
        user_name: 'Лапин Олег',
        entity: 'timesheet',
        action: 'update',
        subject: 'Табель Лапина',
      },
    ],
    total: 2,
    generated_at: '2026-12-16T09:30:00Z',
  });
  const журнал = () => document.querySelector('section[aria-label="Журнал действий"] ol')!;
  const первая = () => журнал().children[0] as HTMLElement;
  const открыть = () =>
    нарисовать(<AuditView search={parseSearch('')} />, 'Табель Лапина', '/settings/audit');

  beforeEach(() => signIn(['core.audit.view_own'], АДМИНИСТРАТОР));

  it.each<[string, Порча, Проверка]>([
    [
      'no slice time: no "данные на" is made up',
      (a) => delete a.generated_at,
      () => {
        expect(screen.getByText('2 записи')).toBeInTheDocument();
        expect(screen.queryByText(/данные на/)).toBeNull();
      },
    ],
    [
      'a slice time that is no moment',
      (a) => (a.generated_at = 'вчера'),
      () => expect(screen.queryByText(/данные на/)).toBeNull(),
    ],
    [
      'a total as text',
      (a) => (a.total = '2'),
      () => маркер('total', document.querySelector('[data-счёт-журнала]')!),
    ],
    [
      'a total beyond 2^53',
      (a) => (a.total = ЗА_ПРЕДЕЛОМ),
      () => маркер('total', document.querySelector('[data-счёт-журнала]')!),
    ],
    ['no action', (a) => delete a.items[0].action, () => маркер('action', первая(), '9')],
    [
      'a person that is a number',
      (a) => (a.items[0].user_name = 5),
      () => маркер('user_name', первая(), '9'),
    ],
    ['a subject that is a record', (a) => (a.items[0].subject = {}), () => маркер('subject', первая(), '9')],
    ['no moment', (a) => delete a.items[0].at, () => expect(первая()).toHaveTextContent('—')],
    [
      'an unknown action',
      (a) => (a.items[0].action = 'teleport'),
      () => expect(первая()).toHaveTextContent('Табель Седова'),
    ],
    ['a record that is null', (a) => (a.items[0] = null), () => маркер('', первая())],
  ])('%s', async (_n, порча, проверка) => {
    server.on('GET /api/v1/audit', испорчено(записи, порча));
    await открыть();
    проверка();
    устоял();
  });

  it('an absent list reads as an empty log', async () => {
    server.on(
      'GET /api/v1/audit',
      испорчено(записи, (a) => delete a.items),
    );
    renderAt('/settings/audit', <AuditView search={parseSearch('')} />);
    await screen.findByText('За этим отбором записей нет');
    устоял();
  });
});

describe('the calculation rules', () => {
  const правила = (): { items: SettingOut[]; total: number; generated_at: string } =>
    list([
      {
        key: 'payroll.auto',
        value: 'true',
        value_kind: 'bool',
        title: 'Считать сам',
        description: 'Пояснение',
      },
      { key: 'payroll.min_payout', value: '145450', value_kind: 'money', title: 'Наименьшая выплата' },
    ]);
  const первая = () => document.querySelector<HTMLElement>('[data-настройка="payroll.auto"]')!;

  it.each<[string, Порча, Проверка]>([
    ['no title', (a) => delete a.items[0].title, () => маркер('title', первая(), 'payroll.auto')],
    [
      'a value that is a number',
      (a) => (a.items[0].value = 1),
      () => маркер('value', первая(), 'payroll.auto'),
    ],
    [
      'a description that is a number',
      (a) => (a.items[0].description = 3),
      () => маркер('description', первая()),
    ],
    [
      'an unknown kind',
      (a) => (a.items[0].value_kind = 'colour'),
      () => expect(первая()).toHaveTextContent('Считать сам'),
    ],
    ['no kind', (a) => delete a.items[0].value_kind, () => expect(первая()).toHaveTextContent('Считать сам')],
    ['a record that is null', (a) => (a.items[0] = null), () => маркер('', строка('Правила расчёта', 0))],
  ])('%s marks its own rule only', async (_n, порча, проверка) => {
    server.on('GET /api/v1/settings', испорчено(правила, порча));
    renderAt('/settings/general', <ПравилаРасчёта />);
    await screen.findByLabelText('Наименьшая выплата');
    проверка();
    устоял();
  });

  it('an absent list reads as no rules', async () => {
    server.on(
      'GET /api/v1/settings',
      испорчено(правила, (a) => delete a.items),
    );
    renderAt('/settings/general', <ПравилаРасчёта />);
    await screen.findByText(НАСТРОЕК_НЕТ);
    устоял();
  });
});

describe('the complaints', () => {
  const жалоба = (id: string, extra: Partial<Жалоба>): Жалоба => ({
    id,
    message_id: `m-${id}`,
    reason: 'offensive',
    note: null,
    snapshot: 'Текст сообщения',
    source: 'app',
    created_at: '2026-12-15T07:42:00Z',
    reported_by_name: 'Кузнецов Андрей',
    author_name: 'Лапин Олег',
    ...extra,
  });
  const жалобы = () => ({
    items: [жалоба('a', {}), жалоба('b', { author_name: 'Седов Игорь', snapshot: 'Второе сообщение' })],
    total: 2,
  });
  const первая = () => строка('Неразобранные жалобы', 0);

  it.each<[string, Порча, Проверка]>([
    ['no reason', (a) => delete a.items[0].reason, () => маркер('reason', первая(), 'a')],
    [
      'an unknown reason',
      (a) => (a.items[0].reason = 'too_loud'),
      () => expect(первая()).toHaveTextContent('too_loud'),
    ],
    [
      'an author that is a number',
      (a) => (a.items[0].author_name = 4),
      () => маркер('author_name', первая(), 'a'),
    ],
    [
      'a copy that is a record',
      (a) => (a.items[0].snapshot = { text: 'x' }),
      () => маркер('snapshot', первая(), 'a'),
    ],
    ['no date', (a) => delete a.items[0].created_at, () => expect(первая()).toHaveTextContent('· —')],
    [
      'a record that is null',
      (a) => (a.items[0] = null),
      () => маркер('', строка('Неразобранные жалобы', 0)),
    ],
    ['no id', (a) => delete a.items[0].id, () => маркер('id', строка('Неразобранные жалобы', 0))],
  ])('%s marks its own complaint only', async (_n, порча, проверка) => {
    server.on('GET /api/v1/chat/reports', испорчено(жалобы, порча));
    await нарисовать(<ЖалобыНаПереписку />, 'Второе сообщение');
    проверка();
    устоял();
  });

  it('an absent list reads as nothing to decide', async () => {
    server.on(
      'GET /api/v1/chat/reports',
      испорчено(жалобы, (a) => delete a.items),
    );
    await нарисовать(<ЖалобыНаПереписку />, ПУСТО);
    устоял();
  });
});

describe('the company requisites', () => {
  const компания = (id: string, name: string): LegalEntityOut => ({
    id,
    name,
    short_name: null,
    inn: '7701234567',
    kpp: null,
    ogrn: null,
    address: null,
    bank_details: null,
    signer_position: null,
    signer_name: null,
    signer_basis: null,
    is_active: true,
  });
  const компании = () => list([компания('le-1', 'ООО «Щит»'), компания('le-2', 'ООО «Заслон»')]);
  const блок = () =>
    screen.getByRole('form', { name: 'Реквизиты: ООО «Заслон»' }).parentElement!.parentElement!;

  it.each<[string, Порча]>([
    ['an INN that is a number', (a) => (a.items[0].inn = 7701234567)],
    ['no name', (a) => delete a.items[0].name],
    ['a record that is null', (a) => (a.items[0] = null)],
  ])('%s marks that company only, never offering it to be saved over', async (_n, порча) => {
    server.on('GET /api/v1/legal-entities', испорчено(компании, порча));
    renderAt('/settings/general', <РеквизитыЮрлица />);
    await screen.findByRole('form', { name: 'Реквизиты: ООО «Заслон»' });
    expect(screen.queryByRole('form', { name: 'Реквизиты: ООО «Щит»' })).toBeNull();
    expect(маркеры(undefined, блок())).toHaveLength(1);
    устоял();
  });
});

describe('the uniform catalogue', () => {
  const позиции = () =>
    list([
      { ...КУРТКА },
      { ...КУРТКА, id: 'ui-2', code: 'boots', title: 'Ботинки зимние', price: 161_400, issues_count: 0 },
    ]);
  const позиция = (id: string) => document.querySelector<HTMLElement>(`[data-позиция="${id}"]`)!;
  const перваяСтрока = () => строка('Позиции в выдаче', 0);

  it.each<[string, Порча, Проверка]>([
    [
      'a float price',
      (a) => (a.items[0].price = 4500.5),
      () => {
        expect(позиция('ui-1')).toHaveTextContent('Куртка утеплённая');
        маркер('price', позиция('ui-1'), 'ui-1');
      },
    ],
    [
      'a price beyond 2^53',
      (a) => (a.items[0].price = ЗА_ПРЕДЕЛОМ),
      () => маркер('price', позиция('ui-1'), 'ui-1'),
    ],
    ['a price as text', (a) => (a.items[0].price = '450000'), () => маркер('price', позиция('ui-1'), 'ui-1')],
    [
      'a start day that is a number',
      (a) => (a.items[0].price_since = 20260301),
      () => маркер('price_since', позиция('ui-1')),
    ],
    ['no title', (a) => delete a.items[0].title, () => маркер('title', перваяСтрока(), 'ui-1')],
    ['a record that is null', (a) => (a.items[0] = null), () => маркер('', перваяСтрока())],
  ])('%s marks its own item only', async (_n, порча, проверка) => {
    server.on('GET /api/v1/uniform/items', испорчено(позиции, порча));
    await нарисовать(<СправочникСпецодежды />, 'Ботинки зимние');
    проверка();
    expect(позиция('ui-2')).toHaveTextContent('1 614');
    устоял();
  });

  it('a price line of 1.5 kopecks marks its price, and the price form of a bad price starts empty', async () => {
    server.on(
      'GET /api/v1/uniform/items',
      испорчено(позиции, (a) => (a.items[0].price = 1.5)),
    );
    server.on(
      'GET /api/v1/uniform/items/ui-1/prices',
      list([
        {
          id: 'p-2',
          price: 1.5,
          effective_from: '2026-03-01',
          basis: 'новый договор',
          created_at: '2026-03-01T10:00:00Z',
          author: null,
        },
        {
          id: 'p-1',
          price: 400_000,
          effective_from: '2026-01-01',
          basis: null,
          created_at: '2026-01-01T10:00:00Z',
          author: 'Волков',
        },
      ]),
    );
    await нарисовать(<СправочникСпецодежды />, 'Ботинки зимние');
    fireEvent.click(within(позиция('ui-1')).getByRole('button', { name: 'Цена и история' }));
    const плохая = (await screen.findByText(/новый договор/)).closest<HTMLElement>('[data-строка-цены]')!;
    маркер('price', плохая, 'p-2');
    expect(document.querySelector('[data-строка-цены="p-1"]')).toHaveTextContent('4 000');
    expect(within(позиция('ui-1')).getByLabelText('Новая цена')).toHaveValue('');
    устоял();
  });

  it('an absent list reads as an empty catalogue', async () => {
    server.on(
      'GET /api/v1/uniform/items',
      испорчено(позиции, (a) => delete a.items),
    );
    await нарисовать(<СправочникСпецодежды />, 'В справочнике пусто');
    устоял();
  });
});

describe('the type catalogues', () => {
  const оформление = () =>
    list([
      { id: 'et-1', code: 'staff', title: 'По трудовому договору', is_active: true },
      { id: 'et-2', code: 'gph', title: 'По договору ГПХ', is_active: true },
    ]);

  it.each<[string, Порча, string]>([
    ['no title', (a) => delete a.items[0].title, 'title'],
    ['a switch as text', (a) => (a.items[0].is_active = 'yes'), 'is_active'],
    ['a record that is null', (a) => (a.items[0] = null), ''],
  ])('%s marks that type only', async (_n, порча, field) => {
    server.on('GET /api/v1/employment-types', испорчено(оформление, порча));
    await нарисовать(<СправочникТиповОформления />, 'По договору ГПХ');
    маркер(field, строка('Типы оформления', 0));
    устоял();
  });

  it('a template without its title reads as no template, and an absent list as none', async () => {
    server.on('GET /api/v1/payroll/templates', {
      items: [{ id: 'tpl-1' }],
      total: 1,
      generated_at: '2026-12-16T09:30:00Z',
    });
    server.on(
      'GET /api/v1/site-types',
      list([
        { id: 'st-1', code: 'mall', title: 'Торговый центр', payroll_template_id: 'tpl-1', is_active: true },
      ]),
    );
    await нарисовать(<СправочникТиповОбъектов />, 'Торговый центр');
    expect(screen.getByText(/шаблон не назначен/)).toBeInTheDocument();
    устоял();
  });
});
