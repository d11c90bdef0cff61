// The column catalogue of the pay sheet: the template columns the server sends with the grid turned
// into grid columns, and for every cell what is shown, how it behaves, why it cannot be typed into
// here and which panel it opens. Pure functions of the grid answer and the options, rebuilt on
// every render.
// Decisions:
// - Titles are the customer's: a template column's title is the server's `title`, never reworded.
//   In the customer's forms the two official columns are titled against their meaning, so the
//   meaning is carried by a subtitle and a header explanation chosen by the column's CODE.
// - Unknown, calculated zero and cascade zero are three facts drawn three ways: "—" for a person
//   not yet calculated (or a reason that makes the number unknown), a muted "0" for a calculated
//   nothing, a "0" on a grey fill for a zero made by the deduction cascade. A blocked cell is told
//   by its dashed border, never by grey.
// - A person's values (advance, official part, total, deductions on the person) stand once, on the
//   person's first tariff row; continuation rows say where they are and open the person panel, and
//   footers count them once. Where a value lies is decided by the data, not by the column's kind:
//   a bonus the server puts on the person shows once even for a person with two posts.
// - The hourly rate is never typed into a cell: it is computed and opens the row panel, where the
//   tariff is changed as a period sum with a norm, a target sum or a direct rate.
// - A column that requires a basis never becomes typable: the basis does not fit into a cell and
//   the server would refuse the amount without it, so the cell leads to the person panel.
// - The translation of the server's behaviours into the grid's is made in one place (`поведение`);
//   an input column while editing is not allowed is `blocked`, since a press that saves nothing
//   must not pass for an input, and its reason carries the screen's `blockedReason`.
// - An official amount hidden from the viewer's role (null) reads "—" with the reason that it is
//   not shown, never a calculated "0": a zero there would tell the person nothing was paid.
// - Negative amounts do not exist on a pay sheet (a recovery lowers the tariff), so a minus sign is
//   refused like any non-number; typing and paste go through the same check.
// - A field of another server version is never drawn as something it is not: a required amount
//   that is absent or not whole kopecks, a name that is not text, a payment day that is no day
//   throw `UnreadableField` and the grid puts the marker in that cell alone; a template column that
//   cannot be read becomes a column of markers. A payment day that cannot be read never reads as
//   "not marked yet": the requisites stand with the marker where the day would be.
import { UnreadableField } from '@/shared/api/types';
import { createElement } from 'react';
import {
  COLUMN_ACCRUED,
  COLUMN_ADVANCE,
  COLUMN_HOURS,
  COLUMN_OFFICIAL_PAID,
  COLUMN_OFFICIAL_REST,
  COLUMN_RATE,
  COLUMN_TOTAL,
  type PayrollColumnOut,
  type PayrollEmployeeOut,
  type PayrollRowOut,
  type PayrollTotalsOut,
} from '@/shared/api/endpoints/payroll';
import type { Kopecks } from '@/shared/api/types';
import type { CellBehaviour, CellSource, CellState, CellValidator, GridColumn } from '@/shared/grid';
import { formatHours } from '@/shared/hours/format';
import { formatKopecks, formatRateWholeRubles } from '@/shared/money/format';
import { moneyErrorText, parseRublesToKopecks } from '@/shared/money/parse';
import { countLabel, type PluralForms } from '@/shared/text/plural';
import { formatDateOnly } from '@/shared/time/format';
import { Unreadable, UNREADABLE } from '@/shared/ui/unreadable';
import { PANEL_SHEET_PERSON, PANEL_SHEET_ROW } from '../route';
import { авансВКолонке, перенесённыйАванс } from './аванс';
import { подсказкаМесяца } from './месяц';
import { причинаПустоты, ТЕКСТ_ПРИЧИНЫ, неизвестноИз } from './причины';
import { sumShown, type SheetRow } from './rows';
import { деньИлиНет, копейки, копейкиИлиНет, поле, счёт, текст, текстИлиНет } from './чтение';
import { ИмяВСетке } from './ИмяВСетке';

