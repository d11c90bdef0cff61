// The rules of the month's summary («Сводка»), apart from its blocks so they are checked as tables:
// which requests a person's rights let leave, the scope and month read from the address, where the
// tiles lead, and every sentence and figure the blocks compute themselves (the totals chain check,
// places by posts, the shares by sites, the hours caption, the register's first twelve rows and
// the loss cuts). Everything else on the screen comes ready from the server and is only formatted.
// Decisions:
// - A block's right decides whether its request is sent at all, not only whether it is drawn: a
//   refusal would show as a red failure for data that is simply not the person's. The tiles go
//   out with any of the three rights that show a figure on them.
// - Debts take the legal entity alone and losses no scope at all: a debt or a loss belongs to a
//   person, and binding it to a site through today's assignment would put a past loss where the
//   person stands now.
// - A month missing from the address is the current calendar month (the pay sheets open on the
//   previous one); so the tile to the sheets writes the month into its address explicitly, or the
//   person would land one month back.
// - A sheet's sum is unknown when it was never calculated, or when nobody in it has a sum: a zero
//   of an uncalculated sheet means "we do not know", never "the site costs nothing". The reason is
//   named once under the list, not on every row.
// - The chain check subtracts on the server's own totals and names a mismatch in words rather
//   than choosing one of the two figures: migrated sheets carry columns outside the four.
// - Staffing is counted by sites, not heads: surplus people on one site do not fill a post on
//   another. Sites without posts are neither closed nor open and stay out of the share; people
//   above the posts are named apart and never added into the places filled.
// - Hours caption: overtime on one site does not close a post on another, so a shortage on the
//   understaffed sites that the net figure hides is said apart. That comparison needs both hour
//   figures; the explanation of a negative net as overtime needs only the net one, so it stands
//   whenever the net is there and below zero (a bare "−12" under "Недобор в часах" would read as
//   a fault).
// - Every field is read where a sentence or a figure needs it (../чтение): a count, an amount or
//   hours of another kind throw naming the field, and the row, figure or caption shows the marker;
//   hours present but not a decimal are unreadable, never "not counted yet". Orders, filters and
//   counts over a list skip what they cannot read instead of throwing (`попытка`).
import { UnreadableField } from '@/shared/api/types';
import type { KpiOut } from '@/shared/api/endpoints/accountable';
import type {
  PayoutRegisterOut,
  PayoutRegisterRow,
  PayrollSummaryOut,
  ReportScope,
  SitePayroll,
  StaffingGroup,
  StaffingOut,
} from '@/shared/api/endpoints/reports';
import type { LossCut } from '@/shared/api/endpoints/losses';
import { formatHours, moreHours } from '@/shared/hours/format';
import { isLenientDecimal } from '@/shared/money/decimal';
import { formatRubles } from '@/shared/money/format';
import { isolate } from '@/shared/text/isolate';
import { can } from '@/shared/rbac/permissions';
import { buildSearch, type SearchState } from '@/shared/routing/search';
import { countLabel, type PluralForms } from '@/shared/text/plural';
import { formatPeriodKey, parsePeriod, type Period } from '@/shared/time/period';
import {
  FILTER_CUSTOMER,
  FILTER_FOCUS,
  FILTER_LEGAL_ENTITY,
  FILTER_ONLY_OPEN,
  FILTER_PERIOD,
  FILTER_SITE,
  FOCUS_STAFFING,
  ONLY_OPEN,
  VIEW_DEBTS,
  VIEW_SHEETS,
  VIEW_SUMMARY,
} from '../route';
import { нужныйТекст, текстИлиПрочерк, часы } from '../чтение';
import { копейки, попытка, поле, счёт } from '../sheets/чтение';

export const ЛЮДИ: PluralForms = ['человек', 'человека', 'человек'];
const ИЗ_ОБЪЕКТОВ: PluralForms = ['объекта', 'объектов', 'объектов'];
const НА_ОБЪЕКТАХ: PluralForms = ['объекте', 'объектах', 'объектах'];
const ИЗ_СТРОК: PluralForms = ['строки', 'строк', 'строк'];
export const ТИПЫ_ДОЛГА: PluralForms = ['тип долга', 'типа долга', 'типов долга'];
export const ДОЛГИ: PluralForms = ['долг', 'долга', 'долгов'];
export const СЛУЧАИ: PluralForms = ['случай', 'случая', 'случаев'];

