// The requisites rules: a card number sent without its spaces and eleven digits refused; the
// official fields sent only while the switch is on; where the money goes in words; the payout mark
// lines with a reversal.
import { describe, expect, it } from 'vitest';
import {
  кудаПереводить,
  названиеСпособа,
  разобратьЗаявление,
  строкаВыплаты,
  строкаСторно,
  ПУСТОЕ_ЗАЯВЛЕНИЕ,
  ТЕКСТЫ_ЗАЯВЛЕНИЯ,
} from './правила';

describe('разобратьЗаявление', () => {
  it('sends the card number without its spaces and every empty optional field as null', () => {
    expect(
      разобратьЗаявление({ ...ПУСТОЕ_ЗАЯВЛЕНИЕ, карта: '2202 2000\u00a01234 5678', банк: '  ' }, 'emp-1'),
    ).toEqual({
      ok: true,
      тело: {
        employee_id: 'emp-1',
        method: 'card',
        bank_name: null,
        card_number: '2202200012345678',
        phone: null,
        recipient_name: null,
        application_date: null,
        bik: null,
        corr_account: null,
        settlement_account: null,
      },
    });
  });

  it.each([
    ['eleven digits', { карта: '2202 2000 123' }, { поле: 'карта', ошибка: ТЕКСТЫ_ЗАЯВЛЕНИЯ.карта }],
    [
      'a blank phone',
      { способ: 'sbp' as const, телефон: '  ' },
      { поле: 'телефон', ошибка: ТЕКСТЫ_ЗАЯВЛЕНИЯ.телефон },
    ],
    [
      'an official blank without BIK',
      { карта: '2202200012345678', официальный: true },
      { замечание: ТЕКСТЫ_ЗАЯВЛЕНИЯ.бик },
    ],
  ])('refuses %s', (_name, поля, отказ) =>
    expect(разобратьЗаявление({ ...ПУСТОЕ_ЗАЯВЛЕНИЕ, ...поля }, 'emp-1')).toEqual({ ok: false, ...отказ }),
  );

  it('the official switch off sends the typed bank fields as null; on, trimmed', () => {
    const поля = {
      ...ПУСТОЕ_ЗАЯВЛЕНИЕ,
      способ: 'sbp' as const,
      телефон: ' +7 999 ',
      бик: ' 044525225 ',
      счёт: '4081',
    };
    expect(разобратьЗаявление({ ...поля, официальный: false }, 'e')).toMatchObject({
      ok: true,
      тело: { phone: '+7 999', card_number: null, bik: null, settlement_account: null },
    });
    expect(разобратьЗаявление({ ...поля, официальный: true }, 'e')).toMatchObject({
      ok: true,
      тело: { bik: '044525225', corr_account: null, settlement_account: '4081' },
    });
  });
});

describe('words', () => {
  it.each([
    [{ card_last4: '4417', phone: '+79990001122' }, 'карта ···· 4417'],
    [{ phone: '+7 999 000-11-22' }, 'телефон ···· 1-22'],
    [{ settlement_account: '40817810000000000001' }, 'счёт ···· 0001'],
    [{}, '—'],
  ])('%o → %s', (заявление, текст) => expect(кудаПереводить(заявление)).toBe(текст));

  it('writes a mark with method and last four, and a reversal on its own line', () => {
    expect(строкаВыплаты({ method_used: 'card', last4: '4417' }, '05.08.2026')).toBe(
      '05.08.2026, На карту · 4417',
    );
    expect(строкаВыплаты({ method_used: null, last4: null }, '05.08.2026')).toBe('05.08.2026');
    expect(строкаСторно({ reversal_of_id: 'f-1', reversal_basis: 'ошибка суммы' })).toBe(
      'Сторно: ошибка суммы',
    );
    expect(строкаСторно({ reversal_of_id: 'f-1', reversal_basis: null })).toBe('Сторно');
    expect(строкаСторно({ reversal_of_id: null })).toBeNull();
    expect(названиеСпособа('crypto')).toBe('crypto');
  });
});
