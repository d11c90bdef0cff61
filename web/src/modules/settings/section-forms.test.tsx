// Every form of the settings section against the two faults of its writes: the server's field
// texts read by nobody (the new-account form said «Исправьте отмеченные поля» with no field marked),
// and a retry after a lost answer sent without the first press's key (a uniform item made twice, a
// new account refused as taken though it existed). One table of the section's forms; each row
// opens its form with valid values and presses it.
import { screen, waitFor, within, fireEvent } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import type { ReactNode } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { UniformPrice } from '@/shared/api/endpoints/losses';
import type { LegalEntityOut } from '@/shared/api/endpoints/org';
import type { SettingOut } from '@/shared/api/endpoints/settings';
import type { RoleOut } from '@/shared/api/endpoints/users';
import { kopecks } from '@/shared/api/types';
import { forgetActions } from '@/shared/forms';
import { list } from '@test/unit/answers';
import { scriptedServer } from '@test/unit/fetch';
import { renderAt } from '@test/unit/render';
import { signIn } from '@test/unit/session';
import { ПравилаРасчёта } from './ПравилаРасчёта';
import { ЖалобыНаПереписку } from './ЖалобыНаПереписку';
import type { Жалоба } from './complaints';
import { РеквизитыЮрлица } from './LegalEntityRequisites';
import { ПОЛЯ } from './requisites';
import { КУРТКА, учётная, АДМИНИСТРАТОР } from './test-kit';
import { СправочникТиповОбъектов, СправочникТиповОформления } from './TypeCatalogs';
import { СправочникСпецодежды } from './UniformCatalog';
import { UsersPanel } from './UsersPanel';

const цена = (id: string): UniformPrice => ({
  id,
  price: kopecks(380_000),
  effective_from: '2025-01-01',
  created_at: '2025-01-01T09:00:00Z',
  author: 'Волков Дмитрий',
  cancelled: false,
});
const ЮРЛИЦО: LegalEntityOut = {
  id: 'le-1',
  name: 'ООО ЧОП «Зарн»',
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
};
const ПРАВИЛО: SettingOut = {
  key: 'payroll.min_payout',
  value: '100000',
  value_kind: 'money',
  title: 'Наименьшая выплата',
};
const роль = (code: string, title: string): RoleOut => ({ code, title, short: title, scope: '', assignable: true });
const жалоба: Жалоба = {
  id: 'b',
  message_id: 'm-b',
  reason: 'spam',
  note: null,
  snapshot: 'Текст',
  source: 'app',
  created_at: '2026-12-15T07:42:00Z',
  reported_by_name: null,
  author_name: null,
};

const СПРАВОЧНИКИ = ['core.dictionary.view', 'core.dictionary.edit', 'core.dictionary.manage'];
const ЛЮДИ = ['core.user.view', 'core.user.manage', 'core.user.access', 'core.user.invite', 'core.user.delete'];

let server: ReturnType<typeof scriptedServer>;
beforeEach(() => {
  forgetActions();
  server = scriptedServer();
  server.on('GET /api/v1/uniform/items', list([КУРТКА]));
  server.on('GET /api/v1/uniform/items/ui-1/prices', list([цена('p-1'), цена('p-2')]));
  server.on('GET /api/v1/employment-types', list([{ id: 'et-1', code: 'staff', title: 'Штат', is_active: true }]));
  server.on(
    'GET /api/v1/site-types',
    list([{ id: 'st-1', code: 'mall', title: 'Торговый центр', payroll_template_id: null, is_active: true }]),
  );
  server.on('GET /api/v1/payroll/templates', list([{ id: 'tpl-1', title: 'Ведомость торгового центра' }]));
  server.on('GET /api/v1/legal-entities', list([ЮРЛИЦО]));
  server.on('GET /api/v1/settings', list([ПРАВИЛО]));
  server.on('GET /api/v1/users', list([учётная('u-admin', { display_name: 'Волков Дмитрий' }), учётная('u-sedov', { display_name: 'Седов Игорь' })]));
  server.on('GET /api/v1/users/roles', [роль('guard', 'Охранник'), роль('finance', 'Финансовый отдел')]);
  server.on('GET /api/v1/sites', list([]));
  server.on('GET /api/v1/employees', list([]));
  server.on('GET /api/v1/chat/reports', { items: [жалоба], total: 1 });
});
afterEach(() => vi.unstubAllGlobals());