export const COLUMN_EMPLOYEE = 'employee';
export const COLUMN_POST = 'post';
export const COLUMN_PAYOUT_DETAILS = 'payout_details';

export interface SheetColumnsOptions {
  columns: readonly PayrollColumnOut[];
  totals: PayrollTotalsOut;
  calculated: boolean;
  canEdit: boolean;
  /** Why cells may not be edited; required whenever `canEdit` is false. */
  blockedReason: string | null;
  periodTitle: string | null;
  onOpenPerson: (row: SheetRow) => void;
}

export type Уровень = 'row' | 'employee';

type Колонка = Pick<
  PayrollColumnOut,
  'code' | 'title' | 'kind' | 'kind_title' | 'behaviour' | 'lock_reason' | 'source_note' | 'requires_basis'
>;

const ЧЕЛОВЕК: PluralForms = ['человек', 'человека', 'человек'];
const СТРОК: PluralForms = ['строка', 'строки', 'строк'];

// Tones: a muted calculated zero, the grey fill of a cascade zero, the medium weight of the total.
export const ТОН_НОЛЬ = 'text-text-sub-600';
export const ТОН_КАСКАД = 'bg-bg-soft-200 text-text-sub-600';
export const ТОН_ИТОГ = 'font-medium';
export const ТОН_ИСКЛЮЧЕНА = 'text-warning-base';

// ── Header ────────────────────────────────────────────────────────────────────────────────

export const ПОДСКАЗКА_ПО_КОДУ: Readonly<Record<string, string>> = {
  hours: 'факт по табелю',
  rate: '₽ в час',
  accrued: 'по часам и тарифу',
  advance: 'удержано авансов',
  official_paid: 'уже выплачено',
  official_rest: 'остаток к выплате',
  total: 'на карту',
};

export const ПОЯСНЕНИЕ_ПО_КОДУ: Readonly<Record<string, string>> = {
  hours: 'Факт часов по табелю за период. Правится в табеле, а не здесь.',
  rate: 'Ставка за час. Хранится дробной, а показывается целой: считать надо от суммы за период, иначе человек недополучит на округлении.',
  accrued: 'Начислено по этой тарифной строке: сумма за период умножить на факт часов и разделить на норму.',
  advance:
    'Аванс этого месяца — принятые заявки подотчёта с этим получателем — удерживается первым, до прочих удержаний. Сюда же ложится неудержанный аванс прошлых месяцев: он удерживается вместе с долгами.',
  official_paid:
    'Уже выплачено официально в связанном периоде. Заголовок бланка про «получать» — слова заказчика; значение здесь про выплаченное. Вместе с остатком вычитается из начисленного до каскада удержаний.',
  official_rest:
    'Остаток официальной части к выплате. Вместе с уже выплаченным вычитается из начисленного до каскада удержаний: 85 000 минус 25 935 минус 25 934 равно 33 131.',
  total: 'Всего к выплате после каскада удержаний — то, что уходит человеку на карту.',
};

const ПОЯСНЕНИЕ_УДЕРЖАНИЯ_ШАПКИ =
  'Удержание по человеку, а не по тарифной строке: применяется ровно один раз, сколько бы постов у него ни было.';

const ШИРИНА_ПО_КОДУ: Readonly<Record<string, number>> = {
  hours: 84,
  rate: 92,
  accrued: 132,
  advance: 124,
  official_paid: 152,
  official_rest: 152,
  total: 144,
  payout_details: 148,
  salary_on_sites: 152,
  bonus_other: 130,
};
const ШИРИНА_ПО_ВИДУ: Readonly<Record<string, number>> = {
  accrual: 120,
  deduction: 116,
  official_split: 148,
  service: 120,
  total: 144,
};

const изТаблицы = <T>(таблица: Readonly<Record<string, T>>, ключ: string): T | undefined =>
  Object.hasOwn(таблица, ключ) ? таблица[ключ] : undefined;

const сТочкой = (текст: string): string => {
  const t = текст.trimEnd();
  return /[.!?]$/u.test(t) ? t : `${t}.`;
};

