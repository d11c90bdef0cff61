// The record shapes of the assistant's side of the hiring service: conversations, the settings
// per account, the script, the stop list, the phrase library and the transcripts. One definition,
// read by the endpoint functions (a real server's answer, leniently, through `conformAnswer`) and
// by the contract table (the fake server's answers, strictly).
// Decision: the shapes live beside the endpoint modules and not in the contract table: the product
// reads its answers by them, and a second set of checks per screen would drift from the first.
import { s } from '@/shared/api/shape';
import type * as d from '../dialogs';
import { ASSISTANT_MODES, ASSISTANT_SPEECH_MODES, DIALOG_STATUSES } from '../codes';

export const dialogRowShape = s.object<d.DialogRow>({
  id: s.text,
  account_id: s.text,
  account_title: s.text,
  candidate_id: s.nullable(s.text),
  candidate_name: s.nullable(s.string),
  external_chat_id: s.text,
  status: s.literal(...DIALOG_STATUSES),
  status_title: s.text,
  current_step_code: s.nullable(s.text),
  last_author_kind: s.nullable(s.text),
  last_message_at: s.nullable(s.moment),
  на_паузе: s.boolean,
  ждут_подтверждения: s.integer,
  открытых_передач: s.integer,
});

export const actionShape = s.object<d.ActionResult>({
  dialog_id: s.text,
  исход: s.literal('служебное', 'повтор', 'пауза', 'ответил', 'предложил', 'передал', 'молчит'),
  примечание: s.optional(s.nullable(s.string)),
  step_code: s.optional(s.nullable(s.text)),
  handoff_reason: s.optional(s.nullable(s.text)),
  message_id: s.optional(s.nullable(s.text)),
});

export const settingsShape = s.object<d.AssistantSettings>({
  account_id: s.text,
  account_title: s.text,
  mode: s.literal(...ASSISTANT_MODES),
  mode_title: s.text,
  speech_mode: s.literal(...ASSISTANT_SPEECH_MODES),
  speech_mode_title: s.text,
  pay_min_kopecks: s.nullable(s.kopecks),
  pay_max_kopecks: s.nullable(s.kopecks),
  confidence_threshold: s.number,
  silence_after_human: s.boolean,
  changed_at: s.nullable(s.moment),
  changed_by_user_id: s.nullable(s.text),
});

export const phraseShape = s.object<d.LibraryEntry>({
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

export const transcriptShape = s.object<d.TranscriptImport>({
  id: s.text,
  status: s.text,
  pairs_total: s.integer,
  pending: s.integer,
  created_at: s.moment,
});
export const pairShape = s.object<d.TranscriptPair>({
  id: s.text,
  import_id: s.text,
  question: s.text,
  answer: s.text,
  step_code: s.nullable(s.text),
  decision: s.nullable(s.text),
  created_at: s.moment,
});

export const dialogLogShape = s.object<d.DialogLog>({
  диалог: dialogRowShape,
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
});

export const scriptStepShape = s.object<d.ScriptStep>({
  code: s.text,
  order_no: s.integer,
  title: s.text,
  slot_code: s.nullable(s.text),
  is_required: s.boolean,
  skip_if_known: s.boolean,
  is_active: s.boolean,
});

export const prohibitionShape = s.object<d.Prohibition>({
  code: s.text,
  title: s.text,
  kind: s.text,
  pattern: s.string,
});

export const dialogRowListShape = s.list(dialogRowShape);
export const settingsListShape = s.list(settingsShape);
export const scriptListShape = s.list(scriptStepShape);
export const prohibitionListShape = s.list(prohibitionShape);
export const phraseListShape = s.list(phraseShape);
export const transcriptListShape = s.list(transcriptShape);
export const pairListShape = s.list(pairShape);
