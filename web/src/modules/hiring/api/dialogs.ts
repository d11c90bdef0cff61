// The assistant's side of the hiring service: conversations with applicants and the actions on
// them, the assistant's settings per job-board account, the conversation script, the stop list,
// the library of approved phrases and the transcripts of past conversations. One module.
// Decisions:
// - Several wire fields carry Russian names (`на_паузе`, `сообщения`, `текст`, `сторож`…); they
//   are the contract and are used under those names, with no copy under another name.
// - The guard's verdict `сторож` is a free object and typed as unknown: it is read defensively
//   where it is shown, and no foreign shape may break the display.
// - Writing to the applicant pauses the assistant in that conversation; only `resumeAssistant`
//   lifts the pause. Every action a person takes on a conversation or a phrase that sends words or
//   decides (a reply, an approved or discarded proposal, the assistant's return, a new phrase, its
//   approval or retirement) carries the form's idempotency key and refuses to leave without it: a
//   reply repeated after a lost answer must not reach the applicant twice. Editing and removing a
//   phrase, and saving the settings, replace what stands and carry none.
// - The settings body treats null as "leave unchanged", so every field is optional and nullable.
// - The transcript calls are part of the service's library contract but no screen uses them; their
//   records carry only what identifies an import, a pair and its decision.
// - Every read is taken by its record's shape (`conformAnswer`, shapes in `./shapes`): a missing
//   list reads as empty and an answer that deviated is never written to the stored cache.
import { request } from '@/shared/api/client';
import { queryString } from '@/shared/api/query';
import { conformAnswer, type Shape } from '@/shared/api/shape';
import type { Kopecks, ListResponse } from '@/shared/api/types';
import { HIRING, seg } from './base';
import type { ASSISTANT_MODES, ASSISTANT_SPEECH_MODES, DIALOG_STATUSES } from './codes';

import {
  dialogLogShape,
  dialogRowListShape,
  pairListShape,
  phraseListShape,
  prohibitionListShape,
  scriptListShape,
  settingsListShape,
  transcriptListShape,
} from './shapes/dialogs';

export { ASSISTANT_MODES, ASSISTANT_SPEECH_MODES, DIALOG_STATUSES } from './codes';

/** A read whose answer is taken by its record's shape. */
async function read<T>(shape: Shape, what: string, answer: Promise<T>): Promise<T> {
  return conformAnswer(shape, await answer, what);
}

/** A bodiless decision, sent only with its key. */
function keyedPost<T>(path: string, idempotencyKey: string): Promise<T> {
  return request(path, { method: 'POST', idempotencyKey, keyRequired: true });
}

export type DialogStatus = (typeof DIALOG_STATUSES)[number];

export type AssistantMode = (typeof ASSISTANT_MODES)[number];
export type AssistantSpeechMode = (typeof ASSISTANT_SPEECH_MODES)[number];

export type MessageAuthor = 'applicant' | 'assistant' | 'operator' | 'platform';
export type MessageState = 'proposed' | 'approved' | 'sent' | 'failed' | 'rejected_by_guard' | 'discarded';

export interface DialogRow {
  id: string;
  account_id: string;
  account_title: string;
  candidate_id: string | null;
  candidate_name: string | null;
  external_chat_id: string;
  status: DialogStatus;
  status_title: string;
  current_step_code: string | null;
  last_author_kind: string | null;
  last_message_at: string | null;
  на_паузе: boolean;
  ждут_подтверждения: number;
  открытых_передач: number;
}

export interface DialogMessage {
  id: string;
  seq: number;
  author_kind: MessageAuthor;
  author_title: string;
  author_user_id: string | null;
  author_name: string | null;
  state: MessageState;
  state_title: string;
  step_code: string | null;
  library_entry_id: string | null;
  моделью: boolean;
  служебное_площадки: boolean;
  approved_by_user_id: string | null;
  sent_at: string | null;
  created_at: string;
  /** Empty or null: erased on a person's demand or by the retention term. */
  текст: string | null;
  /** `прошло` and `замечания` of the outgoing-message guard; read defensively. */
  сторож?: unknown;
}

