// The site forms: the minimal new site, the customer the panel opens with and its contracts, one
// legal entity chosen by itself, the point sent as typed, the patrol interval left out; the site
// edit that keeps a stored point, a stored odd width, removes a territory with an empty list and
// never reports a removal the server did not make; the senior picker's search.
import { fireEvent, screen, waitFor } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { EmployeeOut } from '@/shared/api/endpoints/people';
import { decimalString } from '@/shared/api/types';
import { list } from '@test/unit/answers';
import { scriptedServer } from '@test/unit/fetch';
import { choose, combobox, named, press, typeInto } from '@test/unit/presses';
import { address, renderAt } from '@test/unit/render';
import { signIn } from '@test/unit/session';
import { ВыборСтаршего } from '../components/ВыборСтаршего';
import { EDIT, contract, customer, legalEntity, site } from '../test-kit';
import { EditSitePanel, ОБЛАСТЬ_ОСТАЛАСЬ } from './EditSitePanel';
import { NewSitePanel } from './NewSitePanel';

afterEach(() => vi.unstubAllGlobals());

const person = (id: string, display_name: string) =>
  ({ id, display_name, status: 'active' }) as unknown as EmployeeOut;

const справочники = {
  'GET /api/v1/customers': () =>
    list([customer({ id: 'cu-1', name: 'ООО «Меридиан»' }), customer({ id: 'cu-2', name: 'АО «Восток»' })]),
  'GET /api/v1/legal-entities': () => list([legalEntity({ id: 'le-1', short_name: 'ООО «Зарн Охрана»' })]),
  'GET /api/v1/site-types': () => list([]),
  'GET /api/v1/contracts': (s: { query: URLSearchParams }) =>
    list(
      s.query.get('customer_id') === 'cu-1'
        ? [
            contract({ id: 'ct-1', number: '01/ОХР' }),
            contract({ id: 'ct-0', number: 'старый', is_active: false }),
          ]
        : [],
    ),
  'GET /api/v1/employees': () => list([person('e-1', 'Зайцев Андрей')]),
};

describe('a new site', () => {
  it('sends the minimal body with the defaults and opens the new card', async () => {
    signIn(EDIT);
    const server = scriptedServer({
      ...справочники,
      'POST /api/v1/sites': () => site({ id: 'site-99' }),
    });
    renderAt('/sites/objects?q=а&p=new-site:new', <NewSitePanel id="new" onClose={() => undefined} />);
    await waitFor(() => expect(combobox('Юрлицо')).toHaveTextContent('ООО «Зарн Охрана»'));
    expect(combobox('Договор')).toHaveTextContent('Сначала выберите заказчика');
    typeInto('Название', ' База ');
    await choose('Заказчик', 'ООО «Меридиан»');
    press('Создать объект');
    await waitFor(() => expect(address()).toBe('/sites/objects/r/site-99?q=а'));
    const sent = server.callsTo('POST /api/v1/sites');
    expect(sent).toHaveLength(1);
    expect(sent[0]!.key).toBeTruthy();
    expect(sent[0]!.body).toEqual({
      name: 'База',
      customer_id: 'cu-1',
      legal_entity_id: 'le-1',
      site_type_id: null,
      contract_id: null,
      city: null,
      region: null,
      address: null,
      map_point: null,
      geofence_radius_m: 200,
      geofence_polygon: null,
      patrol_interval_hours: null,
      field_manager_employee_id: null,
      timezone: 'Europe/Moscow',
    });
  });

  it('starts with the customer of its id, offers only its active contracts, and empties the contract on another customer', async () => {
    signIn(EDIT);
    const server = scriptedServer({ ...справочники, 'POST /api/v1/sites': () => site({ id: 'site-99' }) });
    renderAt('/sites/objects?p=new-site:cu-1', <NewSitePanel id="cu-1" onClose={() => undefined} />);
    await waitFor(() => expect(combobox('Заказчик')).toHaveTextContent('ООО «Меридиан»'));
    await choose('Договор', '№ 01/ОХР');
    fireEvent.click(combobox('Договор'));
    expect(screen.queryByRole('option', { name: '№ старый' })).not.toBeInTheDocument();
    fireEvent.keyDown(document.activeElement ?? document.body, { key: 'Escape' });
    await choose('Заказчик', 'АО «Восток»');
    await waitFor(() => expect(combobox('Договор')).toHaveTextContent('Без договора'));
    expect(
      await screen.findByText(
        'У заказчика нет заведённых договоров — объект создастся без привязки к договору.',
      ),
    ).toBeInTheDocument();

    typeInto('Название', 'База');
    typeInto('Где объект на карте', '57,15;65,53');
    press('Создать объект');
    await waitFor(() => expect(server.callsTo('POST /api/v1/sites')).toHaveLength(1));
    expect(server.callsTo('POST /api/v1/sites')[0]!.body).toMatchObject({
      customer_id: 'cu-2',
      contract_id: null,
      map_point: '57,15;65,53',
    });
  });

  it('refuses every missing field at once and sends nothing', async () => {
    signIn(EDIT);
    const server = scriptedServer({ ...справочники, 'GET /api/v1/legal-entities': () => list([]) });
    renderAt('/sites/objects', <NewSitePanel id="new" onClose={() => undefined} />);
    press('Создать объект');
    expect(
      await screen.findByText('Введите название объекта — по нему его будут искать в списке.'),
    ).toBeInTheDocument();
    expect(screen.getByText('Выберите заказчика: объект без заказчика не заводится.')).toBeInTheDocument();
    expect(screen.getByText('Выберите юрлицо: от него зависит нумерация ведомостей.')).toBeInTheDocument();
    expect(server.callsTo('POST /api/v1/sites')).toHaveLength(0);
  });
});

