// The settlement's pure rules as tables: period steps at every edge, the hours typed into a gap,
// gap phrases, hints and who performs a step, step addresses, and the block helpers where money
// and hours must never pass through floating point.
import { describe, expect, it } from 'vitest';
import type { PayslipPeriodBlock, PayslipPeriodGap } from '@/shared/api/endpoints/payslip';
import {
  ДАЛЬШЕ_ТЕКУЩЕГО,
  ДЛИННЕЕ_ПОТОЛКА,
  КОНЕЦ_РАНЬШЕ_НАЧАЛА,
  КРАЙ_КАЛЕНДАРЯ,
  КТО_ВНОСИТ,
  КТО_ПЕРЕСЧИТЫВАЕТ,
  НАЧАЛО_ПОЗЖЕ_КОНЦА,
  ПЕРИОД_ОПРЕДЕЛЯЕТСЯ,
  ПОЯСНЕНИЕ_ПЕРЕСЧЁТА,
  адресШага,
  видимыеКолонки,
  заголовокРасчёта,
  замечанияБлока,
  итогНеизвестен,
  копейкиСтавки,
  ктоДелает,
  непосчитанноеВБлоках,
  общийТекст,
  поправкаИтога,
  разобратьПодсказки,
  разобратьЧасы,
  уволенныеПервыми,
  фразаПериода,
  фразаПодтверждения,
  фразаПробела,
  частиТарифа,
  частиЧасов,
  часыТекстом,
  шагГраницы,
  type Граница,
} from './тексты';

const м = (year: number, month: number) => ({ year, month });
const NB = '\u00a0';

describe('шагГраницы', () => {
  const сейчас = м(2026, 8);
  it.each<[string, Граница, -1 | 1, ReturnType<typeof м> | null, ReturnType<typeof м> | null, object]>([
    ['start forward onto the end is allowed', 'от', 1, м(2026, 2), м(2026, 3), { период: м(2026, 3) }],
    ['start past the end is refused', 'от', 1, м(2026, 3), м(2026, 3), { запрет: НАЧАЛО_ПОЗЖЕ_КОНЦА }],
    ['end before the start is refused', 'до', -1, м(2026, 3), м(2026, 3), { запрет: КОНЕЦ_РАНЬШЕ_НАЧАЛА }],
    ['end on the current month cannot go on', 'до', 1, м(2026, 1), м(2026, 8), { запрет: ДАЛЬШЕ_ТЕКУЩЕГО }],
    ['end back across a year', 'до', -1, м(2025, 6), м(2026, 1), { период: м(2025, 12) }],
    ['60 months reached', 'от', -1, м(2021, 9), м(2026, 7), { период: м(2021, 8) }],
    ['the 61st month refused', 'от', -1, м(2021, 8), м(2026, 7), { запрет: ДЛИННЕЕ_ПОТОЛКА }],
    ['the 61st month refused at the end too', 'до', 1, м(2021, 8), м(2026, 7), { запрет: ДЛИННЕЕ_ПОТОЛКА }],
    ['January 2000 is the edge', 'от', -1, м(2000, 1), м(2000, 5), { запрет: КРАЙ_КАЛЕНДАРЯ }],
    ['December 2100 is the edge', 'до', 1, м(2100, 1), м(2100, 12), { запрет: КРАЙ_КАЛЕНДАРЯ }],
    ['an unknown start', 'до', -1, null, м(2026, 3), { запрет: ПЕРИОД_ОПРЕДЕЛЯЕТСЯ }],
    ['an unknown end', 'от', 1, м(2026, 3), null, { запрет: ПЕРИОД_ОПРЕДЕЛЯЕТСЯ }],
  ])('%s', (_n, граница, шаг, от, до, итог) => {
    expect(
      шагГраницы(граница, шаг, от, до, граница === 'до' && до?.year === 2100 ? м(2100, 12) : сейчас),
    ).toEqual(итог);
  });

  it('states every refusal in words that name what to move', () => {
    for (const т of [НАЧАЛО_ПОЗЖЕ_КОНЦА, КОНЕЦ_РАНЬШЕ_НАЧАЛА, ДЛИННЕЕ_ПОТОЛКА])
      expect(т).toMatch(/сначала сдвиньте/);
    expect(ДЛИННЕЕ_ПОТОЛКА).toContain('60 месяцев');
  });
});

