// Customers and contracts: the new customer with its optional contract (a started contract needs
// its performer, two keys, a retry after a refused contract that never creates a second customer),
// the customer edit (the INN length, a cleared contact sent as null), the contract edit (an end
// before the start, an empty end date) and the customer card.
import { screen, waitFor, within } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { list, refusal } from '@test/unit/answers';
import { type ScriptedCall, scriptedServer } from '@test/unit/fetch';
import { choose, named, press, typeInto } from '@test/unit/presses';
import { renderAt } from '@test/unit/render';
import { signIn } from '@test/unit/session';
import { CustomerCard } from '../card/CustomerCard';
import { EDIT, VIEW, contract, customer, legalEntity, site } from '../test-kit';
import { EditContractPanel, КОНЕЦ_РАНЬШЕ } from './EditContractPanel';
import { EditCustomerPanel, ИНН_НЕ_ТОЙ_ДЛИНЫ, иннПодходит } from './EditCustomerPanel';
import { NewCustomerPanel, НЕТ_ПРАВА, НУЖНО_ЮРЛИЦО } from './NewCustomerPanel';

afterEach(() => vi.unstubAllGlobals());

const ENTITIES = {
  'GET /api/v1/legal-entities': () => list([legalEntity({ id: 'le-1', short_name: 'ООО «Зарн Охрана»' })]),
};

describe('a new customer with its contract', () => {
  it('refuses a contract number without a legal entity and sends nothing', async () => {
    signIn(EDIT);
    const server = scriptedServer(ENTITIES);
    renderAt('/sites/objects', <NewCustomerPanel onClose={() => undefined} />);
    typeInto('Название', 'ООО «Ромашка»');
    typeInto('Номер договора', '12/2026');
    press('Завести заказчика');
    expect(await screen.findByText(НУЖНО_ЮРЛИЦО)).toBeInTheDocument();
    expect(server.calls.filter((s) => s.method === 'POST')).toHaveLength(0);
  });

  it('refuses without the right before any check, and warns above the form', async () => {
    signIn(VIEW);
    const server = scriptedServer(ENTITIES);
    renderAt('/sites/objects', <NewCustomerPanel onClose={() => undefined} />);
    expect(screen.getByText(/форму можно заполнить, но заказчик не сохранится/)).toBeInTheDocument();
    press('Завести заказчика');
    expect(await screen.findByText(НЕТ_ПРАВА)).toBeInTheDocument();
    expect(server.calls.filter((s) => s.method === 'POST')).toHaveLength(0);
  });

  it('creates a customer with only a name in one request and says it has no contract', async () => {
    signIn(EDIT);
    const server = scriptedServer({
      ...ENTITIES,
      'POST /api/v1/customers': (s) => customer({ id: 'cu-9', name: (s.body as { name: string }).name }),
    });
    renderAt('/sites/objects', <NewCustomerPanel onClose={() => undefined} />);
    typeInto('Название', '  ООО «Ромашка» ');
    typeInto('Регион', '  ');
    press('Завести заказчика');
    expect(await screen.findByText('Заказчик «ООО «Ромашка»» заведён без договора.')).toBeInTheDocument();
    expect(screen.getByText(/Договора у него нет/)).toBeInTheDocument();
    expect(server.calls.filter((s) => s.method === 'POST')).toHaveLength(1);
    expect(server.callsTo('POST /api/v1/customers')[0]!.body).toEqual({
      name: 'ООО «Ромашка»',
      inn: null,
      industry: null,
      region: null,
      contact_person: null,
      contact_phone: null,
    });
  });

  // The contract's key follows the layer's rule: kept after a failure that may hide a stored
  // contract, renewed after an answered refusal (nothing was stored); it never is the customer's.
  it.each([
    ['a field refusal', 'renewed', 422],
    ['a server failure', 'kept', 503],
  ] as const)(
    'after %s of the contract sends only the contract again, its key %s',
    async (_name, fate, status) => {
      signIn(EDIT);
      const customers: ScriptedCall[] = [];
      let refuse = true;
      const server = scriptedServer({
        ...ENTITIES,
        'POST /api/v1/customers': (s) => {
          customers.push(s);
          return customer({ id: 'cu-9', name: 'ООО «Ромашка»' });
        },
        'POST /api/v1/contracts': () =>
          refuse
            ? refusal(status, 'Юрлицо не найдено', { fields: { legal_entity_id: 'Выберите юрлицо' } })
            : contract({ id: 'ct-9', customer_id: 'cu-9' }),
      });
      renderAt('/sites/objects', <NewCustomerPanel onClose={() => undefined} />);
      typeInto('Название', 'ООО «Ромашка»');
      await choose('Юрлицо-исполнитель', 'ООО «Зарн Охрана»');
      typeInto('Номер договора', ' 12/2026 ');
      press('Завести заказчика');
      expect(await screen.findByText('Юрлицо не найдено')).toBeInTheDocument();
      expect(screen.getByText(/уже заведён — осталось завести договор/)).toBeInTheDocument();
      expect(screen.getByLabelText(named('Название'))).toBeDisabled();

      refuse = false;
      press('Завести заказчика');
      expect(
        await screen.findByText('Заказчик «ООО «Ромашка»» заведён вместе с договором.'),
      ).toBeInTheDocument();
      expect(customers).toHaveLength(1);
      const contracts = server.callsTo('POST /api/v1/contracts');
      expect(contracts).toHaveLength(2);
      expect(contracts[1]!.body).toEqual({
        customer_id: 'cu-9',
        legal_entity_id: 'le-1',
        number: '12/2026',
        signed_at: null,
      });
      expect(contracts[0]!.key === contracts[1]!.key).toBe(fate === 'kept');
      expect(contracts.map((c) => c.key)).not.toContain(customers[0]!.key);

      press('Завести ещё одного');
      expect(screen.getByLabelText(named('Название'))).toHaveValue('');
      expect(screen.getByLabelText(named('Название'))).not.toBeDisabled();
    },
  );
});

