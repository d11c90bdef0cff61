// The record shapes of the job board as the hiring service exposes it: accounts, keys, the
// exchange log, pulled applications, vacancies and their bulk edits. One definition, read by the
// endpoint functions (a real server's answer, leniently, through `conformAnswer`) and by the
// contract table (the fake server's answers, strictly).
// Decision: the shapes live beside the endpoint modules and not in the contract table: the product
// reads its answers by them, and a second set of checks per screen would drift from the first.
import { s } from '@/shared/api/shape';
import type * as p from '../platform';

const kind = s.literal('company', 'employee');
const state = s.literal('draft', 'publishing', 'published', 'rejected', 'archived');

export const accountShape = s.object<p.AccountOut>({
  id: s.text,
  title: s.text,
  external_user_id: s.nullable(s.text),
  is_active: s.boolean,
  note: s.nullable(s.string),
  created_at: s.moment,
  credentials: s.array(
    s.object<p.CredentialOut>({
      kind,
      kind_title: s.text,
      configured: s.boolean,
      token_alive: s.boolean,
      token_valid_until: s.optional(s.nullable(s.moment)),
      refreshed_at: s.optional(s.nullable(s.moment)),
      refresh_count: s.optional(s.integer),
    }),
  ),
  can_message: s.boolean,
  can_publish: s.boolean,
});

export const exchangeLineShape = s.object<p.ExchangeLine>({
  id: s.text,
  account_id: s.nullable(s.text),
  kind: s.nullable(kind),
  direction: s.literal('out', 'in'),
  operation: s.text,
  http_status: s.nullable(s.integer),
  duration_ms: s.nullable(s.integer),
  error_code: s.nullable(s.text),
  created_at: s.moment,
});

export const vacancyShape = s.object<p.VacancyOut>({
  id: s.text,
  account_id: s.text,
  title: s.text,
  body: s.text,
  city: s.text,
  region: s.nullable(s.string),
  workplace: s.nullable(s.string),
  key_kind: kind,
  external_id: s.nullable(s.text),
  state,
  state_title: s.text,
  processing_status: s.nullable(s.string),
  moderation_status: s.nullable(s.text),
  moderation_status_title: s.nullable(s.text),
  moderation_note: s.nullable(s.string),
  published_at: s.nullable(s.moment),
  created_at: s.moment,
});

export const uploadShape = s.object<p.BulkUploadOut>({
  id: s.text,
  account_id: s.text,
  state: s.text,
  feed_url: s.text,
  vacancy_count: s.integer,
  requested_at: s.optional(s.nullable(s.moment)),
  report: s.optional(s.nullable(s.record(s.unknown))),
});

export const tokenShape = s.object<p.TokenOut>({
  kind,
  kind_title: s.text,
  token_valid_until: s.moment,
  refresh_count: s.integer,
});

export const pollShape = s.object<p.PollResultOut>({
  fetched: s.integer,
  candidates_created: s.integer,
  repeat_applications: s.integer,
  candidate_ids: s.array(s.text),
});

export const bulkEditShape = s.object<p.BulkEditOut>({
  items: s.array(
    s.object<p.BulkEditRow>({
      id: s.text,
      title: s.text,
      city: s.text,
      state,
      было: s.string,
      станет: s.string,
      меняется: s.boolean,
      помеха: s.nullable(s.text),
      применено: s.boolean,
    }),
    { nonEmpty: true },
  ),
  total: s.integer,
  меняется: s.integer,
  с_помехой: s.integer,
  применено: s.integer,
  применяли: s.boolean,
});

export const accountListShape = s.list(accountShape);
export const exchangeListShape = s.list(exchangeLineShape);
export const vacancyListShape = s.list(vacancyShape);
