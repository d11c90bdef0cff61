// The words of the audit log: what the server's codes of actions, tables and fields are called for
// people, the filter groups of the log, and the state words of the values.
// Decisions:
// - The log stores table names and action codes, which survive a renamed column or a removed
//   dictionary; people never see them. A code missing here becomes a general phrase in the log's
//   helpers (`./значения`), never the code itself.
// - Every table belongs to exactly one filter group, and the groups are listed in the order of the
//   filter list; the default filter is every table except the two of «Входы и права», because
//   almost every record is a sign-in and the one change someone came for would sit pages down.
// - «Отмены и списания» filters by action, not by table: each kind of money has its own reversal,
//   but the word is one, and the proof of a reversal must be found in one place.
// - Verbs are in the past tense, masculine ("изменил"), as the log reads "who · did what".
// - Only the fields below are named; an unnamed field shows its pair of values without a name.

export const ДЕЙСТВИЯ: Readonly<Record<string, string>> = {
  create: 'завёл',
  update: 'изменил',
  delete_attempt: 'пытался удалить',
  reverse: 'сторнировал',
  approve: 'утвердил',
  second_approve: 'утвердил вторым',
  submit: 'отправил на решение',
  reject: 'отклонил',
  login: 'вошёл в систему',
  login_failed: 'не смог войти',
  password_reset: 'сменил фразу входа',
  login_changed: 'сменил имя входа',
  permission_denied: 'попробовал сделать без прав',
  export: 'выгрузил',
  period_reopen: 'переоткрыл период',
  write_off: 'списал',
  posting_reversed: 'откатил проводку',
  admin_created: 'создан при развёртывании',
  llm_request: 'спросил помощника',
  view_sensitive: 'открыл реквизиты',
  'library.deleted': 'убрал формулировку',
};

export interface ГруппаЖурнала {
  код: string;
  название: string;
  сущности: readonly string[];
  действия?: readonly string[];
}

const группа = (
  код: string,
  название: string,
  сущности: Readonly<Record<string, string>>,
  действия?: readonly string[],
) => ({ код, название, сущности, действия });

// The tables of each group with their nouns, group by group in the order of the filter list.
const ТАБЛИЦЫ = [
  группа('отмены', 'Отмены и списания', {}, ['reverse', 'write_off']),
  группа('деньги', 'Деньги', {
    accountable_person: 'подотчётное лицо',
    cash_issue: 'выдача денег',
    cash_request: 'запрос денег',
    cash_return: 'возврат денег',
    cash_transfer: 'передача подотчёта',
    expense_claim: 'отчёт по расходу',
    debt: 'долг сотрудника',
    payout_application: 'реестр выплат',
    payout_fact: 'выплата',
    uniform_issue: 'выдача формы',
    writ_order: 'удержание по исполнительному листу',
  }),
  группа('расчёт', 'Расчёт', {
    manual_accrual: 'начисление вручную',
    official_period: 'период официальной части',
    official_row: 'строка официальной части',
    official_tranche: 'транш выплаты',
    payroll: 'ведомость',
    payroll_employee: 'сотрудник в ведомости',
    payroll_row: 'строка ведомости',
    payroll_template: 'шаблон ведомости',
    timesheet: 'табель',
    shift: 'смена',
    early_leave: 'ранний уход со смены',
  }),
  группа('люди', 'Люди и объекты', {
    assignment: 'назначение на объект',
    contract: 'договор с заказчиком',
    customer: 'заказчик',
    employee: 'сотрудник',
    employee_document: 'документ сотрудника',
    employment_type: 'тип оформления',
    post: 'пост на объекте',
    site: 'объект',
    site_type: 'тип объекта',
    uniform_item: 'позиция справочника формы',
    uniform_price: 'цена позиции формы',
  }),
  группа('найм', 'Найм', {
    answer_library: 'формулировка помощника',
    blacklist_draft: 'черновик чёрного списка',
    blacklist_entry: 'запись чёрного списка',
    candidate: 'кандидат',
    dialog: 'переписка с кандидатом',
  }),
  группа('настройки', 'Настройки системы', {
    app_setting: 'настройка системы',
    legal_entity: 'реквизиты компании',
  }),
  группа('доступ', 'Входы и права', {
    app_user: 'учётная запись',
    permission: 'право доступа',
  }),
] as const;

