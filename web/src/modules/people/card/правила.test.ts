// The card's rules that decide words and sends: the lines of a state-history record, the money rows
// of the overview, a press on a debt decision, the refusal sentence, the payslip's lines and the
// expiry of a document.
import { describe, expect, it } from 'vitest';
import type { PayslipDebt, PayslipPart } from '@/shared/api/endpoints/payslip';
import type { StatusHistoryOut } from '@/shared/api/endpoints/people';
import { decimalString, kopecks } from '@/shared/api/types';
import { ApiError } from '@/shared/errors/api-error';
import { срокИстёк } from './tabs/DocumentsTab';
import { строкиЗаписи } from './история';
import { заметкаУвольнения, строкиДенег } from './обзор';
import { отказСервера } from './отказ-сервера';
import { остатокПослеВычета, предупреждениеЧасти, строкиЧасти } from './расчётный-лист';
import { нажатьРешение, строкаОжидания, ТЕКСТЫ_РЕШЕНИЯ, type Нажатие } from './решение-по-долгу';

const запись = (over: Partial<StatusHistoryOut>): StatusHistoryOut => ({
  id: 'sh-1',
  status_from: 'reserve',
  status_to: 'on_shift',
  changed_at: '2026-08-14T09:05:00Z',
  changed_by: 'u-hr',
  basis: 'Приказ № 12',
  ...over,
});

describe('a state-history record', () => {
  const прочесть = (с: ReturnType<typeof строкиЗаписи>) => ({
    что: с.что(),
    когда: с.когда(),
    основание: с.основание(),
  });

  it('reads a change with its moment in local time, who in kind and the basis', () => {
    const moment = new Date('2026-08-14T09:05:00Z');
    const hh = String(moment.getHours()).padStart(2, '0');
    expect(прочесть(строкиЗаписи(запись({})))).toEqual({
      что: '«Резерв» → «На вахте»',
      когда: `14.08.2026, ${hh}:05 · изменил сотрудник системы`,
      основание: 'основание: Приказ № 12',
    });
  });

  it.each([
    ['no former state', { status_from: null }, 'что', 'Человек заведён со статусом «На вахте»'],
    ['no moment', { changed_at: null, changed_by: null }, 'когда', 'время не записано · изменено системой'],
    ['a blank basis', { basis: '   ' }, 'основание', 'основание не указано — спросить у того, кто менял'],
    ['no basis', { basis: null }, 'основание', 'основание не указано — спросить у того, кто менял'],
  ] as const)('%s', (_name, over, line, text) => {
    expect(строкиЗаписи(запись(over as Partial<StatusHistoryOut>))[line]()).toBe(text);
  });

  // A moment in another form is not "not recorded": its line throws, so the marker stands there
  // and the record's other lines still read.
  it.each([
    ['an unparsable moment', { changed_at: '14 августа' }, 'когда'],
    ['an impossible day', { changed_at: '2026-02-31T10:00:00Z' }, 'когда'],
    ['a number for a moment', { changed_at: 1723626300 as unknown as string }, 'когда'],
    ['an object for a basis', { basis: { text: 'x' } as unknown as string }, 'основание'],
  ] as const)('%s marks its own line only', (_name, over, line) => {
    const с = строкиЗаписи(запись(over));
    expect(() => с[line]()).toThrow();
    const другие = (['что', 'когда', 'основание'] as const).filter((l) => l !== line);
    for (const l of другие) expect(с[l]()).not.toMatch(/undefined|null|NaN/);
  });
});

describe('the overview money rows', () => {
  it.each([
    ['a debt', true, true, 'есть', 'уже использована'],
    ['no debt, past known', false, true, 'нет', 'не использована'],
    ['no debt, past unknown', false, false, 'в программе нет', 'в программе не применялась'],
  ])('%s', (_name, debt, known, долг, билет) => {
    const [d, t] = строкиДенег({ has_debt: debt, ticket_compensation_used: debt }, known);
    expect([d.value, t.value]).toEqual([долг, билет]);
    expect(d.тревога ?? false).toBe(debt);
  });

  it('says only what is kept when a bulk change fired the person without a date', () => {
    expect(заметкаУвольнения('2026-08-01')).toBe('увольнение 01.08.2026; история и долги сохранены');
    expect(заметкаУвольнения(null)).toBe('история и долги сохранены');
    expect(заметкаУвольнения('')).toBe('история и долги сохранены');
  });
});

