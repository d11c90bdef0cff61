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
  return (
    s.total_payout - (s.total_accrued - s.total_official - s.total_advance_withheld - s.total_deductions)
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
  const неизвестно = s.total_unknown_employees ?? 0;
  if (неизвестно > 0)
    return `посчитано ${s.total_employees - неизвестно} из ${s.total_employees}: сумма неполная`;
  return countLabel(s.total_employees, ЛЮДИ);
}

/** A sheet whose sum nobody knows yet: never calculated, or nobody in it has a sum. */
export function суммаНеизвестна(
  s: Pick<SitePayroll, 'calculated' | 'employees' | 'unknown_employees'>,
): boolean {
  return s.calculated === false || (s.employees > 0 && (s.unknown_employees ?? 0) >= s.employees);
}

export interface СтрокаВедомости {
  id: string;
  название: string;
  подпись: string;
  /** Kopecks, or null when unknown ("—"). */
  сумма: number | null;
}

export function строкиВедомостей(items: readonly SitePayroll[]): СтрокаВедомости[] {
  const многоЮрлиц = new Set(items.map((i) => i.legal_entity_id)).size > 1;
  return items.map((i) => {
    const неизвестных = i.unknown_employees ?? 0;
    const части = [
      многоЮрлиц ? `${i.legal_entity_name} · ` : '',
      `${countLabel(i.employees, ЛЮДИ)} · ${formatHours(i.hours_fact)} ч`,
      неизвестных > 0 && неизвестных < i.employees ? ` · без суммы у ${неизвестных}` : '',
    ];
    return {
      id: i.payroll_id,
      название: i.site_name ? i.site_name : 'Административная ведомость',
      подпись: части.join(''),
      сумма: суммаНеизвестна(i) ? null : i.total_payout,
    };
  });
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
  const сПостами = s.items.filter((i) => i.required > 0).length;
  const безПостов = s.items.length - сПостами;
  const закрыто = Math.max(0, сПостами - s.understaffed_sites);
  let подпись = `${закрыто} из ${countLabel(сПостами, ИЗ_ОБЪЕКТОВ)} с постами закрыты полностью`;
  if (безПостов > 0)
    подпись += `; ещё у ${countLabel(безПостов, ИЗ_ОБЪЕКТОВ)} посты не заведены, в доле их нет`;
  return { закрыто, сПостами, подпись };
}

export function наОбъектах(n: number): string {
  return `на ${countLabel(n, НА_ОБЪЕКТАХ)}`;
}

export function примечаниеТребуется(s: Pick<StaffingOut, 'total_required' | 'total_assigned'>): string {
  const основа = `назначено ${s.total_assigned}`;
  return s.total_assigned > s.total_required
    ? `${основа}: перебор на одних объектах не закрывает недобор на других`
    : основа;
}

type Часы = Pick<
  StaffingOut,
  'total_norm_hours' | 'total_fact_hours' | 'total_deficit_hours' | 'total_net_hours'
>;

const число = (v: string | null | undefined): v is string => isLenientDecimal(v);

/** The figure "Недобор в часах" and its caption. */
export function часыНедобора(s: Часы): { значение: string; подпись: string } {
  const нетто = число(s.total_net_hours)
    ? s.total_net_hours
    : число(s.total_deficit_hours)
      ? s.total_deficit_hours
      : null;
  if (нетто === null) {
    return { значение: 'считает табель', подпись: 'табеля с отмеченными сменами за этот месяц ещё нет' };
  }
  const основа = `вышло ${formatHours(число(s.total_fact_hours) ? s.total_fact_hours : '0')} из ${formatHours(
    число(s.total_norm_hours) ? s.total_norm_hours : '0',
  )}`;
  let подпись = основа;
  const дефицит = s.total_deficit_hours;
  if (
    число(s.total_net_hours) &&
    число(дефицит) &&
    moreHours(дефицит, '0') &&
    moreHours(дефицит, s.total_net_hours)
  ) {
    подпись = `${основа}; на объектах с недобором не закрыто ${formatHours(дефицит)} ч, переработка на других это покрывает`;
  } else if (moreHours('0', нетто)) {
    подпись = `${основа}: минус — это переработка`;
  }
  return { значение: formatHours(нетто), подпись };
}

/** Places filled by posts in a group: filled of required, the shortage, and people above the posts apart. */
export function местаПоПостам(g: Pick<StaffingGroup, 'required' | 'assigned' | 'deficit'>): string {
  if (g.required === 0) return g.assigned > 0 ? `постов нет · назначено ${g.assigned}` : 'постов нет';
  const закрыто = g.required - g.deficit;
  const части = [`${закрыто} из ${g.required}`];
  if (g.deficit > 0) части.push(`не хватает ${g.deficit}`);
  if (g.assigned > закрыто) части.push(`сверх постов ${g.assigned - закрыто}`);
  return части.join(' · ');
}

/** Under a short site: its customer and city, else its legal entity. */
export function гдеОбъект(i: StaffingOut['items'][number]): string {
  const части = [i.customer_name, i.city].filter((x): x is string => !!x);
  return части.length > 0 ? части.join(' · ') : i.legal_entity_name;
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
  return r.payout_last4
    ? `${r.legal_entity_name} · •••• ${r.payout_last4}`
    : `${r.legal_entity_name} · реквизитов нет`;
}

/** The note under "Всего за месяц": people with zero to pay are not in the register. */
export function примечаниеВсего(р: PayoutRegisterOut, сводка: PayrollSummaryOut | undefined): string {
  if (сводка && сводка.total_employees > р.total_employees) {
    return `${countLabel(р.total_employees, ЛЮДИ)} из ${сводка.total_employees}: с нулём к выплате не переводят`;
  }
  return countLabel(р.total_employees, ЛЮДИ);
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
