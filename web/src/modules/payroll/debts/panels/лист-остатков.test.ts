// The pasted sheet reader over the shapes people really paste: by columns under a header, by rows,
// totals rows, amounts it must not guess, kinds by word, and line numbers over blank lines.
import { describe, expect, it } from 'vitest';
import { видПоСлову, разобратьЛист, строкиДляСервера, type ВидДолга } from './лист-остатков';

const ВИДЫ: ВидДолга[] = [
  { code: 'tickets', title: 'Билеты' },
  { code: 'training', title: 'Обучение' },
  { code: 'uniform', title: 'Форма' },
  { code: 'loan', title: 'Заём' },
  { code: 'fine', title: 'Штраф' },
];

const разбор = (текст: string, поУмолчанию: string | null = null, виды = ВИДЫ) =>
  разобратьЛист(текст, виды, поУмолчанию);

describe('by columns', () => {
  it('reads a header of kinds and a row with an empty cell into two ready rows', () => {
    const р = разбор('ФИО\tБилеты\tОбучение\tФорма\nВетлугин Д.\t5 000\t\t3 600');
    expect(р.вид).toBe('по столбцам');
    expect(р.неРазобрано).toEqual([]);
    expect(р.строки).toEqual([
      { номер: 2, имя: 'Ветлугин Д.', вид: 'tickets', сумма: 500_000, текст: 'Ветлугин Д. · Билеты · 5 000' },
      { номер: 2, имя: 'Ветлугин Д.', вид: 'uniform', сумма: 360_000, текст: 'Ветлугин Д. · Форма · 3 600' },
    ]);
  });

  it('skips dashes, zeros and 0,40 without a word, refuses letters only in their cell', () => {
    const р = разбор('ФИО\tБилеты\tОбучение\tФорма\nОрлов Г.\t—\t0\tмного\nБелов А.\t0,40\t1 200\t-');
    expect(р.строки.map((с) => [с.имя, с.вид, с.сумма])).toEqual([['Белов А.', 'training', 120_000]]);
    expect(р.неРазобрано).toEqual([
      { номер: 2, текст: 'Орлов Г.\t—\t0\tмного', причина: 'в столбце «Форма» не сумма: «много»' },
    ]);
  });

  it.each(['Итого', 'ВСЕГО:', 'итого по листу'])('skips the totals row %s silently', (итог) => {
    const р = разбор(`ФИО\tФорма\nОрлов Г.\t1 000\n${итог}\t1 000`);
    expect(р.строки).toHaveLength(1);
    expect(р.неРазобрано).toEqual([]);
  });

  it('keeps a surname that only begins with "итог"', () => {
    expect(разбор('ФИО\tФорма\nИтоговый П.\t1 000').строки.map((с) => с.имя)).toEqual(['Итоговый П.']);
    expect(разбор('Итоговый П.;форма;1 000').строки.map((с) => с.имя)).toEqual(['Итоговый П.']);
  });

  it('says which line has no surname in the name column', () => {
    expect(разбор('ФИО\tФорма\n12\t1 000').неРазобрано).toEqual([
      { номер: 2, текст: '12\t1 000', причина: 'нет фамилии в столбце ФИО' },
    ]);
  });
});

