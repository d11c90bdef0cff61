// The site card: the tab from the address, the overview's words (no contract, the zone, the time
// zone, the template while its list loads or is refused), the posts tab's exact sum, the norm's
// reconciliation and its save checks, the staffing sentence, the close dialog by right, and the
// template tab (the warnings of a shared template, the column edits, a stale version that keeps
// them, columns that did not arrive).
import { fireEvent, screen, waitFor, within } from '@testing-library/react';
import { useLocation } from 'react-router';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { PayrollColumnOut, PayrollTemplateOut } from '@/shared/api/endpoints/payroll';
import { decimalString } from '@/shared/api/types';
import { parseSearch } from '@/shared/routing/search';
import { deferred, list, refusal } from '@test/unit/answers';
import { type Routes, scriptedServer } from '@test/unit/fetch';
import { press } from '@test/unit/presses';
import { address, renderAt } from '@test/unit/render';
import { signIn } from '@test/unit/session';
import { DEPUTY, EDIT, VIEW, norm, post, site } from '../test-kit';
import { расхождение, прочестьНорматив, НЕ_БОЛЬШЕ_НУЛЯ, НЕ_ЧИСЛО, НЕТ_ПРАВА_СТАВИТЬ } from './NormTab';
import { КОЛОНКИ_НЕ_ПРИШЛИ, предупреждениеОбщего, сдвинуть, СОСТАВ_СОХРАНЁН } from './PayrollTemplateTab';
import { SiteCard } from './SiteCard';
import { укомплектованность } from './StaffingTab';

afterEach(() => vi.unstubAllGlobals());

function card(routes: Routes, tab?: string, s = site({ id: 'site-1', name: 'Склад' })) {
  const path = `/sites/objects/r/site-1${tab ? `?tab=${tab}` : ''}`;
  const server = scriptedServer({ 'GET /api/v1/sites/:id': () => s, ...routes });
  const view = renderAt(path, <CardAtAddress />);
  return { server, ...view };
}

function CardAtAddress() {
  const { search } = useLocation();
  return (
    <SiteCard siteId="site-1" route={{ view: 'objects', rowId: 'site-1', search: parseSearch(search) }} />
  );
}

const OVERVIEW: Routes = {
  'GET /api/v1/legal-entities': () => list([]),
  'GET /api/v1/contracts': () => list([]),
  'GET /api/v1/payroll/templates': () => list([]),
};

describe('the card frame', () => {
  it('opens an unknown tab as the overview and adds a history entry on a tab change', async () => {
    signIn(VIEW);
    const { router } = card({ ...OVERVIEW, 'GET /api/v1/sites/:id/posts': () => list([]) }, 'history');
    expect(await screen.findByText('Кому принадлежит')).toBeInTheDocument();
    fireEvent.mouseDown(screen.getByRole('tab', { name: 'Посты' }));
    await waitFor(() => expect(address()).toBe('/sites/objects/r/site-1?tab=posts'));
    expect(router.state.historyAction).toBe('PUSH');
    expect(await screen.findByText('Постов у объекта нет')).toBeInTheDocument();
  });

  it('hides "Править" without the edit right and explains inside the close dialog', async () => {
    signIn(VIEW);
    const { server } = card(
      { ...OVERVIEW, 'GET /api/v1/sites/:id/posts': () => list([post({ id: 'p-1' })]) },
      'posts',
    );
    await screen.findByText('1\u00a0пост', { normalizer: (t) => t });
    expect(screen.queryByRole('link', { name: /Править/ })).not.toBeInTheDocument();
    press('Закрыть объект');
    expect(await screen.findByText('Закрыть объект нельзя')).toBeInTheDocument();
    press('Понятно');
    expect(server.callsTo('PATCH /api/v1/sites/:id')).toHaveLength(0);
  });

  it('closes a site with the right, refusing a second press while it runs', async () => {
    signIn(EDIT);
    const answer = deferred();
    const { server } = card({ ...OVERVIEW, 'PATCH /api/v1/sites/:id': () => answer.promise });
    await screen.findByText('Кому принадлежит');
    press('Закрыть объект');
    const dialog = await screen.findByRole('dialog');
    expect(within(dialog).getByText('Закрыть объект «Склад»?')).toBeInTheDocument();
    fireEvent.click(within(dialog).getByRole('button', { name: 'Закрыть объект' }));
    fireEvent.click(await within(dialog).findByRole('button', { name: 'Закрываем…' }));
    expect(within(dialog).getByText(/Объект уже закрывается/)).toBeInTheDocument();
    answer.resolve(site({ id: 'site-1', is_active: false }));
    await waitFor(() => expect(screen.queryByRole('dialog')).not.toBeInTheDocument());
    expect(server.callsTo('PATCH /api/v1/sites/:id').map((s) => s.body)).toEqual([{ is_active: false }]);
  });
});