/** A server text with something in it, else null; a value that is not text counts as none. */
const непустой = (value: unknown): string | null =>
  typeof value === 'string' && value.trim() !== '' ? value.trim() : null;

/** The header explanation: the server's note, else the catalogue's own text, then the lock reason. */
export function пояснениеЗаголовка(c: Колонка): string | undefined {
  const заметка = непустой(c.source_note) ? c.source_note : null;
  const главное =
    заметка ??
    изТаблицы(ПОЯСНЕНИЕ_ПО_КОДУ, c.code) ??
    (c.kind === 'deduction' ? ПОЯСНЕНИЕ_УДЕРЖАНИЯ_ШАПКИ : null);
  const замок = c.behaviour === 'locked' ? непустой(c.lock_reason) : null;
  if (замок === null) return главное ?? undefined;
  return главное ? `${сТочкой(главное)} ${сТочкой(замок)}` : сТочкой(замок);
}

export const ширинаКолонки = (c: Pick<Колонка, 'code' | 'kind'>): number =>
  изТаблицы(ШИРИНА_ПО_КОДУ, c.code) ?? изТаблицы(ШИРИНА_ПО_ВИДУ, c.kind) ?? 124;

export const текстовая = (c: Pick<Колонка, 'code' | 'kind'>): boolean =>
  c.kind === 'service' && c.code !== COLUMN_HOURS && c.code !== COLUMN_RATE;

// ── Where a value lies and what it is ─────────────────────────────────────────────────────

const ЛИЧНЫЕ = new Set([COLUMN_ADVANCE, COLUMN_OFFICIAL_PAID, COLUMN_OFFICIAL_REST, COLUMN_TOTAL]);
const ЛИЧНЫЕ_ВИДЫ = new Set(['deduction', 'total', 'official_split']);

export function уровень(person: PayrollEmployeeOut, c: Pick<Колонка, 'code' | 'kind'>): Уровень {
  if (ЛИЧНЫЕ.has(c.code)) return 'employee';
  if (c.code === COLUMN_ACCRUED) return 'row';
  if (person.amounts && Object.hasOwn(person.amounts, c.code)) return 'employee';
  if ((person.rows ?? []).some((r) => r.amounts && Object.hasOwn(r.amounts, c.code))) return 'row';
  return ЛИЧНЫЕ_ВИДЫ.has(c.kind) ? 'employee' : 'row';
}

/** The number of a template cell; null: the server sent nothing for it, which is not zero. */
export function суммаЯчейки(r: SheetRow, c: Pick<Колонка, 'code' | 'kind'>, lvl: Уровень): number | null {
  const p = r.employee;
  switch (c.code) {
    case COLUMN_ACCRUED:
      return r.row ? копейки(r.row.accrued, 'accrued') : null;
    case COLUMN_ADVANCE:
      return авансВКолонке(p);
    case COLUMN_OFFICIAL_PAID:
      return копейкиИлиНет(p.official_paid, 'official_paid');
    case COLUMN_OFFICIAL_REST:
      return копейкиИлиНет(p.official_rest, 'official_rest');
    case COLUMN_TOTAL:
      return копейки(p.total_payout, 'total_payout');
  }
  const из = lvl === 'row' ? r.row?.amounts : p.amounts;
  return из && Object.hasOwn(из, c.code) ? (из[c.code] ?? null) : null;
}

// ── Reasons ───────────────────────────────────────────────────────────────────────────────

