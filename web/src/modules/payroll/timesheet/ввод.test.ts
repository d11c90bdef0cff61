// What a typed timesheet value becomes: the hours check (form before size, letters only in day
// cells), the cell write with its marks, the mode switch's count of what it erases, and the shift
// types of the cell menu.
import { describe, expect, it, vi } from 'vitest';
import type { GridOut, GridRowOut } from '@/shared/api/endpoints/timesheet';
import { decimalString } from '@/shared/api/types';
import {
  БОЛЬШЕ_744,
  НЕ_ЧАСЫ,
  НЕ_ЧАСЫ_ИТОГА,
  ОТРИЦАТЕЛЬНЫЕ,
  вИтог,
  вЯчейку,
  вопросПереключения,
  маркаБуквы,
  проверитьЧасы,
  пунктыТипаСмены,
} from './ввод';

const row: GridRowOut = {
  assignment_id: 'as-1',
  employee_id: 'e-1',
  post_id: 'p',
  employee_name: 'Иванов Иван',
  post_name: 'КПП',
  schedule_type: null,
  date_from: '2026-10-01',
  date_to: null,
  cells: [
    {
      work_date: '2026-10-02',
      hours: null,
      planned_hours: null,
      mark: 'sick',
      shift_type: null,
      is_month_total: false,
    },
    {
      work_date: '2026-10-03',
      hours: decimalString('12'),
      planned_hours: null,
      mark: 'worked',
      shift_type: null,
      is_month_total: false,
    },
  ],
  total_hours: decimalString('12'),
  month_total_hours: null,
  shift_type: null,
  shift_type_mixed: false,
};

describe('the hours check', () => {
  it.each([
    ['', null],
    ['12', null],
    ['7,5', null],
    ['7.25', null],
    ['0', null],
    ['744', null],
    ['744,00', null],
    ['Н', null],
    ['б', null],
    ['745', БОЛЬШЕ_744],
    ['744.01', БОЛЬШЕ_744],
    ['-3', ОТРИЦАТЕЛЬНЫЕ],
    ['1e2', НЕ_ЧАСЫ],
    ['0x10', НЕ_ЧАСЫ],
    ['7.555', НЕ_ЧАСЫ],
    ['O', НЕ_ЧАСЫ],
    ['12ч', НЕ_ЧАСЫ],
    ['constructor', НЕ_ЧАСЫ],
    ['toString', НЕ_ЧАСЫ],
    ['__proto__', НЕ_ЧАСЫ],
  ])('a day cell takes %j → %s', (value, refusal) => {
    expect(проверитьЧасы(value)).toBe(refusal);
  });

  it.each([
    ['Н', НЕ_ЧАСЫ_ИТОГА],
    ['н', НЕ_ЧАСЫ_ИТОГА],
    ['Б', НЕ_ЧАСЫ_ИТОГА],
    ['О', НЕ_ЧАСЫ_ИТОГА],
    ['12ч', НЕ_ЧАСЫ_ИТОГА],
    ['1e2', НЕ_ЧАСЫ_ИТОГА],
    ['168,5', null],
    ['', null],
    ['745', БОЛЬШЕ_744],
    ['-1', ОТРИЦАТЕЛЬНЫЕ],
  ])('the month-total column takes %j → %s', (value, refusal) => {
    expect(проверитьЧасы(value, true)).toBe(refusal);
  });
});

describe('a typed day value as a cell write', () => {
  it.each([
    ['lower-case н is an absence with no hours', '2026-10-05', 'н', { hours: null, mark: 'absent' }],
    ['0 is a worked shift of no hours', '2026-10-05', '0', { hours: '0', mark: 'worked' }],
    ['7,5 goes as the decimal string 7.5', '2026-10-05', ' 7,5 ', { hours: '7.5', mark: 'worked' }],
    ['clearing a sick day keeps the sickness', '2026-10-02', '', { hours: null, mark: 'sick' }],
    ['clearing 12 hours sends null worked', '2026-10-03', '', { hours: null, mark: 'worked' }],
  ])('%s', (_, day, value, expected) => {
    expect(вЯчейку(row, day, value)).toEqual({ assignment_id: 'as-1', work_date: day, ...expected });
  });

  it('writes an empty month total as null hours, and a comma as the decimal string', () => {
    expect(вИтог(row, '')).toEqual({ assignment_id: 'as-1', hours: null });
    expect(вИтог(row, '168')).toEqual({ assignment_id: 'as-1', hours: '168' });
    expect(вИтог(row, '150,5')).toEqual({ assignment_id: 'as-1', hours: '150.5' });
  });

  it.each(['constructor', 'toString', 'hasOwnProperty'])(
    'an inherited name %j is no mark: it never becomes a cell without one',
    (value) => {
      expect(маркаБуквы(value)).toBeNull();
      expect(() => вЯчейку(row, '2026-10-05', value)).toThrow();
    },
  );
});

describe('the mode switch', () => {
  const grid = (rows: GridRowOut[]): GridOut => ({ rows }) as unknown as GridOut;

  it('counts the day hours it erases towards month totals, and says "таких нет" for none', () => {
    expect(вопросПереключения(grid([row, row]), 'month_total')).toBe(
      'Переход на итог за месяц погасит проставленные по дням часы: 2. Вернуть их будет нечем, график при этом сохранится.',
    );
    expect(вопросПереключения(grid([{ ...row, cells: [] }]), 'month_total')).toContain('часы: таких нет.');
  });

  it('counts the month totals it erases towards shifts', () => {
    const withTotal = { ...row, month_total_hours: decimalString('168') };
    expect(вопросПереключения(grid([withTotal, row]), 'by_shift')).toBe(
      'Переход на посменный режим погасит итоговые цифры за месяц: 1. Вернуть их будет нечем.',
    );
  });
});

describe('the shift type in the cell menu', () => {
  const подписи = (r: GridRowOut) => пунктыТипаСмены(r, () => {}).map((p) => p.подпись);

  it.each([
    ['no type: the three types, nothing to remove', row, ['День', 'Ночь', 'Сутки']],
    [
      'a night row: marked, and removable',
      { ...row, shift_type: 'night' as const },
      ['День', 'Ночь — стоит сейчас', 'Сутки', 'Снять тип смены'],
    ],
    [
      'mixed types: removable',
      { ...row, shift_type_mixed: true },
      ['День', 'Ночь', 'Сутки', 'Снять тип смены'],
    ],
  ])('%s', (_, r, labels) => {
    expect(подписи(r)).toEqual(labels);
  });

  it('chooses the type, or null to remove it', () => {
    const выбрать = vi.fn();
    const пункты = пунктыТипаСмены({ ...row, shift_type: 'day' }, выбрать);
    пункты[2]!.выполнить();
    пункты[3]!.выполнить();
    expect(выбрать.mock.calls).toEqual([['full_day'], [null]]);
  });
});