describe('the overview', () => {
  it('says a site has no contract, its zone in Omsk and no point', async () => {
    signIn(VIEW);
    card(OVERVIEW, undefined, site({ id: 'site-1', timezone: 'Asia/Omsk' }));
    expect(await screen.findByText('договор не привязан: объект работает вне договора')).toBeInTheDocument();
    expect(screen.getByText('на 3 часа впереди Москвы')).toBeInTheDocument();
    expect(screen.getByText('не задана')).toBeInTheDocument();
    expect(screen.queryByRole('link', { name: /открыть на карте/ })).not.toBeInTheDocument();
  });

  it('shows a drawn territory as the zone and links the point longitude first', async () => {
    signIn(VIEW);
    const p = (lat: string, lon: string) => ({ lat: decimalString(lat), lon: decimalString(lon) });
    card(
      OVERVIEW,
      undefined,
      site({
        id: 'site-1',
        lat: decimalString('57.1'),
        lon: decimalString('65.5'),
        geofence_polygon: [p('57.1', '65.5'), p('57.2', '65.5'), p('57.2', '65.6')],
      }),
    );
    expect(await screen.findByText('зона: территория обведена на карте')).toBeInTheDocument();
    const link = screen.getByRole('link', { name: /открыть на карте/ });
    expect(link.getAttribute('href')).toMatch(/\/maps\/\?pt=65\.5,57\.1&z=17&l=map$/);
    expect(link).toHaveAttribute('target', '_blank');
    expect(link).toHaveAttribute('rel', 'noopener noreferrer');
  });

  it.each([
    [
      'a refused list',
      refusal(403, 'Нет доступа'),
      'не видно вашей роли: шаблоны ведомости открыты финотделу и руководству',
    ],
    [
      'a failed list',
      { status: 500, json: { code: 'x', message: 'сбой' } },
      'справочник шаблонов не приехал: какой действует, покажем после обновления',
    ],
  ])('words the template after %s, and an inherited one as assigned', async (_name, reply, text) => {
    signIn(VIEW);
    const { unmount } = card({ ...OVERVIEW, 'GET /api/v1/payroll/templates': () => reply });
    expect(await screen.findByText(text)).toBeInTheDocument();
    unmount();
    card(
      { ...OVERVIEW, 'GET /api/v1/payroll/templates': () => reply },
      undefined,
      site({
        id: 'site-1',
        effective_payroll_template_id: 'tpl-1',
        site_type_id: 'st-1',
        site_type_title: 'Склад',
      }),
    );
    expect(await screen.findByText('назначен')).toBeInTheDocument();
  });
});

describe('the posts tab', () => {
  it('sums the active posts exactly and leaves the inactive out', async () => {
    signIn(EDIT);
    card(
      {
        'GET /api/v1/sites/:id/posts': () =>
          list([
            post({ id: 'p-1', name: 'КПП', hours: '12.1' }),
            post({ id: 'p-2', name: 'Въезд', hours: '24.2' }),
            post({ id: 'p-3', name: 'Склад', hours: '50', is_active: false }),
          ]),
      },
      'posts',
    );
    const sum = await screen.findByText('36,3 часа');
    expect(sum).toHaveAttribute('data-сумма-часов');
    expect(screen.getByText(/пост не действует/)).toBeInTheDocument();
    expect(screen.getByRole('link', { name: 'Править пост «КПП»' })).toHaveAttribute(
      'href',
      '/sites/objects/r/site-1?tab=posts&p=post-edit:site-1%2Fp-1',
    );
    expect(screen.getAllByRole('link', { name: /Новый пост/ })).toHaveLength(1);
  });

  it('sums an all-inactive list to 0 hours', async () => {
    signIn(EDIT);
    card({ 'GET /api/v1/sites/:id/posts': () => list([post({ id: 'p-1', is_active: false })]) }, 'posts');
    expect(await screen.findByText('0 часов')).toBeInTheDocument();
  });
});

