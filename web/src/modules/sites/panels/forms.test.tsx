// Every write of the sites section on the shared form layer: the server's word for each body field
// stands under that field of the form (never again in the list under the form), and a panel acting
// on a record, closed while its save travelled and opened again, says the press was sent, refuses
// a second one meanwhile and then says what became of it.
import { fireEvent, screen, waitFor, within } from '@testing-library/react';
import type { ReactNode } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { EARLIER_TEXT } from '@/shared/forms';
import { parseSearch } from '@/shared/routing/search';
import { deferred, list, refusal } from '@test/unit/answers';
import { type Routes, scriptedServer } from '@test/unit/fetch';
import { choose, combobox, named, press, typeInto } from '@test/unit/presses';
import { newClient, renderAt } from '@test/unit/render';
import { signIn } from '@test/unit/session';
import { SiteCard } from '../card/SiteCard';
import { DEPUTY, EDIT, contract, customer, legalEntity, norm, post, site } from '../test-kit';
import { EditContractPanel } from './EditContractPanel';
import { EditCustomerPanel } from './EditCustomerPanel';
import { EditPostPanel } from './EditPostPanel';
import { EditSitePanel } from './EditSitePanel';
import { NewCustomerPanel } from './NewCustomerPanel';
import { NewPostPanel } from './NewPostPanel';
import { NewSitePanel } from './NewSitePanel';

afterEach(() => vi.unstubAllGlobals());

const said = (field: string) => `Сервер о поле ${field}`;

/** The text stands once, in the smallest box that holds its field's control and no other field. */
function underItsField(field: string, label: string) {
  const shown = screen.getAllByText(said(field));
  expect(shown, field).toHaveLength(1);
  // A check box is named by its caption and its hint together.
  const control =
    screen.queryByLabelText(named(label)) ?? screen.getByRole('checkbox', { name: new RegExp(`^${label}`) });
  let box = control.parentElement;
  while (box && !box.contains(shown[0]!)) box = box.parentElement;
  expect(box!.querySelectorAll('label[for]').length, `${field} under «${label}»`).toBeLessThanOrEqual(1);
}

const DICTIONARIES: Routes = {
  'GET /api/v1/customers': () => list([customer({ id: 'cu-1', name: 'ООО «Меридиан»' })]),
  'GET /api/v1/legal-entities': () => list([legalEntity({ id: 'le-1', short_name: 'ООО «Зарн Охрана»' })]),
  'GET /api/v1/site-types': () => list([]),
  'GET /api/v1/contracts': () => list([contract({ id: 'ct-1', number: '01/ОХР' })]),
  'GET /api/v1/employees': () => list([]),
  'GET /api/v1/sites/:id': () => site({ id: 'site-1', name: 'Склад' }),
  'GET /api/v1/sites/:id/posts': () => list([post({ id: 'p-1', name: 'КПП' })]),
  'GET /api/v1/post-schedule-types': () => list([{ code: 'day_night', title: 'Сутки через двое' }]),
  'GET /api/v1/sites/:id/norm': () => norm(),
  'GET /api/v1/payroll/templates': () =>
    list([
      {
        id: 'tpl-1',
        code: 'site',
        title: 'Объектовая',
        is_administrative: false,
        is_default: true,
        is_active: true,
        version: 1,
        columns_count: 0,
        sites_count: 0,
        site_types_count: 0,
        columns: [],
      },
    ]),
};

const SITE_FIELDS = {
  name: 'Название',
  city: 'Город',
  region: 'Регион',
  address: 'Адрес',
  field_manager_employee_id: 'Старший объекта',
  map_point: 'Где объект на карте',
  geofence_radius_m: 'Зона вокруг точки',
  geofence_polygon: 'Карта объекта: нажатие ставит точку',
  patrol_interval_hours: 'Обход ждут не реже чем',
  timezone: 'Часовой пояс объекта',
  site_type_id: 'Тип объекта',
  contract_id: 'Договор',
};
const POST_FIELDS = {
  name: 'Название поста',
  hours_per_day: 'Часов в сутки',
  schedule_type: 'Режим работы',
  required_guard_category: 'Требуемый разряд',
  simultaneous_guards: 'Одновременно охранников',
};

const card = (tab: string) => (
  <SiteCard
    siteId="site-1"
    route={{ view: 'objects', rowId: 'site-1', search: parseSearch(`?f.period=2026-08&tab=${tab}`) }}
  />
);