describe('a press on a debt decision', () => {
  const нажатие = (over: Partial<Нажатие>): Нажатие => ({
    можно: true,
    идёт: false,
    основание: 'Уехал, на связь не выходит',
    решение: 'keep_active',
    долг: { debt_id: 'debt-1', amount: kopecks(1_500_000) },
    взведено: new Set(),
    ...over,
  });

  it('checks the right first, then a decision on its way, then the basis', () => {
    expect(нажатьРешение(нажатие({ можно: false, идёт: true, основание: '' }))).toEqual({
      вид: 'отказ',
      текст: ТЕКСТЫ_РЕШЕНИЯ.безПрава,
    });
    expect(нажатьРешение(нажатие({ идёт: true, основание: '' }))).toEqual({
      вид: 'отказ',
      текст: ТЕКСТЫ_РЕШЕНИЯ.ждём,
    });
  });

  it('refuses a basis of nine characters after trimming and sends ten, trimmed', () => {
    expect(нажатьРешение(нажатие({ основание: '  123456789  ' }))).toEqual({
      вид: 'отказ',
      текст: ТЕКСТЫ_РЕШЕНИЯ.основание,
    });
    expect(нажатьРешение(нажатие({ основание: ' 1234567890 ' }))).toEqual({
      вид: 'отправить',
      decision: 'keep_active',
      basis: '1234567890',
    });
  });

  it('arms a write-off on the first press with the sum, sends on the second, per debt', () => {
    const первое = нажатьРешение(нажатие({ решение: 'write_off' }));
    expect(первое).toEqual({
      вид: 'взвести',
      текст:
        'Списание вернуть нельзя: 15\u00a0000\u00a0₽ будут признаны потерянными и попадут в отчёт о невозвратных потерях. Нажмите «Списать» ещё раз, если это верно.',
    });
    const взведено = new Set(['debt-1']);
    expect(нажатьРешение(нажатие({ решение: 'write_off', взведено })).вид).toBe('отправить');
    const другой = { debt_id: 'debt-2', amount: kopecks(100) };
    expect(нажатьРешение(нажатие({ решение: 'write_off', взведено, долг: другой })).вид).toBe('взвести');
  });

  it.each([
    [2, 1, '2 долга ждут решения; решено уже 1'],
    [1, 0, '1 долг ждёт решения'],
    [5, 0, '5 долгов ждут решения'],
    [11, 3, '11 долгов ждут решения; решено уже 3'],
  ])('counts %i pending and %i decided', (ждут, решено, text) => {
    expect(строкаОжидания(ждут, решено)).toBe(text);
  });
});

describe('the refusal sentence', () => {
  it.each([
    [
      'the envelope with its next step',
      new ApiError(
        {
          code: 'forbidden',
          message: 'Списывать долги вам не разрешено.',
          next_action: 'Попросите финдиректора',
        },
        403,
      ),
      'Решение не сохранено: Списывать долги вам не разрешено. Попросите финдиректора',
    ],
    ['an error of its own', new Error('сеть пропала'), 'Решение не сохранено: сеть пропала'],
    ['nothing to say', 'x', 'Решение не сохранено: сервер отказал'],
  ])('%s', (_name, error, text) => {
    expect(отказСервера('Решение не сохранено', error)).toBe(text);
  });
});

const часть = (over: Partial<PayslipPart> = {}): PayslipPart => ({
  payroll_id: 'pr-1',
  payroll_employee_id: 'pe-1',
  legal_entity_id: 'le-1',
  legal_entity_name: 'ООО «Зарн Охрана»',
  site_name: 'Склад',
  status: 'approved',
  hours_fact: decimalString('240'),
  hours_norm: decimalString('360'),
  accruals_total: kopecks(6_000_000),
  official_total: kopecks(2_000_000),
  official_paid: kopecks(1_500_000),
  official_rest: kopecks(500_000),
  advance_total: kopecks(1_000_000),
  total_payout: kopecks(2_900_000),
  zeroed_by_cascade: false,
  unexplained: kopecks(0),
  tariff_lines: [],
  deductions: [{ column_code: 'uniform', column_title: 'Форма', amount: kopecks(100_000), basis: 'куртка' }],
  ...over,
});
const долг = (debt_type: string, outstanding: number): PayslipDebt => ({
  debt_type,
  debt_type_title: 'Форма',
  initial_amount: kopecks(570_000),
  outstanding: kopecks(outstanding),
});

