// @vitest-environment jsdom
// The month level of the pay sheets as tables: the month in the address and its steps, the city
// groups and their memory on the device, the reasons named once, the sites without a sheet, the
// order and narrowing of the list, the month's sums and the linked official period's label.
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { PayrollOut } from '@/shared/api/endpoints/payroll';
import { EMPTY_SEARCH, type SearchState } from '@/shared/routing/search';
import {
  безОтборов,
  месяцВедомостей,
  сВедомостью,
  сдвинутьМесяц,
  сОтборомРеестра,
  сПоискомРеестра,
} from './адрес';
import {
  БЕЗ_ГОРОДА,
  КЛЮЧ_СВЁРНУТЫХ,
  естьЧтоГруппировать,
  запомнитьСвёрнутые,
  ключГорода,
  поГородам,
  свернутьВсе,
  свёрнутыеГорода,
  строкиГорода,
} from './города';
import { ключПоиска, названиеПодходит, отпечатокСоздания, разделитьОбъекты } from './объекты-периода';
import { НЕТ_ТАБЕЛЯ, НИКОГО_НЕ_НАЗНАЧИЛИ, разобратьПричины } from './причины-списка';
import {
  заголовокРеестра,
  подписьСтроки,
  порядокРеестра,
  сводкаМесяца,
  словаНепосчитанных,
  сузить,
} from './реестр';
import { связанныйПериод } from './связанный-период';
import { итогиВедомости, k, ведомость } from './test-kit';

const адрес = (filters: Record<string, string>, extra: Partial<SearchState> = {}): SearchState => ({
  ...EMPTY_SEARCH,
  filters,
  panels: [],
  ...extra,
});
const панель = [{ view: 'sheet-generate', id: '2026-07' }];

describe('the month of the view', () => {
  const сейчас = new Date(2026, 7, 14);
  it.each([
    ['no month: the payroll month', {}, new Date(2026, 7, 14), { year: 2026, month: 7 }],
    ['January: December before', {}, new Date(2027, 0, 5), { year: 2026, month: 12 }],
    ['a written month', { period: '2025-03' }, сейчас, { year: 2025, month: 3 }],
    ['a broken month', { period: '2025-13' }, сейчас, { year: 2026, month: 7 }],
    ['beyond 2100', { period: '2101-01' }, сейчас, { year: 2026, month: 7 }],
  ])('%s', (_n, filters, now, expected) => {
    expect(месяцВедомостей(адрес(filters), now)).toEqual(expected);
  });

  it('a step writes the month, drops the sheet and the panels, keeps the rest', () => {
    const s = адрес({ sheet: 'pr-1', status: 'draft', list: 'off' }, { q: 'щит', panels: панель });
    expect(сдвинутьМесяц(s, 1, сейчас)).toEqual(
      адрес({ period: '2026-08', status: 'draft', list: 'off' }, { q: 'щит' }),
    );
    expect(сдвинутьМесяц(s, -1, сейчас).filters.period).toBe('2026-06');
  });

  it('at December 2100 the month stays and the selection is still dropped', () => {
    const s = адрес({ period: '2100-12', sheet: 'pr-1' }, { panels: панель });
    expect(сдвинутьМесяц(s, 1, сейчас)).toEqual(адрес({ period: '2100-12' }));
  });

  it('the default month is not written by reading it', () => {
    const s = адрес({});
    месяцВедомостей(s, сейчас);
    expect(s.filters).toEqual({});
  });

  it('filters close panels, the search does not, and «show all» removes every narrowing at once', () => {
    const s = адрес(
      { period: '2026-07', sheet: 'a', list: 'off', status: 'draft', money: 'empty', kind: 'site' },
      {
        q: 'x',
        panels: панель,
      },
    );
    expect(сОтборомРеестра(s, 'status', null).panels).toEqual([]);
    expect(сОтборомРеестра(s, 'entity', 'le-2').filters.entity).toBe('le-2');
    expect(сПоискомРеестра(s, '  ').q).toBeUndefined();
    expect(сПоискомРеестра(s, ' щит ').panels).toEqual(панель);
    expect(безОтборов(s)).toEqual(адрес({ period: '2026-07', sheet: 'a', list: 'off' }));
    expect(сВедомостью(s, 'b').filters.sheet).toBe('b');
    expect(сВедомостью(s, 'b').panels).toEqual([]);
  });
});

