// The record shapes of the correspondence-archive answers, shared by the endpoint module, which
// reads every answer through them leniently, and the contract table, which checks the fake
// server's answers against them strictly.
// Decision: the search's list may be empty (a search that found nothing is an answer); only the
// contract row that asks without a filter demands hits (`archiveSearch({ nonEmpty: true })`), so
// its fixture proves something about the message shape.
import { s } from '@/shared/api/shape';
import type * as chatArchive from '../chat-archive';

export const ARCHIVE_MESSAGE = s.object<chatArchive.ArchiveMessage>({
  id: s.text,
  source_chat: s.text,
  author: s.text,
  sent_on: s.date,
  sent_at: s.optional(s.nullable(s.string)),
  body: s.text,
  source_ref: s.text,
  edited: s.boolean,
});

export function archiveSearch(options: { nonEmpty?: boolean } = {}) {
  return s.object<chatArchive.ArchiveSearch>({
    items: s.array(ARCHIVE_MESSAGE, options),
    total: s.integer,
    offset: s.integer,
    limit: s.integer,
    summary: s.text,
  });
}

export const ARCHIVE_SEARCH = archiveSearch();

export const ARCHIVE_CHATS = s.object<chatArchive.ArchiveChats>({
  items: s.array(
    s.object<chatArchive.ArchiveChat>({
      source_chat: s.text,
      messages: s.integer,
      first_on: s.date,
      last_on: s.date,
      authors: s.integer,
    }),
    { nonEmpty: true },
  ),
  total: s.integer,
});

export const ARCHIVE_AUTHORS = s.object<chatArchive.ArchiveAuthors>({
  items: s.array(s.text, { nonEmpty: true }),
  total: s.integer,
});