export const СУЩНОСТИ: Readonly<Record<string, string>> = Object.assign(
  {},
  ...ТАБЛИЦЫ.map((г) => г.сущности),
) as Record<string, string>;

export const ГРУППЫ: readonly ГруппаЖурнала[] = ТАБЛИЦЫ.map((г) => ({
  код: г.код,
  название: г.название,
  сущности: Object.keys(г.сущности),
  ...(г.действия ? { действия: г.действия } : {}),
}));

export const ГРУППА_ОТМЕНЫ = ГРУППЫ[0]!;

/** The value of the group filter for «все действия, кроме входов». */
export const БЕЗ_ВХОДОВ = 'дела';

export const ВХОД_И_ПРАВА: readonly string[] = ГРУППЫ.find((г) => г.код === 'доступ')!.сущности;

export const СУЩНОСТИ_КРОМЕ_ВХОДОВ: readonly string[] = Object.keys(СУЩНОСТИ).filter(
  (код) => !ВХОД_И_ПРАВА.includes(код),
);

export const ПОЛЯ: Readonly<Record<string, string>> = {
  accepted: 'принято',
  advance: 'аванс',
  cash: 'наличные',
  device_kind: 'откуда вошёл',
  entry_mode: 'способ ведения табеля',
  fact: 'факт',
  household: 'хозяйственные нужды',
  invite_code: 'приглашение',
  level: 'уровень подотчёта',
  month_total_hours: 'часы за месяц итогом',
  month_totals: 'итоги месяца',
  plan: 'план',
  repayment: 'удержание',
  carry_over: 'перенесённый долг',
  reason: 'причина',
  text: 'текст',
  roles: 'роли',
  ticket: 'билет',
  uniform: 'форма',
};

// ── Value vocabularies ──────────────────────────────────────────────────────────────────────

export const ДЕНЕЖНЫЕ_ПОЛЯ: readonly string[] = [
  'amount',
  'carry_over',
  'gross_official',
  'hourly_rate',
  'initial_amount',
  'price',
  'rate',
  'repayment',
  'ticket_compensation',
  'total_amount',
];

/** Records whose value is a sum on `create` and `submit`, whatever the field (a claim's field is a category). */
export const ДЕНЕЖНЫЕ_ЗАПИСИ: readonly string[] = [
  'cash_issue',
  'cash_request',
  'cash_return',
  'cash_transfer',
  'expense_claim',
];

export const СПОСОБ_ТАБЕЛЯ: Readonly<Record<string, string>> = {
  month_total: 'итогом за месяц',
  by_shift: 'по сменам',
};

export const СОСТОЯНИЯ_РАСЧЁТА: Readonly<Record<string, string>> = {
  draft: 'Черновик',
  review: 'На согласовании',
  approved: 'Утверждена',
  paid: 'Выплачена',
  closed: 'Закрыта',
};

export const СОСТОЯНИЯ_ОПЕРАЦИЙ: Readonly<Record<string, string>> = {
  pending: 'Ждёт решения',
  posted: 'Проведена',
  reversed: 'Сторнирована',
  issued: 'Выдана',
  rejected: 'Отказано',
};

export const СОСТОЯНИЯ_ДОЛГА: Readonly<Record<string, string>> = {
  active: 'Активен',
  repaid: 'Погашен',
  restructured: 'Реструктурирован',
  suspended: 'Приостановлен',
  written_off: 'Списан',
  external_collection: 'Передан на взыскание',
  annulled: 'Аннулирован',
};

export const ОБЩИЕ_СОСТОЯНИЯ: Readonly<Record<string, string>> = {
  active: 'действует',
  cancelled: 'отменено',
  closed: 'закрыт',
  draft: 'черновик',
  open: 'открыт',
  paid: 'выплачено',
  pending: 'ждёт',
  repaid: 'погашен',
  restructured: 'реструктурирован',
  suspended: 'приостановлен',
  written_off: 'списан',
};