const по = (scope: HTMLElement, label: string | RegExp) => () => within(scope).getByLabelText(label);
const кнопка = (scope: HTMLElement, name: string | RegExp) => within(scope).getByRole('button', { name });
const нажать = (name: string | RegExp) => async (scope: HTMLElement) => userEvent.click(кнопка(scope, name));
const ввести = (поле: HTMLElement, текст: string) => fireEvent.change(поле, { target: { value: текст } });
const найти = (selector: string) =>
  waitFor(() => {
    const e = document.querySelector<HTMLElement>(selector);
    if (!e) throw new Error(`нет ${selector}`);
    return e;
  });

/** Opens a "new" form by its toggle and fills its fields by their labels. */
const новая = (открыть: string, форма: string, значения: Record<string, string>) => async () => {
  await userEvent.click(await screen.findByRole('button', { name: открыть }));
  const f = screen.getByRole('form', { name: форма });
  for (const [подпись, значение] of Object.entries(значения)) ввести(within(f).getByLabelText(подпись), значение);
  return f;
};

async function вМеню(login: string, пункт: string) {
  const строка = await найти(`[data-учётная="${login}"]`);
  await userEvent.click(within(строка).getByRole('button', { name: 'Ещё' }));
  await userEvent.click(screen.getByRole('button', { name: пункт }));
}

interface Form {
  ui: ReactNode;
  rights: string[];
  /** The write, "METHOD /path". */
  route: string;
  /** Opens the form with valid values; answers the element its words stand in. */
  open: () => Promise<HTMLElement>;
  press: (scope: HTMLElement) => Promise<void>;
  /** The body's fields and the control each one's text stands under; absent: the write has no form fields. */
  fields?: Record<string, (scope: HTMLElement) => () => HTMLElement>;
  /** The write creates or decides and carries its form's key. */
  keyed: boolean;
  /** What the server holds before the form is drawn, when the form needs it. */
  before?: () => void;
  /** The write's successful answer; `{}` when absent. */
  answer?: unknown;
}

