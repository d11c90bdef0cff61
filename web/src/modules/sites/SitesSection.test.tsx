// The section screen and its lists: the missing view, the staffing summary (asked only with the
// report right, seven short sites shown, the rest counted, the words of a full staffing), the
// second lines of the rows, the filters that replace the history entry, the posts view that needs
// a site, and the hours badge.
import { fireEvent, screen, waitFor, within } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { StaffingOut } from '@/shared/api/endpoints/reports';
import { list } from '@test/unit/answers';
import { scriptedServer } from '@test/unit/fetch';
import { address, renderAt } from '@test/unit/render';
import { signIn } from '@test/unit/session';
import { SitesSection } from './SitesSection';
import { DEPUTY, VIEW, customer, post, site } from './test-kit';
import { подписьЗаказчика } from './views/CustomersList';
import { подписьОбъекта } from './views/ObjectsList';

afterEach(() => vi.unstubAllGlobals());

const STAFFING = '/api/v1/reports/staffing';

function staffing(short: { deficit: number; required?: number; assigned?: number }[]): StaffingOut {
  const items = short.map((s, i) => ({
    site_id: `s-${i + 1}`,
    site_name: `Объект ${i + 1}`,
    legal_entity_id: 'le-1',
    legal_entity_name: 'ООО «Зарн Охрана»',
    required: s.required ?? s.deficit + 1,
    assigned: s.assigned ?? 1,
    deficit: s.deficit,
  }));
  return {
    items,
    total_required: 0,
    total_assigned: 0,
    total_deficit: items.reduce((n, s) => n + s.deficit, 0),
    understaffed_sites: items.filter((s) => s.deficit > 0).length,
    generated_at: '2026-08-14T09:30:00Z',
  };
}

const sites = () => ({ 'GET /api/v1/sites': () => list([site({ id: 's-1', name: 'Склад' })]) });

describe('the section screen', () => {
  it('explains a view that does not exist and leads back to the registry', async () => {
    signIn(VIEW);
    scriptedServer({});
    renderAt('/sites/plans', <SitesSection />);
    expect(screen.getByText('Представления «plans» в разделе «Объекты» нет')).toBeInTheDocument();
    expect(screen.getByRole('link', { name: 'К реестру объектов' })).toHaveAttribute(
      'href',
      '/sites/objects',
    );
  });

  it('asks no staffing report without the report or dashboard right, and invites to choose a site', async () => {
    signIn(VIEW);
    const server = scriptedServer(sites());
    renderAt('/sites/objects', <SitesSection />);
    await screen.findByRole('link', { name: /Склад/ });
    expect(screen.getByText('Объект не выбран')).toBeInTheDocument();
    expect(server.callsTo(`GET ${STAFFING}`)).toHaveLength(0);
  });

  it('shows seven short sites by shortage and counts the rest', async () => {
    signIn(DEPUTY);
    const deficits = [1, 4, 2, 4, 3, 1, 5, 2, 1, 0, 6];
    const server = scriptedServer({
      ...sites(),
      [`GET ${STAFFING}`]: () => staffing(deficits.map((deficit) => ({ deficit }))),
    });
    const { client } = renderAt('/sites/objects', <SitesSection />);
    const summary = await screen.findByRole('region', { name: 'Что с объектами' });
    expect(within(summary).getByRole('heading', { name: 'Где не хватает людей' })).toBeInTheDocument();
    expect(summary.textContent).toContain('Не хватает 29\u00a0человек на 10\u00a0объектах.');
    const rows = summary.querySelectorAll('[data-короткий]');
    // 6, 5, then the two fours in the report's order, then 3, then the first of the twos.
    expect([...rows].map((r) => r.getAttribute('data-короткий'))).toEqual([
      's-11',
      's-7',
      's-2',
      's-4',
      's-5',
      's-3',
      's-8',
    ]);
    expect(rows[0]).toHaveTextContent('\u22126');
    expect(rows[0]).toHaveTextContent('1 из 7');
    expect(summary.textContent).toContain('и ещё 3\u00a0объекта с нехваткой');
    expect(within(summary).getByRole('link', { name: /Объект 11/ })).toHaveAttribute(
      'href',
      '/sites/objects/r/s-11',
    );
    // The payroll section's key for the same report, asked with no scope: one cache entry for both.
    expect(client.getQueryData(['payroll', 'staffing', null, null, null, null, null])).toBeDefined();
    expect(server.callsTo(`GET ${STAFFING}`).map((s) => s.query.toString())).toEqual(['']);
    expect(within(summary).getByRole('link', { name: 'Завести объект' })).toHaveAttribute(
      'href',
      '/sites/objects?p=new-site:new',
    );
  });

  it('says the sites are staffed with no list, and an empty bar for a site that requires nobody', async () => {
    signIn(DEPUTY);
    scriptedServer({
      ...sites(),
      [`GET ${STAFFING}`]: () => staffing([{ deficit: 0, required: 0, assigned: 0 }]),
    });
    renderAt('/sites/objects', <SitesSection />);
    const summary = await screen.findByRole('region', { name: 'Что с объектами' });
    expect(summary).toHaveTextContent('Объекты укомплектованы');
    expect(summary).toHaveTextContent('На сегодня закрыты все посты: людей хватает везде.');
    expect(summary.querySelectorAll('[data-короткий]')).toHaveLength(0);
  });

  it('keeps the invitation when the report fails', async () => {
    signIn(DEPUTY);
    scriptedServer({
      ...sites(),
      [`GET ${STAFFING}`]: () => ({ status: 500, json: { code: 'x', message: 'сбой' } }),
    });
    renderAt('/sites/objects', <SitesSection />);
    await screen.findByRole('link', { name: /Склад/ });
    await waitFor(() => expect(screen.getByText('Объект не выбран')).toBeInTheDocument());
    expect(screen.queryByRole('alert')).not.toBeInTheDocument();
  });

  it('asks for a site in the posts view and sends no posts request', async () => {
    signIn(VIEW);
    const server = scriptedServer({});
    renderAt('/sites/posts', <SitesSection />);
    expect(await screen.findByText('Выберите объект')).toBeInTheDocument();
    expect(server.calls).toHaveLength(0);
    expect(document.querySelector('[data-карточка]')?.textContent).toBe('К списку');
  });
});

