// The address vocabulary of the section «Расчёт»: its view slugs, filter keys with their fixed
// values and panel kinds. Every value here stands in addresses people send each other (a link to a
// site's timesheet for May opens at May for a colleague), in the cases queue and in the person
// card, so a value once written is never changed.
// Decisions:
// - Constants only, and a leaf: it imports nothing but the two shared modules whose names the
//   person card also needs (the settlement address and the debts transfer). Those names are taken
//   over from there rather than written twice, so the card and this section can never disagree.
// - One key per meaning across the section's views: the month is `f.period` everywhere, the site
//   `f.site`, the legal entity `f.entity`, so one screen has one link.
// - The open sheet is named by its id, never by site and month: a site has two sheets in one month
//   when a person is employed by two legal entities.
// - The official period is named by its id, never by dates: the server computes its bounds, and
//   dates would let an address name a period that does not exist.
// - A panel id never holds a colon or a comma (they separate kind from id and panel from panel);
//   where an id carries a month and a site they are joined by a tilde, which stays bare in the
//   address: `sheet-tariff:2026-07~<site id>`. A month alone, or nothing after the tilde, is all
//   sites.
import { DEBTS_TRANSFER_ID, PANEL_DEBTS_TRANSFER } from '@/shared/debts/перенос';
import {
  ВИД_РАСЧЁТА_СОТРУДНИКА,
  ОТБОР_ПО,
  ОТБОР_С,
  ОТБОР_СОТРУДНИКА,
} from '@/shared/payroll/расчёт-сотрудника';

// ── Views, in the order of the tab strip ──────────────────────────────────────────────────

export const VIEW_SHEETS = 'sheets';
export const VIEW_TIMESHEET = 'timesheet';
export const VIEW_OFFICIAL = 'official';
export const VIEW_SUMMARY = 'summary';
export const VIEW_DEBTS = 'debts';
export const VIEW_DEDUCTIONS = 'deductions';
/** The same slug the person card leads to. */
export const VIEW_SETTLEMENT = ВИД_РАСЧЁТА_СОТРУДНИКА;

export type PayrollView =
  | typeof VIEW_SHEETS
  | typeof VIEW_TIMESHEET
  | typeof VIEW_OFFICIAL
  | typeof VIEW_SUMMARY
  | typeof VIEW_DEBTS
  | typeof VIEW_DEDUCTIONS
  | typeof VIEW_SETTLEMENT;

// ── Filters (`f.<key>` in the address) ────────────────────────────────────────────────────

/** The month as year-month (2026-07). */
export const FILTER_PERIOD = 'period';
/** A site id. */
export const FILTER_SITE = 'site';
/** A legal entity id. */
export const FILTER_LEGAL_ENTITY = 'entity';
/** A customer id. */
export const FILTER_CUSTOMER = 'customer';
/** Kind of sheet in the registry. */
export const FILTER_KIND = 'kind';
/** Only the management-staff sheet, which has no site. */
export const KIND_ADMIN = 'admin';
/** Only site sheets. */
export const KIND_SITE = 'site';
/** A sheet state code, e.g. `draft`. */
export const FILTER_STATUS = 'status';
/** Whether sheets carry money; absent: all. */
export const FILTER_MONEY = 'money';
/** "К выплате". */
export const MONEY_PAYABLE = 'payable';
/** "Без денег". */
export const MONEY_EMPTY = 'empty';
/** The open sheet, by id. */
export const FILTER_SHEET = 'sheet';
/** The list column of the sheets view. */
export const FILTER_LIST = 'list';
/** The list column collapsed. */
export const LIST_HIDDEN = 'off';
/** Which block of the summary to bring into view; it narrows no data. */
export const FILTER_FOCUS = 'focus';
export const FOCUS_STAFFING = 'staffing';
/** A debt kind code, e.g. `uniform`. */
export const FILTER_DEBT_TYPE = 'debt';
/** A debt state code, e.g. `active`. */
export const FILTER_DEBT_STATUS = 'debtstate';
/** Only debts still open, with `ONLY_OPEN`. */
export const FILTER_ONLY_OPEN = 'open';
export const ONLY_OPEN = 'on';
/** A deduction kind on the deductions tab; absent: all deductions. */
export const FILTER_DEDUCTION = 'deduction';
/** The official period, by id; absent or empty: the newest period. */
export const FILTER_OFFICIAL_PERIOD = 'official';
/** Official rows by state, e.g. `check_details`. */
export const FILTER_ROW_STATE = 'state';
/** The person on the settlement tab, an employee id. */
export const FILTER_EMPLOYEE = ОТБОР_СОТРУДНИКА;
/** First month of the settlement, year-month; absent: the server chooses. */
export const FILTER_FROM = ОТБОР_С;
/** Last month of the settlement, year-month; absent: the server chooses. */
export const FILTER_TO = ОТБОР_ПО;

// ── Panel kinds (`p=<kind>:<id>`) ─────────────────────────────────────────────────────────

/** Joins a month and a site id in one panel id: `2026-07~<site id>`. */
export const РАЗДЕЛИТЕЛЬ_ОБЪЕКТА = '~';

/** Id: the tariff row's id. */
export const PANEL_SHEET_ROW = 'sheet-row';
/** Id: the person's calculation in the sheet (`PayrollEmployeeOut.id`), not the employee id. */
export const PANEL_SHEET_PERSON = 'sheet-person';
/** Id: the sheet id. */
export const PANEL_SHEET_REVIEW = 'sheet-review';
/** Id: the sheet id. */
export const PANEL_SHEET_ADD = 'sheet-add';
/** Id: the month, or the month, a tilde and a site id. */
export const PANEL_SHEET_GENERATE = 'sheet-generate';
/** Id: the month. */
export const PANEL_SHEET_RECALC = 'sheet-recalc';
/** Id: the month, or the month, a tilde and a site id. */
export const PANEL_SHEET_TARIFF = 'sheet-tariff';
/** Id: `TS_UNASSIGNED_ALL`, or the month, a tilde and a site id. */
export const PANEL_TS_UNASSIGNED = 'ts-unassigned';
/** All sites, nobody marked in advance (the cases queue opens it so). */
export const TS_UNASSIGNED_ALL = 'all';
/** Id: the official row's id. */
export const PANEL_TRANCHES = 'official-row';
/** Id: the employee id. */
export const PANEL_WRITS = 'official-writs';
/** Id: the employee id. */
export const PANEL_OFFICIAL_EMPLOYEE = 'official-employee';
/** Id: the official period id. */
export const PANEL_REVIEW = 'official-review';
/** Id: the official period id. */
export const PANEL_IMPORT = 'official-import';
/** Id: the debt id. */
export const PANEL_DEBT = 'debt-card';
export { PANEL_DEBTS_TRANSFER, DEBTS_TRANSFER_ID };