describe('the customer edit', () => {
  it.each([
    ['501 234 567', false],
    ['5012 3456 78', true],
    ['501234567890', true],
    ['', true],
    ['50123456789', false],
  ])('INN %j passes: %s', (inn, ok) => expect(иннПодходит(inn)).toBe(ok));

  const record = customer({
    id: 'cu-1',
    name: 'ООО «Меридиан»',
    inn: '7705123456',
    contact_person: 'Белова',
  });

  it('refuses a nine-digit INN and sends a cleared contact as null, the INN as typed', async () => {
    signIn(EDIT);
    const server = scriptedServer({
      'GET /api/v1/customers': () => list([record]),
      'PATCH /api/v1/customers/:id': () => record,
    });
    const closed = vi.fn();
    renderAt('/sites/objects', <EditCustomerPanel id="cu-1" onClose={closed} />);
    await screen.findByDisplayValue('ООО «Меридиан»');
    typeInto('ИНН', '501 234 567');
    press('Сохранить');
    expect(await screen.findByText(ИНН_НЕ_ТОЙ_ДЛИНЫ)).toBeInTheDocument();
    expect(server.callsTo('PATCH /api/v1/customers/:id')).toHaveLength(0);

    typeInto('ИНН', '5012 3456 78');
    typeInto('Контактное лицо', '');
    press('Сохранить');
    await waitFor(() => expect(closed).toHaveBeenCalled());
    expect(server.callsTo('PATCH /api/v1/customers/:id')[0]!.body).toEqual({
      name: 'ООО «Меридиан»',
      industry: null,
      region: null,
      inn: '5012 3456 78',
      contact_person: null,
      contact_phone: null,
      is_active: true,
    });
  });

  it('says when the customer is not in the list', async () => {
    signIn(EDIT);
    scriptedServer({ 'GET /api/v1/customers': () => list([record]) });
    renderAt('/sites/objects', <EditCustomerPanel id="cu-404" onClose={() => undefined} />);
    expect(await screen.findByText('Этого заказчика больше нет в справочнике')).toBeInTheDocument();
  });
});

