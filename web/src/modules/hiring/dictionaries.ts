// Russian titles and badge colours of the codes the hiring service sends without a title, and the
// noun forms of the section's list captions.
// Decisions:
// - Only what arrives without a title lives here: blacklist entries, dialogs, messages, vacancies
//   and library phrases carry their own `…_title` fields, and those are shown.
// - A colour repeats the word and never replaces it: every badge carries its title.
// - A code outside a table is shown as the code itself (`candidateStatusTitle` and the like): a
//   new stage the service starts sending must be visible, not hidden behind a blank.
// - The eight funnel stages are a fixed set; nothing is added to them here.
import type { PluralForms } from '@/shared/text/plural';
import type { CandidateStatus, CheckResult, RejectionReason } from './api/candidates';
import type { AssistantMode, AssistantSpeechMode, DialogStatus, LibraryStatus } from './api/dialogs';
import type { BlacklistReason, DraftVerdict, ImportStatus, MessengerGroup } from './api/blacklist';

/** The badge colours the section uses. */
export type BadgeColor = 'gray' | 'blue' | 'green' | 'orange' | 'red' | 'purple';

export const CANDIDATE_STATUS_TITLES: Readonly<Record<CandidateStatus, string>> = {
  new: 'Новый',
  approved: 'Согласован',
  rejected: 'Не согласован',
  waitlist: 'Лист ожидания',
  ticket_bought: 'Куплен билет',
  no_show: 'Не прибыл',
  blacklisted: 'Чёрный список',
  hired: 'Оформлен',
};

export const CANDIDATE_STATUS_COLORS: Readonly<Record<CandidateStatus, BadgeColor>> = {
  new: 'blue',
  approved: 'green',
  rejected: 'gray',
  waitlist: 'orange',
  ticket_bought: 'purple',
  no_show: 'orange',
  blacklisted: 'red',
  hired: 'green',
};

export const REJECTION_REASON_TITLES: Readonly<Record<RejectionReason, string>> = {
  auto_screened: 'Отсеян автоматически',
  not_qualified: 'Не подошёл по требованиям',
  declined_offer: 'Отказался сам',
  unreachable: 'Не выходит на связь',
  blacklist_match: 'Совпадение с чёрным списком',
  other: 'Иное',
};

export const CHECK_RESULT_TITLES: Readonly<Record<CheckResult, string>> = {
  clear: 'Чисто',
  exact: 'Точное совпадение',
  possible: 'Возможное совпадение',
};

export const CHECK_RESULT_COLORS: Readonly<Record<CheckResult, BadgeColor>> = {
  clear: 'green',
  exact: 'red',
  possible: 'orange',
};

export const BLACKLIST_REASON_TITLES: Readonly<Record<BlacklistReason, string>> = {
  theft: 'Кража',
  intoxication: 'Появление в состоянии опьянения',
  absence: 'Невыход',
  gross_violation: 'Грубое нарушение',
  client_conflict: 'Конфликт с заказчиком',
  other: 'Иное',
};

export const DRAFT_VERDICT_TITLES: Readonly<Record<DraftVerdict, string>> = {
  pending: 'Ждёт решения',
  to_blacklist: 'В чёрный список',
  note_only: 'Отметка о нарушении',
  discarded: 'Отброшено',
};

export const DRAFT_VERDICT_COLORS: Readonly<Record<DraftVerdict, BadgeColor>> = {
  pending: 'orange',
  to_blacklist: 'red',
  note_only: 'blue',
  discarded: 'gray',
};

export const MESSENGER_GROUP_TITLES: Readonly<Record<MessengerGroup, string>> = {
  violators: 'Нарушители',
  candidates: 'Кандидаты',
};

export const IMPORT_STATUS_TITLES: Readonly<Record<ImportStatus, string>> = {
  uploaded: 'Загружена, не разобрана',
  parsed: 'Разобрана',
  reviewed: 'Решения приняты',
  failed: 'Разбор не удался',
};

export const DUPLICATE_STATUS_TITLES: Readonly<Record<'pending' | 'merged' | 'separate', string>> = {
  pending: 'Ждёт решения',
  merged: 'Склеено',
  separate: 'Разные люди',
};