export function поясненияПоКоду(c: Pick<Колонка, 'code' | 'kind'>, p: PayrollEmployeeOut): string {
  const официальная = (p.official_paid ?? 0) + (p.official_rest ?? 0);
  switch (c.code) {
    case COLUMN_ACCRUED:
      return ПОЯСНЕНИЕ_ПО_КОДУ.accrued!;
    case COLUMN_OFFICIAL_PAID:
      return `Уже выплачено официально в связанном периоде: ${formatKopecks(p.official_paid ?? 0)}. Заголовок бланка про «получать» — слова заказчика, значение здесь про выплаченное.`;
    case COLUMN_OFFICIAL_REST:
      return `Остаток официальной части к выплате: ${formatKopecks(p.official_rest ?? 0)}. Вместе с уже выплаченным это ${formatKopecks(официальная)} — столько вычитается из начисленного ДО каскада удержаний.`;
    case COLUMN_ADVANCE: {
      const carried = перенесённыйАванс(p);
      if (carried === 0)
        return 'Принятые заявки подотчёта с указанным получателем. Удерживаются первыми, до прочих удержаний.';
      if (p.advance_total === 0)
        return `Это неудержанный аванс прошлых месяцев ${formatKopecks(carried)}: он удерживается вместе с долгами, после официальной части.`;
      return `Аванс этого месяца ${formatKopecks(p.advance_total)} и неудержанный аванс прошлых месяцев ${formatKopecks(carried)}: он удерживается вместе с долгами, после официальной части и аванса месяца.`;
    }
    case COLUMN_TOTAL:
      return `Всего к выплате после каскада: начислено ${formatKopecks(p.accruals_total)}, официальная часть ${formatKopecks(официальная)}, аванс ${formatKopecks(авансВКолонке(p))}.`;
  }
  if (c.kind === 'deduction')
    return 'Удержание по человеку, а не по тарифной строке: оно применяется ровно один раз, сколько бы постов у него ни было.';
  return 'Значение по колонке шаблона.';
}

export function почемуНеПосчитан(
  p: PayrollEmployeeOut,
  row: PayrollRowOut | null,
  calculated: boolean,
): string {
  const причина = причинаПустоты(p, row);
  if (причина) return ТЕКСТ_ПРИЧИНЫ[причина];
  return calculated
    ? 'По этому человеку расчёт ещё не проводился: сумма неизвестна, а не равна нулю.'
    : 'Расчёт по этой ведомости ещё не проводился: суммы неизвестны, а не равны нулю.';
}

export function почемуТакаяСтавка(row: PayrollRowOut | undefined): string {
  if (!row) return 'Тарифной строки нет, значит нет и ставки.';
  if (row.row_type === 'salary') return 'У строки-оклада ставки нет: начисление задано суммой.';
  if (row.rate_mode === 'direct')
    return 'Ставка задана прямо, рублями за час: начисление — ставка × часы. Изменить её можно в панели строки.';
  if (row.rate_mode === 'by_target')
    return 'Ставка выведена из целевой суммы и часов, а не вводится числом. Здесь она округлена до рубля, а начисление равно целевой сумме. Изменить её можно целевой суммой — в панели строки.';
  return 'Ставка считается из суммы за период и нормы часов, а не вводится числом. Здесь она округлена до рубля, а начисление считается точно: от округлённой ставки вышло бы, например, 84 816 вместо 85 000. Изменить её можно парой «сумма за период и норма» либо целевой суммой — в панели строки.';
}

/** The server's behaviour in the grid's words. */
export function поведение(c: Pick<Колонка, 'behaviour'>, canEdit: boolean): CellBehaviour {
  switch (c.behaviour) {
    case 'locked':
      return 'blocked';
    case 'foreign':
      return 'linked';
    case 'input':
      return canEdit ? 'input' : 'blocked';
    default:
      return 'computed';
  }
}

/** A step's own text with the lock reason, the screen's blocked reason and the column's note. */
export function причина(
  текст: string,
  c: Колонка,
  o: Pick<SheetColumnsOptions, 'canEdit' | 'blockedReason'>,
): string {
  const части = [текст];
  const замок = c.behaviour === 'locked' ? непустой(c.lock_reason) : null;
  if (замок) части.push(замок);
  if (c.behaviour === 'input' && !o.canEdit && o.blockedReason?.trim()) части.push(o.blockedReason.trim());
  const заметка = непустой(c.source_note);
  if (заметка) части.push(заметка);
  return части.join(' ');
}