export interface DialogField {
  id: string;
  field_code: string;
  value_text: string | null;
  source: string;
  source_title: string;
  /** A fraction 0..1 as decimal text. */
  confidence: string | null;
  set_by_user_id: string | null;
  set_by_name: string | null;
  message_id: string | null;
  created_at: string;
}

export interface DialogHandoff {
  id: string;
  reason_code: string;
  reason_title: string;
  detail: string | null;
  notified_at: string | null;
  /** Null while the hand-over is open. */
  resolved_at: string | null;
  created_at: string;
}

export interface DialogLog {
  диалог: DialogRow;
  сообщения: DialogMessage[];
  поля: DialogField[];
  передачи: DialogHandoff[];
}

export interface ActionResult {
  dialog_id: string;
  исход: 'служебное' | 'повтор' | 'пауза' | 'ответил' | 'предложил' | 'передал' | 'молчит';
  примечание?: string | null;
  step_code?: string | null;
  handoff_reason?: string | null;
  message_id?: string | null;
}

export interface AssistantSettings {
  account_id: string;
  account_title: string;
  mode: AssistantMode;
  mode_title: string;
  speech_mode: AssistantSpeechMode;
  speech_mode_title: string;
  pay_min_kopecks: Kopecks | null;
  pay_max_kopecks: Kopecks | null;
  /** A fraction 0..1. */
  confidence_threshold: number;
  silence_after_human: boolean;
  changed_at: string | null;
  changed_by_user_id: string | null;
}

/** Null leaves a setting unchanged. */
export interface AssistantSettingsIn {
  mode?: AssistantMode | null;
  speech_mode?: AssistantSpeechMode | null;
  pay_min_kopecks?: Kopecks | null;
  pay_max_kopecks?: Kopecks | null;
  confidence_threshold?: number | null;
  silence_after_human?: boolean | null;
}

export interface ScriptStep {
  code: string;
  order_no: number;
  title: string;
  slot_code: string | null;
  is_required: boolean;
  skip_if_known: boolean;
  is_active: boolean;
}

export interface Prohibition {
  code: string;
  title: string;
  kind: string;
  pattern: string;
}

export type LibraryStatus = 'draft' | 'approved' | 'retired';

export interface LibraryEntry {
  id: string;
  account_id: string | null;
  step_code: string;
  kind: string;
  text: string;
  status: LibraryStatus;
  status_title: string;
  source: string;
  usage_count: number;
  author_user_id: string | null;
  author_name: string | null;
  approved_by_user_id: string | null;
  approved_by_name: string | null;
  approved_at: string | null;
  created_at: string;
}

export interface LibraryDraftIn {
  step_code: string;
  text: string;
  kind?: string;
  account_id?: string | null;
}

export interface LibraryQuery {
  step_code?: string;
  status?: string;
  account_id?: string;
  limit?: number;
}

export interface TranscriptImport {
  id: string;
  status: string;
  pairs_total: number;
  pending: number;
  created_at: string;
}

export interface TranscriptPair {
  id: string;
  import_id: string;
  question: string;
  answer: string;
  step_code: string | null;
  decision: string | null;
  created_at: string;
}

export function listDialogs(
  params: { status?: string; account_id?: string; limit?: number; offset?: number } = {},
  signal?: AbortSignal,
): Promise<ListResponse<DialogRow>> {
  const query = queryString({
    status: params.status,
    account_id: params.account_id,
    limit: params.limit,
    offset: params.offset,
  });
  return read(dialogRowListShape, 'listDialogs', request(`${HIRING}/dialogs${query}`, { signal }));
}

export function fetchDialog(dialogId: string, signal?: AbortSignal): Promise<DialogLog> {
  return read(dialogLogShape, 'fetchDialog', request(`${HIRING}/dialogs/${seg(dialogId)}`, { signal }));
}

/** Pauses the assistant in this conversation. */
export function sendOperatorMessage(
  dialogId: string,
  текст: string,
  idempotencyKey: string,
): Promise<ActionResult> {
  return request(`${HIRING}/dialogs/${seg(dialogId)}/messages`, {
    method: 'POST',
    body: { текст },
    idempotencyKey,
    keyRequired: true,
  });
}