describe('the payslip part', () => {
  it('reads as a formula: every subtracted line with U+2212 and a space, the remainder under its deduction', () => {
    const строки = строкиЧасти(часть(), [
      долг('uniform', 300_000),
      долг('uniform', 200_000),
      долг('fine', 9),
    ]);
    expect(строки.map((с) => [с.label, с.value])).toEqual([
      ['Часы', '240 из 360'],
      ['Начислено', '60\u00a0000\u00a0₽'],
      ['Выплачивается официально', '\u2212\u00a020\u00a0000\u00a0₽'],
      ['Аванс', '\u2212\u00a010\u00a0000\u00a0₽'],
      ['Форма', '\u2212\u00a01\u00a0000\u00a0₽'],
      ['К выплате', '29\u00a0000\u00a0₽'],
    ]);
    for (const с of строки.filter((x) => x.вычет)) expect(с.value).toMatch(/^\u2212\u00a0/);
    expect(строки[2]!.note).toBe('15\u00a0000\u00a0₽ уже выплачено, 5\u00a0000\u00a0₽ остаток');
    expect(строки[4]!.note).toBe('осталось 5\u00a0000\u00a0₽ · куртка');
  });

  it.each([
    ['debts of the column repaid', [долг('uniform', 0), долг('uniform', 0)], 'долг закрыт · куртка'],
    ['no debt of the column: the basis', [долг('fine', 100)], null],
  ])('%s', (_name, debts, note) => {
    const вычет = часть().deductions[0]!;
    expect(остатокПослеВычета(вычет, debts)).toBe(note);
    if (note === null) expect(строкиЧасти(часть(), debts)[4]!.note).toBe('куртка');
  });

  it('tells a hidden official split from a paid one, and shows what the lines do not explain', () => {
    const { official_paid: _p, official_rest: _r, ...скрыто } = часть({ unexplained: kopecks(-12_300) });
    const строки = строкиЧасти(скрыто as PayslipPart, []);
    expect(строки.find((с) => с.label === 'Выплачивается официально')!.note).toBe(
      'идёт по официальной ведомости, а не на руки',
    );
    expect(строки.at(-1)).toMatchObject({ label: 'Не объяснено строками', value: '\u2212123\u00a0₽' });
  });

  it.each([
    [
      'hours not filled',
      { hours_filled: false },
      { вид: 'часы' },
      ['табель за месяц не закрыт', 'считается от часов', 'появится после закрытия табеля'],
    ],
    [
      'not counted for a cause',
      { not_counted: 'не заполнен тариф' },
      { вид: 'не посчитано', причина: 'не заполнен тариф' },
      [undefined, 'не посчитано', 'появится, когда начисление посчитают'],
    ],
    [
      'never calculated',
      { calculated: false },
      { вид: 'не посчитано', причина: 'расчёт ещё не проводился' },
      [undefined, 'не посчитано', 'появится, когда начисление посчитают'],
    ],
  ] as const)('%s: the cause once above, the rows their state', (_name, over, alert, missing) => {
    const p = часть(over);
    expect(предупреждениеЧасти(p)).toEqual(alert);
    const строки = строкиЧасти(p, []);
    const по = (label: string) => строки.find((с) => с.label === label)!;
    expect([по('Часы').missing, по('Начислено').missing, по('К выплате').missing]).toEqual(missing);
    expect(по('Начислено').value).toBeNull();
    expect(по('К выплате').value).toBeNull();
  });

  it('labels a total zeroed by the cascade with its cause', () => {
    const итог = строкиЧасти(часть({ total_payout: kopecks(0), zeroed_by_cascade: true }), []).at(-1)!;
    expect(итог).toMatchObject({
      value: '0\u00a0₽',
      note: 'не хватило начисленного: остаток аванса перенесён на следующий месяц',
    });
  });
});

describe('document expiry', () => {
  it.each([
    ['expires today: still valid', '2026-08-14', false],
    ['expired yesterday', '2026-08-13', true],
    ['a moment of yesterday', '2026-08-13T23:00:00Z', true],
    ['no end date', null, false],
  ])('%s', (_name, expires, expired) => {
    expect(срокИстёк(expires, '2026-08-14')).toBe(expired);
  });
});