const FORMS: Record<string, Form> = {
  'a new uniform item': {
    ui: <СправочникСпецодежды />,
    rights: СПРАВОЧНИКИ,
    route: 'POST /api/v1/uniform/items',
    open: новая('Завести позицию', 'Новая позиция спецодежды', { Название: 'Ботинки зимние', Цена: '16 140' }),
    press: нажать('Завести'),
    fields: {
      title: (f) => по(f, 'Название'),
      price: (f) => по(f, 'Цена'),
      price_since: (f) => по(f, 'Цена действует с'),
    },
    keyed: true,
  },
  "an item's name and order": {
    ui: <СправочникСпецодежды />,
    rights: СПРАВОЧНИКИ,
    route: 'PATCH /api/v1/uniform/items/ui-1',
    open: async () => {
      const строка = await найти('[data-позиция="ui-1"]');
      await userEvent.click(кнопка(строка, 'Править'));
      return строка;
    },
    press: нажать('Сохранить'),
    fields: { title: (f) => по(f, 'Название'), sort_order: (f) => по(f, 'Порядок') },
    keyed: false,
  },
  'a new price line': {
    ui: <СправочникСпецодежды />,
    rights: СПРАВОЧНИКИ,
    route: 'POST /api/v1/uniform/items/ui-1/prices',
    open: async () => {
      await userEvent.click(кнопка(await найти('[data-позиция="ui-1"]'), 'Цена и история'));
      return screen.getByRole('group', { name: 'Цены: Куртка утеплённая' });
    },
    press: нажать('Записать цену'),
    fields: {
      price: (f) => по(f, 'Новая цена'),
      effective_from: (f) => по(f, 'Действует с'),
      basis: (f) => по(f, 'Почему поменяли'),
    },
    keyed: true,
  },
  'a withdrawn price line': {
    ui: <СправочникСпецодежды />,
    rights: СПРАВОЧНИКИ,
    route: 'POST /api/v1/uniform/items/ui-1/prices/p-1/cancel',
    open: async () => {
      await userEvent.click(кнопка(await найти('[data-позиция="ui-1"]'), 'Цена и история'));
      const строка = await найти('[data-строка-цены="p-1"]');
      await userEvent.click(кнопка(строка, 'Убрать'));
      ввести(within(строка).getByLabelText('Почему убираем'), 'Ошиблись датой');
      return строка;
    },
    press: нажать('Убрать строку'),
    fields: { reason: (f) => по(f, 'Почему убираем') },
    keyed: true,
  },
  'a new employment type': {
    ui: <СправочникТиповОформления />,
    rights: СПРАВОЧНИКИ,
    route: 'POST /api/v1/employment-types',
    open: новая('Завести тип оформления', 'Новый тип оформления', { Название: 'Совместители' }),
    press: нажать('Завести оформление'),
    fields: { title: (f) => по(f, 'Название') },
    keyed: true,
  },
  'a renamed employment type': {
    ui: <СправочникТиповОформления />,
    rights: СПРАВОЧНИКИ,
    route: 'PATCH /api/v1/employment-types/et-1',
    open: async () => {
      const строка = await screen.findByRole('group', { name: 'Штат' });
      await userEvent.click(кнопка(строка, 'Переименовать'));
      ввести(within(строка).getByLabelText('Название'), 'Штатные');
      return строка;
    },
    press: нажать('Сохранить'),
    fields: { title: (f) => по(f, 'Название') },
    keyed: false,
  },
  'a new site type': {
    ui: <СправочникТиповОбъектов />,
    rights: СПРАВОЧНИКИ,
    route: 'POST /api/v1/site-types',
    open: новая('Завести тип объекта', 'Новый тип объекта', { Название: 'Склад' }),
    press: нажать('Завести тип объекта'),
    fields: { title: (f) => по(f, 'Название'), payroll_template_id: (f) => по(f, 'Шаблон ведомости') },
    keyed: true,
  },
  'a new company': {
    ui: <РеквизитыЮрлица />,
    rights: СПРАВОЧНИКИ,
    route: 'POST /api/v1/legal-entities',
    before: () => server.on('GET /api/v1/legal-entities', list([])),
    open: async () => {
      const форма = await screen.findByRole('form', { name: 'Завести компанию' });
      ввести(within(форма).getByLabelText('Название компании'), 'ООО «Щит»');
      return форма;
    },
    press: нажать('Завести компанию'),
    fields: { name: (f) => по(f, 'Название компании') },
    keyed: true,
  },
  'the company requisites': {
    ui: <РеквизитыЮрлица />,
    rights: СПРАВОЧНИКИ,
    route: 'PATCH /api/v1/legal-entities/le-1',
    open: async () => {
      const форма = await screen.findByRole('form', { name: `Реквизиты: ${ЮРЛИЦО.name}` });
      ввести(within(форма).getByLabelText('КПП'), '770101001');
      return форма;
    },
    press: нажать('Сохранить'),
    fields: Object.fromEntries(ПОЛЯ.map((п) => [п.поле, (f: HTMLElement) => по(f, п.подпись)])),
    keyed: false,
  },
  'a calculation rule': {
    ui: <ПравилаРасчёта />,
    rights: ['core.setting.view', 'core.setting.edit'],
    route: 'PATCH /api/v1/settings/payroll.min_payout',
    open: async () => {
      const строка = await найти('[data-настройка="payroll.min_payout"]');
      ввести(await within(строка).findByLabelText('Наименьшая выплата'), '1 500');
      return строка;
    },
    press: нажать('Сохранить'),
    fields: { value: (f) => по(f, 'Наименьшая выплата') },
    keyed: false,
  },
  'a new account': {
    ui: <UsersPanel />,
    rights: ЛЮДИ,
    route: 'POST /api/v1/users',
    open: новая('Завести человека', 'Новая учётная запись', {
      'Имя входа': 'petrov',
      'Как показывать': 'Петров Иван',
    }),
    press: нажать('Завести'),
    fields: {
      login: (f) => по(f, 'Имя входа'),
      display_name: (f) => по(f, 'Как показывать'),
      password: (f) => по(f, 'Фраза для входа'),
      employee_id: (f) => по(f, 'Карточка сотрудника'),
      roles: (f) => () => within(f).getByRole('group', { name: 'Роли' }),
    },
    keyed: true,
  },
  "another person's phrase": {
    ui: <UsersPanel />,
    rights: ЛЮДИ,
    route: 'PATCH /api/v1/users/u-sedov',
    open: async () => {
      await вМеню('sedov', 'Сменить фразу для программы');
      const редактор = await найти('[data-редактор-фразы]');
      ввести(within(редактор).getByLabelText('Новая фраза для «sedov»'), 'двенадцать!!');
      return редактор;
    },
    press: нажать('Задать фразу'),
    fields: { password: (f) => по(f, 'Новая фраза для «sedov»') },
    keyed: false,
  },
  "an account's removal": {
    ui: <UsersPanel />,
    rights: ЛЮДИ,
    route: 'DELETE /api/v1/users/u-sedov',
    open: async () => {
      await вМеню('sedov', 'Удалить насовсем');
      return screen.findByRole('dialog');
    },
    press: нажать('Убрать из системы'),
    keyed: true,
  },
  'codes in bulk': {
    ui: <UsersPanel />,
    rights: ЛЮДИ,
    route: 'POST /api/v1/users/invites',
    open: async () => {
      await userEvent.click(await screen.findByRole('button', { name: 'Коды пачкой' }));
      await userEvent.click(screen.getByRole('button', { name: 'Отметить всех с открытым доступом' }));
      return найти('[data-пачка-кодов]');
    },
    press: нажать(/^(Выдать коды \(2\)|Выдаём…)$/),
    keyed: true,
    answer: { issued: 0, skipped: 0, rows: [] },
  },
  'a decision on a complaint': {
    ui: <ЖалобыНаПереписку />,
    rights: ['core.content_report.manage'],
    route: 'POST /api/v1/chat/reports/b/resolve',
    open: () => найти('[data-жалоба="b"]'),
    press: нажать('Повода нет'),
    keyed: true,
  },
};