/** A form on screen and how its button is pressed once the form's own check is satisfied. */
interface Form {
  ui: ReactNode;
  submit: () => Promise<void>;
}

/** Opens a record's edit form and presses «Сохранить». */
const edit = (ui: ReactNode, shown: string): Form => ({
  ui,
  submit: async () => {
    await screen.findByDisplayValue(shown);
    press('Сохранить');
  },
});

const SITE_EDIT = edit(<EditSitePanel id="site-1" onClose={() => undefined} />, 'Склад');
const CUSTOMER_EDIT = edit(<EditCustomerPanel id="cu-1" onClose={() => undefined} />, 'ООО «Меридиан»');
const CONTRACT_EDIT = edit(<EditContractPanel id="ct-1" onClose={() => undefined} />, '01/ОХР');
const POST_EDIT = edit(<EditPostPanel id="site-1/p-1" onClose={() => undefined} />, 'КПП');

interface FormCase extends Form {
  /** The write the server refuses; the others of the form answer. */
  refused: string;
  answers?: Routes;
  fields: Record<string, string>;
}

const CASES: [string, FormCase][] = [
  [
    'a new site',
    {
      refused: 'POST /api/v1/sites',
      ui: <NewSitePanel id="cu-1" onClose={() => undefined} />,
      submit: async () => {
        await waitFor(() => expect(combobox('Юрлицо')).toHaveTextContent('ООО «Зарн Охрана»'));
        typeInto('Название', 'База');
        press('Создать объект');
      },
      fields: { ...SITE_FIELDS, customer_id: 'Заказчик', legal_entity_id: 'Юрлицо' },
    },
  ],
  ['a site edit', { refused: 'PATCH /api/v1/sites/:id', ...SITE_EDIT, fields: SITE_FIELDS }],
  [
    'a new customer',
    {
      refused: 'POST /api/v1/customers',
      ui: <NewCustomerPanel onClose={() => undefined} />,
      submit: async () => {
        typeInto('Название', 'ООО «Ромашка»');
        press('Завести заказчика');
      },
      fields: {
        name: 'Название',
        inn: 'ИНН',
        industry: 'Отрасль',
        region: 'Регион',
        contact_person: 'Контактное лицо',
        contact_phone: 'Телефон',
      },
    },
  ],
  [
    "a new customer's contract",
    {
      refused: 'POST /api/v1/contracts',
      answers: { 'POST /api/v1/customers': () => customer({ id: 'cu-9', name: 'ООО «Ромашка»' }) },
      ui: <NewCustomerPanel onClose={() => undefined} />,
      submit: async () => {
        typeInto('Название', 'ООО «Ромашка»');
        await choose('Юрлицо-исполнитель', 'ООО «Зарн Охрана»');
        press('Завести заказчика');
      },
      fields: { legal_entity_id: 'Юрлицо-исполнитель', number: 'Номер договора', signed_at: 'Подписан' },
    },
  ],
  [
    'a customer edit',
    {
      refused: 'PATCH /api/v1/customers/:id',
      ...CUSTOMER_EDIT,
      fields: {
        name: 'Название',
        industry: 'Отрасль',
        region: 'Регион',
        inn: 'ИНН',
        contact_person: 'Контактное лицо',
        contact_phone: 'Телефон',
        is_active: 'Заказчик действует',
      },
    },
  ],
  [
    'a contract edit',
    {
      refused: 'PATCH /api/v1/contracts/:id',
      ...CONTRACT_EDIT,
      fields: {
        number: 'Номер договора',
        legal_entity_id: 'Юрлицо-исполнитель',
        signed_at: 'Подписан',
        date_from: 'Действует с',
        date_to: 'Действует по',
        is_active: 'Договор действует',
      },
    },
  ],
  [
    'a new post',
    {
      refused: 'POST /api/v1/sites/:id/posts',
      ui: <NewPostPanel id="site-1" onClose={() => undefined} />,
      submit: async () => {
        typeInto('Название поста', 'КПП');
        press('Создать пост');
      },
      fields: POST_FIELDS,
    },
  ],
  [
    'a post edit',
    {
      refused: 'PATCH /api/v1/sites/:id/posts/:postId',
      ...POST_EDIT,
      fields: { ...POST_FIELDS, is_active: 'Пост действует' },
    },
  ],
  [
    "a month's manual norm",
    {
      refused: 'PUT /api/v1/sites/:id/norm-override',
      ui: card('norm'),
      submit: async () => {
        fireEvent.change(await screen.findByLabelText('Ручной норматив на август 2026'), {
          target: { value: '700' },
        });
        press('Сохранить ручной норматив');
      },
      fields: { hours: 'Ручной норматив на август 2026' },
    },
  ],
  [
    "a site's own template",
    {
      refused: 'PUT /api/v1/payroll/sites/:id/template',
      ui: card('payroll'),
      submit: async () => {
        await screen.findByRole('combobox', { name: 'Шаблон этого объекта' });
        await choose('Шаблон этого объекта', 'Объектовая');
      },
      fields: { payroll_template_id: 'Шаблон этого объекта' },
    },
  ],
];

