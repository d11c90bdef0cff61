// The totals chain, the reconciliation and the review summary as tables over small person
// fixtures, with the words the two bars say.
import { describe, expect, it } from 'vitest';
import type { PayrollEmployeeOut } from '@/shared/api/endpoints/payroll';
import {
  buildReview,
  buildTotals,
  примечаниеАванса,
  примечаниеОфициальной,
  сверка,
  словаРазбора,
  требуетРазбора,
  цепочкаСходится,
  подписьСтрок,
} from './итоги';
import { итогиВедомости, k, человек } from './test-kit';

const руб = (n: number) => k(n * 100);

describe('buildTotals', () => {
  it('an advance above the base: only the base is withheld, the rest is named as asked', () => {
    // accrued 16 000, official 10 000, base 6 000, advance asked 10 000 → payout 0
    const p = человек({
      official_paid: руб(10_000),
      official_rest: руб(0),
      unofficial_base: руб(6_000),
      advance_total: руб(10_000),
      after_advance: руб(-4_000),
      total_payout: руб(0),
    });
    const t = buildTotals([p], итогиВедомости({ accrued: руб(16_000), total_payout: руб(0) }), true);
    expect(t).toMatchObject({
      official: руб(10_000),
      advance: руб(6_000),
      advanceRequested: руб(10_000),
      deductions: 0,
    });
    expect(цепочкаСходится(t)).toBe(true);
    expect(примечаниеАванса(t)).toBe('просили 10\u00a0000: остаток ушёл в долг');
  });

  it.each([
    ['carried only', 0, 3_000, 3_000, 'неудержанный аванс прошлых месяцев'],
    ['carried and this month', 5_000, 8_000, 8_000, 'из них прошлых месяцев 3\u00a0000'],
    ['none', 0, 0, 0, 'через программу авансов не выдавали'],
    ['this month only', 5_000, 5_000, 5_000, 'удержан первым, до прочих'],
  ])('advance %s', (_n, asked, column, withheld, note) => {
    const p = человек({
      unofficial_base: руб(50_000),
      advance_total: руб(asked),
      amounts: { advance: руб(column) },
      after_advance: руб(50_000 - asked),
      total_payout: руб(50_000 - column - 1_000),
    });
    const t = buildTotals(
      [p],
      итогиВедомости({ accrued: руб(50_000), total_payout: руб(50_000 - column - 1_000) }),
      true,
    );
    expect(t.advance).toBe(руб(withheld));
    expect(t.deductions).toBe(руб(1_000));
    expect(цепочкаСходится(t)).toBe(true);
    expect(примечаниеАванса(t)).toBe(note);
  });

  it('a missing list is not zero people: nothing to reconcile, deductions 0', () => {
    const t = buildTotals(
      undefined,
      итогиВедомости({ rows_count: 5, accrued: руб(100), total_payout: руб(80) }),
      true,
    );
    expect(t).toMatchObject({ official: 0, advance: 0, deductions: 0, payoutByPeople: null });
    expect(сверка(t).текст).toBe('сверить итог со строками не с чем: список людей в ответе не приехал');
  });

  it('hidden official amounts are unknown, not zero, and skip the chain check', () => {
    const p = человек({ official_paid: null, official_rest: null, total_payout: руб(10) });
    const t = buildTotals([p], итогиВедомости({ accrued: руб(100), total_payout: руб(10) }), true);
    expect(t.official).toBeNull();
    expect(цепочкаСходится(t)).toBe(true);
    expect(примечаниеОфициальной(t)).not.toMatch(/не связан/);
  });

  it('the official part larger than the accruals breaks the chain', () => {
    const p = человек({
      official_paid: руб(200),
      unofficial_base: руб(-100),
      after_advance: руб(-100),
      flag_zeroed_by_cascade: true,
    });
    expect(цепочкаСходится(buildTotals([p], итогиВедомости({ accrued: руб(100) }), true))).toBe(false);
  });

  it.each([
    [true, 0, 'в связанном периоде официальных выплат этим людям нет'],
    [false, 0, 'официальный период не связан'],
    [true, 5, 'выплачено плюс остаток, до каскада'],
  ])('official note, linked %s, amount %i', (linked, amount, note) => {
    const t = buildTotals([человек({ official_paid: руб(amount) })], итогиВедомости(), true, linked);
    expect(примечаниеОфициальной(t)).toBe(note);
  });

  it.each([
    ['not calculated', false, 100, 'сверять нечего: расчёта ещё не было', false],
    ['agrees', true, 100, 'итог сходится со строками', false],
    [
      'disagrees',
      true,
      90,
      'итог ведомости 1, а по людям выходит 1 — расхождение, покажите его разработчикам',
      true,
    ],
  ])('reconciliation: %s', (_n, calculated, payout, текст, тревога) => {
    const t = buildTotals(
      [человек({ total_payout: k(100) })],
      итогиВедомости({ total_payout: k(payout) }),
      calculated,
    );
    expect(сверка(t)).toEqual({ текст, тревога });
  });

  it('the rows caption', () => {
    const t = buildTotals(
      [],
      итогиВедомости({ employees_count: 12, rows_count: 14, excluded_rows: 2 }),
      true,
    );
    expect(подписьСтрок(t)).toBe('12\u00a0человек, 14\u00a0тарифных строк, 2 вне расчёта');
  });
});

