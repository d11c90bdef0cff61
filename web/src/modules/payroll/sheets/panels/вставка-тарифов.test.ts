// The tariff paste as tables: line endings and column separators as a workbook and a hand give
// them, matching by surname and initial with ё and case folded, namesakes and one person's two
// assignments left to the person, a line with an initial never landing on the only namesake with
// another first name, a later line replacing an earlier one, and the batch's checks in their order
// with the words the person reads (744 accepted, 744,5 refused quoting the norm, "85 000 ₽" read as
// 85 000 roubles, "1e2" and "0x1F" refused as numbers).
import { describe, expect, it } from 'vitest';
import {
  ОТКАЗЫ_ТАРИФА,
  ключПоиска,
  ключФамилии,
  разложить,
  разобратьТарифы,
  собрать,
  type Черновики,
} from './вставка-тарифов';

describe('reading a paste', () => {
  const ожидаемо = [
    { фамилия: 'Ершов Н.', сумма: '85 000', норма: '744', исходная: 'Ершов Н.\t85 000\t744' },
    { фамилия: 'Белкин Д.', сумма: '62 000', норма: '372', исходная: 'Белкин Д.\t62 000\t372' },
  ];
  it.each([
    ['LF', 'Ершов Н.\t85 000\t744\nБелкин Д.\t62 000\t372'],
    ['CR LF with blank lines', '\r\nЕршов Н.\t85 000\t744\r\n\r\n  \r\nБелкин Д.\t62 000\t372\r\n'],
    ['CR alone', 'Ершов Н.\t85 000\t744\rБелкин Д.\t62 000\t372\r'],
  ])('%s gives the same lines', (_, текст) => {
    expect(разобратьТарифы(текст)).toEqual(ожидаемо);
  });

  it.each([
    ['semicolons', 'Ершов Н.;85 000;744', ['Ершов Н.', '85 000', '744']],
    ['two spaces', 'Ершов Н.  85 000  744', ['Ершов Н.', '85 000', '744']],
    [
      'tabs with padding and a fourth column',
      ' Ершов Н. \t 85 000 \t 744 \tлишнее',
      ['Ершов Н.', '85 000', '744'],
    ],
    ['empty pieces between separators', 'Ершов Н.\t\t85 000;;744', ['Ершов Н.', '85 000', '744']],
    ['single spaces only: one column', 'Ершов Н. 85 000 744', ['Ершов Н. 85 000 744', '', '']],
    ['two columns', 'Ершов Н.\t85 000', ['Ершов Н.', '85 000', '']],
  ])('%s', (_, текст, [фамилия, сумма, норма]) => {
    expect(разобратьТарифы(текст)).toEqual([{ фамилия, сумма, норма, исходная: текст.trim() }]);
  });
});

describe('the lookup keys', () => {
  it.each([
    ['Ершов Н.', 'ершов н', 'ершов'],
    ['Ершов Николай Петрович', 'ершов н', 'ершов'],
    ['ЁЛКИН  п.с.', 'елкин п', 'елкин'],
    ['Ершов.Н.', 'ершов н', 'ершов'],
    ['Ершов', 'ершов', 'ершов'],
    ['  ', '', ''],
  ])('%s', (имя, ключ, фамилия) => {
    expect(ключПоиска(имя)).toBe(ключ);
    expect(ключФамилии(имя)).toBe(фамилия);
  });
});

describe('matching lines to rows', () => {
  const r = (assignment_id: string, employee_name: string) => ({ assignment_id, employee_name });
  const строки = [
    r('a1', 'Ёлкин Пётр Сергеевич'),
    r('a2', 'Смирнов Иван Олегович'),
    r('a3', 'Смирнов Игорь Павлович'),
    r('a4', 'Орлова Анна'),
    r('a5', 'Орлова Анна'),
    r('a6', 'Титов Борис'),
    r('a7', 'Жуков'),
  ];
  const строка = (фамилия: string, сумма = '85 000', норма = '744') => ({
    фамилия,
    сумма,
    норма,
    исходная: `${фамилия}\t${сумма}\t${норма}`,
  });

  it.each([
    ['е in the workbook, ё in the system, upper case', 'ЕЛКИН П.', 'a1'],
    ['surname without an initial, one person of that surname', 'Титов', 'a6'],
    ['initial against a listed name without a first name', 'Жуков А.', 'a7'],
  ])('lands: %s', (_, имя, id) => {
    const { черновики, отчёт } = разложить([строка(имя)], строки);
    expect(черновики).toEqual({ [id]: { сумма: '85 000', норма: '744' } });
    expect(отчёт).toEqual({ легло: 1, неНашли: [], спорные: [] });
  });

  it.each([
    ['namesakes with the same initial', 'Смирнов И.'],
    ['one person with two incomplete assignments', 'Орлова А.'],
    ['a bare surname shared by two people', 'Смирнов'],
  ])('ambiguous, nothing filled: %s', (_, имя) => {
    const { черновики, отчёт } = разложить([строка(имя)], строки);
    expect(черновики).toEqual({});
    expect(отчёт).toEqual({ легло: 0, неНашли: [], спорные: [строка(имя).исходная] });
  });

  it.each([
    ['an initial that matches nobody of that surname', 'Титов В.'],
    ['a surname not listed', 'Петров П.'],
  ])('not found: %s', (_, имя) => {
    const { отчёт } = разложить([строка(имя)], строки);
    expect(отчёт).toEqual({ легло: 0, неНашли: [строка(имя).исходная], спорные: [] });
  });

  it('a line with a column missing is not found, as pasted', () => {
    const [line] = разобратьТарифы('Титов Б.\t85 000');
    expect(разложить([line!], строки).отчёт.неНашли).toEqual(['Титов Б.\t85 000']);
  });

  it('a later line on the same row replaces the earlier one and is counted again', () => {
    const { черновики, отчёт } = разложить(
      [строка('Титов Б.', '50 000'), строка('Титов', '60 000', '372')],
      строки,
    );
    expect(черновики).toEqual({ a6: { сумма: '60 000', норма: '372' } });
    expect(отчёт.легло).toBe(2);
  });
});

