// The creation panel over a scripted server: the key follows the content (ticks b then a send
// [a, b]; the same ticks after a network failure keep the key; a third tick takes a new one), an
// empty selection and a missing right never reach the server, a failed registry shows no list,
// one ticked site is created, recalculated and opened, thirteen created sheets read as twelve and
// "и ещё 1" with every skipped site named, the confirmation for all sites names its numbers and
// creates by explicit ids without recalculation, the address's site is ticked once, a viewer
// without the site list creates by the month alone, a second press while a creation travels sends
// nothing and says so, and the administrative sheet goes with its form's key, refuses a second
// press while pending, and is not offered while the month's registry loads or after it failed.
import { act, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { createMemoryRouter, RouterProvider, useLocation } from 'react-router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { SiteOut } from '@/shared/api/endpoints/org';
import type {
  GenerateOut,
  GenerateSiteOut,
  PayrollOut,
  RecalcPeriodOut,
} from '@/shared/api/endpoints/payroll';
import type { Kopecks } from '@/shared/api/types';
import { useAuthStore } from '@/shared/auth/store';
import { PENDING_TEXT } from '@/shared/forms';
import { list } from '@test/unit/answers';
import { type ScriptedServer, scriptedServer } from '@test/unit/fetch';
import { testQueryClient } from '@test/unit/render';
import { signIn } from '@test/unit/session';
import { ведомость } from '../test-kit';
import { GeneratePanel } from './GeneratePanel';
import { ТЕКСТЫ_СОЗДАНИЯ } from './создание';

const РЕЕСТР = 'GET /api/v1/payroll';
const ОБЪЕКТЫ = 'GET /api/v1/sites';
const ЮРЛИЦА = 'GET /api/v1/legal-entities';
const СОЗДАНИЕ = 'POST /api/v1/payroll/generate';
const ПЕРЕСЧЁТ = 'POST /api/v1/payroll/recalculate-period';
const АППАРАТ = 'POST /api/v1/payroll';
const ВСЕ_ПРАВА = ['core.payroll.view', 'core.payroll.edit', 'core.dictionary.view'];

let server: ScriptedServer;
beforeEach(() => {
  // The select list and the preselected row scroll themselves into view; the test DOM cannot.
  Element.prototype.scrollIntoView = vi.fn();
  server = scriptedServer();
  signIn(ВСЕ_ПРАВА);
  server.on(ЮРЛИЦА, list([{ id: 'le-1', name: 'ООО «Щит»', short_name: 'Щит', inn: null }]));
});
afterEach(() => {
  useAuthStore.getState().setAnonymous();
  vi.unstubAllGlobals();
});

const объект = (id: string, name = `Объект ${id}`) => ({ id, name, city: 'Казань' }) as SiteOut;
const сайт = (site_id: string, over: Partial<GenerateSiteOut> = {}): GenerateSiteOut => ({
  site_id,
  site_name: `Объект ${site_id}`,
  payroll_id: `pr-${site_id}`,
  created: true,
  employees: 3,
  rows: 4,
  norm_hours: null,
  template_title: null,
  reason: null,
  ...over,
});
const отчёт = (sites: GenerateSiteOut[], over: Partial<GenerateOut> = {}): GenerateOut => ({
  year: 2026,
  month: 7,
  created: sites.filter((s) => s.created).length,
  skipped: sites.filter((s) => !s.created).length,
  employees: 9,
  rows: 12,
  repeated: false,
  summary: 'Создано ведомостей',
  sites,
  ...over,
});
const пересчёт = (over: Partial<RecalcPeriodOut> = {}): RecalcPeriodOut => ({
  year: 2026,
  month: 7,
  payrolls: 1,
  recalculated: 1,
  skipped: 0,
  employees: 3,
  sheets_with_money: 1,
  accrued: 100_000 as Kopecks,
  total_payout: 100_000 as Kopecks,
  rate_pulled: 0,
  blocking_employees: 0,
  reasons: [],
  sheets: [],
  summary: '',
  ...over,
});

function Address() {
  const { pathname, search } = useLocation();
  return <output data-адрес="">{`${pathname}${search}`}</output>;
}

function mount(
  id = '2026-07',
  { объекты = ['a', 'b', 'c'].map((x) => объект(x)), ведомости = [] as PayrollOut[] } = {},
) {
  server.on(ОБЪЕКТЫ, list(объекты));
  server.on(РЕЕСТР, list(ведомости));
  const { wrapper: Provider } = testQueryClient();
  const router = createMemoryRouter(
    [
      {
        path: '/payroll/sheets',
        element: (
          <>
            <GeneratePanel id={id} />
            <Address />
          </>
        ),
      },
    ],
    { initialEntries: [`/payroll/sheets?q=щит&f.period=2026-07&p=sheet-generate:${id}`] },
  );
  render(
    <Provider>
      <RouterProvider router={router} />
    </Provider>,
  );
}

/** The panel alone, with the routes the test has set itself. */
function mountBare() {
  const { wrapper: Provider } = testQueryClient();
  const router = createMemoryRouter([{ path: '/', element: <GeneratePanel id="2026-07" /> }]);
  render(
    <Provider>
      <RouterProvider router={router} />
    </Provider>,
  );
}

const адрес = () => document.querySelector('[data-адрес]')!.textContent;
const отметить = (name: string) =>
  fireEvent.click(screen.getByRole('checkbox', { name: `Выбрать: ${name}` }));
const создатьКнопка = () =>
  within(screen.getByRole('group', { name: 'Создание ведомостей' }))
    .getAllByRole('button')
    .at(-1)!;
const отказ = () => document.querySelector('[data-полоса-создания] [data-отказ]')?.textContent;
const словаАппарата = () => document.querySelector('[data-аппарат] [data-отказ]')?.textContent;

describe('the key follows the content', () => {
  it('b then a sends [a, b]; a lost answer is repeated with the same key; a third tick takes a new key', async () => {
    server.on(СОЗДАНИЕ, { code: 'network_error', message: 'Связь прервалась' }, 503);
    mount();
    await screen.findByRole('list', { name: 'Объекты без ведомости' });
    отметить('Объект b');
    отметить('Объект a');
    expect(создатьКнопка().textContent).toBe('Создать 2\u00a0ведомости');
    fireEvent.click(создатьКнопка());
    await screen.findByText('Связь прервалась');
    expect(document.querySelector('[data-ошибка-создания]')!.textContent).toContain(
      ТЕКСТЫ_СОЗДАНИЯ.повторитьБезопасно,
    );
    fireEvent.click(создатьКнопка());
    await waitFor(() => expect(server.callsTo(СОЗДАНИЕ)).toHaveLength(2));
    отметить('Объект c');
    fireEvent.click(создатьКнопка());
    await waitFor(() => expect(server.callsTo(СОЗДАНИЕ)).toHaveLength(3));
    const [first, again, third] = server.callsTo(СОЗДАНИЕ);
    expect(first!.body).toEqual({ year: 2026, month: 7, site_ids: ['a', 'b'] });
    expect(again!.headers.get('Idempotency-Key')).toBe(first!.headers.get('Idempotency-Key'));
    expect(first!.headers.get('Idempotency-Key')).toBeTruthy();
    expect(third!.body).toEqual({ year: 2026, month: 7, site_ids: ['a', 'b', 'c'] });
    expect(third!.headers.get('Idempotency-Key')).not.toBe(first!.headers.get('Idempotency-Key'));
  });

  it('nothing ticked and no right are refused in words and never sent', async () => {
    mount();
    await screen.findByRole('list', { name: 'Объекты без ведомости' });
    fireEvent.click(создатьКнопка());
    expect(отказ()).toBe(ТЕКСТЫ_СОЗДАНИЯ.ничегоНеОтмечено);
    act(() => signIn(['core.payroll.view', 'core.dictionary.view']));
    отметить('Объект a');
    fireEvent.click(создатьКнопка());
    expect(отказ()).toBe(ТЕКСТЫ_СОЗДАНИЯ.безПрава);
    expect(server.callsTo(СОЗДАНИЕ)).toHaveLength(0);
  });

  it('a failed registry shows no list, only the reason and a retry', async () => {
    server.on(ОБЪЕКТЫ, list([объект('a')]));
    server.on(РЕЕСТР, { code: 'internal_error', message: 'Сервер упал' }, 500);
    mountBare();
    await screen.findByText(
      /^Сколько ведомостей уже заведено, сейчас не видно: список за июль 2026 не приехал/,
    );
    expect(screen.queryByRole('list', { name: 'Объекты без ведомости' })).toBeNull();
    expect(screen.queryByRole('group', { name: 'Создание ведомостей' })).toBeNull();
  });
});

describe('creating', () => {
  it('one ticked site is created, recalculated for that site and opened, closing every panel', async () => {
    server.on(СОЗДАНИЕ, отчёт([сайт('b')]));
    server.on(ПЕРЕСЧЁТ, пересчёт());
    mount();
    await screen.findByRole('list', { name: 'Объекты без ведомости' });
    отметить('Объект b');
    fireEvent.click(создатьКнопка());
    await waitFor(() =>
      expect(адрес()).toBe('/payroll/sheets?q=%D1%89%D0%B8%D1%82&f.period=2026-07&f.sheet=pr-b'),
    );
    expect(server.callsTo(ПЕРЕСЧЁТ)[0]!.body).toEqual({ year: 2026, month: 7, site_ids: ['b'] });
  });

  it('thirteen created: twelve rows and one more; every skipped site named; the repeat sentence', async () => {
    const объекты = Array.from({ length: 15 }, (_, i) => объект(`s${String(i).padStart(2, '0')}`));
    const created = объекты.slice(0, 13).map((o) => сайт(o.id, { created: false }));
    const skipped = [
      сайт('s13', { payroll_id: null, created: false, reason: 'Объект закрыт' }),
      сайт('s14', { payroll_id: null, created: false, reason: null }),
    ];
    server.on(СОЗДАНИЕ, отчёт([...created, ...skipped], { repeated: true, created: 0 }));
    server.on(
      ПЕРЕСЧЁТ,
      пересчёт({
        sheets: [
          {
            payroll_id: 'pr-s00',
            site_name: 'x',
            status: 'draft',
            recalculated: true,
            employees: 3,
            accrued: 1 as Kopecks,
            total_payout: 500_000 as Kopecks,
            blocking_employees: 0,
            reason: null,
          },
          {
            payroll_id: 'pr-s01',
            site_name: 'y',
            status: 'draft',
            recalculated: true,
            employees: 3,
            accrued: 0 as Kopecks,
            total_payout: 0 as Kopecks,
            blocking_employees: 0,
            reason: null,
          },
        ],
      }),
    );
    mount('2026-07', { объекты });
    await screen.findByRole('list', { name: 'Объекты без ведомости' });
    for (const o of объекты) отметить(o.name);
    fireEvent.click(создатьКнопка());
    const созданные = await screen.findByRole('list', { name: 'Заведённые ведомости' });
    expect(within(созданные).getAllByRole('listitem')).toHaveLength(12);
    expect(screen.getByText('и ещё 1: они в списке ведомостей месяца')).toBeTruthy();
    expect(document.querySelector('[data-заведена="pr-s00"]')!.textContent).toContain(
      '3\u00a0человека · к выплате 5\u00a0000\u00a0₽',
    );
    expect(document.querySelector('[data-заведена="pr-s01"]')!.textContent).toContain(
      '3\u00a0человека · денег пока нет',
    );
    expect(document.querySelector('[data-собрано]')!.textContent).toBe(
      'Строк собрано 12, людей 9. Это повторное нажатие: ведомости созданы с первого раза, вторых не появилось.',
    );
    const пропущенные = screen.getByRole('list', { name: 'Пропущенные объекты' });
    expect(
      within(пропущенные)
        .getAllByRole('listitem')
        .map((li) => li.textContent),
    ).toEqual([
      'Объект s13Объект закрыт',
      'Объект s14причина не названа; так быть не должно, сообщите разработчикам',
    ]);
    expect(screen.getByText('Пропущено: 2\u00a0объекта', { normalizer: (t) => t })).toBeTruthy();
  });

  it('all sites: the confirmation names 61 and 17, creates by ids without recalculation, offers the hours', async () => {
    const без = Array.from({ length: 61 }, (_, i) => объект(`n${String(i).padStart(2, '0')}`));
    const с = Array.from({ length: 17 }, (_, i) => объект(`h${String(i).padStart(2, '0')}`));
    const ведомости = с.map((o) => ведомость({ id: `pr-${o.id}`, site_id: o.id }));
    server.on(СОЗДАНИЕ, отчёт(без.slice(0, 2).map((o) => сайт(o.id))));
    mount('2026-07', { объекты: [...без, ...с], ведомости });
    fireEvent.click(await screen.findByRole('button', { name: 'Создать на все объекты без ведомости (61)' }));
    const окно = within(screen.getByRole('dialog'));
    expect(окно.getByText('Создать 61\u00a0ведомость?', { normalizer: (t) => t })).toBeTruthy();
    expect(
      окно.getByText(
        'За июль 2026 будет заведено по ведомости на каждый действующий объект, где её ещё нет: 61. У 17\u00a0объектов ведомость уже есть, их не тронем. Удалить заведённые ведомости нельзя.',
        { normalizer: (t) => t },
      ),
    ).toBeTruthy();
    fireEvent.click(окно.getByRole('button', { name: 'Создать 61' }));
    await screen.findByRole('list', { name: 'Заведённые ведомости' });
    expect((server.callsTo(СОЗДАНИЕ)[0]!.body as { site_ids: string[] }).site_ids).toHaveLength(61);
    expect(server.callsTo(ПЕРЕСЧЁТ)).toHaveLength(0);
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(document.querySelector('[data-без-денег]')!.textContent).toContain(
      'Денег в них пока нет: 2\u00a0ведомости без расчёта.',
    );
    fireEvent.click(screen.getByRole('link', { name: 'Подтянуть часы за июль 2026' }));
    expect(адрес()).toBe(
      '/payroll/sheets?q=%D1%89%D0%B8%D1%82&f.period=2026-07&p=sheet-generate:2026-07,sheet-recalc:2026-07',
    );
  });

  it('a failed recalculation keeps the result, even for one site, with the hours button', async () => {
    server.on(СОЗДАНИЕ, отчёт([сайт('a')]));
    server.on(ПЕРЕСЧЁТ, { code: 'internal_error', message: 'упало' }, 500);
    mount();
    await screen.findByRole('list', { name: 'Объекты без ведомости' });
    отметить('Объект a');
    fireEvent.click(создатьКнопка());
    await screen.findByText(/Часы подтянуть сразу не удалось/);
    expect(адрес()).toContain('p=sheet-generate');
  });
});

describe('one press, one batch', () => {
  it('a second press while the creation travels sends nothing and says why', async () => {
    let ответить: (v: unknown) => void = () => {};
    server.on(СОЗДАНИЕ, () => new Promise((r) => (ответить = r)));
    server.on(ПЕРЕСЧЁТ, пересчёт());
    mount();
    await screen.findByRole('list', { name: 'Объекты без ведомости' });
    отметить('Объект a');
    отметить('Объект b');
    fireEvent.click(создатьКнопка());
    await waitFor(() => expect(создатьКнопка().textContent).toBe('Заводим…'));
    fireEvent.click(создатьКнопка());
    expect(отказ()).toBe(PENDING_TEXT);
    expect(server.callsTo(СОЗДАНИЕ)).toHaveLength(1);
    ответить(отчёт([сайт('a'), сайт('b')]));
    await screen.findByRole('list', { name: 'Заведённые ведомости' });
    expect(server.callsTo(СОЗДАНИЕ)).toHaveLength(1);
    expect(server.callsTo(ПЕРЕСЧЁТ)).toHaveLength(1);
  });
});

describe('the address and the viewer', () => {
  it('the address’s site without a sheet is ticked once; one with a sheet is not', async () => {
    mount('2026-07~b', {
      объекты: [объект('a'), объект('b'), объект('c')],
      ведомости: [ведомость({ id: 'pr-c', site_id: 'c' })],
    });
    await screen.findByRole('list', { name: 'Объекты без ведомости' });
    expect(
      (screen.getByRole('checkbox', { name: 'Выбрать: Объект b' }) as HTMLElement).getAttribute(
        'aria-checked',
      ),
    ).toBe('true');
    expect(document.querySelector('[data-счёт-объектов]')!.textContent).toBe(
      'Без ведомости: 2 из 3. Отмечено: 1',
    );
    expect(screen.getByRole('button', { name: 'Ведомость уже есть (1)' }).getAttribute('aria-expanded')).toBe(
      'false',
    );
  });

  it('a search unfolds the sites that already have a sheet; щелково finds Щёлково', async () => {
    mount('2026-07', {
      объекты: [объект('a', 'ТЦ Щёлково'), объект('b', 'Склад')],
      ведомости: [ведомость({ id: 'pr-b', site_id: 'b' })],
    });
    await screen.findByRole('list', { name: 'Объекты без ведомости' });
    fireEvent.change(document.getElementById('sheet-generate-search')!, { target: { value: 'щелково' } });
    expect(screen.getByRole('checkbox', { name: 'Выбрать: ТЦ Щёлково' })).toBeTruthy();
    fireEvent.change(document.getElementById('sheet-generate-search')!, { target: { value: 'скл' } });
    expect(screen.getByText('Объектов без ведомости с таким названием нет.')).toBeTruthy();
    const есть = screen.getByRole('list', { name: 'Объекты, где ведомость уже есть' });
    expect(within(есть).getByRole('link', { name: 'Открыть ведомость: Склад' }).getAttribute('href')).toBe(
      '/payroll/sheets?q=%D1%89%D0%B8%D1%82&f.period=2026-07&f.sheet=pr-b',
    );
  });

  it('without the site list: never asked, the month alone is created after the unknown-number confirmation', async () => {
    signIn(['core.payroll.view', 'core.payroll.edit']);
    server.on(СОЗДАНИЕ, отчёт([сайт('a')]));
    mount();
    fireEvent.click(await screen.findByRole('button', { name: 'Создать на все объекты без ведомости' }));
    const окно = within(screen.getByRole('dialog'));
    expect(окно.getByText('Создать ведомости на все объекты?')).toBeTruthy();
    fireEvent.click(окно.getByRole('button', { name: 'Создать' }));
    await screen.findByRole('list', { name: 'Заведённые ведомости' });
    expect(server.callsTo(СОЗДАНИЕ)[0]!.body).toEqual({ year: 2026, month: 7 });
    expect(server.callsTo(ОБЪЕКТЫ)).toHaveLength(0);
    expect(server.callsTo(ПЕРЕСЧЁТ)).toHaveLength(0);
  });
});

describe('the administrative sheet', () => {
  it('refuses without an entity, sends once while pending, says what was created', async () => {
    let ответить: (v: unknown) => void = () => {};
    server.on(АППАРАТ, () => new Promise((r) => (ответить = r)));
    mount();
    const кнопка = await screen.findByRole('button', { name: 'Завести ведомость аппарата управления' });
    fireEvent.click(кнопка);
    expect(словаАппарата()).toBe(ТЕКСТЫ_СОЗДАНИЯ.аппаратБезЮрлица);
    await waitFor(() =>
      expect(screen.getByRole('combobox', { name: 'Юридическое лицо' }).hasAttribute('disabled')).toBe(false),
    );
    fireEvent.click(screen.getByRole('combobox', { name: 'Юридическое лицо' }));
    fireEvent.click(await screen.findByRole('option', { name: 'Щит' }));
    fireEvent.click(кнопка);
    const ждём = await screen.findByRole('button', { name: 'Заводим…' });
    fireEvent.click(ждём);
    expect(словаАппарата()).toBe(ТЕКСТЫ_СОЗДАНИЯ.аппаратЗаводится);
    expect(server.callsTo(АППАРАТ)).toHaveLength(1);
    expect(server.callsTo(АППАРАТ)[0]!.body).toEqual({
      year: 2026,
      month: 7,
      site_id: null,
      legal_entity_id: 'le-1',
    });
    expect(server.callsTo(АППАРАТ)[0]!.headers.get('Idempotency-Key')).toBeTruthy();
    ответить(
      ведомость({ id: 'adm', site_id: null, legal_entity_name: 'ООО «Щит»', period_title: 'июль 2026' }),
    );
    await screen.findByText('Заведена: ООО «Щит», июль 2026. Она стоит первой в списке слева.');
  });

  it('while the month’s registry loads, no administrative form is offered, only the wait in words', async () => {
    server.on(ОБЪЕКТЫ, list([объект('a')]));
    server.on(РЕЕСТР, () => new Promise(() => {}));
    mountBare();
    await screen.findByText(ТЕКСТЫ_СОЗДАНИЯ.аппаратПроверяем);
    expect(screen.queryByRole('button', { name: 'Завести ведомость аппарата управления' })).toBeNull();
    expect(screen.queryByRole('combobox', { name: 'Юридическое лицо' })).toBeNull();
  });

  it('a failed registry offers no administrative form: the reason and a retry that reads it again', async () => {
    server.on(ОБЪЕКТЫ, list([объект('a')]));
    server.on(РЕЕСТР, { code: 'internal_error', message: 'Сервер упал' }, 500);
    mountBare();
    const блок = within(document.querySelector<HTMLElement>('[data-аппарат]')!);
    await блок.findByText(ТЕКСТЫ_СОЗДАНИЯ.аппаратНеВидно);
    expect(screen.queryByRole('button', { name: 'Завести ведомость аппарата управления' })).toBeNull();
    server.on(РЕЕСТР, list([ведомость({ id: 'adm', site_id: null, is_administrative: true })]));
    const было = server.callsTo(РЕЕСТР).length;
    fireEvent.click(блок.getByRole('button', { name: 'Повторить' }));
    await screen.findByText(/^Ведомость аппарата управления за этот месяц уже заведена/);
    expect(server.callsTo(РЕЕСТР).length).toBeGreaterThan(было);
    expect(server.callsTo(АППАРАТ)).toHaveLength(0);
  });

  it('a month that has its administrative sheet says so and offers nothing', async () => {
    mount('2026-07', {
      ведомости: [ведомость({ id: 'adm', site_id: null, site_name: null, is_administrative: true })],
    });
    await screen.findByText(/^Ведомость аппарата управления за этот месяц уже заведена/);
    expect(screen.queryByRole('button', { name: 'Завести ведомость аппарата управления' })).toBeNull();
  });
});