describe('period words', () => {
  it.each([
    [м(2026, 3), м(2026, 3), 'за март 2026'],
    [м(2025, 11), м(2026, 3), 'с ноября 2025 по март 2026'],
  ])('%j–%j', (от, до, фраза) => expect(фразаПериода(от, до)).toBe(фраза));

  it('titles the document with the period and the firing day, leaving out what is absent', () => {
    const person = { employee_id: 'e', name: 'Архипов Ильдар', status: 'fired', status_title: 'Уволен' };
    const period = {
      year_from: 2025,
      month_from: 11,
      year_to: 2026,
      month_to: 3,
      months: 5,
      is_default: true,
    };
    const д = (extra: object) => ({ person, period: null, ...extra }) as never;
    expect(заголовокРасчёта(д({ period, person: { ...person, fired_at: '2026-03-12' } }))).toBe(
      'Расчёт: Архипов Ильдар, с ноября 2025 по март 2026, уволен 12.03.2026',
    );
    expect(заголовокРасчёта(д({}))).toBe('Расчёт: Архипов Ильдар');
  });

  it('puts the fired first, keeping the server order inside each group', () => {
    const люди = [
      { id: 'a', status: 'on_shift' },
      { id: 'b', status: 'fired' },
      { id: 'c', status: 'reserve' },
      { id: 'd', status: 'fired' },
    ];
    expect(уволенныеПервыми(люди).map((ч) => ч.id)).toEqual(['b', 'd', 'a', 'c']);
  });
});

describe('часыТекстом', () => {
  it.each([
    ['96.00', '96'],
    ['12.50', '12,5'],
    ['0.00', '0'],
    ['60.50', '60,5'],
    ['1234.25', '1234,25'],
    ['', '—'],
    [null, '—'],
    [undefined, '—'],
  ])('%j → %s', (вход, выход) => expect(часыТекстом(вход)).toBe(выход));
});

describe('разобратьЧасы', () => {
  const март = м(2026, 3);
  it.each<[string, ReturnType<typeof м>, object]>([
    ['60,5', март, { часы: '60.5' }],
    ['  60 ', март, { часы: '60' }],
    ['60,500', март, { часы: '60.500' }],
    ['0', март, { часы: '0' }],
    ['744', март, { часы: '744' }],
    ['744,00', март, { часы: '744.00' }],
    ['696', м(2028, 2), { часы: '696' }],
    ['60,125', март, { ошибка: 'Часы вводятся с точностью до сотых: 60,25.' }],
    ['745', март, { ошибка: 'За март 2026 не бывает больше 744 часов: проверьте число.' }],
    ['744,01', март, { ошибка: 'За март 2026 не бывает больше 744 часов: проверьте число.' }],
    ['697', м(2028, 2), { ошибка: 'За февраль 2028 не бывает больше 696 часов: проверьте число.' }],
    ['673', м(2027, 2), { ошибка: 'За февраль 2027 не бывает больше 672 часов: проверьте число.' }],
    ['', март, { ошибка: 'Впишите часы за месяц: например 60 или 60,5.' }],
    ['   ', март, { ошибка: 'Впишите часы за месяц: например 60 или 60,5.' }],
    ['-5', март, { ошибка: 'Часы не бывают отрицательными: впишите, сколько человек отработал.' }],
    ['1e2', март, { ошибка: 'Часы вводятся числом: 60 или 60,5.' }],
    ['0x10', март, { ошибка: 'Часы вводятся числом: 60 или 60,5.' }],
    ['60,', март, { ошибка: 'Часы вводятся числом: 60 или 60,5.' }],
    ['6 0', март, { ошибка: 'Часы вводятся числом: 60 или 60,5.' }],
  ])('%j in %j', (текст, период, итог) => expect(разобратьЧасы(текст, период)).toEqual(итог));
});