/** Rows of the payout register on screen; the rest are in the export. */
export const ПОТОЛОК_РЕЕСТРА = 12;
/** Rows of each loss cut on screen. */
export const ПОТОЛОК_РАЗРЕЗА = 5;

// ── Rights and requests ───────────────────────────────────────────────────────────────────

export interface ЗапросыСводки {
  /** The four tiles: the money section's dashboard. */
  показатели: boolean;
  /** "Сколько стоит месяц": the summary and the twelve-month series. */
  стоимость: boolean;
  /** "Где не хватает людей". */
  укомплектованность: boolean;
  /** "Кому перевести". */
  реестр: boolean;
  /** "Долги сотрудников" with the carry-over flag. */
  долги: boolean;
  /** "Невозвратные потери за месяц". */
  потери: boolean;
  /** The three scope selects and their dictionaries. */
  справочники: boolean;
}

export function запросыСводки(права: readonly string[]): ЗапросыСводки {
  const зарплата = can(права, 'core.payroll.view');
  const панель = can(права, 'core.dashboard.view');
  const долги = can(права, 'core.debt.view');
  return {
    показатели: панель || зарплата || долги,
    стоимость: зарплата,
    укомплектованность: панель,
    реестр: зарплата,
    долги,
    потери: can(права, 'core.loss.view'),
    справочники: can(права, 'core.dictionary.view'),
  };
}

// ── The address ───────────────────────────────────────────────────────────────────────────

export interface ОтборСводки {
  период: Period;
  scope: ReportScope;
  /** The address asks to bring the staffing block into view. */
  кУкомплектованности: boolean;
}

export function отборСводки(search: SearchState, сейчас: Date = new Date()): ОтборСводки {
  const f = search.filters;
  const scope: ReportScope = {};
  if (f[FILTER_LEGAL_ENTITY]) scope.legal_entity_id = f[FILTER_LEGAL_ENTITY];
  if (f[FILTER_CUSTOMER]) scope.customer_id = f[FILTER_CUSTOMER];
  if (f[FILTER_SITE]) scope.site_id = f[FILTER_SITE];
  return {
    период: parsePeriod(f[FILTER_PERIOD], сейчас),
    scope,
    кУкомплектованности: f[FILTER_FOCUS] === FOCUS_STAFFING,
  };
}

/**
 * A path in the section that keeps the summary's address: every filter (null removes one, a value
 * sets it), the search text, sort and tab; the panel stack emptied.
 */
export function адресРаздела(
  search: SearchState,
  вид: string,
  свои: Record<string, string | null> = {},
): string {
  const пары = Object.entries(search.filters).filter(([к]) => !(к in свои));
  for (const [к, з] of Object.entries(свои)) if (з !== null) пары.push([к, з]);
  return `/payroll/${encodeURIComponent(вид)}${buildSearch({ ...search, filters: Object.fromEntries(пары), panels: [] })}`;
}

export interface Плитка {
  код: 'unconfirmed_total' | 'debts_total' | 'understaffed_sites' | 'payable_total';
  title: string;
  href: string;
}

/** The four tiles in their order, each with where it leads. */
export function плиткиСводки(search: SearchState, период: Period): Плитка[] {
  return [
    { код: 'unconfirmed_total', title: 'Неподтверждённый подотчёт', href: '/money/accountable' },
    {
      код: 'debts_total',
      title: 'Долги сотрудников',
      href: адресРаздела(search, VIEW_DEBTS, { [FILTER_ONLY_OPEN]: ONLY_OPEN }),
    },
    {
      код: 'understaffed_sites',
      title: 'Объектов с недобором',
      href: адресРаздела(search, VIEW_SUMMARY, { [FILTER_FOCUS]: FOCUS_STAFFING }),
    },
    {
      код: 'payable_total',
      title: 'К выплате за период',
      href: адресРаздела(search, VIEW_SHEETS, { [FILTER_PERIOD]: formatPeriodKey(период) }),
    },
  ];
}

