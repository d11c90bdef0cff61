// The titles the people section holds itself: the three code sets the server sends as bare codes
// (employee states, document types, tariff modes), the colours of the state badges, the guard
// categories and the noun forms for counting people.
// Decisions:
// - Only these three sets have a client copy, because the server's database schema freezes them;
//   sets an administrator keeps (types of employment, legal entities, sites) always come from the
//   server with their titles.
// - A badge's colour repeats the state's word and never replaces it: the word is always shown.
// - A code the client does not know is shown as the code itself, never as an empty badge: a new
//   state added on the server must still be visible to the person. A code that is not text at
//   all (null, a number) is no code: the title throws, and the badge or field shows the marker.
// - Two sets of noun forms: the counting set ("1 человек, 2 человека, 5 человек") and the genitive
//   set for "у", "не хватает", "больше чем" ("у 2 человек"), because the counting set would give
//   wrong Russian there ("у 2 человека").
import type { DocType, EmployeeStatus, RateMode } from '@/shared/api/endpoints/people';
import type { PluralForms } from '@/shared/text/plural';

/**
 * Rights read by the section: the register, creating and editing people, giving sign-in links;
 * on the card also seeing debts, the payroll (the settlement and the payslip's other months) and
 * accounts (the tab "Доступ").
 */
export const ПРАВО_РЕЕСТРА = 'core.employee.view';
export const ПРАВО_ПРАВКИ = 'core.employee.edit';
export const ПРАВО_ПРИГЛАШЕНИЯ = 'core.user.invite';
export const ПРАВО_ДОЛГОВ = 'core.debt.view';
export const ПРАВО_РАСЧЁТА = 'core.payroll.view';
export const ПРАВО_ДОСТУПА = 'core.user.view';

export type ЦветСостояния = 'green' | 'blue' | 'gray' | 'orange' | 'yellow' | 'red';

// The state titles are read by the audit log too, so they live in the shared dictionaries.
import { STATUS_TITLES } from '@/shared/dictionaries/состояния';
export { STATUS_TITLES };

export const STATUS_COLORS: Readonly<Record<EmployeeStatus, ЦветСостояния>> = {
  on_shift: 'green',
  between_shifts: 'blue',
  reserve: 'gray',
  leave: 'orange',
  sick: 'yellow',
  fired: 'red',
};

export const DOC_TYPE_TITLES: Readonly<Record<DocType, string>> = {
  passport: 'Паспорт',
  snils: 'СНИЛС',
  inn: 'ИНН',
  guard_license: 'Удостоверение охранника',
  medical_check: 'Медосмотр',
};

export const RATE_MODE_TITLES: Readonly<Record<RateMode, string>> = {
  by_period: 'От суммы за период',
  direct: 'Прямая ставка',
  by_target: 'От целевой суммы',
};

/** The guard categories the law knows, as texts. */
export const GUARD_CATEGORIES = ['4', '5', '6'] as const;
export type GuardCategory = (typeof GUARD_CATEGORIES)[number];

export function isGuardCategory(value: unknown): value is GuardCategory {
  return typeof value === 'string' && (GUARD_CATEGORIES as readonly string[]).includes(value);
}

/** Counting people: 1 человек, 2 человека, 5 человек. */
export const PERSON_FORMS: PluralForms = ['человек', 'человека', 'человек'];
/** After "у", "не хватает", "больше чем": у 1 человека, у 2 человек, у 5 человек. */
export const PERSON_FORMS_GENITIVE: PluralForms = ['человека', 'человек', 'человек'];

function заголовок<K extends string>(набор: Readonly<Record<K, string>>, код: string): string {
  if (typeof код !== 'string' || код === '') throw new Error('код пришёл не текстом');
  return Object.prototype.hasOwnProperty.call(набор, код) ? набор[код as K] : код;
}

export const statusTitle = (code: string): string => заголовок(STATUS_TITLES, code);
export const docTypeTitle = (code: string): string => заголовок(DOC_TYPE_TITLES, code);
export const rateModeTitle = (code: string): string => заголовок(RATE_MODE_TITLES, code);

/** The badge colour of a state; an unknown code is grey. */
export function statusColor(code: string): ЦветСостояния {
  return Object.prototype.hasOwnProperty.call(STATUS_COLORS, code)
    ? STATUS_COLORS[code as EmployeeStatus]
    : 'gray';
}