const пробел = (p: Record<string, unknown>): PayslipPeriodGap =>
  ({
    period_year: 2026,
    period_month: 3,
    site_id: 's1',
    site_name: 'Склад',
    text: 'Серверная фраза',
    step: { kind: 'open_timesheet', label: 'Открыть табель', site_id: 's1', year: 2026, month: 3 },
    ...p,
  }) as unknown as PayslipPeriodGap;

describe('gaps', () => {
  it.each([
    ['no_timesheet', {}, `Март 2026, «Склад»: табель${NB}не${NB}сдан`],
    ['no_payroll', {}, `Март 2026, «Склад»: ведомости${NB}нет`],
    ['not_in_payroll', {}, `Март 2026, «Склад»: человека${NB}нет${NB}в${NB}ведомости`],
    [
      'hours_not_in_payroll',
      { timesheet_hours: '252.00' },
      `Март 2026, «Склад»: часы${NB}внесены${NB}в${NB}табель,${NB}252${NB}ч`,
    ],
    [
      'hours_not_in_payroll',
      { timesheet_hours: null },
      `Март 2026, «Склад»: часы${NB}внесены${NB}в${NB}табель`,
    ],
    ['no_timesheet', { site_name: null }, `Март 2026: табель${NB}не${NB}сдан`],
    ['something_new', {}, 'Серверная фраза'],
  ])('%s %j', (kind, p, фраза) => expect(фразаПробела(пробел({ kind, ...p }))).toBe(фраза));

  it('names one site once above seven gaps and leaves it out of the rows', () => {
    const семь = Array.from({ length: 7 }, (_, i) => пробел({ kind: 'no_timesheet', period_month: i + 1 }));
    expect(общийТекст(семь, ['core.timesheet.edit', 'core.timesheet.view'])[0]).toBe('Объект «Склад».');
    expect(фразаПробела(семь[0]!, true)).toBe(`Январь 2026: табель${NB}не${NB}сдан`);
  });

  it("says a shared hint once, keeps a row's own, drops the norm and repeats, and makes a single gap's hints common", () => {
    const общая = 'Часы вносит старший объекта. Норма по назначению: 240 ч.';
    const три = [
      пробел({ kind: 'no_timesheet', hint: общая }),
      пробел({
        kind: 'no_timesheet',
        hint: `${общая} Уволен с объекта 12.03.2026. Уволен с объекта 12.03.2026.`,
      }),
      пробел({ kind: 'no_timesheet', hint: 'Часы вносит старший объекта' }),
    ];
    expect(разобратьПодсказки(три)).toEqual({
      общие: ['Часы вносит старший объекта.'],
      поСтрокам: [[], ['Уволен с объекта 12.03.2026.'], []],
    });
    expect(разобратьПодсказки([три[1]!]).общие).toEqual([
      'Часы вносит старший объекта.',
      'Уволен с объекта 12.03.2026.',
    ]);
  });

  it.each([
    ['create_payroll', { site_id: 's/1' }, '/payroll/sheets?f.period=2026-03&p=sheet-generate:2026-03~s%2F1'],
    ['open_timesheet', { site_id: 's1' }, '/payroll/timesheet?f.period=2026-03&f.site=s1'],
    [
      'add_person',
      { payroll_id: 'pr 1' },
      '/payroll/sheets?f.period=2026-03&f.sheet=pr%201&p=sheet-add:pr%201',
    ],
    ['add_person', { payroll_id: null }, null],
    ['create_payroll', { site_id: null }, null],
    ['recalculate_payroll', { payroll_id: 'pr1' }, null],
  ])('step %s %j', (kind, p, адрес) => {
    expect(адресШага({ kind: kind as never, label: '', year: 2026, month: 3, ...p })).toBe(адрес);
  });

  const пересчёт = пробел({
    kind: 'hours_not_in_payroll',
    step: { kind: 'recalculate_payroll', label: 'Пересчитать', year: 2026, month: 3, payroll_id: 'pr1' },
  });
  it.each([
    ['recalculation without the right', [пересчёт], ['core.timesheet.edit'], [КТО_ПЕРЕСЧИТЫВАЕТ]],
    [
      'hours without the right to enter them',
      [пробел({ kind: 'no_timesheet' })],
      ['core.timesheet.view'],
      [КТО_ВНОСИТ],
    ],
    [
      'no timesheet view on an hours gap says nothing more',
      [пробел({ kind: 'no_timesheet' })],
      ['core.timesheet.edit'],
      [],
    ],
    [
      'a sheet to create without the right',
      [
        пробел({
          kind: 'no_payroll',
          step: { kind: 'create_payroll', label: '', site_id: 's1', year: 2026, month: 3 },
        }),
      ],
      [],
      ['Ведомости создаёт финансовый отдел.'],
    ],
    [
      'a step with nothing it needs says nothing',
      [пробел({ kind: 'not_in_payroll', step: { kind: 'add_person', label: '', year: 2026, month: 3 } })],
      [],
      [],
    ],
    ['each phrase once', [пересчёт, пересчёт], [], [КТО_ВНОСИТ, КТО_ПЕРЕСЧИТЫВАЕТ]],
  ])('who does it: %s', (_n, пробелы, права, итог) => expect(ктоДелает(пробелы, права)).toEqual(итог));

  it('explains the recalculation only to who can press it', () => {
    expect(общийТекст([пересчёт], ['core.payroll.edit', 'core.timesheet.edit'])).toContain(
      ПОЯСНЕНИЕ_ПЕРЕСЧЁТА,
    );
    expect(общийТекст([пересчёт], ['core.timesheet.edit'])).not.toContain(ПОЯСНЕНИЕ_ПЕРЕСЧЁТА);
  });

  it('asks with the final figure, naming the previous hours and the norm', () => {
    expect(фразаПодтверждения(пробел({ kind: 'no_timesheet', norm_hours: '240.00' }), '60.5')).toBe(
      `Внести 60,5${NB}ч из${NB}240${NB}ч за март 2026 по объекту «Склад»?`,
    );
    expect(
      фразаПодтверждения(пробел({ kind: 'hours_not_in_payroll', timesheet_hours: '252.00' }), '250'),
    ).toBe(`Заменить 252${NB}ч на 250${NB}ч за март 2026 по объекту «Склад»?`);
    expect(фразаПодтверждения(пробел({ kind: 'no_timesheet' }), null)).toBe('Внести часы?');
  });
});

