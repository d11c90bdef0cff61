// The fake hiring service's data and the rules shared by its routes: the store, phone
// normalisation, names, matching a person against the blacklist, and the journal of checks.
// Decisions:
// - Records are kept in the wire shape of the hiring service, with the few server-only facts
//   beside them (a stored credential's client id, a candidate's status-change moment); answers
//   drop those, so a secret never leaves the server.
// - One function normalises a phone for the whole service (eleven digits from 7), so the
//   duplicate search, the repeat rule and the blacklist match agree.
// - Matching is canned but plausible: an equal phone or guard licence is exact, a surname with an
//   equal birth date is exact, a surname and first name without a birth date on either side is
//   possible, anything else clear. Only active entries match; an erased entry matches nothing.
// - Every check writes its journal row before it answers, and the answer names that row.
import type {
  BlacklistCheckLogOut,
  BlacklistCheckOut,
  BlacklistDraftOut,
  BlacklistEntryOut,
  CheckStage,
  MessengerImportOut,
} from '@/modules/hiring/api/blacklist';
import type {
  CandidateBrief,
  CandidateOut,
  CandidateStatus,
  CheckResult,
  DuplicateReviewOut,
  TicketCompensationOut,
} from '@/modules/hiring/api/candidates';
import type {
  AssistantSettings,
  DialogField,
  DialogHandoff,
  DialogMessage,
  DialogRow,
  LibraryEntry,
  Prohibition,
  ScriptStep,
  TranscriptImport,
  TranscriptPair,
} from '@/modules/hiring/api/dialogs';
import type {
  AccountOut,
  BulkUploadOut,
  ExchangeOut,
  KeyKind,
  VacancyOut,
} from '@/modules/hiring/api/platform';
import { CANDIDATE_STATUS_TITLES } from '@/modules/hiring/dictionaries';
import type { FakeState } from '../../core/state';

/** The service's page when a list is asked without a limit. */
export const PAGE = 50;

export interface CandidateRecord extends CandidateOut {
  /** When the stage last changed (for "stuck on a stage"). */
  status_since: string;
}

export interface AccountRecord extends Omit<AccountOut, 'can_message' | 'can_publish'> {
  /** Stored client ids by kind; the secret itself is kept nowhere in the fake. */
  client_ids: Partial<Record<KeyKind, string>>;
}

export interface DialogRecord {
  row: DialogRow;
  messages: DialogMessage[];
  fields: DialogField[];
  handoffs: DialogHandoff[];
}

export interface HiringStore {
  candidates: CandidateRecord[];
  duplicates: DuplicateReviewOut[];
  tickets: TicketCompensationOut[];
  /** Employee ids made by promotion, by candidate id. */
  promoted: Record<string, string>;
  blacklist: BlacklistEntryOut[];
  erased: Set<string>;
  /** Newest first. */
  checks: BlacklistCheckLogOut[];
  imports: MessengerImportOut[];
  drafts: BlacklistDraftOut[];
  accounts: AccountRecord[];
  /** Newest first. */
  exchange: ExchangeOut[];
  vacancies: VacancyOut[];
  uploads: BulkUploadOut[];
  dialogs: DialogRecord[];
  settings: AssistantSettings[];
  script: ScriptStep[];
  prohibitions: Prohibition[];
  library: LibraryEntry[];
  transcripts: TranscriptImport[];
  pairs: TranscriptPair[];
}

declare module '../../core/area' {
  interface AreaStores {
    hiring: HiringStore;
  }
}

export function hiringStore(state: FakeState): HiringStore {
  return state.store('hiring');
}

/** Eleven digits from 7, or null when the text holds no phone of that shape. */
export function normalizePhone(phone: string | null | undefined): string | null {
  if (phone == null) return null;
  const digits = phone.replace(/\D/g, '');
  if (digits.length === 11 && (digits[0] === '7' || digits[0] === '8')) return `7${digits.slice(1)}`;
  if (digits.length === 10) return `7${digits}`;
  return digits.length > 0 ? digits : null;
}

export function displayName(parts: {
  last_name?: string | null;
  first_name?: string | null;
  middle_name?: string | null;
  phone_normalized?: string | null;
}): string {
  const name = [parts.last_name, parts.first_name, parts.middle_name]
    .filter((p) => p && p.trim() !== '')
    .join(' ');
  if (name !== '') return name;
  return parts.phone_normalized ? `Соискатель +${parts.phone_normalized}` : 'Соискатель без имени';
}

const same = (a: string | null | undefined, b: string | null | undefined) =>
  a != null &&
  b != null &&
  a.trim() !== '' &&
  a.trim().toLocaleLowerCase('ru') === b.trim().toLocaleLowerCase('ru');

export interface PersonSigns {
  last_name?: string | null;
  first_name?: string | null;
  birth_date?: string | null;
  phone_normalized?: string | null;
  guard_license_no?: string | null;
  passport_series?: string | null;
  passport_number?: string | null;
}

export const SIGNAL_TITLES: Record<string, string> = {
  phone: 'Телефон',
  guard_license: 'Удостоверение охранника',
  passport: 'Паспорт',
  name_birth: 'Фамилия и дата рождения',
  name: 'Фамилия и имя',
};

export interface Match {
  result: CheckResult;
  entry: BlacklistEntryOut | null;
  signals: string[];
}