describe('city keys and groups', () => {
  it.each([
    ['Новый Уренгой', 'новый уренгой'],
    ['новый-уренгой', 'новый уренгой'],
    ['г. Новый  Уренгой', 'новый уренгой'],
    ['г.Новый Уренгой', 'новый уренгой'],
    ['  Город Сургут ', 'сургут'],
    ['пгт. Берёзово', 'березово'],
    ['п Ягодное', 'ягодное'],
    ['Пермь', 'пермь'],
    ['Сургут', 'сургут'],
    ['Дзержинск', 'дзержинск'],
    ['Нижний Тагил', 'нижний тагил'],
  ])('%s → %s', (город, ключ) => {
    expect(ключГорода(город)).toBe(ключ);
  });

  const в = (id: string, site_city: string | null, extra: Partial<PayrollOut> = {}) =>
    ведомость({ id, site_city, ...extra });

  it('one group per key, named as its first sheet writes it; no city last; the administrative sheet apart', () => {
    const р = поГородам([
      в('adm', null, { site_id: null, site_name: null }),
      в('1', 'г. Новый  Уренгой'),
      в('2', null),
      в('3', 'Пермь'),
      в('4', 'новый-уренгой'),
      в('5', '  '),
    ]);
    expect(р.аппарат.map((x) => x.id)).toEqual(['adm']);
    expect(р.города.map((г) => [г.название, г.ведомости.map((x) => x.id)])).toEqual([
      ['г. Новый  Уренгой', ['1', '4']],
      ['Пермь', ['3']],
      ['Город не указан', ['2', '5']],
    ]);
    expect(р.города.at(-1)!.ключ).toBe(БЕЗ_ГОРОДА);
  });

  it.each([
    ['one city for all', ['Пермь', 'пермь'], false],
    ['no city for any', [null, null], false],
    ['one city and one site without', ['Пермь', null], true],
    ['two cities', ['Пермь', 'Сургут'], true],
  ])('grouping: %s', (_n, cities, expected) => {
    expect(естьЧтоГруппировать(поГородам(cities.map((c, i) => в(String(i), c))))).toBe(expected);
  });

  it('a collapsed city shows only the selected sheet', () => {
    const [город] = поГородам([в('1', 'Пермь'), в('2', 'Пермь')]).города;
    expect(строкиГорода(город!, true, '2').map((x) => x.id)).toEqual(['2']);
    expect(строкиГорода(город!, true, null)).toEqual([]);
    expect(строкиГорода(город!, false, null)).toHaveLength(2);
  });

  it('«Свернуть все» adds every group, keeping old keys; with all collapsed it empties the set', () => {
    const { города } = поГородам([в('1', 'Пермь'), в('2', 'Сургут')]);
    expect([...свернутьВсе(new Set(['старый']), города)].sort()).toEqual(['пермь', 'старый', 'сургут']);
    expect(свернутьВсе(new Set(['пермь', 'сургут', 'старый']), города).size).toBe(0);
  });
});

describe('collapsed cities on the device', () => {
  afterEach(() => {
    localStorage.clear();
    vi.restoreAllMocks();
  });
  it.each([
    ['nothing stored', null, []],
    ['an array of keys', '["пермь","сургут"]', ['пермь', 'сургут']],
    ['a number among them', '[5,"пермь"]', ['пермь']],
    ['an object', '{"пермь":true}', []],
    ['text that does not parse', '[пермь', []],
  ])('%s', (_n, stored, expected) => {
    if (stored !== null) localStorage.setItem(КЛЮЧ_СВЁРНУТЫХ, stored);
    expect([...свёрнутыеГорода()]).toEqual(expected);
  });

  it('an empty set removes the key; a failed read or write is silent', () => {
    запомнитьСвёрнутые(new Set(['пермь']));
    expect(localStorage.getItem(КЛЮЧ_СВЁРНУТЫХ)).toBe('["пермь"]');
    запомнитьСвёрнутые(new Set());
    expect(localStorage.getItem(КЛЮЧ_СВЁРНУТЫХ)).toBeNull();
    vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => {
      throw new Error('quota');
    });
    vi.spyOn(Storage.prototype, 'getItem').mockImplementation(() => {
      throw new Error('denied');
    });
    expect(() => запомнитьСвёрнутые(new Set(['x']))).not.toThrow();
    expect(свёрнутыеГорода().size).toBe(0);
  });
});