/** Only for the state filter of the dialogs list: rows carry the service's `status_title`. */
export const DIALOG_STATUS_TITLES: Readonly<Record<DialogStatus, string>> = {
  awaiting_first_reply: 'Ожидает первого ответа',
  assistant: 'Ведёт помощник',
  waiting_operator: 'Ждёт оператора',
  operator: 'Ведёт оператор',
  paused: 'Пауза',
  finished: 'Завершён',
};

export const ASSISTANT_MODE_TITLES: Readonly<Record<AssistantMode, string>> = {
  off: 'Выключен',
  suggest: 'Предлагает ответ',
  auto: 'Отвечает сам',
};

export const ASSISTANT_MODE_NOTES: Readonly<Record<AssistantMode, string>> = {
  off: 'Помощник не отвечает вовсе: вся переписка по этой записи ведётся руками.',
  suggest: 'Помощник готовит ответ, наружу он уходит только после подтверждения рекрутёром.',
  auto: 'Помощник отвечает сам. Спорное и вопросы вне сценария он всё равно передаёт человеку.',
};

export const ASSISTANT_SPEECH_TITLES: Readonly<Record<AssistantSpeechMode, string>> = {
  library: 'Только утверждённые фразы',
  free: 'Своими словами',
};

export const ASSISTANT_SPEECH_NOTES: Readonly<Record<AssistantSpeechMode, string>> = {
  library:
    'Помощник отправляет только те формулировки, что вы утвердили. Ноль выдумок, но всё, чего в библиотеке нет, обрывает разговор передачей человеку.',
  free: 'Помощник говорит своими словами. Проверки те же: суммы только из вилки, запретные темы не проходят, один вопрос в сообщении. Чего не знает — спросит у финансового директора и скажет соискателю, что ответит через пару минут.',
};

export const LIBRARY_STATUS_TITLES: Readonly<Record<LibraryStatus, string>> = {
  draft: 'Черновик',
  approved: 'Утверждена',
  retired: 'Выведена из обращения',
};

export const EXCHANGE_DIRECTION_TITLES: Readonly<Record<'out' | 'in', string>> = {
  out: 'мы к площадке',
  in: 'площадка к нам',
};

function поКоду<K extends string>(таблица: Readonly<Record<K, string>>, код: string): string {
  return Object.prototype.hasOwnProperty.call(таблица, код) ? таблица[код as K] : код;
}

export function candidateStatusTitle(code: string): string {
  return поКоду(CANDIDATE_STATUS_TITLES, code);
}

export function rejectionReasonTitle(code: string): string {
  return поКоду(REJECTION_REASON_TITLES, code);
}

export function checkResultTitle(code: string): string {
  return поКоду(CHECK_RESULT_TITLES, code);
}

/** The colour of a check result; grey for a code outside the three. */
export function checkResultColor(code: string): BadgeColor {
  return Object.prototype.hasOwnProperty.call(CHECK_RESULT_COLORS, code)
    ? CHECK_RESULT_COLORS[code as CheckResult]
    : 'gray';
}

/** The colour of a stage; grey for a code outside the eight. */
export function candidateStatusColor(code: string): BadgeColor {
  return Object.prototype.hasOwnProperty.call(CANDIDATE_STATUS_COLORS, code)
    ? CANDIDATE_STATUS_COLORS[code as CandidateStatus]
    : 'gray';
}

export const CANDIDATE_FORMS: PluralForms = ['кандидат', 'кандидата', 'кандидатов'];
export const ENTRY_FORMS: PluralForms = ['запись', 'записи', 'записей'];
export const DRAFT_FORMS: PluralForms = ['предложение', 'предложения', 'предложений'];
export const CHECK_FORMS: PluralForms = ['сверка', 'сверки', 'сверок'];
export const ACCOUNT_FORMS: PluralForms = ['учётная запись', 'учётные записи', 'учётных записей'];
export const DIALOG_FORMS: PluralForms = ['переписка', 'переписки', 'переписок'];
export const PHRASE_FORMS: PluralForms = ['формулировка', 'формулировки', 'формулировок'];
export const VACANCY_FORMS: PluralForms = ['вакансия', 'вакансии', 'вакансий'];