describe('the norm', () => {
  it.each([
    [{ computed: '558', override: '540' }, 'Разница 18 часов в меньшую сторону.'],
    [{ computed: '558', override: '600' }, 'Разница 42 часа в большую сторону.'],
    [{ computed: '558', override: '558.0' }, null],
    [{ computed: '558', override: null }, null],
  ])('%j', (norm, tail) => {
    const text = расхождение(norm);
    if (tail === null) expect(text).toBeNull();
    else expect(text).toMatch(new RegExp(`${tail.replace(/\./g, '\\.')}$`));
  });

  it('says the whole reconciliation sentence', () => {
    expect(расхождение({ computed: '558', override: '540' })).toBe(
      'Расхождение: ручной норматив 540 часов, по постам и дням месяца выходит 558 часов. Разница 18 часов в меньшую сторону.',
    );
  });

  it.each([
    ['63,5', { hours: '63.5' }],
    [' 720 ', { hours: '720' }],
    ['abc', { ошибка: НЕ_ЧИСЛО }],
    ['1e3', { ошибка: НЕ_ЧИСЛО }],
    ['0', { ошибка: НЕ_БОЛЬШЕ_НУЛЯ }],
    ['-5', { ошибка: НЕ_БОЛЬШЕ_НУЛЯ }],
  ])('reads %j', (typed, result) => expect(прочестьНорматив(typed)).toEqual(result));

  it('refuses without the timesheet right and sends nothing', async () => {
    signIn(EDIT);
    const { server } = card({ 'GET /api/v1/sites/:id/norm': () => norm(null) }, 'norm');
    const field = await screen.findByLabelText(/Ручной норматив на/);
    fireEvent.change(field, { target: { value: '700' } });
    press('Сохранить ручной норматив');
    expect(await screen.findByText(НЕТ_ПРАВА_СТАВИТЬ)).toBeInTheDocument();
    expect(server.callsTo('PUT /api/v1/sites/:id/norm-override')).toHaveLength(0);
  });

  it('sends "63,5" as "63.5" for the address month, then removes it with null', async () => {
    signIn(DEPUTY);
    let override: string | null = null;
    const { server } = card(
      {
        'GET /api/v1/sites/:id/norm': () => norm(override),
        'PUT /api/v1/sites/:id/norm-override': (s) => {
          override = (s.body as { hours: string | null }).hours;
          return norm(override);
        },
      },
      'norm&f.period=2026-08',
    );
    const field = await screen.findByLabelText('Ручной норматив на август 2026');
    fireEvent.change(field, { target: { value: '63,5' } });
    press('Сохранить ручной норматив');
    expect(
      await screen.findByText(/ручной норматив 63,5 часа, по постам и дням месяца выходит 744 часа/),
    ).toBeInTheDocument();
    const put = server.callsTo('PUT /api/v1/sites/:id/norm-override');
    expect(put[0]!.body).toEqual({ hours: '63.5' });
    expect(put[0]!.query.toString()).toBe('year=2026&month=8');
    press('Снять ручной норматив');
    await waitFor(() => expect(server.callsTo('PUT /api/v1/sites/:id/norm-override')).toHaveLength(2));
    expect(server.callsTo('PUT /api/v1/sites/:id/norm-override')[1]!.body).toEqual({ hours: null });
    expect(await screen.findByText('не задан — значит действует расчётный')).toBeInTheDocument();
  });

  it('steps the month in place of the history entry', async () => {
    signIn(VIEW);
    const { router } = card({ 'GET /api/v1/sites/:id/norm': () => norm(null) }, 'norm&f.period=2026-01');
    await screen.findByText('Январь 2026');
    fireEvent.click(screen.getByRole('button', { name: 'Предыдущий месяц' }));
    await waitFor(() => expect(address()).toBe('/sites/objects/r/site-1?f.period=2025-12&tab=norm'));
    expect(router.state.historyAction).toBe('REPLACE');
  });
});

