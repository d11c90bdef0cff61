// Contract rows of the assistant's side of the hiring service: conversations and their actions,
// the settings per account, the script, the stop list, the phrase library and the transcripts.
// Decisions:
// - The operator's message travels under the wire's own name `текст`. The actions that send words
//   or decide (a reply, a proposal approved or discarded, the return, a new phrase, its approval
//   or retirement) carry the form's key; edits, removals and the settings carry none.
// - A settings field left out stays out of the body: the service reads a missing or null field as
//   "unchanged", and the body must not change what the person did not touch.
import { defineContract, noContentShape, resolvesEmpty } from '@/shared/api/endpoints/contract/harness';
import { s } from '@/shared/api/shape';
import * as d from '../dialogs';

const P = '/api/v1/hiring';

const row = s.object<d.DialogRow>({
  id: s.text,
  account_id: s.text,
  account_title: s.text,
  candidate_id: s.nullable(s.text),
  candidate_name: s.nullable(s.string),
  external_chat_id: s.text,
  status: s.literal(...d.DIALOG_STATUSES),
  status_title: s.text,
  current_step_code: s.nullable(s.text),
  last_author_kind: s.nullable(s.text),
  last_message_at: s.nullable(s.moment),
  на_паузе: s.boolean,
  ждут_подтверждения: s.integer,
  открытых_передач: s.integer,
});

const action = s.object<d.ActionResult>({
  dialog_id: s.text,
  исход: s.literal('служебное', 'повтор', 'пауза', 'ответил', 'предложил', 'передал', 'молчит'),
  примечание: s.optional(s.nullable(s.string)),
  step_code: s.optional(s.nullable(s.text)),
  handoff_reason: s.optional(s.nullable(s.text)),
  message_id: s.optional(s.nullable(s.text)),
});

const settings = s.object<d.AssistantSettings>({
  account_id: s.text,
  account_title: s.text,
  mode: s.literal(...d.ASSISTANT_MODES),
  mode_title: s.text,
  speech_mode: s.literal(...d.ASSISTANT_SPEECH_MODES),
  speech_mode_title: s.text,
  pay_min_kopecks: s.nullable(s.kopecks),
  pay_max_kopecks: s.nullable(s.kopecks),
  confidence_threshold: s.number,
  silence_after_human: s.boolean,
  changed_at: s.nullable(s.moment),
  changed_by_user_id: s.nullable(s.text),
});

const phrase = s.object<d.LibraryEntry>({
  id: s.text,
  account_id: s.nullable(s.text),
  step_code: s.text,
  kind: s.text,
  text: s.text,
  status: s.literal('draft', 'approved', 'retired'),
  status_title: s.text,
  source: s.text,
  usage_count: s.integer,
  author_user_id: s.nullable(s.text),
  author_name: s.nullable(s.string),
  approved_by_user_id: s.nullable(s.text),
  approved_by_name: s.nullable(s.string),
  approved_at: s.nullable(s.moment),
  created_at: s.moment,
});

const transcript = s.object<d.TranscriptImport>({
  id: s.text,
  status: s.text,
  pairs_total: s.integer,
  pending: s.integer,
  created_at: s.moment,
});
const pair = s.object<d.TranscriptPair>({
  id: s.text,
  import_id: s.text,
  question: s.text,
  answer: s.text,
  step_code: s.nullable(s.text),
  decision: s.nullable(s.text),
  created_at: s.moment,
});