describe("the server's field words", () => {
  it.each(CASES)('stand under the fields of %s', async (_name, c) => {
    signIn(DEPUTY);
    const fields = Object.fromEntries(Object.keys(c.fields).map((f) => [f, said(f)]));
    const server = scriptedServer({
      ...DICTIONARIES,
      ...c.answers,
      [c.refused]: () => refusal(422, 'Сервер не принял поля', { fields }),
    });
    renderAt('/sites/objects', c.ui);
    await c.submit();
    await screen.findByText(said(Object.keys(c.fields)[0]!));
    const [method, path] = c.refused.split(' ');
    expect(server.callsTo(`${method!} ${path!}`)).toHaveLength(1);
    for (const [field, label] of Object.entries(c.fields)) underItsField(field, label);
  });
});

interface RememberCase extends Form {
  write: string;
  /** Where the earlier press is told, once the form is open again. */
  open?: () => Promise<HTMLElement>;
}

const RECORD_PANELS: [string, RememberCase][] = [
  ['the site edit', { write: 'PATCH /api/v1/sites/:id', ...SITE_EDIT }],
  ['the customer edit', { write: 'PATCH /api/v1/customers/:id', ...CUSTOMER_EDIT }],
  ['the contract edit', { write: 'PATCH /api/v1/contracts/:id', ...CONTRACT_EDIT }],
  ['the post edit', { write: 'PATCH /api/v1/sites/:id/posts/:postId', ...POST_EDIT }],
  [
    "the site card's close dialog",
    {
      write: 'PATCH /api/v1/sites/:id',
      ui: card('overview'),
      submit: async () => {
        fireEvent.click(await screen.findByRole('button', { name: 'Закрыть объект' }));
        fireEvent.click(
          within(await screen.findByRole('dialog')).getByRole('button', { name: 'Закрыть объект' }),
        );
      },
      open: async () => {
        fireEvent.click(await screen.findByRole('button', { name: 'Закрыть объект' }));
        return screen.findByRole('dialog');
      },
    },
  ],
];

describe('a panel acting on a record', () => {
  it.each(RECORD_PANELS)(
    'says, when %s is opened again, that the last press was sent and then what became of it',
    async (_name, c) => {
      signIn(EDIT);
      const answer = deferred();
      const [method, path] = c.write.split(' ');
      const server = scriptedServer({
        ...DICTIONARIES,
        'GET /api/v1/sites/:id/posts': () => list([post({ id: 'p-1', name: 'КПП' })]),
        [c.write]: () => answer.promise,
      });
      const client = newClient();
      const first = renderAt('/sites/objects', c.ui, { client });
      await c.submit();
      await waitFor(() => expect(server.callsTo(`${method!} ${path!}`)).toHaveLength(1));
      first.unmount();

      renderAt('/sites/objects', c.ui, { client, keepPresses: true });
      const scope = c.open ? await c.open() : document.body;
      expect(await within(scope).findByText(EARLIER_TEXT.pending)).toBeInTheDocument();
      fireEvent.submit(within(scope).getByRole('button', { name: /…$/ }).closest('form')!);
      expect(await within(scope).findByText(/Второй запрос не отправляем/)).toBeInTheDocument();
      expect(server.callsTo(`${method!} ${path!}`)).toHaveLength(1);

      answer.resolve(method === 'PATCH' && path === '/api/v1/sites/:id' ? site({ id: 'site-1' }) : {});
      expect(await within(scope).findByText(EARLIER_TEXT.done)).toBeInTheDocument();
    },
  );
});
