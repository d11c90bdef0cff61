// How one record of the audit log reads for people: the phrase of what happened, the field's name
// and each value in words.
// Decisions:
// - A code missing from the dictionary never reaches the screen: an unknown action reads
//   «действие · …», an unknown table «… запись в системе», an unknown state with a Latin letter
//   «другое состояние»; a number or Russian text outside the tables is shown as it is.
// - Sign-ins and phrase changes read as the verb alone: "вошёл в систему · учётная запись" would
//   be officialese.
// - Money comes first among values: a money field, or a money record created or submitted (a
//   claim's field is a spending-category code that must not reach the state tables). A whole
//   number there is kopecks, shown as roubles: a sum stored as 2780000 is 27 800 ₽.
// - Money beyond the safe-integer range is rounded and grouped from its digit string with exact
//   integers, never through a Number, which would silently change the last digits of the proof.
// - States are looked up per table, not in one flat table: `accepted` is «Принята» for a claim and
//   «Подтверждена» for a transfer.
import { formatDecimalExact, formatRubles } from '@/shared/money/format';
import {
  CLAIM_STATUS_TITLES,
  LEVEL_TITLES,
  STATUS_TITLES,
  TRANSFER_STATUS_TITLES,
} from '@/shared/dictionaries/состояния';
import {
  ДЕЙСТВИЯ,
  ДЕНЕЖНЫЕ_ЗАПИСИ,
  ДЕНЕЖНЫЕ_ПОЛЯ,
  ОБЩИЕ_СОСТОЯНИЯ,
  ПОЛЯ,
  СОСТОЯНИЯ_ДОЛГА,
  СОСТОЯНИЯ_ОПЕРАЦИЙ,
  СОСТОЯНИЯ_РАСЧЁТА,
  СПОСОБ_ТАБЕЛЯ,
  СУЩНОСТИ,
} from './словарь';

const своё = (таблица: Readonly<Record<string, string>>, код: string | null | undefined) =>
  код != null && Object.prototype.hasOwnProperty.call(таблица, код) ? таблица[код] : undefined;

const ГЛАГОЛ_БЕЗ_ПРЕДМЕТА = new Set(['login', 'login_failed', 'password_reset']);

/** The phrase of a record: "изменил · табель", "вошёл в систему", "действие · ведомость". */
export function чтоПроизошло(действие: string, сущность: string | null | undefined): string {
  const глагол = своё(ДЕЙСТВИЯ, действие);
  const предмет = своё(СУЩНОСТИ, сущность);
  if (!глагол) return предмет ? `действие · ${предмет}` : 'действие в системе';
  if (ГЛАГОЛ_БЕЗ_ПРЕДМЕТА.has(действие)) return глагол;
  return предмет ? `${глагол} · ${предмет}` : `${глагол} запись в системе`;
}

/** The field's name, or null for a field the log does not name. */
export function названиеПоля(поле: string | null | undefined): string | null {
  return своё(ПОЛЯ, поле) ?? null;
}

export interface ЗаписьЗначения {
  entity: string;
  action: string;
  field?: string | null;
}

const ЦЕЛОЕ = /^-?\d+$/;
const ДЕСЯТИЧНОЕ = /^-?\d+\.\d+$/;
const ЛАТИНИЦА = /[A-Za-z]/;

/** Kopecks written as digits, shown as whole roubles with " ₽", exact at any length. */
export function рублиИзЦифр(цифры: string): string {
  const n = Number(цифры);
  if (Number.isSafeInteger(n)) return formatRubles(n);
  const k = BigInt(цифры);
  const модуль = k < 0n ? -k : k;
  const рубли = (модуль + 50n) / 100n;
  const текст = formatDecimalExact(рубли.toString());
  return `${k < 0n && рубли !== 0n ? '\u2212' : ''}${текст}\u00a0₽`;
}

function таблицаСостояний(запись: ЗаписьЗначения): Readonly<Record<string, string>> {
  if (запись.field === 'entry_mode') return СПОСОБ_ТАБЕЛЯ;
  if (запись.field === 'level') return LEVEL_TITLES;
  if (запись.field === 'status') {
    switch (запись.entity) {
      case 'expense_claim':
        return CLAIM_STATUS_TITLES;
      case 'cash_transfer':
        return TRANSFER_STATUS_TITLES;
      case 'payroll':
      case 'payroll_row':
      case 'timesheet':
      case 'timesheet_row':
        return СОСТОЯНИЯ_РАСЧЁТА;
      case 'employee':
        return STATUS_TITLES;
      case 'debt':
        return СОСТОЯНИЯ_ДОЛГА;
      case 'cash_issue':
      case 'cash_return':
      case 'cash_request':
        return СОСТОЯНИЯ_ОПЕРАЦИЙ;
    }
  }
  return ОБЩИЕ_СОСТОЯНИЯ;
}

/** A value of a record as people read it. */
export function значениеПоЧеловечески(значение: string, запись: ЗаписьЗначения): string {
  const деньги =
    (запись.field != null && ДЕНЕЖНЫЕ_ПОЛЯ.includes(запись.field)) ||
    (ДЕНЕЖНЫЕ_ЗАПИСИ.includes(запись.entity) && (запись.action === 'create' || запись.action === 'submit'));
  if (деньги && ЦЕЛОЕ.test(значение)) return рублиИзЦифр(значение);
  if (ДЕСЯТИЧНОЕ.test(значение)) return formatDecimalExact(значение);
  const слово = своё(таблицаСостояний(запись), значение);
  if (слово) return слово;
  return ЛАТИНИЦА.test(значение) ? 'другое состояние' : значение;
}