const блок = (p: Record<string, unknown> = {}): PayslipPeriodBlock =>
  ({
    payroll_id: 'pr',
    period_year: 2026,
    period_month: 3,
    site_id: 's1',
    calculated: true,
    is_final: false,
    tariff_lines: [],
    training: 0,
    fine: 0,
    other_deductions: 0,
    bonus: 0,
    adjustment: 0,
    overpaid: 0,
    zeroed_by_cascade: false,
    remaining: 0,
    ...p,
  }) as unknown as PayslipPeriodBlock;

describe('blocks', () => {
  it('shows 11 money columns with no optional sums and 12 with one fine', () => {
    expect(видимыеКолонки([блок(), блок()]).length + 3).toBe(11);
    expect(видимыеКолонки([блок(), блок({ fine: 100_000 })]).map((к) => к.ключ)).toContain('fine');
    expect(видимыеКолонки([блок(), блок({ fine: 100_000 })]).length + 3).toBe(12);
  });

  it('tells an undetermined total from a computed zero', () => {
    const все = непосчитанноеВБлоках([
      блок({ calculated: false, not_counted: 'не заполнен тариф ' }),
      блок({ calculated: false, not_counted: 'не заполнен тариф' }),
      блок({ calculated: false, is_final: true, not_counted: 'расчёт ещё не проводился' }),
    ]);
    expect(все).toEqual({ всего: 3, без: 2, причины: ['не заполнен тариф'] });
    expect(итогНеизвестен(все, { remaining: 0 } as never)).toBe(true);
    expect(итогНеизвестен(все, { remaining: 100 } as never)).toBe(false);
    expect(итогНеизвестен(непосчитанноеВБлоках([блок()]), { remaining: 0 } as never)).toBe(false);
  });

  it.each([
    [
      { hours: null, norm_hours: '240' },
      { часы: '—', норма: null },
    ],
    [
      { hours: '240.00', norm_hours: '240.00' },
      { часы: '240', норма: 'из 240' },
    ],
    [
      { hours: '120.50', norm_hours: '744' },
      { часы: '120,5', норма: 'из 744' },
    ],
    [
      { hours: '120', norm_hours: '744.01' },
      { часы: '120', норма: null },
    ],
  ])('hours %j', (b, итог) => expect(частиЧасов(b as never)).toEqual(итог));

  it.each([
    ['one decimal line wins over the float', { rate: 0.1 + 0.2, tariff_lines: [{ rate: '152.49' }] }, '152'],
    ['the float rounded half up at the kopeck on its text', { rate: 152.495, tariff_lines: [] }, '153'],
    ['a float that ×100 would lose a kopeck', { rate: 0.29, tariff_lines: [] }, '0'],
    ['half a rouble goes up', { rate: 249.5, tariff_lines: [] }, '250'],
    ['two lines and no rate', { rate: null, tariff_lines: [{}, {}] }, 'несколько'],
    ['no rate', { rate: null, tariff_lines: [] }, '—'],
  ])('tariff: %s', (_n, b, тариф) => expect(частиТарифа(b as never).тариф).toBe(тариф));

  it('reads rate text into kopecks exactly and explains a period tariff', () => {
    expect(копейкиСтавки('152.495')).toBe(15250);
    expect(копейкиСтавки('0.29')).toBe(29);
    expect(копейкиСтавки('250')).toBe(25000);
    expect(() => копейкиСтавки('1e3')).toThrow();
    expect(
      частиТарифа({
        rate: 250,
        tariff_lines: [{ rate: '250' }],
        period_amount: 6_000_000,
        norm_hours: '240.00',
      } as never),
    ).toEqual({
      тариф: '250',
      пояснение: '60\u00a0000 ÷ 240',
      приглушён: false,
    });
  });

  it('keeps remarks apart from what a gap or the book already says', () => {
    const рубли = (k: number) => `${k / 100} ₽`;
    const названо = new Set(['s1|2026|3']);
    expect(замечанияБлока(блок({ not_counted: 'часы за месяц ещё не проставлены' }), названо, рубли)).toEqual(
      [],
    );
    expect(
      замечанияБлока(блок({ not_counted: 'часы за месяц ещё не проставлены' }), new Set(), рубли),
    ).toEqual(['Цифрам этой ведомости пока нельзя верить. Часы за месяц ещё не проставлены.']);
    expect(
      замечанияБлока(
        блок({
          is_final: true,
          not_counted: 'Расчёт ещё не проводился',
          paid_note: 'частями',
          overpaid: 500_000,
        }),
        new Set(),
        рубли,
      ),
    ).toEqual([
      'Выплата: частями.',
      'Выплачено на 5000 ₽ больше, чем положено. Система сама ничего не удерживает.',
    ]);
  });

  it.each([
    ['minus', -500, [], '− Удержано сверх строк'],
    ['only cascade', 700, [{ adjustment: 700, zeroed_by_cascade: true }], '+ Не поместилось в начисление'],
    ['only other', 700, [{ adjustment: 700, zeroed_by_cascade: false }], '+ Итог больше строк'],
    [
      'both',
      900,
      [
        { adjustment: 700, zeroed_by_cascade: true },
        { adjustment: 200, zeroed_by_cascade: false },
      ],
      '+ Поправка к итогу',
    ],
    ['neither', 900, [], '+ Поправка к итогу'],
  ])('adjustment: %s', (_n, v, блоки, метка) => expect(поправкаИтога(v, блоки as never).метка).toBe(метка));
});