const keyOf = (route: string, n: number) => server.callsTo(route)[n]?.headers.get('Idempotency-Key') ?? null;

describe('the settings forms', () => {
  it.each(Object.entries(FORMS).filter(([, f]) => f.fields))(
    '%s: a field refusal stands under each field it names',
    async (_name, form) => {
      signIn(form.rights, АДМИНИСТРАТОР);
      const тексты = Object.fromEntries(Object.keys(form.fields!).map((поле) => [поле, `Сервер о поле ${поле}`]));
      server.on(
        form.route,
        {
          code: 'validation_error',
          message: 'Проверьте поля формы',
          next_action: 'Исправьте отмеченные поля и отправьте снова',
          fields: тексты,
        },
        422,
      );
      form.before?.();
      renderAt('/settings/general', form.ui);
      const scope = await form.open();
      await form.press(scope);
      await waitFor(() => expect(server.callsTo(form.route)).toHaveLength(1));
      for (const [поле, control] of Object.entries(form.fields!)) {
        const текст = тексты[поле]!;
        await waitFor(() => expect(control(scope)()).toHaveAccessibleDescription(expect.stringContaining(текст)));
        // Under its field and nowhere else: the refusal box lists only what no field shows.
        expect(within(scope).getAllByText(текст)).toHaveLength(1);
      }
    },
  );

  it.each(Object.entries(FORMS).filter(([, f]) => f.keyed))(
    '%s: a retry after a lost answer carries the first press’s key',
    async (_name, form) => {
      signIn(form.rights, АДМИНИСТРАТОР);
      server.on(form.route, () => {
        throw new TypeError('Failed to fetch');
      });
      form.before?.();
      renderAt('/settings/general', form.ui);
      const scope = await form.open();
      await form.press(scope);
      await waitFor(() => expect(within(scope).getByRole('alert')).toBeInTheDocument());
      server.on(form.route, form.answer ?? {}, 200);
      await form.press(scope);
      await waitFor(() => expect(server.callsTo(form.route)).toHaveLength(2));
      expect(keyOf(form.route, 0)).toBeTruthy();
      expect(keyOf(form.route, 1)).toBe(keyOf(form.route, 0));
    },
  );
});