describe('reasons named once', () => {
  const с = (id: string, zero_reason: string | null) => ведомость({ id, zero_reason });
  it('two sheets without a timesheet make one line and a mark in both rows', () => {
    const р = разобратьПричины([с('1', НЕТ_ТАБЕЛЯ), с('2', НЕТ_ТАБЕЛЯ), с('3', null)]);
    expect(р.общие.map((о) => о.сводка)).toEqual([
      'У 2\u00a0ведомостей за этот месяц нет табеля: часов взять неоткуда.',
    ]);
    expect(р.дляСтроки(с('1', НЕТ_ТАБЕЛЯ))).toEqual({ пометка: 'нет табеля', полностью: null });
  });
  it('one such sheet alone shows the whole reason on its row', () => {
    const р = разобратьПричины([с('1', НЕТ_ТАБЕЛЯ)]);
    expect(р.общие).toEqual([]);
    expect(р.дляСтроки(с('1', НЕТ_ТАБЕЛЯ))).toEqual({
      пометка: null,
      полностью: 'нет табеля: часов взять неоткуда',
    });
  });
  it('a phrase with a digit is never common; unknown phrases are told in the server’s words; order by count', () => {
    const цифра = 'тариф не заполнен в 2 строках';
    const р = разобратьПричины([
      ...Array.from({ length: 10 }, (_, i) => с(`d${i}`, цифра)),
      с('u1', 'странно'),
      с('u2', 'странно'),
      с('n1', НИКОГО_НЕ_НАЗНАЧИЛИ),
      с('n2', НИКОГО_НЕ_НАЗНАЧИЛИ),
      с('n3', НИКОГО_НЕ_НАЗНАЧИЛИ),
    ]);
    expect(р.общие.map((о) => о.сводка)).toEqual([
      'На 3\u00a0объекта в этом месяце никого не назначили: считать некого.',
      'У 2\u00a0ведомостей: странно.',
    ]);
    expect(р.дляСтроки(с('d', цифра))).toEqual({ пометка: null, полностью: цифра });
    expect(р.дляСтроки(с('n', НИКОГО_НЕ_НАЗНАЧИЛИ))).toEqual({ пометка: null, полностью: null });
  });
});

describe('sites and sheets', () => {
  const сайт = (id: string, name: string) => ({ id, name });
  it('a site with two legal entities counts once; administrative sheets do not count; sorted by name', () => {
    const состав = разделитьОбъекты([сайт('s3', 'Яблоко'), сайт('s1', 'Аист'), сайт('s2', 'Ёлка')], [
      { site_id: 's1' },
      { site_id: 's1' },
      { site_id: null },
    ] as PayrollOut[]);
    expect(состав.безВедомости.map((s) => s.name)).toEqual(['Ёлка', 'Яблоко']);
    expect(состав.сВедомостью.map((x) => x.объект.id)).toEqual(['s1']);
  });
  it('search folds case and ё', () => {
    expect(названиеПодходит('Щёлково, ТЦ', ключПоиска(' щелково '))).toBe(true);
    expect(названиеПодходит('Пермь', ключПоиска('сургут'))).toBe(false);
    expect(названиеПодходит('Пермь', ключПоиска('   '))).toBe(true);
  });
  it('the creation fingerprint', () => {
    expect(отпечатокСоздания({ year: 2026, month: 7 }, null)).toBe('2026-07|все');
    expect(отпечатокСоздания({ year: 2026, month: 7 }, ['b', 'a', 'B'])).toBe('2026-07|B,a,b');
  });
});

describe('the list', () => {
  const с = (id: string, extra: Partial<PayrollOut> = {}) => ведомость({ id, ...extra });
  const пустая = { totals: итогиВедомости({ employees_count: 0 }), calculated_employees: 0 };
  it('administrative first, empty sheets last, the rest in the server’s order', () => {
    const все = [с('a'), с('empty', пустая), с('adm', { site_id: null, site_name: null }), с('b')];
    expect(порядокРеестра(все, false).map((x) => x.id)).toEqual(['adm', 'a', 'b', 'empty']);
    expect(порядокРеестра(все, true).map((x) => x.id)).toEqual(['a', 'b', 'empty']);
  });
  it.each([
    ['payable', ['money']],
    ['empty', ['zero', 'notyet', 'nobody']],
    [null, ['money', 'zero', 'notyet', 'nobody']],
  ] as const)('money switch %s', (деньги, expected) => {
    const все = [
      с('money'),
      с('zero', { totals: итогиВедомости({ employees_count: 2 }) }),
      с('notyet', { calculated_employees: 0 }),
      с('nobody', пустая),
    ];
    expect(сузить(все, undefined, деньги).map((x) => x.id)).toEqual(expected);
  });
  it.each([
    ['first load', 0, 0, true, false, 'Ведомости'],
    ['empty answer', 0, 0, false, false, '0\u00a0ведомостей'],
    ['narrowed', 77, 3, false, true, '3 из 77\u00a0ведомостей'],
    ['narrowed, one of 21', 21, 1, false, true, '1 из 21\u00a0ведомости'],
    ['plain', 77, 77, false, false, '77\u00a0ведомостей'],
  ])('column head: %s', (_n, всего, показано, грузится, сужено, expected) => {
    expect(заголовокРеестра(всего, показано, грузится, сужено)).toBe(expected);
  });
  it.each([
    ['nobody', с('x', пустая), '0\u00a0человек · считать некого'],
    ['not yet', с('x', { calculated_employees: 0 }), '3\u00a0человека · ещё не считали'],
    [
      'blocking',
      с('x', { blocking_employees: 12 }),
      '3\u00a0человека · 2\u00a0000\u00a0₽ · у 12 не посчиталось',
    ],
    [
      'blocking with a reason',
      с('x', { blocking_employees: 12, zero_reason: 'что-то' }),
      '3\u00a0человека · 2\u00a0000\u00a0₽',
    ],
  ])('row subtitle: %s', (_n, sheet, expected) => {
    expect(подписьСтроки(sheet, null)).toBe(expected);
  });
});