export type ПоказателиПлиток = Record<Плитка['код'], KpiOut>;

// ── "Сколько стоит месяц" ─────────────────────────────────────────────────────────────────

type Цепочка = Pick<
  PayrollSummaryOut,
  'total_accrued' | 'total_official' | 'total_advance_withheld' | 'total_deductions' | 'total_payout'
>;

/** Kopecks the payout differs from accrued minus the three deductions; positive: more to pay. */
export function расхождениеЦепочки(s: Цепочка): number {
  const к = (поле: keyof Цепочка) => копейки(s[поле], поле);
  return (
    к('total_payout') -
    (к('total_accrued') - к('total_official') - к('total_advance_withheld') - к('total_deductions'))
  );
}

/** The warning of a chain that does not add up; null when it does. */
export function предупреждениеЦепочки(разница: number): string | null {
  if (разница === 0) return null;
  return (
    `Цепочка не сходится на ${formatRubles(Math.abs(разница))}: к выплате ${разница > 0 ? 'больше' : 'меньше'}, ` +
    'чем даёт вычитание. Так бывает на перенесённых ведомостях: в них есть колонки, которых нет в этой ' +
    'четвёрке, — премии и доплаты сверх начисленного. Разбор по каждой ведомости — в её панели проверки.'
  );
}

/** The note under "= К выплате": incomplete when some people have no sum yet. */
export function примечаниеКВыплате(
  s: Pick<PayrollSummaryOut, 'total_employees' | 'total_unknown_employees'>,
): string {
  const всего = счёт(s.total_employees, 'total_employees');
  const неизвестно =
    s.total_unknown_employees == null ? 0 : счёт(s.total_unknown_employees, 'total_unknown_employees');
  if (неизвестно > 0) return `посчитано ${всего - неизвестно} из ${всего}: сумма неполная`;
  return countLabel(всего, ЛЮДИ);
}

/** A sheet whose sum nobody knows yet: never calculated, or nobody in it has a sum. */
export function суммаНеизвестна(
  s: Pick<SitePayroll, 'calculated' | 'employees' | 'unknown_employees'>,
): boolean {
  if (s.calculated === false) return true;
  const людей = счёт(s.employees, 'employees');
  const неизвестных = s.unknown_employees == null ? 0 : счёт(s.unknown_employees, 'unknown_employees');
  return людей > 0 && неизвестных >= людей;
}

export interface СтрокаВедомости {
  id: string;
  название: string;
  подпись: string;
  /** Kopecks, or null when unknown ("—"). */
  сумма: number | null;
}

/** Whether the sheets span more than one legal entity (a record that cannot say is skipped). */
export function многоЮрлиц(items: readonly unknown[]): boolean {
  return (
    new Set(items.map((i) => поле(i, 'legal_entity_id')).filter((id) => typeof id === 'string')).size > 1
  );
}

/** One sheet's row; throws `UnreadableField` on the first field it cannot read. */
export function строкаВедомости(i: SitePayroll, сЮрлицом: boolean): СтрокаВедомости {
  if (typeof i !== 'object' || i === null) throw new UnreadableField('items', i);
  const людей = счёт(i.employees, 'employees');
  const неизвестных = i.unknown_employees == null ? 0 : счёт(i.unknown_employees, 'unknown_employees');
  const части = [
    сЮрлицом ? `${isolate(нужныйТекст(i.legal_entity_name, 'legal_entity_name'))} · ` : '',
    `${countLabel(людей, ЛЮДИ)} · ${часы(i.hours_fact, 'hours_fact')} ч`,
    неизвестных > 0 && неизвестных < людей ? ` · без суммы у ${неизвестных}` : '',
  ];
  return {
    id: i.payroll_id,
    название: текстИлиПрочерк(i.site_name, 'site_name') ?? 'Административная ведомость',
    подпись: части.join(''),
    сумма: суммаНеизвестна(i) ? null : копейки(i.total_payout, 'total_payout'),
  };
}