/** The strongest match of a person among the active entries. */
export function matchBlacklist(store: HiringStore, person: PersonSigns): Match {
  let possible: Match | null = null;
  for (const entry of store.blacklist) {
    if (entry.status !== 'active') continue;
    const signals: string[] = [];
    if (person.phone_normalized && entry.phone_normalized === person.phone_normalized) signals.push('phone');
    if (same(person.guard_license_no, entry.guard_license_no)) signals.push('guard_license');
    if (
      same(person.passport_series, entry.passport_series) &&
      same(person.passport_number, entry.passport_number)
    )
      signals.push('passport');
    if (
      same(person.last_name, entry.last_name) &&
      person.birth_date &&
      person.birth_date === entry.birth_date
    )
      signals.push('name_birth');
    if (signals.length > 0) return { result: 'exact', entry, signals };
    if (
      !possible &&
      same(person.last_name, entry.last_name) &&
      same(person.first_name, entry.first_name) &&
      (!person.birth_date || !entry.birth_date)
    ) {
      possible = { result: 'possible', entry, signals: ['name'] };
    }
  }
  return possible ?? { result: 'clear', entry: null, signals: [] };
}

export const STATUS_TITLES: Readonly<Record<CandidateStatus, string>> = CANDIDATE_STATUS_TITLES;

export const RESULT_TITLES: Record<CheckResult, string> = {
  clear: 'Чисто',
  exact: 'Точное совпадение',
  possible: 'Возможное совпадение',
};

export const STAGE_TITLES: Record<CheckStage, string> = {
  application: 'Приём отклика',
  manual: 'Ручная сверка',
  hire: 'Оформление',
};

const MESSAGES: Record<CheckResult, { message: string; next_action: string }> = {
  clear: {
    message: 'В едином чёрном списке человек не найден.',
    next_action: 'Вести кандидата дальше. При оформлении сверка повторится.',
  },
  exact: {
    message: 'Человек числится в едином чёрном списке: совпадение точное.',
    next_action:
      'Дальше по воронке не двигать. Решение по совпадению — за ответственным за список: снять запись или поправить данные кандидата.',
  },
  possible: {
    message: 'В чёрном списке есть похожая запись, совпадение неточное.',
    next_action: 'Сверьте данные с найденной записью; при оформлении понадобится явное подтверждение.',
  },
};

/** Runs a check, writes its journal row first and answers with it. */
export function runCheck(
  state: FakeState,
  person: PersonSigns,
  stage: CheckStage,
  candidateId: string | null,
  who: { id: string; display_name: string } | null,
  at: string,
): BlacklistCheckOut {
  const store = hiringStore(state);
  const match = matchBlacklist(store, person);
  const signal = match.signals[0] ?? null;
  const row: BlacklistCheckLogOut = {
    id: state.nextId('chk'),
    result: match.result,
    result_title: RESULT_TITLES[match.result],
    stage,
    stage_title: STAGE_TITLES[stage],
    created_at: at,
    candidate_id: candidateId,
    entry_id: match.entry?.id ?? null,
    checked_by: who?.id ?? null,
    checked_by_name: who?.display_name ?? null,
    signal,
    signal_title: signal ? SIGNAL_TITLES[signal]! : null,
  };
  store.checks.unshift(row);
  return {
    result: match.result,
    result_title: RESULT_TITLES[match.result],
    stage,
    blocks_promotion: match.result === 'exact',
    confirmation_required: match.result === 'possible',
    checked_at: at,
    check_log_id: row.id,
    ...MESSAGES[match.result],
    candidate_id: candidateId,
    entry_id: match.entry?.id ?? null,
    signal,
    signal_title: row.signal_title,
    all_signals: match.signals,
    reason: match.entry?.reason ?? null,
    reason_title: match.entry?.reason_title ?? null,
    reason_note: match.entry?.reason_note ?? null,
  };
}

/** The candidate as the wire has it: without the server-only fields. */
export function candidateWire(c: CandidateRecord): CandidateOut {
  const { status_since: _since, ...wire } = c;
  return wire;
}

/** A new card at the stage `new`, with nothing known but what is given. */
export function newCandidate(id: string, now: string, over: Partial<CandidateRecord>): CandidateRecord {
  const card: CandidateRecord = {
    id,
    display_name: '',
    status: 'new',
    phone_normalized: null,
    city: null,
    region: null,
    owner_user_id: null,
    owner_name: null,
    blacklist_result: null,
    employee_id: null,
    first_seen_at: null,
    created_at: now,
    tags: [],
    last_name: null,
    first_name: null,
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
    merged_from: [],
    extra_contacts: [],
    qualification: null,
    applications: [],
    notes: [],
    status_history: [],
    dialog_id: null,
    dialog_status: null,
    status_since: now,
    ...over,
  };
  card.display_name = displayName(card);
  return card;
}

/** A draft vacancy that the job board has not seen yet. */
export function draftVacancy(
  over: Pick<VacancyOut, 'id' | 'account_id' | 'title' | 'body' | 'city' | 'created_at'> &
    Partial<VacancyOut>,
): VacancyOut {
  return {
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
    ...over,
  };
}

/** A row of the funnel list: who, where, at which stage, whose. */
export function candidateBrief(c: CandidateOut): CandidateBrief {
  return {
    id: c.id,
    display_name: c.display_name,
    status: c.status,
    phone_normalized: c.phone_normalized,
    city: c.city,
    region: c.region,
    owner_user_id: c.owner_user_id,
    owner_name: c.owner_name,
    blacklist_result: c.blacklist_result,
    employee_id: c.employee_id,
    first_seen_at: c.first_seen_at,
    created_at: c.created_at,
    tags: [...(c.tags ?? [])],
  };
}

export function accountWire(a: AccountRecord): AccountOut {
  const { client_ids: _ids, ...wire } = a;
  const stored = (kind: KeyKind) => wire.credentials.some((c) => c.kind === kind && c.configured);
  return { ...wire, can_message: stored('company'), can_publish: stored('company') || stored('employee') };
}