export function resumeAssistant(dialogId: string, idempotencyKey: string): Promise<ActionResult> {
  return keyedPost(`${HIRING}/dialogs/${seg(dialogId)}/resume`, idempotencyKey);
}

export function approveMessage(messageId: string, idempotencyKey: string): Promise<ActionResult> {
  return keyedPost(`${HIRING}/dialogs/messages/${seg(messageId)}/approve`, idempotencyKey);
}

export function discardMessage(messageId: string, idempotencyKey: string): Promise<ActionResult> {
  return keyedPost(`${HIRING}/dialogs/messages/${seg(messageId)}/discard`, idempotencyKey);
}

export function listAssistantSettings(signal?: AbortSignal): Promise<ListResponse<AssistantSettings>> {
  return read(
    settingsListShape,
    'listAssistantSettings',
    request(`${HIRING}/assistant/settings`, { signal }),
  );
}

export function saveAssistantSettings(
  accountId: string,
  body: AssistantSettingsIn,
): Promise<AssistantSettings> {
  return request(`${HIRING}/assistant/settings/${seg(accountId)}`, { method: 'PUT', body });
}

export function listScript(accountId?: string, signal?: AbortSignal): Promise<ListResponse<ScriptStep>> {
  return read(
    scriptListShape,
    'listScript',
    request(`${HIRING}/assistant/script${queryString({ account_id: accountId })}`, { signal }),
  );
}

export function listProhibitions(signal?: AbortSignal): Promise<ListResponse<Prohibition>> {
  return read(
    prohibitionListShape,
    'listProhibitions',
    request(`${HIRING}/assistant/prohibitions`, { signal }),
  );
}

export function listLibrary(
  params: LibraryQuery = {},
  signal?: AbortSignal,
): Promise<ListResponse<LibraryEntry>> {
  const query = queryString({
    step_code: params.step_code,
    status: params.status,
    account_id: params.account_id,
    limit: params.limit,
  });
  return read(phraseListShape, 'listLibrary', request(`${HIRING}/library${query}`, { signal }));
}

/** Always a draft; another person approves it. */
export function createLibraryDraft(body: LibraryDraftIn, idempotencyKey: string): Promise<LibraryEntry> {
  return request(`${HIRING}/library`, { method: 'POST', body, idempotencyKey, keyRequired: true });
}

/** The status stays as it was. */
export function editLibraryEntry(entryId: string, text: string): Promise<LibraryEntry> {
  return request(`${HIRING}/library/${seg(entryId)}`, { method: 'PATCH', body: { text } });
}

export function deleteLibraryEntry(entryId: string): Promise<void> {
  return request(`${HIRING}/library/${seg(entryId)}`, { method: 'DELETE' });
}

export function approveLibraryEntry(entryId: string, idempotencyKey: string): Promise<LibraryEntry> {
  return keyedPost(`${HIRING}/library/${seg(entryId)}/approve`, idempotencyKey);
}

export function retireLibraryEntry(entryId: string, idempotencyKey: string): Promise<LibraryEntry> {
  return keyedPost(`${HIRING}/library/${seg(entryId)}/retire`, idempotencyKey);
}

export function listTranscripts(signal?: AbortSignal): Promise<ListResponse<TranscriptImport>> {
  return read(transcriptListShape, 'listTranscripts', request(`${HIRING}/library/transcripts`, { signal }));
}

export function listTranscriptPairs(
  importId: string,
  signal?: AbortSignal,
): Promise<ListResponse<TranscriptPair>> {
  return read(
    pairListShape,
    'listTranscriptPairs',
    request(`${HIRING}/library/transcripts/${seg(importId)}/pairs`, { signal }),
  );
}

export function analyzeTranscript(importId: string): Promise<TranscriptImport> {
  return request(`${HIRING}/library/transcripts/${seg(importId)}/analyze`, { method: 'POST' });
}

export function decideTranscriptPair(
  pairId: string,
  decision: 'accept' | 'reject',
  stepCode?: string | null,
): Promise<TranscriptPair> {
  return request(`${HIRING}/library/transcripts/pairs/${seg(pairId)}/decide`, {
    method: 'POST',
    body: { decision, step_code: stepCode ?? null },
  });
}
