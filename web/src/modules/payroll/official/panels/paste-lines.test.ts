// The paste parser as tables over pasted texts the workbook really produces: a two-line header cell
// in quotes, the "без НДФЛ" column chosen over "с НДФЛ", a header too low to be searched, second
// header and totals rows skipped, a surname and a sum in one cell, an unclosed quote, a number
// column before the surname and several numbers flagged. Sums are never parsed here.
import { describe, expect, it } from 'vitest';
import { разбитьНаЯчейки, разобратьВставкуСОтчётом, найтиШапку, этоКолонкаИмени } from './paste-lines';

const tsv = (...rows: string[][]) => rows.map((r) => r.join('\t')).join('\r\n');

describe('splitting into cells', () => {
  it('keeps a quoted header cell with a line break whole, and doubled quotes as one', () => {
    const text = 'ФИО\t"Дата выдачи\n15-30 число"\t"ООО ""Щит"""\nБелов А.\t15.08\tда\n';
    expect(разбитьНаЯчейки(text)).toEqual([
      ['ФИО', 'Дата выдачи\n15-30 число', 'ООО "Щит"'],
      ['Белов А.', '15.08', 'да'],
    ]);
  });

  it('reads an unclosed quote as plain text, and every line survives', () => {
    const text = '"Белов А.\t25 934,00\rКрылова Е.\t51 869,40\r\n\t\nСоколов В.Г.\t55 252,26';
    expect(разбитьНаЯчейки(text)).toEqual([
      ['"Белов А.', '25 934,00'],
      ['Крылова Е.', '51 869,40'],
      ['Соколов В.Г.', '55 252,26'],
    ]);
  });

  it('keeps a quote in the middle of a cell as a quote', () => {
    expect(разбитьНаЯчейки('Белов "мл." А.\t100')).toEqual([['Белов "мл." А.', '100']]);
  });
});

describe('the header', () => {
  it.each([
    ['ФИО', true],
    ['ФИО сотрудника', true],
    ['Фамилия имя отчество', true],
    ['Ф.И.О.', true],
    ['ф. и. о', true],
    ['Фонд', false],
    ['Сотрудник', false],
  ])('%s is a name column: %s', (cell, expected) => {
    expect(этоКолонкаИмени(cell)).toBe(expected);
  });

  it('takes "Всего Без НДФЛ" over "Всего с НДФЛ", and names the column it took', () => {
    const text = tsv(
      ['№', '"ФИО"', 'Всего с НДФЛ', 'Всего  Без НДФЛ', 'Остаток'],
      ['', '', '1 Неделя ₽', '', ''],
      ['1', 'Белов А.', '29 810,00', '25 934,00', '0'],
      ['2', 'Крылова Е.', '59 620,00', '', '100'],
      ['', 'Итого', '89 430,00', '25 934,00', ''],
    );
    expect(разобратьВставкуСОтчётом(text)).toEqual({
      строки: [
        { name: 'Белов А.', amount: '25 934,00' },
        { name: 'Крылова Е.', amount: '' },
      ],
      поШапке: true,
      колонкаСуммы: 'Всего Без НДФЛ',
      несколькоЧисел: false,
    });
  });

  it('with only "Всего с НДФЛ" takes that one and names it', () => {
    const r = разобратьВставкуСОтчётом(tsv(['ФИО', 'Всего с НДФЛ'], ['Белов А.', '29 810,00']));
    expect(r).toMatchObject({
      поШапке: true,
      колонкаСуммы: 'Всего с НДФЛ',
      строки: [{ name: 'Белов А.', amount: '29 810,00' }],
    });
  });

  it('a header two rows tall in quotes still gives whole surnames under it', () => {
    const text = 'ФИО\t"Дата выдачи\n15-30 число"\tВсего без НДФЛ\nБелов А.\t15.08\t25 934,00';
    expect(разобратьВставкуСОтчётом(text).строки).toEqual([{ name: 'Белов А.', amount: '25 934,00' }]);
  });

  it('is searched in the first 12 rows only: in row 13 it is not found', () => {
    const filler = Array.from({ length: 12 }, (_, i) => [`Строка ${i + 1}`, String(i)]);
    const rows = [...filler, ['ФИО', 'Всего']];
    expect(найтиШапку(rows)).toBeNull();
    expect(найтиШапку(rows.slice(1))).toMatchObject({ строка: 11 });
    expect(разобратьВставкуСОтчётом(tsv(...rows))).toMatchObject({ поШапке: false, колонкаСуммы: null });
  });
});

describe('lines without a header', () => {
  it.each([
    ['Белов А. 25 934,00', { name: 'Белов А.', amount: '25 934,00' }],
    ['Белов А.\u00a025934.5', { name: 'Белов А.', amount: '25934.5' }],
    ['Крылова Е.', { name: 'Крылова Е.', amount: '' }],
  ])('one cell %j', (text, line) => {
    expect(разобратьВставкуСОтчётом(text).строки).toEqual([line]);
  });

  it('skips a number column before the surname, takes the last cell, and flags several numbers', () => {
    expect(разобратьВставкуСОтчётом(tsv(['12', 'Белов А.', '14', '25 934,00']))).toEqual({
      строки: [{ name: 'Белов А.', amount: '25 934,00' }],
      поШапке: false,
      колонкаСуммы: null,
      несколькоЧисел: true,
    });
  });

  it('skips totals and rows without a letter; one number after the name is no flag', () => {
    const r = разобратьВставкуСОтчётом(tsv(['Белов А.', '100'], ['ИТОГО', '100'], ['1', '2'], ['Итого 100']));
    expect(r).toMatchObject({ строки: [{ name: 'Белов А.', amount: '100' }], несколькоЧисел: false });
  });

  it('keeps two lines of one surname, in order', () => {
    expect(
      разобратьВставкуСОтчётом(tsv(['Белов А.', '1'], ['Белов А.', '2'])).строки.map((l) => l.amount),
    ).toEqual(['1', '2']);
  });
});