describe('the contract edit', () => {
  const record = contract({ id: 'ct-1', number: '01/ОХР', date_from: '2026-09-01', date_to: '2027-12-31' });

  it('refuses an end before the start, and sends an emptied end as null', async () => {
    signIn(EDIT);
    const server = scriptedServer({
      ...ENTITIES,
      'GET /api/v1/contracts': () => list([record]),
      'PATCH /api/v1/contracts/:id': () => record,
    });
    const closed = vi.fn();
    renderAt('/sites/objects', <EditContractPanel id="ct-1" onClose={closed} />);
    await screen.findByDisplayValue('01/ОХР');
    expect(screen.getByText(/Заказчик: ООО «Меридиан». Он не меняется/)).toBeInTheDocument();
    typeInto('Действует по', '30.09.2025');
    press('Сохранить');
    expect(await screen.findByText(КОНЕЦ_РАНЬШЕ)).toBeInTheDocument();
    expect(server.callsTo('PATCH /api/v1/contracts/:id')).toHaveLength(0);

    typeInto('Действует по', '');
    press('Сохранить');
    await waitFor(() => expect(closed).toHaveBeenCalled());
    expect(server.callsTo('PATCH /api/v1/contracts/:id')[0]!.body).toEqual({
      number: '01/ОХР',
      legal_entity_id: 'le-1',
      signed_at: null,
      date_from: '2026-09-01',
      date_to: null,
      is_active: true,
    });
  });
});

describe('the customer card', () => {
  const routes = (contracts: ReturnType<typeof contract>[]) => ({
    'GET /api/v1/customers': () => list([customer({ id: 'cu-1', name: 'ООО «Меридиан»' })]),
    'GET /api/v1/contracts': () => list(contracts),
    'GET /api/v1/sites': () =>
      list([
        site({ id: 's-1', name: 'Склад', city: null, region: 'ХМАО' }),
        site({ id: 's-2', name: 'Офис', is_active: false }),
      ]),
  });
  const route = (q?: string) => ({
    view: 'customers' as const,
    rowId: 'cu-1',
    search: { filters: {}, panels: [], ...(q ? { q } : {}) },
  });

  it("shows the contracts, the sites and the way to the customer's sites", async () => {
    signIn(EDIT);
    scriptedServer(
      routes([contract({ id: 'ct-1', number: '01/ОХР', signed_at: '2025-03-15' }), contract({ id: 'ct-2' })]),
    );
    renderAt('/sites/customers/r/cu-1?q=мер', <CustomerCard customerId="cu-1" route={route('мер')} />);
    expect(await screen.findByText('№ 01/ОХР')).toBeInTheDocument();
    expect(screen.getByText('подписан 15.03.2025 · без срока окончания')).toBeInTheDocument();
    expect(screen.getByText('Без номера')).toBeInTheDocument();
    expect(screen.getAllByRole('link', { name: 'Править договор' })[0]).toHaveAttribute(
      'href',
      '/sites/customers/r/cu-1?q=%D0%BC%D0%B5%D1%80&p=contract-edit:ct-1',
    );
    expect(await screen.findByText('Объекты · 2 объекта')).toBeInTheDocument();
    // A site link keeps the current search (it once dropped it for a customer filter of its own).
    expect(screen.getByRole('link', { name: 'ХМАО' })).toHaveAttribute(
      'href',
      '/sites/objects/r/s-1?q=%D0%BC%D0%B5%D1%80',
    );
    expect(screen.getByText('объект закрыт')).toBeInTheDocument();
    expect(screen.getByRole('link', { name: 'Объекты заказчика' })).toHaveAttribute(
      'href',
      '/sites/objects?f.customer=cu-1',
    );
  });

  it('says there are no contracts, and hides the edits without the right', async () => {
    signIn(VIEW);
    scriptedServer(routes([]));
    renderAt('/sites/customers/r/cu-1', <CustomerCard customerId="cu-1" route={route()} />);
    expect(await screen.findByText('Договоров нет')).toBeInTheDocument();
    expect(screen.queryByRole('link', { name: 'Править' })).not.toBeInTheDocument();
  });

  it('says when the search leaves the customer out', async () => {
    signIn(VIEW);
    scriptedServer({ 'GET /api/v1/customers': () => list([]) });
    renderAt('/sites/customers/r/cu-1?q=нет', <CustomerCard customerId="cu-1" route={route('нет')} />);
    const card = await screen.findByText('Этого заказчика нет в текущей выборке');
    expect(
      within(card.closest('[data-карточка]') as HTMLElement).queryByRole('link', {
        name: 'Объекты заказчика',
      }),
    ).toBeNull();
  });
});