export function строкиВедомостей(items: readonly SitePayroll[]): СтрокаВедомости[] {
  const сЮрлицом = многоЮрлиц(items);
  return items.map((i) => строкаВедомости(i, сЮрлицом));
}

/** The rows that could be read: what the line about dashes counts. */
export function читаемыеСтроки(items: readonly SitePayroll[]): СтрокаВедомости[] {
  const сЮрлицом = многоЮрлиц(items);
  return items.flatMap((i) => попытка(() => [строкаВедомости(i, сЮрлицом)], []));
}

/** The one line under the list when some sums are unknown; null when all are known. */
export function оНеизвестныхСуммах(строки: readonly СтрокаВедомости[]): string | null {
  const k = строки.filter((с) => с.сумма === null).length;
  if (k === 0) return null;
  const n = строки.length;
  return (
    `Прочерк — это «не знаем», а не ноль: по ${k} из ${n} ${n === 1 ? 'ведомости' : 'ведомостей'} суммы неизвестны. ` +
    'Либо расчёта ещё не было, либо у людей не заполнен тариф или нет часов — что именно, написано в полосе ' +
    'проверки самой ведомости.'
  );
}

// ── "Где не хватает людей" ────────────────────────────────────────────────────────────────

export const ПОСТОВ_НЕТ_НИГДЕ = 'Посты на объектах не заведены: считать укомплектованность не от чего.';

export interface ДоляОбъектов {
  /** Sites with posts closed completely. */
  закрыто: number;
  /** Sites with posts. */
  сПостами: number;
  подпись: string;
}

export function доляОбъектов(s: Pick<StaffingOut, 'items' | 'understaffed_sites'>): ДоляОбъектов {
  // A site whose posts cannot be read is in neither count: its own row says it cannot be read.
  const посты = s.items.flatMap((i) => попытка(() => [счёт(поле(i, 'required'), 'required')], []));
  const сПостами = посты.filter((n) => n > 0).length;
  const безПостов = посты.length - сПостами;
  const закрыто = Math.max(0, сПостами - счёт(s.understaffed_sites, 'understaffed_sites'));
  let подпись = `${закрыто} из ${countLabel(сПостами, ИЗ_ОБЪЕКТОВ)} с постами закрыты полностью`;
  if (безПостов > 0)
    подпись += `; ещё у ${countLabel(безПостов, ИЗ_ОБЪЕКТОВ)} посты не заведены, в доле их нет`;
  return { закрыто, сПостами, подпись };
}

export function наОбъектах(n: number): string {
  return `на ${countLabel(счёт(n, 'understaffed_sites'), НА_ОБЪЕКТАХ)}`;
}

export function примечаниеТребуется(s: Pick<StaffingOut, 'total_required' | 'total_assigned'>): string {
  const назначено = счёт(s.total_assigned, 'total_assigned');
  const основа = `назначено ${назначено}`;
  return назначено > счёт(s.total_required, 'total_required')
    ? `${основа}: перебор на одних объектах не закрывает недобор на других`
    : основа;
}

type Часы = Pick<
  StaffingOut,
  'total_norm_hours' | 'total_fact_hours' | 'total_deficit_hours' | 'total_net_hours'
>;

/** Hours the answer may leave out: the decimal text, or null when absent; another kind throws. */
function часыИлиНет(s: Часы, field: keyof Часы): string | null {
  const v: unknown = s[field];
  if (v === undefined || v === null) return null;
  if (isLenientDecimal(v)) return v;
  throw new UnreadableField(field, v);
}