describe('assembling the batch', () => {
  const строки = [
    { assignment_id: 'a1', employee_name: 'Ершов Николай' },
    { assignment_id: 'a2', employee_name: 'Белкин Дмитрий' },
  ];
  const условия = { можноПравить: true, основание: 'книга заказчика', сДаты: '2026-08-01' };
  const одна = (сумма: string, норма: string): Черновики => ({ a1: { сумма, норма } });

  it('checks the right first, then the basis, then the date, before any line', () => {
    const пусто: Черновики = {};
    expect(собрать(пусто, строки, { ...условия, можноПравить: false, основание: '', сДаты: '' })).toEqual({
      отказ: ОТКАЗЫ_ТАРИФА.право,
    });
    expect(собрать(пусто, строки, { ...условия, основание: '   ', сДаты: '' })).toEqual({
      отказ: ОТКАЗЫ_ТАРИФА.основание,
    });
    expect(собрать(пусто, строки, { ...условия, сДаты: '' })).toEqual({ отказ: ОТКАЗЫ_ТАРИФА.дата });
    expect(собрать(пусто, строки, условия)).toEqual({ отказ: ОТКАЗЫ_ТАРИФА.пусто });
    expect(собрать({ a1: { сумма: ' ', норма: '' } }, строки, условия)).toEqual({
      отказ: ОТКАЗЫ_ТАРИФА.пусто,
    });
  });

  it.each([
    ['744 accepted', '85 000', '744', { period_amount: 8_500_000, norm_hours: '744' }],
    ['a comma norm sent with a point', '62 000', '372,5', { period_amount: 6_200_000, norm_hours: '372.5' }],
    ['a rouble sign in the sum', '85 000 ₽', '744', { period_amount: 8_500_000, norm_hours: '744' }],
    ['kopecks rounded', '85000,50', '10', { period_amount: 8_500_100, norm_hours: '10' }],
  ])('item: %s', (_, сумма, норма, ожидание) => {
    expect(собрать(одна(сумма, норма), строки, условия)).toEqual({
      items: [{ assignment_id: 'a1', rate_mode: 'by_period', ...ожидание }],
    });
  });

  it.each([
    ['only the sum', '85 000', '', ОТКАЗЫ_ТАРИФА.обаЧисла('Ершов Николай')],
    ['only the norm', '', '744', ОТКАЗЫ_ТАРИФА.обаЧисла('Ершов Николай')],
    ['a sum that is not a number', 'восемьдесят', '744', ОТКАЗЫ_ТАРИФА.сумма('Ершов Николай')],
    ['a sum that rounds to nothing', '0,40', '744', ОТКАЗЫ_ТАРИФА.сумма('Ершов Николай')],
    ['a norm of zero', '85 000', '0,0', ОТКАЗЫ_ТАРИФА.норма('Ершов Николай')],
    ['an exponent norm', '85 000', '1e2', ОТКАЗЫ_ТАРИФА.норма('Ершов Николай')],
    ['a hexadecimal norm', '85 000', '0x1F', ОТКАЗЫ_ТАРИФА.норма('Ершов Николай')],
    ['a negative norm', '85 000', '-5', ОТКАЗЫ_ТАРИФА.норма('Ершов Николай')],
    ['744,5', '85 000', '744,5', ОТКАЗЫ_ТАРИФА.месяц('Ершов Николай', '744,5')],
    ['a site norm', '85 000', '5208', ОТКАЗЫ_ТАРИФА.месяц('Ершов Николай', '5208')],
  ])('refused: %s', (_, сумма, норма, отказ) => {
    expect(собрать(одна(сумма, норма), строки, условия)).toEqual({ отказ });
  });

  it('walks the rows in list order, ignores entries of assignments no longer listed', () => {
    const entries: Черновики = {
      gone: { сумма: 'мусор', норма: '' },
      a2: { сумма: '62 000', норма: '372' },
      a1: { сумма: '85 000', норма: '744' },
    };
    const итог = собрать(entries, строки, условия);
    expect('items' in итог && итог.items.map((i) => i.assignment_id)).toEqual(['a1', 'a2']);
  });

  it('the first wrong row in list order is the one named', () => {
    const entries: Черновики = { a2: { сумма: '1', норма: '' }, a1: { сумма: '1', норма: '900' } };
    expect(собрать(entries, строки, условия)).toEqual({ отказ: ОТКАЗЫ_ТАРИФА.месяц('Ершов Николай', '900') });
  });
});