describe('the month in three figures', () => {
  it('sums, states in order of first appearance, and a negative deduction', () => {
    const с = сводкаМесяца([
      ведомость({
        id: '1',
        totals: итогиВедомости({ employees_count: 2, accrued: k(100), total_payout: k(150) }),
      }),
      ведомость({ id: '2', status: 'paid', status_title: 'Выплачена', calculated_employees: 0 }),
      ведомость({ id: '3' }),
    ]);
    expect(с).toMatchObject({
      людей: 8,
      начислено: 600_100,
      кВыплате: 400_150,
      вычтено: 199_950,
      рассчитано: 2,
    });
    expect(с.поСостояниям).toEqual([
      { код: 'draft', название: 'Черновик', сколько: 2 },
      { код: 'paid', название: 'Выплачена', сколько: 1 },
    ]);
    expect(
      сводкаМесяца([ведомость({ id: '1', totals: итогиВедомости({ accrued: k(1), total_payout: k(5) }) })])
        .вычтено,
    ).toBe(-4);
  });
  it.each([
    [3, 3, true, null],
    [
      3,
      1,
      true,
      'Посчитано 1 из 3\u00a0ведомостей. У остальных не хватает данных: причины названы в списке ведомостей. Чтобы посчитать заново, нажмите «Пересчитать весь период» вверху.',
    ],
    [
      3,
      0,
      false,
      'Ни одна из 3\u00a0ведомостей ещё не посчитана. Деньги появляются не от создания, а от пересчёта: часы приходят из табеля объекта. Что с этим делать, объясняет кнопка «Почему здесь нули» вверху.',
    ],
    [
      1,
      0,
      true,
      'Ведомость ещё не посчитана: деньги появляются не от создания, а от пересчёта. Часы приходят из табеля объекта. Чтобы посчитать заново, нажмите «Пересчитать весь период» вверху.',
    ],
  ])('alert for %i sheets, %i calculated', (всего, рассчитано, правит, expected) => {
    expect(словаНепосчитанных(всего, рассчитано, правит)).toBe(expected);
  });
});

describe('the linked official period', () => {
  const месяц = { year: 2026, month: 7 };
  const X = { id: 'X', title: '15.06.2026 — 14.07.2026', payroll_year: 2026, payroll_month: 6 };
  const Y = { id: 'Y', title: '15.07.2026 — 14.08.2026', payroll_year: 2026, payroll_month: 7 };
  const лист = (official_period_id: string | null, can_edit = true) => ({ official_period_id, can_edit });
  it.each([
    ['failed and unknown', undefined, лист('X'), true, 'не приехал'],
    ['no right', null, лист('X'), false, 'вам не показывается'],
    ['loading', undefined, лист('X'), false, 'считаем…'],
    ['linked to X while Y is the month’s', [X, Y], лист('X'), false, X.title],
    ['unlinked, editable', [X, Y], лист(null), false, 'не связана'],
    ['no sheet open, a period of the month', [Y], null, false, 'не связана'],
    ['no period for the month', [X], лист(null), false, 'периода нет'],
    ['linked to a period missing from the list', [X], лист('Z'), false, 'периода нет'],
  ])('%s', (_n, периоды, sheet, сбой, title) => {
    expect(связанныйПериод(периоды, месяц, sheet, сбой).title).toBe(title);
  });
  it('an unlinked sheet approved before the period opened says so', () => {
    expect(связанныйПериод([Y], месяц, лист(null, false), false).note).toBe(
      'ведомость утвердили до открытия периода: официальная часть в неё не вошла',
    );
  });
});