/** The figure "Недобор в часах" and its caption. */
export function часыНедобора(s: Часы): { значение: string; подпись: string } {
  const net = часыИлиНет(s, 'total_net_hours');
  const дефицит = часыИлиНет(s, 'total_deficit_hours');
  const факт = часыИлиНет(s, 'total_fact_hours');
  const норма = часыИлиНет(s, 'total_norm_hours');
  const нетто = net ?? дефицит;
  if (нетто === null) {
    return { значение: 'считает табель', подпись: 'табеля с отмеченными сменами за этот месяц ещё нет' };
  }
  const основа = `вышло ${formatHours(факт ?? '0')} из ${formatHours(норма ?? '0')}`;
  let подпись = основа;
  if (net !== null && дефицит !== null && moreHours(дефицит, '0') && moreHours(дефицит, net)) {
    подпись = `${основа}; на объектах с недобором не закрыто ${formatHours(дефицит)} ч, переработка на других это покрывает`;
  } else if (moreHours('0', нетто)) {
    подпись = `${основа}: минус — это переработка`;
  }
  return { значение: formatHours(нетто), подпись };
}

/** Places filled by posts in a group: filled of required, the shortage, and people above the posts apart. */
export function местаПоПостам(g: Pick<StaffingGroup, 'required' | 'assigned' | 'deficit'>): string {
  const требуется = счёт(g.required, 'required');
  const назначено = счёт(g.assigned, 'assigned');
  const недобор = счёт(g.deficit, 'deficit');
  if (требуется === 0) return назначено > 0 ? `постов нет · назначено ${назначено}` : 'постов нет';
  const закрыто = требуется - недобор;
  const части = [`${закрыто} из ${требуется}`];
  if (недобор > 0) части.push(`не хватает ${недобор}`);
  if (назначено > закрыто) части.push(`сверх постов ${назначено - закрыто}`);
  return части.join(' · ');
}

/** Under a short site: its customer and city, else its legal entity; names isolated. */
export function гдеОбъект(i: StaffingOut['items'][number]): string {
  const части = [текстИлиПрочерк(i.customer_name, 'customer_name'), текстИлиПрочерк(i.city, 'city')].filter(
    (x): x is string => x !== null,
  );
  return части.length > 0
    ? части.map((ч) => isolate(ч)).join(' · ')
    : isolate(нужныйТекст(i.legal_entity_name, 'legal_entity_name'));
}

// ── "Кому перевести" ──────────────────────────────────────────────────────────────────────

export function первыеВыплаты(items: readonly PayoutRegisterRow[]): {
  строки: PayoutRegisterRow[];
  ещё: string | null;
} {
  return {
    строки: items.slice(0, ПОТОЛОК_РЕЕСТРА),
    ещё:
      items.length > ПОТОЛОК_РЕЕСТРА
        ? `Показаны первые двенадцать из ${countLabel(items.length, ИЗ_СТРОК)}. Весь реестр — в выгрузке.`
        : null,
  };
}

export function подписьВыплаты(r: Pick<PayoutRegisterRow, 'legal_entity_name' | 'payout_last4'>): string {
  const юрлицо = isolate(нужныйТекст(r.legal_entity_name, 'legal_entity_name'));
  const цифры = текстИлиПрочерк(r.payout_last4, 'payout_last4');
  return цифры ? `${юрлицо} · •••• ${цифры}` : `${юрлицо} · реквизитов нет`;
}

/** The note under "Всего за месяц": people with zero to pay are not in the register. */
export function примечаниеВсего(р: PayoutRegisterOut, сводка: PayrollSummaryOut | undefined): string {
  const вРеестре = счёт(р.total_employees, 'total_employees');
  // The summary's count only adds a comparison; one that cannot be read leaves it out.
  const всего = попытка(() => (сводка ? счёт(сводка.total_employees, 'total_employees') : null), null);
  if (всего !== null && всего > вРеестре) {
    return `${countLabel(вРеестре, ЛЮДИ)} из ${всего}: с нулём к выплате не переводят`;
  }
  return countLabel(вРеестре, ЛЮДИ);
}

// ── Losses ────────────────────────────────────────────────────────────────────────────────

export function разрез(rows: readonly LossCut[] | undefined): { строки: LossCut[]; ещё: string | null } {
  const все = rows ?? [];
  return {
    строки: все.slice(0, ПОТОЛОК_РАЗРЕЗА),
    ещё:
      все.length > ПОТОЛОК_РАЗРЕЗА
        ? `Показаны первые ${ПОТОЛОК_РАЗРЕЗА} из ${countLabel(все.length, ИЗ_СТРОК)}.`
        : null,
  };
}