describe('the second lines of rows', () => {
  it.each([
    ['the customer and the city', 'Склад', 'ООО «Меридиан»', 'Москва', 'ООО «Меридиан» · Москва'],
    ['only the city when the site bears the customer name', 'Меридиан', 'Меридиан', 'Москва', 'Москва'],
    ['nothing with neither', 'Меридиан', 'Меридиан', null, null],
    ['no blank city', 'Склад', 'ООО «Меридиан»', '  ', 'ООО «Меридиан»'],
    [
      'a customer whose right-to-left override ends at its own end',
      'Склад',
      'Щит\u202Eплан',
      'Москва',
      '\u2068Щит\u202Eплан\u2069 · Москва',
    ],
  ])('a site: %s', (_name, title, who, city, line) => {
    expect(подписьОбъекта(title, who, city)).toBe(line);
  });

  it.each([
    [
      'no contact, no trailing separator',
      { industry: 'Логистика', region: 'ХМАО', contact_person: null },
      'Логистика · ХМАО',
    ],
    ['an absent contact', { industry: 'Логистика', region: 'ХМАО' }, 'Логистика · ХМАО'],
    [
      'no industry',
      { industry: null, region: 'ХМАО', contact_person: 'Белова' },
      'отрасль не указана · ХМАО · Белова',
    ],
    [
      'an industry whose right-to-left override ends at its own end',
      { industry: 'נפט\u202E', region: 'ХМАО' },
      '\u2068נפט\u202E\u2069 · ХМАО',
    ],
  ])('a customer: %s', (_name, c, line) => {
    expect(подписьЗаказчика(c)).toBe(line);
  });
});