describe('by rows', () => {
  it.each([
    [
      'a kind word and an amount with the rouble mark',
      'Орлов Г.\tформа\t3 600 руб.',
      null,
      'uniform',
      360_000,
    ],
    ['a semicolon line with the default kind', 'Орлов Г.;5000', 'loan', 'loan', 500_000],
    ['two spaces between cells', 'Орлов Г.  Билеты (остаток)  1 500 ₽', null, 'tickets', 150_000],
  ])('reads %s', (_name, line, поУмолчанию, вид, сумма) => {
    const р = разбор(line, поУмолчанию);
    expect(р.неРазобрано).toEqual([]);
    expect(р.строки).toMatchObject([{ номер: 1, имя: 'Орлов Г.', вид, сумма }]);
  });

  it('writes the row as it reads: name, the kind title, the amount as typed', () => {
    expect(разбор('Орлов Г.\tформа\t3 600 руб.').строки[0]!.текст).toBe('Орлов Г. · Форма · 3 600 руб.');
  });

  it.each([
    ['single spaces only', 'Орлов Г. форма 3 600', null, 'нет суммы остатка'],
    [
      'two amounts',
      'Орлов Г.\t1 000\t2 000',
      'loan',
      'в строке несколько чисел — не понять, какое из них остаток. Оставьте одно или добавьте первой строкой заголовки столбцов',
    ],
    ['a zero amount', 'Орлов Г.\tформа\t0,40', null, 'остаток ноль — переносить нечего'],
    [
      'a word not recognised, default kind chosen',
      'Орлов Г.;за телефон;5000',
      'loan',
      'вид долга «за телефон» не узнан: напишите, как в программе, — билеты, обучение, форма, заём…',
    ],
    [
      'no kind and no default',
      'Орлов Г.;5000',
      null,
      'не сказано, за что долг: допишите столбец «за что» или выберите вид ниже',
    ],
    ['a number in place of the name', '15\tформа\t1 000', null, 'первым столбцом должна идти фамилия'],
  ])('refuses %s', (_name, line, поУмолчанию, причина) => {
    const р = разбор(line, поУмолчанию);
    expect(р.строки).toEqual([]);
    expect(р.неРазобрано).toEqual([{ номер: 1, текст: line, причина }]);
  });

  it('skips a header without kind columns and reads the rest by rows', () => {
    const р = разбор('ФИО;за что;сумма\nОрлов Г.;форма;1 000');
    expect(р.вид).toBe('по строкам');
    expect(р.строки).toMatchObject([{ номер: 2, вид: 'uniform', сумма: 100_000 }]);
    expect(р.неРазобрано).toEqual([]);
  });

  it('keeps the pasted line numbers over blank lines and any line ending', () => {
    const р = разбор('Орлов Г.\tформа\t1 000\r\n\r\n   \rБелов А.\tформа\r\nКотов В.\tформа\t2 000');
    expect(р.неРазобрано.map((н) => н.номер)).toEqual([4]);
    expect(р.строки.map((с) => с.номер)).toEqual([1, 5]);
  });

  it('an empty paste parses to nothing, read by rows', () => {
    expect(разбор(' \n\n')).toEqual({ строки: [], неРазобрано: [], вид: 'по строкам' });
  });
});

describe('kind by word', () => {
  it.each([
    ['Билеты', 'tickets'],
    ['Билет', 'tickets'],
    ['Билеты (остаток)', 'tickets'],
    ['ЗАЁМ', 'loan'],
    ['за', null],
    ['спецодежда', 'uniform'],
    ['аванс', null],
  ])('%s gives %s', (слово, код) => {
    expect(видПоСлову(слово, ВИДЫ)).toBe(код);
  });

  it('knows спецодежда and аванс only when the dictionary has their codes', () => {
    const сАвансом = [
      { code: 'loan', title: 'Заём' },
      { code: 'uniform', title: 'Форменная одежда' },
      { code: 'unconfirmed_advance', title: 'Неподтверждённый подотчёт' },
    ];
    expect(видПоСлову('Спецодежда', сАвансом)).toBe('uniform');
    expect(видПоСлову('аванс', сАвансом)).toBe('unconfirmed_advance');
    expect(видПоСлову('аванс', ВИДЫ)).toBeNull();
  });
});

it('gives each row for the server the person chosen for its position', () => {
  const р = разбор('Орлов Г.\tформа\t1 000\nБелов А.\tзаём\t2 000');
  expect(строкиДляСервера(р.строки, { 1: 'emp-7' })).toEqual([
    {
      line: 'Орлов Г. · Форма · 1 000',
      name: 'Орлов Г.',
      debt_type: 'uniform',
      amount: 100_000,
      employee_id: null,
    },
    {
      line: 'Белов А. · Заём · 2 000',
      name: 'Белов А.',
      debt_type: 'loan',
      amount: 200_000,
      employee_id: 'emp-7',
    },
  ]);
});