const панельЧеловека = (r: SheetRow, focus?: string): CellSource => ({
  panel: PANEL_SHEET_PERSON,
  id: r.employee.id,
  ...(focus ? { focus } : {}),
});
const панельСтроки = (row: PayrollRowOut, focus?: string): CellSource => ({
  panel: PANEL_SHEET_ROW,
  id: row.id,
  ...(focus ? { focus } : {}),
});

export function источник(r: SheetRow, lvl: Уровень, code: string): CellSource | undefined {
  if (lvl === 'employee') return панельЧеловека(r, code);
  return r.row ? панельСтроки(r.row, code) : undefined;
}

// ── Editing form ──────────────────────────────────────────────────────────────────────────

/** 0 → ""; whole roubles without grouping, ",kk" only when kopecks are not zero: "25934", "1,50". */
export function рублямиДляПравки(value: number | null | undefined): string {
  if (!value) return '';
  const знак = value < 0 ? '-' : '';
  const m = Math.abs(value);
  const рубли = Math.trunc(m / 100);
  const копейки = m % 100;
  return копейки === 0 ? `${знак}${рубли}` : `${знак}${рубли},${String(копейки).padStart(2, '0')}`;
}

/** The one check of a typed and a pasted amount; `title` is the column's header title. */
export function validateCell(
  value: string,
  _cell: CellState,
  columnId: string,
  title: string = columnId,
): string | null {
  const текст = value.trim();
  if (текст === '') return null;
  const разбор = parseRublesToKopecks(текст);
  return разбор.ok ? null : moneyErrorText(разбор.reason, `сумму по колонке «${title}»`);
}

/** `validateCell` bound to the titles of the sheet's columns, as the grid calls it. */
export function проверкаЯчеек(columns: readonly Pick<PayrollColumnOut, 'code' | 'title'>[]): CellValidator {
  const титулы = new Map(columns.map((c) => [поле(c, 'code'), поле(c, 'title')]));
  return (value, cell, columnId) => {
    const титул = титулы.get(columnId);
    return validateCell(value, cell, columnId, typeof титул === 'string' ? титул : columnId);
  };
}

// ── Cells ─────────────────────────────────────────────────────────────────────────────────

const ВТОРАЯ_СТРОКА_ИТОГОВ =
  'Удержания, официальная часть и итог висят на человеке, а не на тарифной строке: они стоят в первой его строке. Сложить их дважды нельзя — человеку удержат вдвое.';
const ТРЕБУЕТ_ОСНОВАНИЯ =
  'Эта колонка требует основания: без него сумма не сохранится, а вписать его в ячейку негде. Введите её в панели человека — там есть поле основания.';
const НЕТ_СТРОКИ_НАЧИСЛЕНИЯ =
  'У человека нет тарифной строки в этой ведомости, значит нет и начисления по ней. Из ведомости его не убрали: удержания и официальная часть у него могут быть.';
const СКРЫТО_ОФИЦИАЛЬНОЕ =
  'Официальная часть вашей роли не показывается: сумма у человека может быть, здесь её не видно. Из итога к выплате она вычтена.';
const КАСКАД =
  'Не удержано: не хватило начисленного. Авансы удержаны полностью, остаток ушёл в долг, прочие удержания не проставлены. Строка вынесена в полосу проверки.';

