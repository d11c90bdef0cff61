// Holds the records the hiring service answers with against the contract's field tables: a field
// the contract lets be absent is optional in its record's shape, one it lets be null takes null,
// and nothing else is optional.
// Decisions:
// - The table is written from the contract, one row per record that lets a field be absent; the
//   blacklist's "optional" fields may be absent (their shapes take null as well, which is lenient,
//   not a departure).
// - The records are walked from the exported shapes and from every hiring contract table's
//   answers, so a new record with an optional field fails here until it has its row.
import { describe } from 'vitest';
import { HIRING_CONTRACTS } from './tables';
import {
  contractAnswers,
  describeOptionalFields,
  exportedShapes,
  type RecordRow,
} from '@test/unit/record-fields';

const SHAPES = import.meta.glob<Record<string, unknown>>('../shapes/*.ts', { eager: true });

// record, where its shape is declared, may be absent, may be absent or null
const RECORDS: RecordRow[] = [
  [
    'BlacklistEntryOut',
    'blacklist:entryShape',
    'reason_note added_by added_by_name last_name first_name middle_name birth_date phone_normalized passport_series passport_number guard_license_no region legal_entity_id former_employee_id lifted_at lifted_by lifted_by_name lifted_reason',
    '',
  ],
  [
    'BlacklistCheckOut',
    'blacklist:checkShape',
    'candidate_id entry_id signal signal_title all_signals reason reason_title reason_note',
    '',
  ],
  [
    'BlacklistCheckLogOut',
    'blacklist:checkLogShape',
    'candidate_id entry_id checked_by checked_by_name signal signal_title',
    '',
  ],
  [
    'MessengerImportOut',
    'blacklist:importShape',
    'file_id started_by started_by_name erase_after protocol',
    '',
  ],
  [
    'BlacklistDraftOut',
    'blacklist:draftShape',
    'import_id source_employee_id raw_text full_name phone_normalized suggested_reason suggested_reason_title model_note entry_id decided_by decided_by_name decided_at',
    '',
  ],
  ['BlacklistGateOut', 'blacklist:gateShape', 'confirmed', ''],
  ['CandidateBrief', 'candidates:briefShape', 'tags', ''],
  ['CandidateDuplicateReport', 'candidates:duplicateReportShape', 'hits', ''],
  ['CandidateDuplicateHit', 'candidates:duplicateReportShape.hits[]', 'signals', ''],
  [
    'CandidateOut',
    'candidates:candidateShape',
    'tags merged_from extra_contacts applications notes status_history repeat',
    'qualification dialog_id dialog_status duplicate_warning',
  ],
  [
    'Qualification',
    'candidates:candidateShape.qualification',
    '',
    'vahta_ready vahta_length_days license_present license_grade region_ready site_wanted schedule_wanted pay_expectation_kopecks',
  ],
  ['DuplicateReviewOut', 'candidates:reviewShape', 'signals', ''],
  ['TicketCompensationOut', 'candidates:ticketShape', 'applied_by note', 'candidate_id'],
  ['FunnelOut', 'candidates:funnelShape', 'note', 'since'],
  ['FunnelStageOut', 'candidates:funnelShape.stages[]', '', 'avg_days max_days'],
  ['ConversionOut', 'candidates:funnelShape.conversions[]', '', 'rate'],
  [
    'StuckCandidateOut',
    'candidates:funnelShape.stuck_candidates[]',
    '',
    'last_name first_name owner_user_id owner_name',
  ],
  ['RecruitersOut', 'candidates:recruitersShape', 'note', 'since'],
  [
    'RecruiterLoadOut',
    'candidates:recruitersShape.items[]',
    '',
    'user_id user_name hired_share avg_days_to_hire',
  ],
  ['ActionResult', 'dialogs:actionShape', 'примечание', 'step_code handoff_reason message_id'],
  ['DialogMessage', 'dialogs:dialogLogShape.сообщения[]', '', 'сторож'],
  ['CredentialOut', 'platform:accountShape.credentials[]', 'refresh_count', 'token_valid_until refreshed_at'],
  ['BulkUploadOut', 'platform:uploadShape', '', 'requested_at report'],
];

describe('optional fields of the records the hiring service answers with', () => {
  describeOptionalFields(RECORDS, [...exportedShapes(SHAPES), ...contractAnswers(HIRING_CONTRACTS)]);
});
