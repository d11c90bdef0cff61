// The audit log's words and requests: each table in exactly one group, the phrase of a record,
// values in words (sums in kopecks, decimals, states per table, unknown codes never shown), the
// request a filter makes and where paging stops.
import { describe, expect, it } from 'vitest';
import { EMPTY_SEARCH, parseSearch } from '@/shared/routing/search';
import { запросЖурнала, отборИзАдреса, следующаяСтраница, сменитьОтбор, СТРАНИЦА } from './отбор';
import { ГРУППЫ, СУЩНОСТИ, СУЩНОСТИ_КРОМЕ_ВХОДОВ, ВХОД_И_ПРАВА } from './словарь';
import { названиеПоля, значениеПоЧеловечески, рублиИзЦифр, чтоПроизошло } from './значения';

describe('the dictionary', () => {
  it('puts each of the 42 tables in exactly one group, and the default leaves out the 2 of sign-ins', () => {
    const members = ГРУППЫ.flatMap((г) => г.сущности);
    expect(members).toHaveLength(42);
    expect(new Set(members).size).toBe(42);
    expect(Object.keys(СУЩНОСТИ).sort()).toEqual([...members].sort());
    expect(СУЩНОСТИ_КРОМЕ_ВХОДОВ).toHaveLength(40);
    expect(ВХОД_И_ПРАВА).toEqual(['app_user', 'permission']);
    expect(ГРУППЫ.map((г) => г.название)).toEqual([
      'Отмены и списания',
      'Деньги',
      'Расчёт',
      'Люди и объекты',
      'Найм',
      'Настройки системы',
      'Входы и права',
    ]);
  });
});

describe('чтоПроизошло and названиеПоля', () => {
  it.each([
    ['a sign-in reads as the verb alone', 'login', 'app_user', 'вошёл в систему'],
    ['a phrase change too', 'password_reset', 'app_user', 'сменил фразу входа'],
    ['an update of a timesheet', 'update', 'timesheet', 'изменил · табель'],
    ['an action without a verb', 'status_change', 'payroll', 'действие · ведомость'],
    ['neither known', 'status_change', 'mystery', 'действие в системе'],
    ['a verb on an unknown table', 'create', 'mystery', 'завёл запись в системе'],
    ['a prototype name is not a verb', 'constructor', 'toString', 'действие в системе'],
  ])('%s', (_name, action, entity, phrase) => {
    expect(чтоПроизошло(action, entity)).toBe(phrase);
  });

  it('names only the fields of its table', () => {
    expect(названиеПоля('entry_mode')).toBe('способ ведения табеля');
    expect(названиеПоля('phone')).toBeNull();
    expect(названиеПоля(null)).toBeNull();
  });
});

describe('значениеПоЧеловечески', () => {
  it.each([
    ['an amount in kopecks', '1500000', { entity: 'cash_issue', action: 'update', field: 'amount' }, '15 000 ₽'],
    ['a claim created: its field is a category', '2780000', { entity: 'expense_claim', action: 'create', field: 'fuel' }, '27 800 ₽'],
    ['a decimal loses its zeros', '152.50', { entity: 'assignment', action: 'update', field: 'hours' }, '152,5'],
    ['a rate as a decimal', '180.00', { entity: 'assignment', action: 'update', field: 'hourly_rate' }, '180'],
    ['a transfer waiting', 'pending', { entity: 'cash_transfer', action: 'update', field: 'status' }, 'В пути'],
    ['a transfer accepted', 'accepted', { entity: 'cash_transfer', action: 'update', field: 'status' }, 'Подтверждена'],
    ['a claim accepted', 'accepted', { entity: 'expense_claim', action: 'update', field: 'status' }, 'Принята'],
    ['an employee state', 'on_shift', { entity: 'employee', action: 'update', field: 'status' }, 'На вахте'],
    ['a debt state', 'written_off', { entity: 'debt', action: 'write_off', field: 'status' }, 'Списан'],
    ['an operation state', 'reversed', { entity: 'cash_issue', action: 'reverse', field: 'status' }, 'Сторнирована'],
    ['the timesheet mode', 'month_total', { entity: 'timesheet', action: 'update', field: 'entry_mode' }, 'итогом за месяц'],
    ['the level', 'field', { entity: 'accountable_person', action: 'update', field: 'level' }, 'в поле'],
    ['a general state', 'open', { entity: 'official_period', action: 'update', field: 'state' }, 'открыт'],
    ['a status without its own table', 'accepted', { entity: 'site', action: 'update', field: 'status' }, 'другое состояние'],
    ['a number outside money stays', '42', { entity: 'site', action: 'update', field: 'posts' }, '42'],
    ['Russian text stays', 'Охранник, Старший объекта', { entity: 'app_user', action: 'update', field: 'roles' }, 'Охранник, Старший объекта'],
  ])('%s', (_name, value, record, shown) => {
    expect(значениеПоЧеловечески(value, record)).toBe(shown.replace(/(\d) (?=[\d₽])/g, '$1\u00a0'));
  });

  it('writes money beyond the safe range from its digits, exactly', () => {
    expect(рублиИзЦифр('123456789012345678950')).toBe('1\u00a0234\u00a0567\u00a0890\u00a0123\u00a0456\u00a0790\u00a0₽');
    expect(рублиИзЦифр('-90071992547409949')).toBe('\u2212900\u00a0719\u00a0925\u00a0474\u00a0099\u00a0₽');
    expect(
      значениеПоЧеловечески('9007199254740993', { entity: 'debt', action: 'update', field: 'amount' }),
    ).toBe('90\u00a0071\u00a0992\u00a0547\u00a0410\u00a0₽');
  });
});

describe('the request of a filter', () => {
  it('asks the 40 tables without sign-ins, 100 records and no cursor by default', () => {
    const p = запросЖурнала(отборИзАдреса(EMPTY_SEARCH));
    expect(p).toEqual({ entity: СУЩНОСТИ_КРОМЕ_ВХОДОВ, limit: СТРАНИЦА });
    expect(p.entity).toHaveLength(40);
  });

  it('asks reversals by action, with no table, for the chosen person, after the cursor', () => {
    const p = запросЖурнала(отборИзАдреса(parseSearch('?f.what=отмены&f.who=u-admin')), 321);
    expect(p).toEqual({ action: ['reverse', 'write_off'], user_id: 'u-admin', before_id: 321, limit: 100 });
  });

  it('reads an unknown group as the default', () => {
    expect(запросЖурнала(отборИзАдреса(parseSearch('?f.what=нечто'))).entity).toHaveLength(40);
  });

  it('goes on after a full page, with its last id, and stops after a short one', () => {
    const page = (n: number) => ({ items: Array.from({ length: n }, (_, i) => ({ id: 1000 - i }) as never) });
    expect(следующаяСтраница(page(100))).toBe(901);
    expect(следующаяСтраница(page(99))).toBeUndefined();
  });

  it('changes one filter, keeps the others and drops the panels', () => {
    const s = parseSearch('?f.what=деньги&f.who=u-1&p=x:1');
    expect(сменитьОтбор(s, 'who', null)).toBe('?f.what=%D0%B4%D0%B5%D0%BD%D1%8C%D0%B3%D0%B8');
    expect(parseSearch(сменитьОтбор(s, 'what', 'дела')).filters).toEqual({ what: 'дела', who: 'u-1' });
  });
});