function ячейкаРеквизитов(r: SheetRow): CellState {
  const p = r.employee;
  const source = панельЧеловека(r, COLUMN_PAYOUT_DETAILS);
  const last4 = текстИлиНет(p.payout_last4, 'payout_last4');
  const хвост = last4 ? `•••• ${last4}` : null;
  let дата: string | null;
  try {
    const день = деньИлиНет(p.paid_at, 'paid_at');
    дата = день === null ? null : formatDateOnly(день);
  } catch (error) {
    return {
      text: [хвост, UNREADABLE].filter(Boolean).join(' · '),
      behaviour: 'linked',
      source,
      reason:
        'День выплаты сервер прислал в виде, который программа не может показать: отмечена ли выплата, видно в панели человека. Обновите данные; если повторится — сообщите администратору.',
      render: createElement(
        'span',
        null,
        хвост ? `${хвост} · ` : null,
        createElement(Unreadable, {
          field: 'paid_at',
          record: typeof p.id === 'string' ? p.id : undefined,
          error,
        }),
      ),
    };
  }
  if (!хвост && !дата)
    return {
      text: '',
      behaviour: 'linked',
      source,
      reason:
        'Заявления о реквизитах у человека нет: платить некуда, и в печатной форме эта клетка останется пустой. Заявление заводится в его карточке, вкладка «Выплаты».',
    };
  const reason = дата
    ? `Выплачено ${дата}${p.paid_amount !== null ? ` на ${formatKopecks(копейки(p.paid_amount, 'paid_amount'))}` : ''}. Номер целиком не показывается ни здесь, ни в печати: только последние четыре цифры.`
    : 'Реквизиты из действующего заявления. Выплата по этой строке пока не отмечена — отметить её можно в панели человека.';
  return { text: [хвост, дата].filter(Boolean).join(' · '), behaviour: 'linked', source, reason };
}

/** The cell of a template column in one grid row. */
/** The grid row's tariff row: absent is none; one that came as no record cannot be drawn. */
function строкаИз(r: SheetRow): PayrollRowOut | null {
  if (r.row === undefined) return null;
  if (typeof r.row !== 'object' || r.row === null) throw new UnreadableField('rows', r.row);
  return r.row;
}

export function ячейка(
  r: SheetRow,
  c: Колонка,
  o: Pick<SheetColumnsOptions, 'canEdit' | 'blockedReason' | 'calculated' | 'periodTitle'>,
): CellState {
  const p = r.employee;
  const row = строкаИз(r);
  if (c.code === COLUMN_HOURS) {
    return {
      text: row?.hours ? formatHours(row.hours) : '—',
      behaviour: 'linked',
      reason: row
        ? 'Часы приходят из табеля объекта за этот месяц. Править их надо там: ведомость их только читает.'
        : 'Тарифной строки нет, значит нет и часов.',
      source: row ? панельСтроки(row, c.code) : undefined,
    };
  }
  if (c.code === COLUMN_RATE) {
    return {
      text: row?.rate ? formatRateWholeRubles(row.rate) : '—',
      behaviour: 'computed',
      reason: почемуТакаяСтавка(r.row),
      source: row ? панельСтроки(row, c.code) : undefined,
    };
  }
  if (c.code === COLUMN_PAYOUT_DETAILS) {
    if (r.isFirstOfEmployee) return ячейкаРеквизитов(r);
    return {
      text: '',
      behaviour: 'linked',
      reason: 'Реквизиты у человека одни на все его тарифные строки: они в первой.',
      source: панельЧеловека(r, c.code),
    };
  }
  const lvl = уровень(p, c);
  if (lvl === 'employee' && !r.isFirstOfEmployee)
    return { text: '', behaviour: 'linked', reason: ВТОРАЯ_СТРОКА_ИТОГОВ, source: панельЧеловека(r, c.code) };

  const value = суммаЯчейки(r, c, lvl);
  const behaviour = поведение(c, o.canEdit);
  const source = источник(r, lvl, c.code);
  const своя = (текст: string) => причина(текст, c, o);
  const посчитан = p.calculated_at !== null;
  const подсказка = (v: number) => подсказкаМесяца(c, p, v, o.periodTitle);

  if (c.behaviour === 'input' && o.canEdit) {
    const text = value ? formatKopecks(value) : '';
    if (c.requires_basis) return { text, behaviour: 'linked', reason: своя(ТРЕБУЕТ_ОСНОВАНИЯ), source };
    return { text, behaviour: 'input', raw: рублямиДляПравки(value), reason: своя(поясненияПоКоду(c, p)) };
  }
  if (value === null) {
    if (c.code === COLUMN_OFFICIAL_PAID || c.code === COLUMN_OFFICIAL_REST)
      return { text: '—', behaviour, reason: своя(СКРЫТО_ОФИЦИАЛЬНОЕ), className: ТОН_НОЛЬ };
    if (текстовая(c)) return { text: '', behaviour, reason: своя(поясненияПоКоду(c, p)), source };
    if (!row && lvl === 'row') return { text: '', behaviour, reason: своя(НЕТ_СТРОКИ_НАЧИСЛЕНИЯ) };
    if (!посчитан)
      return { text: '—', behaviour, reason: своя(почемуНеПосчитан(p, row, o.calculated)), source };
    const текст =
      подсказка(0) ??
      (c.kind === 'deduction'
        ? 'Расчёт прошёл, и по этой колонке не удержано ничего. Это ноль, а не «не заполнено».'
        : 'Расчёт прошёл, и по этой колонке не начислено ничего. Это ноль, а не «не заполнено».');
    return { text: '0', behaviour, reason: своя(текст), source, className: ТОН_НОЛЬ };
  }
  if (!посчитан && value === 0)
    return { text: '—', behaviour, reason: своя(почемуНеПосчитан(p, row, o.calculated)), source };
  if (value === 0 && (c.code === COLUMN_ACCRUED || c.code === COLUMN_TOTAL)) {
    const пустота = причинаПустоты(p, c.code === COLUMN_ACCRUED ? row : null);
    if (пустота && неизвестноИз(пустота))
      return { text: '—', behaviour, reason: своя(ТЕКСТ_ПРИЧИНЫ[пустота]), source };
  }
  if (value === 0 && p.flag_zeroed_by_cascade && (c.kind === 'deduction' || c.kind === 'total')) {
    const h = подсказка(0);
    return {
      text: '0',
      behaviour,
      reason: своя(h ? `${КАСКАД} ${h}` : КАСКАД),
      source,
      className: ТОН_КАСКАД,
    };
  }
  if (c.code === COLUMN_TOTAL && value === 0) {
    const текст =
      p.accruals_total > 0
        ? 'Ноль штатный: начисления равны официальной части, на карту не идёт ничего. Это не замечание, и в полосу проверки строка не попадает.'
        : 'Начислено ноль, поэтому и на карту ноль: в этом месяце у человека нет ни часов, ни окладной суммы.';
    return { text: '0', behaviour, reason: своя(текст), source };
  }
  const пояснение = поясненияПоКоду(c, p);
  const h = подсказка(value);
  const текст = h === null ? пояснение : value === 0 ? h : `${пояснение} ${h}`;
  return {
    text: formatKopecks(value),
    behaviour,
    reason: своя(текст),
    source,
    className: c.code === COLUMN_TOTAL ? ТОН_ИТОГ : undefined,
  };
}