export default defineContract({
  module: 'dialogs',
  ids: {
    dialog: 'dlg-001',
    paused: 'dlg-004',
    proposed: 'dlg-001-m4',
    account: 'acc-001',
    draft: 'lib-005',
    approved: 'lib-002',
    unsent: 'lib-005',
    transcript: 'tr-001',
    pair: 'tp-001',
  },
  cases: [
    {
      name: 'listDialogs sends the filters and the limit',
      call: (_id, _key, signal) =>
        d.listDialogs({ status: 'waiting_operator', account_id: 'acc-001', limit: 200 }, signal),
      signal: true,
      method: 'GET',
      path: `${P}/dialogs`,
      query: '?status=waiting_operator&account_id=acc-001&limit=200',
      shape: s.list(row),
    },
    {
      name: 'fetchDialog reads one conversation whole',
      call: (id, _key, signal) => d.fetchDialog(id.dialog, signal),
      signal: true,
      method: 'GET',
      path: (id) => `${P}/dialogs/${id.dialog}`,
      shape: s.object<d.DialogLog>({
        диалог: row,
        сообщения: s.array(
          s.object<d.DialogMessage>({
            id: s.text,
            seq: s.integer,
            author_kind: s.literal('applicant', 'assistant', 'operator', 'platform'),
            author_title: s.text,
            author_user_id: s.nullable(s.text),
            author_name: s.nullable(s.string),
            state: s.literal('proposed', 'approved', 'sent', 'failed', 'rejected_by_guard', 'discarded'),
            state_title: s.text,
            step_code: s.nullable(s.text),
            library_entry_id: s.nullable(s.text),
            моделью: s.boolean,
            служебное_площадки: s.boolean,
            approved_by_user_id: s.nullable(s.text),
            sent_at: s.nullable(s.moment),
            created_at: s.moment,
            текст: s.nullable(s.string),
            сторож: s.optional(s.unknown),
          }),
          { nonEmpty: true },
        ),
        поля: s.array(
          s.object<d.DialogField>({
            id: s.text,
            field_code: s.text,
            value_text: s.nullable(s.string),
            source: s.text,
            source_title: s.text,
            confidence: s.nullable(s.decimal),
            set_by_user_id: s.nullable(s.text),
            set_by_name: s.nullable(s.string),
            message_id: s.nullable(s.text),
            created_at: s.moment,
          }),
        ),
        передачи: s.array(
          s.object<d.DialogHandoff>({
            id: s.text,
            reason_code: s.text,
            reason_title: s.text,
            detail: s.nullable(s.string),
            notified_at: s.nullable(s.moment),
            resolved_at: s.nullable(s.moment),
            created_at: s.moment,
          }),
        ),
      }),
    },
    {
      name: 'sendOperatorMessage sends the text under its wire name',
      call: (id, key) => d.sendOperatorMessage(id.dialog, 'Перезвоню сегодня', key!),
      method: 'POST',
      path: (id) => `${P}/dialogs/${id.dialog}/messages`,
      idempotency: 'required',
      body: { текст: 'Перезвоню сегодня' },
      shape: action,
    },
    {
      name: 'resumeAssistant lifts the pause',
      call: (id, key) => d.resumeAssistant(id.paused, key!),
      method: 'POST',
      path: (id) => `${P}/dialogs/${id.paused}/resume`,
      idempotency: 'required',
      shape: action,
    },
    {
      name: 'approveMessage sends a proposal out',
      call: (id, key) => d.approveMessage(id.proposed, key!),
      method: 'POST',
      path: (id) => `${P}/dialogs/messages/${id.proposed}/approve`,
      idempotency: 'required',
      shape: action,
    },
    {
      name: 'discardMessage keeps a proposal in',
      call: (id, key) => d.discardMessage(id.proposed, key!),
      method: 'POST',
      path: (id) => `${P}/dialogs/messages/${id.proposed}/discard`,
      idempotency: 'required',
      shape: action,
    },
    {
      name: 'listAssistantSettings reads every account',
      call: (_id, _key, signal) => d.listAssistantSettings(signal),
      signal: true,
      method: 'GET',
      path: `${P}/assistant/settings`,
      shape: s.list(settings),
    },
    {
      name: 'saveAssistantSettings sends only what was touched',
      call: (id) => d.saveAssistantSettings(id.account, { mode: 'auto', pay_min_kopecks: null }),
      method: 'PUT',
      path: (id) => `${P}/assistant/settings/${id.account}`,
      body: { mode: 'auto', pay_min_kopecks: null },
      shape: settings,
    },
    {
      name: 'listScript asks by account',
      call: (_id, _key, signal) => d.listScript('acc-001', signal),
      signal: true,
      method: 'GET',
      path: `${P}/assistant/script`,
      query: '?account_id=acc-001',
      shape: s.list(
        s.object<d.ScriptStep>({
          code: s.text,
          order_no: s.integer,
          title: s.text,
          slot_code: s.nullable(s.text),
          is_required: s.boolean,
          skip_if_known: s.boolean,
          is_active: s.boolean,
        }),
      ),
    },
    {
      name: 'listProhibitions reads the stop list',
      call: (_id, _key, signal) => d.listProhibitions(signal),
      signal: true,
      method: 'GET',
      path: `${P}/assistant/prohibitions`,
      shape: s.list(
        s.object<d.Prohibition>({ code: s.text, title: s.text, kind: s.text, pattern: s.string }),
      ),
    },
    {
      name: 'listLibrary sends the filters and the limit',
      call: (_id, _key, signal) =>
        d.listLibrary({ step_code: 'vahta', status: 'approved', limit: 500 }, signal),
      signal: true,
      method: 'GET',
      path: `${P}/library`,
      query: '?step_code=vahta&status=approved&limit=500',
      shape: s.list(phrase),
    },
    {
      name: 'createLibraryDraft sends the draft',
      call: (_id, key) =>
        d.createLibraryDraft(
          {
            step_code: 'grade',
            text: 'Какой у вас разряд?',
            kind: 'question',
            account_id: null,
          },
          key!,
        ),
      method: 'POST',
      path: `${P}/library`,
      idempotency: 'required',
      body: { step_code: 'grade', text: 'Какой у вас разряд?', kind: 'question', account_id: null },
      shape: phrase,
    },
    {
      name: 'editLibraryEntry sends the text',
      call: (id) => d.editLibraryEntry(id.approved, 'Вахта 60/30. Подходит?'),
      method: 'PATCH',
      path: (id) => `${P}/library/${id.approved}`,
      body: { text: 'Вахта 60/30. Подходит?' },
      shape: phrase,
    },
    {
      name: 'deleteLibraryEntry answers nothing',
      call: (id) => d.deleteLibraryEntry(id.unsent),
      method: 'DELETE',
      path: (id) => `${P}/library/${id.unsent}`,
      reply: { status: 204 },
      result: resolvesEmpty,
      shape: noContentShape,
    },
    {
      name: 'approveLibraryEntry approves a draft',
      call: (id, key) => d.approveLibraryEntry(id.draft, key!),
      method: 'POST',
      path: (id) => `${P}/library/${id.draft}/approve`,
      idempotency: 'required',
      shape: phrase,
    },
    {
      name: 'retireLibraryEntry takes a phrase out of use',
      call: (id, key) => d.retireLibraryEntry(id.approved, key!),
      method: 'POST',
      path: (id) => `${P}/library/${id.approved}/retire`,
      idempotency: 'required',
      shape: phrase,
    },
    {
      name: 'listTranscripts reads the imports',
      call: (_id, _key, signal) => d.listTranscripts(signal),
      signal: true,
      method: 'GET',
      path: `${P}/library/transcripts`,
      shape: s.list(transcript),
    },
    {
      name: 'listTranscriptPairs reads one import',
      call: (id, _key, signal) => d.listTranscriptPairs(id.transcript, signal),
      signal: true,
      method: 'GET',
      path: (id) => `${P}/library/transcripts/${id.transcript}/pairs`,
      shape: s.list(pair),
    },
    {
      name: 'analyzeTranscript asks for the analysis',
      call: (id) => d.analyzeTranscript(id.transcript),
      method: 'POST',
      path: (id) => `${P}/library/transcripts/${id.transcript}/analyze`,
      shape: transcript,
    },
    {
      name: 'decideTranscriptPair sends the decision and the step',
      call: (id) => d.decideTranscriptPair(id.pair, 'accept', 'vahta'),
      method: 'POST',
      path: (id) => `${P}/library/transcripts/pairs/${id.pair}/decide`,
      body: { decision: 'accept', step_code: 'vahta' },
      shape: pair,
    },
  ],
});
