// The screens the command palette can open, in the order that is also the order of equal matches.
// Decisions:
// - The list repeats what the sections declare instead of collecting it from them: importing seven
//   section modules would load half the product into a field that opens on any screen. Every screen
//   of the product stands here, with the rights of its own tab.
// - The audit log carries two rights (the full log and the log of one's own actions), so a person
//   with the reduced log still finds it.
// - Synonyms are the words people look for a screen by without knowing its name: the finance
//   director types "зарплата", and the screen is called "Ведомости".
import type { SectionSlug } from '@/shared/rbac/sections';

export interface Адрес {
  раздел: SectionSlug;
  представление: string;
  /** The screen's name exactly as on its tab. */
  название: string;
  /** Any one of them suffices. */
  права: readonly string[];
  синонимы: readonly string[];
}

export const АДРЕСА: readonly Адрес[] = Object.freeze([
  {
    раздел: 'money',
    представление: 'accountable',
    название: 'Подотчёт',
    права: ['core.accountable.view'],
    синонимы: [
      'суточные',
      'суточные расходы',
      'деньги',
      'остаток',
      'выдать',
      'аванс',
      'долг',
      'пульт',
      'кто должен',
    ],
  },
  {
    раздел: 'money',
    представление: 'claims',
    название: 'Очередь приёмки',
    права: ['core.accountable.view'],
    синонимы: ['чеки', 'отчёты', 'принять', 'заявки', 'проверить чек'],
  },
  {
    раздел: 'money',
    представление: 'issues',
    название: 'Кому выдано',
    права: ['core.report.view'],
    синонимы: ['кому выдали', 'выдали', 'выдачи', 'реестр выдач', 'получено в подотчёт'],
  },
  {
    раздел: 'money',
    представление: 'flow',
    название: 'На что потрачено',
    права: ['core.report.view'],
    синонимы: ['расход', 'расходы', 'траты', 'потратили', 'итог', 'категории', 'на что потратили'],
  },
  {
    раздел: 'money',
    представление: 'archive',
    название: 'Архив переписки',
    права: ['core.chat_archive.view'],
    синонимы: ['переписка', 'вотсап', 'чаты', 'сообщения', 'что писали', 'старые чаты'],
  },
  {
    раздел: 'people',
    представление: 'employees',
    название: 'Реестр людей',
    права: ['core.employee.view'],
    синонимы: ['люди', 'сотрудники', 'охранники', 'кадры', 'персонал', 'штат'],
  },
  {
    раздел: 'sites',
    представление: 'objects',
    название: 'Объекты',
    права: ['core.dictionary.view'],
    синонимы: ['адреса', 'точки', 'площадки', 'где стоим'],
  },
  {
    раздел: 'sites',
    представление: 'customers',
    название: 'Заказчики',
    права: ['core.dictionary.view'],
    синонимы: ['клиенты', 'договоры', 'контрагенты'],
  },
  {
    раздел: 'sites',
    представление: 'posts',
    название: 'Посты',
    права: ['core.dictionary.view'],
    синонимы: ['смены', 'график', 'расстановка'],
  },
  {
    раздел: 'payroll',
    представление: 'sheets',
    название: 'Ведомости',
    права: ['core.payroll.view'],
    синонимы: ['зарплата', 'выплата', 'расчёт', 'к выплате', 'начисления'],
  },
  {
    раздел: 'payroll',
    представление: 'timesheet',
    название: 'Табель',
    права: ['core.timesheet.view'],
    синонимы: ['часы', 'отработано', 'смены', 'учёт времени'],
  },
  {
    раздел: 'payroll',
    представление: 'official',
    название: 'Официально',
    права: ['core.official.view'],
    синонимы: ['белая', 'налоги', 'приставы', 'удержания', 'контур'],
  },
  {
    раздел: 'payroll',
    представление: 'summary',
    название: 'Сводка',
    права: ['core.dashboard.view'],
    синонимы: ['итоги', 'за месяц', 'общая сумма'],
  },
  {
    раздел: 'payroll',
    представление: 'debts',
    название: 'Долги',
    права: ['core.debt.view'],
    синонимы: ['задолженность', 'висит', 'недостача'],
  },
  {
    раздел: 'payroll',
    представление: 'deductions',
    название: 'Удержания',
    права: ['core.payroll.view'],
    синонимы: ['авансы', 'билеты', 'форма', 'обучение', 'кому сколько удержали', 'вычеты'],
  },
  {
    раздел: 'payroll',
    представление: 'settlement',
    название: 'Расчёт сотрудника',
    права: ['core.payroll.view'],
    синонимы: [
      'рассчитать сотрудника',
      'рассчитать уволенного',
      'расчёт уволенного',
      'окончательный расчёт',
      'расчёт при увольнении',
      'рассчитать человека',
      'итог по человеку',
    ],
  },
  {
    раздел: 'cases',
    представление: 'list',
    название: 'Дела',
    права: ['core.dashboard.view'],
    синонимы: ['задачи', 'что делать', 'очередь', 'просрочено'],
  },
  {
    раздел: 'settings',
    представление: 'general',
    название: 'Настройки',
    права: ['core.setting.view'],
    синонимы: ['сервер', 'адрес', 'пользователи', 'права', 'справочники'],
  },
  {
    раздел: 'settings',
    представление: 'audit',
    название: 'Журнал действий',
    права: ['core.audit.view', 'core.audit.view_own'],
    синонимы: ['кто менял', 'история', 'аудит', 'кто что делал'],
  },
  {
    раздел: 'hiring',
    представление: 'candidates',
    название: 'Кандидаты',
    права: ['hiring.candidate.view'],
    синонимы: ['найм', 'соискатели', 'отклики', 'авито'],
  },
  {
    раздел: 'hiring',
    представление: 'funnel',
    название: 'Воронка',
    права: ['hiring.candidate.view'],
    синонимы: ['этапы', 'сколько дошло', 'аналитика найма'],
  },
  {
    раздел: 'hiring',
    представление: 'blacklist',
    название: 'Чёрный список',
    права: ['hiring.blacklist.view'],
    синонимы: ['не брать', 'запрет', 'чс'],
  },
  {
    раздел: 'hiring',
    представление: 'drafts',
    название: 'Предложения',
    права: ['hiring.blacklist.view'],
    синонимы: ['из выгрузки', 'добавить в чс'],
  },
  {
    раздел: 'hiring',
    представление: 'checks',
    название: 'Сверки',
    права: ['hiring.blacklist.view'],
    синонимы: ['журнал сверок', 'проверки чс'],
  },
  {
    раздел: 'hiring',
    представление: 'accounts',
    название: 'Площадка',
    права: ['hiring.avito.view'],
    синонимы: ['авито', 'учётные записи', 'вакансии'],
  },
  {
    раздел: 'hiring',
    представление: 'dialogs',
    название: 'Переписка',
    права: ['hiring.assistant.view'],
    синонимы: ['чаты', 'диалоги', 'помощник найма'],
  },
  {
    раздел: 'hiring',
    представление: 'library',
    название: 'Ответы помощника',
    права: ['hiring.assistant.view'],
    синонимы: ['библиотека', 'формулировки', 'шаблоны ответов'],
  },
] satisfies Адрес[]);

/** The screen's address: "/" section "/" view. */
export function путь(адрес: Pick<Адрес, 'раздел' | 'представление'>): string {
  return `/${адрес.раздел}/${адрес.представление}`;
}