// ── Footers ───────────────────────────────────────────────────────────────────────────────

export function подвал(
  c: Колонка,
  rows: readonly SheetRow[],
  totals: PayrollTotalsOut,
  calculated: boolean,
): CellState | null {
  if (c.code === COLUMN_HOURS || c.code === COLUMN_RATE) return null;
  let сумма: number;
  if (c.code === COLUMN_ACCRUED) сумма = копейки(поле(totals, 'accrued'), 'totals.accrued');
  else if (c.code === COLUMN_TOTAL) сумма = копейки(поле(totals, 'total_payout'), 'totals.total_payout');
  else if (c.kind === 'service') return null;
  else
    сумма = sumShown(rows, (r) => {
      const lvl = уровень(r.employee, c);
      if (lvl === 'employee' && !r.isFirstOfEmployee) return null;
      return суммаЯчейки(r, c, lvl) as Kopecks | null;
    });
  return {
    text: сумма === 0 && !calculated ? '—' : formatKopecks(сумма),
    behaviour: 'computed',
    className: c.code === COLUMN_TOTAL ? ТОН_ИТОГ : undefined,
  };
}

/** A template column of another server version: its header and every cell show the marker. */
function колонкаНеЧитается(c: unknown, место: number, error: unknown): GridColumn<SheetRow> {
  const код = поле(c, 'code');
  const сбой = () => {
    throw error;
  };
  return {
    id: typeof код === 'string' && код !== '' ? код : `#колонка-${место}`,
    title: UNREADABLE,
    width: 124,
    align: 'right',
    cell: сбой,
    footer: сбой,
  };
}

