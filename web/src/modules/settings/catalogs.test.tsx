// The company requisites and the two type catalogs: the save body of the requisites, a refetch that
// never wipes typing, the creation only for the administrator, a name of spaces refused in every
// form, and a type switched off and on.
import { screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { EmploymentTypeOut, LegalEntityOut, SiteTypeOut } from '@/shared/api/endpoints/org';
import { orgKeys } from '@/shared/org/queries';
import { list } from '@test/unit/answers';
import { scriptedServer } from '@test/unit/fetch';
import { renderAt } from '@test/unit/render';
import { signIn } from '@test/unit/session';
import { РеквизитыЮрлица, ТЕКСТЫ_РЕКВИЗИТОВ } from './LegalEntityRequisites';
import { СправочникТиповОбъектов, СправочникТиповОформления, ТЕКСТЫ_ТИПОВ } from './TypeCatalogs';
import { АДМИНИСТРАТОР } from './test-kit';

const ЮРЛИЦО: LegalEntityOut = {
  id: 'le-1',
  name: 'ООО ЧОП «Зарн»',
  short_name: null,
  inn: '7701234567',
  kpp: '770101001',
  ogrn: null,
  address: '123022, г. Москва, ул. Складочная, д. 1',
  bank_details: null,
  signer_position: 'Генеральный директор',
  signer_name: 'Орлов Д. А.',
  signer_basis: 'Устава',
  is_active: true,
};
const ОФОРМЛЕНИЕ: EmploymentTypeOut[] = [
  { id: 'et-1', code: 'staff', title: 'По трудовому договору', is_active: true },
  { id: 'et-2', code: 'gph', title: 'По договору ГПХ', is_active: false },
];
const ОБЪЕКТЫ: SiteTypeOut[] = [
  { id: 'st-1', code: 'mall', title: 'Торговый центр', payroll_template_id: 'tpl-1', is_active: true },
  { id: 'st-2', code: 'office', title: 'Офис', payroll_template_id: 'tpl-gone', is_active: true },
];

const МЕНЯТЬ = ['core.dictionary.view', 'core.dictionary.manage'];

let server: ReturnType<typeof scriptedServer>;
beforeEach(() => {
  server = scriptedServer();
  server.on('GET /api/v1/legal-entities', list([ЮРЛИЦО]));
  server.on('GET /api/v1/employment-types', list(ОФОРМЛЕНИЕ));
  server.on('GET /api/v1/site-types', list(ОБЪЕКТЫ));
  server.on('GET /api/v1/payroll/templates', list([{ id: 'tpl-1', title: 'Ведомость торгового центра' }]));
});
afterEach(() => vi.unstubAllGlobals());

const sent = (method: string) => server.calls.filter((c) => c.method === method);
const форма = () => screen.findByRole('form', { name: `Реквизиты: ${ЮРЛИЦО.name}` });

describe('the company requisites', () => {
  it('sends only what changed, null for a cleared field, and nothing when nothing changed', async () => {
    signIn(МЕНЯТЬ, АДМИНИСТРАТОР);
    server.on('PATCH /api/v1/legal-entities/le-1', ЮРЛИЦО);
    renderAt('/settings/general', <РеквизитыЮрлица />);
    const f = await форма();
    await userEvent.click(within(f).getByRole('button', { name: 'Сохранить' }));
    expect(within(f).getByRole('status')).toHaveTextContent(ТЕКСТЫ_РЕКВИЗИТОВ.безИзменений);
    expect(sent('PATCH')).toEqual([]);

    await userEvent.clear(within(f).getByLabelText('ИНН'));
    await userEvent.type(within(f).getByLabelText('ИНН'), '7701234568');
    await userEvent.clear(within(f).getByLabelText('Юридический адрес'));
    await userEvent.click(within(f).getByRole('button', { name: 'Сохранить' }));
    await waitFor(() => expect(sent('PATCH')).toHaveLength(1));
    expect(sent('PATCH')[0]!.body).toEqual({ inn: '7701234568', address: null });
  });

  it('refuses a name of spaces, and the save without the right, before sending', async () => {
    signIn(['core.dictionary.view'], АДМИНИСТРАТОР);
    renderAt('/settings/general', <РеквизитыЮрлица />);
    const f = await форма();
    await userEvent.type(within(f).getByLabelText('КПП'), '1');
    await userEvent.click(within(f).getByRole('button', { name: 'Сохранить' }));
    expect(within(f).getByRole('status')).toHaveTextContent(ТЕКСТЫ_РЕКВИЗИТОВ.безПрава);

    signIn(МЕНЯТЬ, АДМИНИСТРАТОР);
    await userEvent.clear(within(f).getByLabelText('Название'));
    await userEvent.type(within(f).getByLabelText('Название'), '   ');
    await userEvent.click(within(f).getByRole('button', { name: 'Сохранить' }));
    expect(within(f).getByRole('status')).toHaveTextContent(ТЕКСТЫ_РЕКВИЗИТОВ.безНазвания);
    expect(sent('PATCH')).toEqual([]);
  });

  it('takes a changed record from the cache while untouched, but never over the person’s typing', async () => {
    signIn(МЕНЯТЬ, АДМИНИСТРАТОР);
    const { client } = renderAt('/settings/general', <РеквизитыЮрлица />);
    const f = await форма();
    server.on('GET /api/v1/legal-entities', list([{ ...ЮРЛИЦО, kpp: '770102002' }]));
    await client.refetchQueries({ queryKey: orgKeys.legalEntities() });
    await waitFor(() => expect(within(f).getByLabelText('КПП')).toHaveValue('770102002'));

    await userEvent.type(within(f).getByLabelText('Подписант'), ' мл.');
    server.on('GET /api/v1/legal-entities', list([{ ...ЮРЛИЦО, kpp: '770103003', bank_details: 'р/с 1' }]));
    await client.refetchQueries({ queryKey: orgKeys.legalEntities() });
    await waitFor(() =>
      expect(client.getQueryData<{ items: LegalEntityOut[] }>(orgKeys.legalEntities())?.items[0]?.kpp).toBe(
        '770103003',
      ),
    );
    expect(within(f).getByLabelText('Подписант')).toHaveValue('Орлов Д. А. мл.');
    expect(within(f).getByLabelText('КПП')).toHaveValue('770102002');
  });

  it('says the save only once the refreshed record agrees with the form', async () => {
    signIn(МЕНЯТЬ, АДМИНИСТРАТОР);
    let release!: () => void;
    server.on('PATCH /api/v1/legal-entities/le-1', { ...ЮРЛИЦО, ogrn: '1127746000001' });
    renderAt('/settings/general', <РеквизитыЮрлица />);
    const f = await форма();
    await userEvent.type(within(f).getByLabelText('ОГРН'), '1127746000001');
    server.on(
      'GET /api/v1/legal-entities',
      () => new Promise((r) => (release = () => r(list([{ ...ЮРЛИЦО, ogrn: '1127746000001' }])))),
    );
    await userEvent.click(within(f).getByRole('button', { name: 'Сохранить' }));
    await waitFor(() => expect(server.callsTo('GET /api/v1/legal-entities')).toHaveLength(2));
    expect(within(f).queryByText(ТЕКСТЫ_РЕКВИЗИТОВ.сохранено)).toBeNull();
    release();
    expect(await within(f).findByText(ТЕКСТЫ_РЕКВИЗИТОВ.сохранено)).toBeInTheDocument();
  });

  it('offers the creation of the company only to the administrator', async () => {
    server.on('GET /api/v1/legal-entities', list([]));
    signIn(['core.dictionary.view'], АДМИНИСТРАТОР);
    const first = renderAt('/settings/general', <РеквизитыЮрлица />);
    expect(await screen.findByText('Компания ещё не заведена')).toBeInTheDocument();
    expect(screen.queryByLabelText('Название компании')).toBeNull();
    first.unmount();

    signIn(МЕНЯТЬ, АДМИНИСТРАТОР);
    server.on('POST /api/v1/legal-entities', ЮРЛИЦО);
    renderAt('/settings/general', <РеквизитыЮрлица />);
    const поле = await screen.findByLabelText('Название компании');
    const кнопка = screen.getByRole('button', { name: 'Завести компанию' });
    await userEvent.type(поле, '   ');
    expect(кнопка).toBeDisabled();
    await userEvent.type(поле, 'ООО ЧОП «Зарн» ');
    await userEvent.click(кнопка);
    await waitFor(() => expect(sent('POST')).toHaveLength(1));
    expect(sent('POST')[0]!.body).toEqual({ name: 'ООО ЧОП «Зарн»' });
  });
});

describe('the type catalogs', () => {
  it.each([
    [
      'employment',
      <СправочникТиповОформления key="e" />,
      'Завести тип оформления',
      'Завести оформление',
      ТЕКСТЫ_ТИПОВ.оформлениеБезНазвания,
    ],
    [
      'site',
      <СправочникТиповОбъектов key="s" />,
      'Завести тип объекта',
      'Завести тип объекта',
      ТЕКСТЫ_ТИПОВ.объектБезНазвания,
    ],
  ])(
    'the %s catalog refuses a name of spaces, for a new type and a rename',
    async (_n, block, открыть, завести, текст) => {
      signIn(МЕНЯТЬ, АДМИНИСТРАТОР);
      renderAt('/settings/general', block);
      await userEvent.click(await screen.findByRole('button', { name: открыть }));
      const новая = screen.getAllByRole('form')[0]!;
      await userEvent.type(within(новая).getByLabelText('Название'), '  ');
      await userEvent.click(within(новая).getByRole('button', { name: завести }));
      expect(within(новая).getByRole('status')).toHaveTextContent(текст);

      const первый = screen.getAllByRole('group')[0]!;
      await userEvent.click(within(первый).getByRole('button', { name: 'Переименовать' }));
      await userEvent.clear(within(первый).getByLabelText('Название'));
      await userEvent.type(within(первый).getByLabelText('Название'), ' ');
      await userEvent.click(within(первый).getByRole('button', { name: 'Сохранить' }));
      expect(within(первый).getByRole('status')).toHaveTextContent(текст);
      expect(sent('POST').concat(sent('PATCH'))).toEqual([]);
    },
  );

  it('switches an employment type on and off, and makes the people data stale', async () => {
    signIn(МЕНЯТЬ, АДМИНИСТРАТОР);
    server.on('PATCH /api/v1/employment-types/et-2', { ...ОФОРМЛЕНИЕ[1], is_active: true });
    const { client } = renderAt('/settings/general', <СправочникТиповОформления />);
    client.setQueryData(['people', 'list'], list([]));
    const выключенный = await screen.findByRole('group', { name: 'По договору ГПХ' });
    expect(выключенный).toHaveTextContent('По договору ГПХ · отключён');
    server.on('GET /api/v1/employment-types', list([ОФОРМЛЕНИЕ[0], { ...ОФОРМЛЕНИЕ[1], is_active: true }]));
    await userEvent.click(within(выключенный).getByRole('button', { name: 'Включить' }));
    await waitFor(() =>
      expect(within(выключенный).getByRole('button', { name: 'Отключить' })).toBeInTheDocument(),
    );
    expect(sent('PATCH')[0]!.body).toEqual({ is_active: true });
    expect(выключенный).not.toHaveTextContent('отключён');
    expect(client.getQueryState(['people', 'list'])?.isInvalidated).toBe(true);
  });

  it('names a site type’s template in words, or says none is set when it is missing', async () => {
    signIn(['core.dictionary.view'], АДМИНИСТРАТОР);
    renderAt('/settings/general', <СправочникТиповОбъектов />);
    expect(await screen.findByRole('group', { name: 'Торговый центр' })).toHaveTextContent(
      'Ведомость торгового центра',
    );
    await waitFor(() =>
      expect(screen.getByRole('group', { name: 'Офис' })).toHaveTextContent(ТЕКСТЫ_ТИПОВ.безШаблона),
    );
    await userEvent.click(
      within(screen.getByRole('group', { name: 'Офис' })).getByRole('button', { name: 'Отключить' }),
    );
    expect(within(screen.getByRole('group', { name: 'Офис' })).getByRole('status')).toHaveTextContent(
      ТЕКСТЫ_ТИПОВ.отключитьБезПрава,
    );
  });

  it('makes a site type with the chosen template, or none', async () => {
    signIn(МЕНЯТЬ, АДМИНИСТРАТОР);
    server.on('POST /api/v1/site-types', ОБЪЕКТЫ[0]);
    renderAt('/settings/general', <СправочникТиповОбъектов />);
    await userEvent.click(await screen.findByRole('button', { name: 'Завести тип объекта' }));
    const новая = screen.getByRole('form', { name: 'Новый тип объекта' });
    await userEvent.type(within(новая).getByLabelText('Название'), 'Вахтовый посёлок');
    await userEvent.click(within(новая).getByRole('button', { name: 'Завести тип объекта' }));
    await waitFor(() => expect(sent('POST')).toHaveLength(1));
    expect(sent('POST')[0]!.body).toEqual({ title: 'Вахтовый посёлок', payroll_template_id: null });
    await waitFor(() => expect(screen.queryByRole('form', { name: 'Новый тип объекта' })).toBeNull());
  });
});