describe('the site edit', () => {
  const p = (lat: string, lon: string) => ({ lat: decimalString(lat), lon: decimalString(lon) });
  const stored = site({
    id: 'site-9',
    name: 'База',
    lat: decimalString('57.153033'),
    lon: decimalString('65.534328'),
    geofence_radius_m: 300,
    patrol_interval_hours: 4,
    timezone: 'Asia/Magadan',
  });

  it('keeps a stored point, an odd width and an outside zone when saved untouched', async () => {
    signIn(EDIT);
    const server = scriptedServer({
      ...справочники,
      'GET /api/v1/sites/:id': () => stored,
      'PATCH /api/v1/sites/:id': () => stored,
    });
    const closed = vi.fn();
    renderAt('/sites/objects', <EditSitePanel id="site-9" onClose={closed} />);
    expect(await screen.findByDisplayValue('57.153033, 65.534328')).toBeInTheDocument();
    expect(combobox('Зона вокруг точки')).toHaveTextContent('300 м — задано ранее');
    fireEvent.click(combobox('Зона вокруг точки'));
    expect(screen.getAllByRole('option')[0]).toHaveTextContent('300 м — задано ранее');
    fireEvent.keyDown(document.activeElement ?? document.body, { key: 'Escape' });
    press('Сохранить');
    await waitFor(() => expect(closed).toHaveBeenCalled());
    expect(server.callsTo('PATCH /api/v1/sites/:id')[0]!.body).toMatchObject({
      map_point: '57.153033, 65.534328',
      geofence_radius_m: 300,
      geofence_polygon: null,
      patrol_interval_hours: 4,
      timezone: 'Asia/Magadan',
    });
  });

  it('sends an emptied point as an empty text and "no patrols" as null', async () => {
    signIn(EDIT);
    const server = scriptedServer({
      ...справочники,
      'GET /api/v1/sites/:id': () => stored,
      'PATCH /api/v1/sites/:id': () => ({ ...stored, lat: null, lon: null }),
    });
    renderAt('/sites/objects', <EditSitePanel id="site-9" onClose={() => undefined} />);
    await screen.findByDisplayValue('57.153033, 65.534328');
    typeInto('Где объект на карте', '');
    expect(
      screen.getByText('Зона заработает, когда появится точка: сейчас сверять место не с чем.'),
    ).toBeInTheDocument();
    await choose('Обход ждут не реже чем', 'обходов здесь не ждут');
    expect(combobox('Обход ждут не реже чем')).toHaveTextContent('обходов здесь не ждут');
    press('Сохранить');
    await waitFor(() => expect(server.callsTo('PATCH /api/v1/sites/:id')).toHaveLength(1));
    expect(server.callsTo('PATCH /api/v1/sites/:id')[0]!.body).toMatchObject({
      map_point: '',
      patrol_interval_hours: null,
    });
  });

  it('removes a territory with an empty list, and says so when the server kept it', async () => {
    signIn(EDIT);
    const drawn = { ...stored, geofence_polygon: [p('57.1', '65.5'), p('57.2', '65.5'), p('57.2', '65.6')] };
    const server = scriptedServer({
      ...справочники,
      'GET /api/v1/sites/:id': () => drawn,
      'PATCH /api/v1/sites/:id': () => drawn,
    });
    const closed = vi.fn();
    renderAt('/sites/objects', <EditSitePanel id="site-9" onClose={closed} />);
    await screen.findByText(/Территория обведена на карте — она и есть зона объекта/);
    expect(screen.queryByRole('combobox', { name: named('Зона вокруг точки') })).not.toBeInTheDocument();
    press('Убрать область');
    expect(await screen.findByRole('combobox', { name: named('Зона вокруг точки') })).toBeInTheDocument();
    press('Сохранить');
    expect(await screen.findByText(ОБЛАСТЬ_ОСТАЛАСЬ)).toBeInTheDocument();
    expect(closed).not.toHaveBeenCalled();
    expect(server.callsTo('PATCH /api/v1/sites/:id')[0]!.body).toMatchObject({ geofence_polygon: [] });
  });
});

describe('the senior picker', () => {
  it.each([
    [50, true],
    [12, false],
  ])('with %s people the search field shown: %s', async (n, shown) => {
    signIn(EDIT);
    scriptedServer({
      'GET /api/v1/employees': () =>
        list(
          Array.from({ length: n }, (_, i) => person(`e-${i}`, `Человек ${i}`)),
          300,
        ),
    });
    renderAt('/sites/objects', <ВыборСтаршего id="t" значение={null} наВыбор={() => undefined} />);
    await waitFor(() => expect(combobox('Старший объекта')).not.toBeDisabled());
    expect(screen.queryByLabelText('Найти человека') !== null).toBe(shown);
  });

  it("keeps a chosen person who is not listed, under the site record's name", async () => {
    signIn(EDIT);
    scriptedServer({ 'GET /api/v1/employees': () => list([person('e-1', 'Зайцев Андрей')]) });
    renderAt(
      '/sites/objects',
      <ВыборСтаршего id="t" значение="e-77" наВыбор={() => undefined} имяВыбранного="Орлов Пётр" />,
    );
    await waitFor(() => expect(combobox('Старший объекта')).toHaveTextContent('Орлов Пётр'));
  });
});