// ── The two own columns ───────────────────────────────────────────────────────────────────

function причинаИмени(r: SheetRow): string {
  const дальше =
    'Каскад удержаний, официальная часть и итог разобраны в панели человека. Сама фамилия правится в карточке.';
  if (r.isFirstOfEmployee) return дальше;
  const какая = r.indexInEmployee === 2 ? 'Вторая' : `${r.indexInEmployee}-я`;
  return `${какая} тарифная строка того же человека (${r.indexInEmployee} из ${r.rowsOfEmployee}). Удержания и итог у него одни на все строки и стоят в первой. ${дальше}`;
}

function ячейкаПоста(r: SheetRow): CellState {
  const row = строкаИз(r);
  if (!row)
    return {
      text: '',
      behaviour: 'linked',
      reason:
        'У человека в этой ведомости нет ни одной тарифной строки: на пост он не назначен. Удержания и официальная часть при этом могут быть, поэтому из ведомости он не убран.',
    };
  const тип = текст(row.row_type_title, 'row_type_title');
  const text = текстИлиНет(row.post_name, 'post_name') ?? тип;
  if (row.is_excluded) {
    const основание = текстИлиНет(row.exclusion_basis, 'exclusion_basis')?.trim();
    return {
      text,
      behaviour: 'blocked',
      className: ТОН_ИСКЛЮЧЕНА,
      reason: `Строка выведена из расчёта: ${основание ? основание : 'основание не записано'}.`,
    };
  }
  return {
    text,
    behaviour: 'linked',
    reason: `${тип}. Пост меняется переводом в карточке человека; часы, ставка и начисление разобраны в панели строки.`,
    source: панельСтроки(row),
  };
}

export function buildColumns(o: SheetColumnsOptions): GridColumn<SheetRow>[] {
  const имя: GridColumn<SheetRow> = {
    id: COLUMN_EMPLOYEE,
    title: 'Фамилия и имя',
    width: 216,
    sticky: true,
    always: true,
    align: 'left',
    cell: (r) => {
      const имя = текст(r.employee.employee_name, 'employee_name');
      return {
        text: имя,
        behaviour: 'linked',
        reason: причинаИмени(r),
        render: createElement(ИмяВСетке, {
          имя,
          первая: r.isFirstOfEmployee,
          номер: r.indexInEmployee,
          внеРасчёта: r.row?.is_excluded === true,
          открыть: () => o.onOpenPerson(r),
        }),
      };
    },
    footer: () => ({ text: 'Итого по ведомости', behaviour: 'computed' }),
  };
  const пост: GridColumn<SheetRow> = {
    id: COLUMN_POST,
    title: 'Пост',
    subtitle: 'тарифная строка',
    width: 148,
    align: 'left',
    always: true,
    cell: ячейкаПоста,
    footer: (rows) => ({
      text: `${countLabel(счёт(поле(o.totals, 'employees_count'), 'totals.employees_count'), ЧЕЛОВЕК)}, ${countLabel(rows.length, СТРОК)}`,
      behaviour: 'computed',
    }),
  };
  const шаблон = o.columns.map((c, место): GridColumn<SheetRow> => {
    try {
      const код = текст(c.code, 'code');
      const вид = текстИлиНет(c.kind_title, 'kind_title');
      return {
        id: код,
        title: текст(c.title, 'title'),
        subtitle: изТаблицы(ПОДСКАЗКА_ПО_КОДУ, код) ?? (вид ? вид.toLocaleLowerCase('ru') : undefined),
        hint: пояснениеЗаголовка(c),
        width: ширинаКолонки(c),
        align: текстовая(c) ? 'left' : 'right',
        cell: (r) => ячейка(r, c, o),
        footer: (rows) => подвал(c, rows, o.totals, o.calculated),
      };
    } catch (error) {
      return колонкаНеЧитается(c, место, error);
    }
  });
  return [имя, пост, ...шаблон];
}
