// The pay sheet's column catalog and the templates that title and order it, for every area that
// lays out a sheet (the sheets, payslips and reports show a person's month in the same columns).
// Decisions:
// - A column's code, kind and behaviour are the catalog's; a template only retitles, orders and
//   hides them, so a title typed in the company's words never changes what a column computes.
// - A template that is gone falls back to the default one, so a sheet never loses its columns.
import type { PayrollColumnOut } from '@/shared/api/endpoints/payroll';
import { kopecks } from '@/shared/api/types';
import type { FakeState } from '../../core/state';

type Kind = PayrollColumnOut['kind'];

type Behaviour = PayrollColumnOut['behaviour'];

/** A column as the catalog defines it. */
export interface CatalogColumn {
  code: string;
  catalog_title: string;
  kind: Kind;
  behaviour: Behaviour;
  behaviour_hint: string | null;
  lock_reason: string | null;
  source_note: string | null;
  requires_basis: boolean;
  schedule_default: number | null;
}

/** The titles of the column kinds. */
export const KIND_TITLES: Record<string, string> = {
  accrual: 'Начисление',
  deduction: 'Удержание',
  official_split: 'Официальная часть',
  service: 'Служебная',
  total: 'Итог',
};

const col = (
  code: string,
  catalog_title: string,
  kind: Kind,
  behaviour: Behaviour,
  extra: Partial<CatalogColumn> = {},
): CatalogColumn => ({
  code,
  catalog_title,
  kind,
  behaviour,
  behaviour_hint: null,
  lock_reason: null,
  source_note: null,
  requires_basis: false,
  schedule_default: null,
  ...extra,
});

/** Every column a pay sheet can show, in the catalog's order. */
export const COLUMN_CATALOG: CatalogColumn[] = [
  col('hours', 'Отработано часов', 'service', 'foreign', { behaviour_hint: 'Часы приходят из табеля объекта', source_note: 'Табель объекта за месяц' }),
  col('rate', 'Ставка, ₽/ч', 'service', 'computed', { behaviour_hint: 'Считается из суммы за период и нормы часов' }),
  col('accrued', 'Начислено по тарифу', 'accrual', 'computed', { behaviour_hint: 'Сумма за период × отработанные часы ÷ норма' }),
  col('bonus', 'Премия', 'accrual', 'input', { behaviour_hint: 'Вводится вручную' }),
  col('other_bonus', 'Прочие доплаты', 'accrual', 'input', { behaviour_hint: 'Вводится вручную' }),
  col('official_paid', 'Официально выплачено', 'official_split', 'foreign', {
    source_note: 'Из официального контура: то, что уже выплачено в периоде. В форме компании этот столбец назван «Официально получать»',
  }),
  col('official_rest', 'Официальный остаток', 'official_split', 'foreign', {
    source_note: 'Из официального контура: то, что ещё осталось выплатить. В форме компании этот столбец назван «Официально выдано»',
  }),
  col('advance', 'Аванс', 'deduction', 'foreign', { source_note: 'Авансы из подотчётных денег за месяц и не удержанные ранее' }),
  col('uniform', 'Форма', 'deduction', 'foreign', { source_note: 'Долг за форму по графику удержания', schedule_default: 100_000 }),
  col('tickets', 'Билеты', 'deduction', 'foreign', { source_note: 'Долг за билеты по графику удержания' }),
  col('training', 'Обучение', 'deduction', 'foreign', { source_note: 'Долг за обучение по графику удержания' }),
  col('fine', 'Штраф', 'deduction', 'input', { behaviour_hint: 'Вводится вручную с основанием', requires_basis: true }),
  col('total', 'К выплате', 'total', 'computed', { behaviour_hint: 'Начислено минус официальная часть, аванс и удержания' }),
  col('payout_details', 'Реквизиты выплаты', 'service', 'locked', {
    lock_reason: 'Реквизиты берутся из заявления сотрудника на выплату',
    source_note: 'Последние четыре цифры карты или телефона',
  }),
];

/** The catalog's column of a code. */
export const catalogColumn = (code: string) => COLUMN_CATALOG.find((c) => c.code === code);

/** A template's place for one catalog column. */
export interface TemplateColumn {
  code: string;
  is_visible: boolean;
  title_override: string | null;
}

/** A pay-sheet template: the columns of a kind of sheet in the company's words. */
export interface PrTemplate {
  id: string;
  code: string;
  title: string;
  is_administrative: boolean;
  is_default: boolean;
  is_active: boolean;
  version: number;
  columns: TemplateColumn[];
}

/** The template of an id, or the default one. */
export function templateOf(state: FakeState, id: string): PrTemplate {
  const store = state.store('payroll');
  return store.templates.find((t) => t.id === id) ?? store.templates.find((t) => t.is_default)!;
}

/** The columns of a template as the sheet answers them: titles, kinds and behaviour. */
export function templateColumns(state: FakeState, templateId: string): PayrollColumnOut[] {
  return templateOf(state, templateId).columns.map((tcol, i) => {
    const c = catalogColumn(tcol.code)!;
    const title = tcol.title_override ?? c.catalog_title;
    return {
      code: c.code,
      title,
      catalog_title: c.catalog_title,
      is_overridden: title !== c.catalog_title,
      title_override: tcol.title_override,
      kind: c.kind,
      kind_title: KIND_TITLES[c.kind]!,
      behaviour: c.behaviour,
      behaviour_hint: c.behaviour_hint,
      lock_reason: c.lock_reason,
      source_note: c.source_note,
      requires_basis: c.requires_basis,
      schedule_default: c.schedule_default === null ? null : kopecks(c.schedule_default),
      sort_order: (i + 1) * 10,
      is_visible: tcol.is_visible,
    };
  });
}
