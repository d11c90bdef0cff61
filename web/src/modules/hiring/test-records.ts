// The records the section's component tests draw from: one builder per wire shape, each a plain
// record a test narrows with what it is about.
// Decision: one place for them, since a card, its list and the table of every form all need the
// same candidate, entry, conversation or vacancy, and copies drift from the wire apart.
// Used by tests only; product code never imports it.
import type { BlacklistDraftOut, BlacklistEntryOut } from './api/blacklist';
import type { CandidateOut } from './api/candidates';
import type { AssistantSettings, DialogMessage, DialogRow, LibraryEntry } from './api/dialogs';
import type { AccountOut, CredentialOut, VacancyOut } from './api/platform';

export function candidateOut(over: Partial<CandidateOut> = {}): CandidateOut {
  return {
    id: 'c1',
    display_name: 'Гончаров Игорь',
    status: 'approved',
    phone_normalized: '79120002233',
    city: 'Пермь',
    region: null,
    owner_user_id: null,
    owner_name: null,
    blacklist_result: 'clear',
    employee_id: null,
    first_seen_at: null,
    created_at: '2026-08-01T09:00:00Z',
    last_name: 'Гончаров',
    first_name: 'Игорь',
    middle_name: null,
    birth_date: null,
    phone_raw: null,
    guard_license_no: null,
    account_id: null,
    source_vacancy_id: null,
    source_recruiter_user_id: null,
    source_recruiter_name: null,
    rejection_reason: null,
    rejection_note: null,
    blacklist_checked_at: null,
    application_file_id: null,
    hired_at: null,
    merged_into_id: null,
    ...over,
  };
}

export const blacklistEntryOut = (over: Partial<BlacklistEntryOut> = {}): BlacklistEntryOut => ({
  id: 'bl-1',
  status: 'active',
  status_title: 'Действует',
  reason: 'theft',
  reason_title: 'Кража',
  legal_basis: 'Акт от 12.08.2026',
  retention_until: '2029-08-12',
  created_at: '2026-08-12T10:00:00Z',
  last_name: 'Шилов',
  first_name: 'Денис',
  phone_normalized: '79120077001',
  region: 'Пермский край',
  ...over,
});

export const blacklistDraftOut = (over: Partial<BlacklistDraftOut> = {}): BlacklistDraftOut => ({
  id: 'dr-1',
  verdict: 'pending',
  verdict_title: 'Ждёт решения',
  created_at: '2026-08-08T17:30:00Z',
  import_id: 'imp-1',
  raw_text: 'Карпов Семён не вышел на смену,\nтелефон 8 912 008-80-01',
  full_name: 'Карпов Семён',
  phone_normalized: '79120088001',
  suggested_reason: 'absence',
  suggested_reason_title: 'Невыход',
  ...over,
});

export const credentialOut = (
  kind: CredentialOut['kind'],
  over: Partial<CredentialOut> = {},
): CredentialOut => ({
  kind,
  kind_title: kind === 'company' ? 'Ключ компании' : 'Ключ сотрудника',
  configured: false,
  token_alive: false,
  token_valid_until: null,
  refreshed_at: null,
  refresh_count: 0,
  ...over,
});

export const accountOut = (over: Partial<AccountOut> = {}): AccountOut => ({
  id: 'acc-1',
  title: 'Основная запись',
  external_user_id: null,
  is_active: true,
  note: null,
  created_at: '2026-03-02T10:00:00Z',
  credentials: [credentialOut('company'), credentialOut('employee')],
  can_message: false,
  can_publish: false,
  ...over,
});

export const dialogRow = (over: Partial<DialogRow> = {}): DialogRow => ({
  id: 'dlg-1',
  account_id: 'acc-1',
  account_title: 'Основная запись',
  candidate_id: 'cand-1',
  candidate_name: 'Сидоров Пётр',
  external_chat_id: 'u2i-1000',
  status: 'assistant',
  status_title: 'Ведёт помощник',
  current_step_code: 'license',
  last_author_kind: 'applicant',
  last_message_at: '2026-08-14T10:05:00Z',
  на_паузе: false,
  ждут_подтверждения: 0,
  открытых_передач: 0,
  ...over,
});

export const dialogMessage = (over: Partial<DialogMessage> = {}): DialogMessage => ({
  id: 'm1',
  seq: 1,
  author_kind: 'applicant',
  author_title: 'Соискатель',
  author_user_id: null,
  author_name: null,
  state: 'sent',
  state_title: 'Отправлено',
  step_code: null,
  library_entry_id: null,
  моделью: false,
  служебное_площадки: false,
  approved_by_user_id: null,
  sent_at: null,
  created_at: '2026-08-14T10:05:00Z',
  текст: 'Здравствуйте',
  ...over,
});

export const assistantSettings = (over: Partial<AssistantSettings> = {}): AssistantSettings => ({
  account_id: 'acc-1',
  account_title: 'Основная запись',
  mode: 'suggest',
  mode_title: 'Предлагает ответ',
  speech_mode: 'library',
  speech_mode_title: 'Только утверждённые фразы',
  pay_min_kopecks: null,
  pay_max_kopecks: null,
  confidence_threshold: 0.7,
  silence_after_human: true,
  changed_at: null,
  changed_by_user_id: null,
  ...over,
});

export const libraryEntry = (over: Partial<LibraryEntry> = {}): LibraryEntry => ({
  id: 'lib-1',
  account_id: null,
  step_code: 'vahta',
  kind: 'question',
  text: 'Работа вахтой 60/30. Готовы к такому графику?',
  status: 'approved',
  status_title: 'Утверждена',
  source: 'manual',
  usage_count: 3,
  author_user_id: 'u-recruiter',
  author_name: 'Морозова Ирина',
  approved_by_user_id: 'u-admin',
  approved_by_name: 'Волков Дмитрий',
  approved_at: '2026-07-05T09:00:00Z',
  created_at: '2026-07-01T09:00:00Z',
  ...over,
});

export const vacancyOut = (id: string, over: Partial<VacancyOut> = {}): VacancyOut => ({
  id,
  account_id: 'acc-1',
  title: `Охранник ${id}`,
  body: 'Вахта 60/30',
  city: 'Пермь',
  region: null,
  workplace: null,
  key_kind: 'employee',
  external_id: null,
  state: 'draft',
  state_title: 'Черновик',
  processing_status: null,
  moderation_status: null,
  moderation_status_title: null,
  moderation_note: null,
  published_at: null,
  created_at: '2026-08-01T10:00:00Z',
  ...over,
});