describe('the lists', () => {
  it('switches the active-only filter on and off in place of the history entry', async () => {
    signIn(VIEW);
    const server = scriptedServer(sites());
    const { router } = renderAt('/sites/objects/r/s-1', <SitesSection />);
    await screen.findByRole('link', { name: /Склад/ });
    fireEvent.click(screen.getByRole('button', { name: /Отборы/ }));
    fireEvent.click(screen.getByRole('switch'));
    await waitFor(() => expect(address()).toBe('/sites/objects/r/s-1?f.active=true'));
    expect(router.state.historyAction).toBe('REPLACE');
    await waitFor(() =>
      expect(server.callsTo('GET /api/v1/sites').some((s) => s.query.get('active') === 'true')).toBe(true),
    );
    fireEvent.click(screen.getByRole('switch'));
    await waitFor(() => expect(address()).toBe('/sites/objects/r/s-1'));
    expect(router.state.historyAction).toBe('REPLACE');
  });

  it('removes the one-customer filter and words the empty filtered list', async () => {
    signIn(VIEW);
    scriptedServer({ 'GET /api/v1/sites': () => list([]) });
    renderAt('/sites/objects?f.customer=cu-1', <SitesSection />);
    expect(await screen.findByText('Под этот отбор объектов нет')).toBeInTheDocument();
    fireEvent.click(screen.getByRole('button', { name: 'Отбор: один заказчик' }));
    fireEvent.click(screen.getByRole('button', { name: 'Показаны объекты одного заказчика · снять' }));
    await waitFor(() => expect(address()).toBe('/sites/objects'));
    expect(await screen.findByText('Объектов пока нет')).toBeInTheDocument();
  });

  it('marks a post whose hours exceed what its guards stand', async () => {
    signIn(VIEW);
    scriptedServer({
      'GET /api/v1/sites/:id/posts': () =>
        list([
          post({ id: 'p-1', name: 'КПП', hours: '36' }),
          post({ id: 'p-2', name: 'Въезд', hours: '24', required_guard_category: 5 }),
        ]),
      'GET /api/v1/sites/:id': () => site({ id: 'site-1', name: 'Склад' }),
    });
    renderAt('/sites/posts?f.site=site-1', <SitesSection />);
    const kpp = await screen.findByRole('link', { name: /КПП/ });
    expect(kpp).toHaveTextContent('часы не сходятся');
    expect(kpp.textContent).toContain('36 часов в сутки · 1\u00a0охранник одновременно');
    const entry = screen.getByRole('link', { name: /Въезд/ });
    expect(entry).not.toHaveTextContent('часы не сходятся');
    expect(entry).toHaveTextContent('5 разряд');
    expect(await screen.findByRole('link', { name: 'Склад' })).toHaveAttribute(
      'href',
      '/sites/objects/r/site-1?tab=posts',
    );
    expect(screen.getByText('Пост не выбран')).toBeInTheDocument();
  });

  it('says so when the site name above the posts fails to load', async () => {
    signIn(VIEW);
    scriptedServer({
      'GET /api/v1/sites/:id/posts': () => list([]),
      'GET /api/v1/sites/:id': () => ({
        status: 404,
        json: { code: 'not_found', message: 'Объект не найден' },
      }),
    });
    renderAt('/sites/posts?f.site=site-9', <SitesSection />);
    expect(await screen.findByRole('link', { name: 'название не загрузилось (site-9)' })).toBeInTheDocument();
    expect(screen.getByText('У объекта нет ни одного поста')).toBeInTheDocument();
  });

  it('switches to the posts of the selected site, leaving the search behind', async () => {
    signIn(VIEW);
    scriptedServer({
      ...sites(),
      'GET /api/v1/sites/:id': () => site({ id: 's-1', name: 'Склад' }),
      'GET /api/v1/sites/:id/posts': () => list([]),
      'GET /api/v1/customers': () => list([customer({ id: 'cu-1' })]),
      'GET /api/v1/sites/:id/norm': () => ({
        site_id: 's-1',
        year: 2026,
        month: 8,
        days: 31,
        computed: '0',
        override: null,
        effective: '0',
      }),
    });
    renderAt('/sites/objects/r/s-1?q=скл&tab=norm', <SitesSection />);
    await screen.findByRole('link', { name: /Склад/ });
    const views = screen.getByRole('tablist', { name: 'Представления раздела «Объекты»' });
    fireEvent.mouseDown(within(views).getByRole('tab', { name: 'Посты' }));
    await waitFor(() => expect(address()).toBe('/sites/posts?f.site=s-1'));
  });
});