describe('the staffing', () => {
  it.each([
    [
      { required: 3, assigned: 1 },
      'Недобор: не хватает 2\u00a0человек. Пока недобор не закрыт, посты придётся закрывать переработками уже назначенных.',
    ],
    [
      { required: 2, assigned: 3 },
      'Назначено на 1\u00a0человека больше, чем требуется постами. Проверьте, не остались ли живыми назначения тех, кто уже ушёл с объекта.',
    ],
    [
      { required: 2, assigned: 2 },
      'Объект укомплектован: назначено ровно столько людей, сколько требуется действующими постами.',
    ],
  ])('%j', (s, text) => expect(укомплектованность(s)).toBe(text));

  it('offers the staffing wizard only for a shortage, through the address', async () => {
    signIn(VIEW);
    const { unmount } = card(
      { 'GET /api/v1/sites/:id/staffing': () => ({ site_id: 'site-1', required: 3, assigned: 1 }) },
      'staffing',
    );
    expect(await screen.findByRole('link', { name: 'Поставить людей на пост' })).toHaveAttribute(
      'href',
      '/sites/objects/r/site-1?tab=staffing&p=site-staff:site-1',
    );
    unmount();
    card(
      { 'GET /api/v1/sites/:id/staffing': () => ({ site_id: 'site-1', required: 2, assigned: 3 }) },
      'staffing',
    );
    await screen.findByText(/Назначено на 1/);
    expect(screen.queryByRole('link', { name: 'Поставить людей на пост' })).not.toBeInTheDocument();
  });
});

