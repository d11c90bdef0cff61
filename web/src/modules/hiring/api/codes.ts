// The code lists of the hiring service's records: funnel stages, rejection and blacklist reasons,
// conversation states and the assistant's modes.
// Decision: they live apart from the endpoint modules because the record shapes (`./shapes`) are
// built from them and the endpoint modules read their answers by those shapes; kept in the
// endpoint modules, the two would import each other. The endpoint modules pass them on under the
// same names, so callers keep reading them where the records are declared.

export const CANDIDATE_STATUSES = [
  'new',
  'approved',
  'rejected',
  'waitlist',
  'ticket_bought',
  'no_show',
  'blacklisted',
  'hired',
] as const;

export const REJECTION_REASONS = [
  'auto_screened',
  'not_qualified',
  'declined_offer',
  'unreachable',
  'blacklist_match',
  'other',
] as const;

export const BLACKLIST_REASONS = [
  'theft',
  'intoxication',
  'absence',
  'gross_violation',
  'client_conflict',
  'other',
] as const;

export const DIALOG_STATUSES = [
  'awaiting_first_reply',
  'assistant',
  'waiting_operator',
  'operator',
  'paused',
  'finished',
] as const;

export const ASSISTANT_MODES = ['off', 'suggest', 'auto'] as const;
export const ASSISTANT_SPEECH_MODES = ['library', 'free'] as const;