describe('требуетРазбора', () => {
  const база: Partial<PayrollEmployeeOut> = {
    review_notes: [],
    flag_zeroed_by_cascade: false,
    no_official_row: false,
  };
  it.each([
    ['clean', {}, false],
    ['a note', { review_notes: ['проверьте'] }, true],
    ['zeroed by cascade', { flag_zeroed_by_cascade: true }, true],
    ['no official row', { no_official_row: true }, true],
    ['not calculated', { calculated_at: null }, true],
    [
      'total 0 because accruals equal the official part',
      { accruals_total: руб(100), official_paid: руб(100) },
      false,
    ],
  ])('%s', (_n, fields, expected) => {
    expect(требуетРазбора(человек({ ...база, ...fields }))).toBe(expected);
  });
});

describe('the review bar', () => {
  const t = итогиВедомости({ excluded_rows: 2 });
  it('not calculated: the information form with the tariff step', () => {
    const с = словаРазбора(buildReview([человек({ calculated_at: null })], t, false, 3), true);
    expect(с.вид).toBe('не-считали');
    expect(с.дальше).toBe(
      'Тариф не заполнен в 3: без суммы за период и нормы часов начислять не из чего, и пересчёт этого не изменит. Строк выведено из расчёта с основанием: 2.',
    );
    expect([с.заполнитьТариф, с.разобрать]).toEqual([true, false]);
  });
  it('nothing to check: a sentence, and excluded rows are not a remark', () => {
    const с = словаРазбора(buildReview([человек()], t, true), true);
    expect(с.вид).toBe('чисто');
    expect(с.дальше).toBe('Строк выведено из расчёта с основанием: 2 — это штатное дело, а не замечание.');
  });
  it('one person not calculated on a calculated sheet', () => {
    const с = словаРазбора(
      buildReview([человек(), человек({ id: 'p2', calculated_at: null })], t, true),
      false,
    );
    expect([с.вид, с.главное, с.дальше, с.разобрать]).toEqual([
      'замечания',
      'Требуют разбора до утверждения: 1\u00a0человек',
      'без расчёта: 1',
      true,
    ]);
  });
  it('unlinked and nobody flagged: «Проверьте до утверждения», no «Разобрать», never «Замечаний нет»', () => {
    const r = buildReview([человек()], t, true, 0, false);
    expect(r.nothingToCheck).toBe(false);
    const с = словаРазбора(r, true);
    expect([с.главное, с.разобрать]).toEqual(['Проверьте до утверждения', false]);
    expect(с.дальше).toBe(
      'официальный период не связан — официальная часть не вычтена, к выплате завышено на неё',
    );
  });
  it('every part in its order', () => {
    const r = buildReview(
      [
        человек({ flag_zeroed_by_cascade: true }),
        человек({ id: 'b', no_official_row: true }),
        человек({ id: 'c', calculated_at: null }),
      ],
      t,
      true,
      4,
      false,
    );
    expect(r).toMatchObject({ flagged: 3, zeroedByCascade: 1, noOfficialRow: 1, notCalculated: 1 });
    expect(словаРазбора(r, true).дальше).toBe(
      'обнулено каскадом итогов: 1, нет в официальном периоде: 1, без расчёта: 1, тариф не заполнен в строках: 4, официальный период не связан — официальная часть не вычтена, к выплате завышено на неё',
    );
  });
});