describe('the template tab', () => {
  const шаблон = (fields: Partial<PayrollTemplateOut> = {}): PayrollTemplateOut => ({
    id: 'tpl-2',
    code: 'mall',
    title: 'ТЦ',
    is_administrative: false,
    is_default: false,
    is_active: true,
    version: 3,
    columns_count: 3,
    sites_count: 1,
    site_types_count: 0,
    ...fields,
  });

  it.each([
    ['one site, no types: no warning', шаблон(), false, null],
    [
      'one site and one type',
      шаблон({ site_types_count: 1 }),
      false,
      /^Этот шаблон применяется к 1\u00a0объекту и к 1\u00a0типу объектов\. Правка состава/,
    ],
    ['many sites', шаблон({ sites_count: 5 }), false, /^Этот шаблон применяется к 5\u00a0объектам\. Правка/],
    ['the default with no sites', шаблон({ sites_count: 0 }), true, /^Это шаблон по умолчанию:/],
  ])('%s', (_name, t, поУмолчанию, text) => {
    const warning = предупреждениеОбщего(t, поУмолчанию);
    if (text === null) expect(warning).toBeNull();
    else expect(warning).toMatch(text);
  });

  it('moves a column only when it has a neighbour', () => {
    expect(сдвинуть(['a', 'b', 'c'], 0, -1)).toEqual(['a', 'b', 'c']);
    expect(сдвинуть(['a', 'b', 'c'], 0, 1)).toEqual(['b', 'a', 'c']);
    expect(сдвинуть(['a', 'b', 'c'], 2, 1)).toEqual(['a', 'b', 'c']);
  });

  const колонка = (code: string, fields: Partial<PayrollColumnOut> = {}): PayrollColumnOut => ({
    code,
    title: `Колонка ${code}`,
    catalog_title: `Каталог ${code}`,
    is_overridden: false,
    title_override: null,
    kind: 'accrual',
    kind_title: 'Начисление',
    behaviour: 'input',
    behaviour_hint: null,
    lock_reason: null,
    source_note: null,
    requires_basis: false,
    schedule_default: null,
    sort_order: 0,
    is_visible: true,
    ...fields,
  });

  const ownSite = site({
    id: 'site-1',
    own_payroll_template_id: 'tpl-2',
    effective_payroll_template_id: 'tpl-2',
  });

  it('keeps the first column in place, saves a move, a hidden column and a cleared heading with the version', async () => {
    signIn(['core.dictionary.view', 'core.payroll.edit']);
    const columns = [
      колонка('a', { title: 'Свой заголовок', title_override: 'Свой заголовок', is_overridden: true }),
      колонка('b'),
      колонка('c'),
    ];
    const { server } = card(
      {
        'GET /api/v1/payroll/templates': () =>
          list([шаблон({ columns }), шаблон({ id: 'tpl-1', title: 'Объектовая', is_default: true })]),
        'GET /api/v1/site-types': () => list([]),
        'PUT /api/v1/payroll/templates/:id/columns': () => шаблон({ columns, version: 4 }),
      },
      'payroll',
      ownSite,
    );
    await screen.findByText('Колонка b');
    fireEvent.click(screen.getByRole('button', { name: 'Выше: «Свой заголовок»' }));
    expect(screen.queryByRole('button', { name: 'Сохранить состав' })).not.toBeInTheDocument();
    fireEvent.click(screen.getByRole('button', { name: 'Ниже: «Свой заголовок»' }));
    fireEvent.click(screen.getByRole('checkbox', { name: 'Показывать колонку «Колонка c»' }));
    fireEvent.click(screen.getAllByRole('button', { name: 'Переименовать' })[1]!);
    const heading = screen.getByLabelText('Заголовок в бланке · по каталогу «Каталог a»');
    expect(heading).toHaveValue('Свой заголовок');
    fireEvent.change(heading, { target: { value: '' } });
    press('Сохранить состав');
    expect(await screen.findByText(СОСТАВ_СОХРАНЁН)).toBeInTheDocument();
    expect(server.callsTo('PUT /api/v1/payroll/templates/:id/columns')[0]!.body).toEqual({
      version: 3,
      columns: [
        { column_code: 'b', title_override: null, is_visible: true },
        { column_code: 'a', title_override: null, is_visible: true },
        { column_code: 'c', title_override: null, is_visible: false },
      ],
    });
  });

  it('keeps the edits when a stale version is refused', async () => {
    signIn(['core.dictionary.view', 'core.payroll.edit']);
    const columns = [колонка('a'), колонка('b')];
    card(
      {
        'GET /api/v1/payroll/templates': () => list([шаблон({ columns })]),
        'GET /api/v1/site-types': () => list([]),
        'PUT /api/v1/payroll/templates/:id/columns': () => ({
          status: 409,
          json: {
            code: 'version_conflict',
            message: 'Шаблон уже изменили',
            next_action: 'Обновите данные и повторите изменение',
          },
        }),
      },
      'payroll',
      ownSite,
    );
    await screen.findByText('Колонка b');
    fireEvent.click(screen.getByRole('button', { name: 'Ниже: «Колонка a»' }));
    press('Сохранить состав');
    expect(await screen.findByText('Шаблон уже изменили')).toBeInTheDocument();
    const rows = document.querySelectorAll('[data-колонка]');
    expect([...rows].map((r) => r.getAttribute('data-колонка'))).toEqual(['b', 'a']);
    expect(screen.getByRole('button', { name: 'Сохранить состав' })).toBeInTheDocument();
  });

  it('offers no editing when the columns did not arrive', async () => {
    signIn(['core.dictionary.view', 'core.payroll.edit']);
    card(
      {
        'GET /api/v1/payroll/templates': () => list([шаблон({ columns_count: 14 })]),
        'GET /api/v1/site-types': () => list([]),
      },
      'payroll',
      ownSite,
    );
    expect(await screen.findByText(КОЛОНКИ_НЕ_ПРИШЛИ)).toBeInTheDocument();
    expect(screen.queryByRole('button', { name: 'Переименовать' })).not.toBeInTheDocument();
  });

  it('sends null for the empty choice and words it by what inheriting gives', async () => {
    signIn(['core.dictionary.view', 'core.payroll.edit']);
    const { server } = card(
      {
        'GET /api/v1/payroll/templates': () =>
          list([
            шаблон({ columns: [], columns_count: 0 }),
            шаблон({ id: 'tpl-1', title: 'Объектовая', is_default: true, columns: [] }),
          ]),
        'GET /api/v1/site-types': () => list([]),
        'PUT /api/v1/payroll/sites/:id/template': () => ({
          site_id: 'site-1',
          site_name: 'Склад',
          payroll_template_id: null,
          template_code: null,
          template_title: null,
          version: 2,
        }),
      },
      'payroll',
      ownSite,
    );
    const select = await screen.findByRole('combobox', { name: 'Шаблон этого объекта' });
    fireEvent.click(select);
    fireEvent.click(
      await screen.findByRole('option', { name: 'наследовать (сейчас — шаблон по умолчанию)' }),
    );
    await waitFor(() => expect(server.callsTo('PUT /api/v1/payroll/sites/:id/template')).toHaveLength(1));
    expect(server.callsTo('PUT /api/v1/payroll/sites/:id/template')[0]!.body).toEqual({
      payroll_template_id: null,
    });
  });
});
