// The correspondence-archive module of the server interface: read-only search in the archive of
// the company's former messenger correspondence about money. One module, one namespace: import it
// as `* as chatArchive`.
// Decisions:
// - Read only: the archive is filled by migrating an export, never by hand, since it exists to be
//   cited and an edited message would make it worthless as a source. No write calls exist here.
// - An author is a text as signed in the source, never a link to a person: the authors are
//   phone-book entries that match nobody in the register.
// - The calls take no abort signal; the search's query is built in the server's order with keys
//   without a value left out.
// - Every answer is read by its record's shape (`shapes/chat-archive`): a search whose list came
//   absent reads as nothing found instead of taking the archive screen down.
import { request } from '@/shared/api/client';
import { queryString } from '@/shared/api/query';
import { conformAnswer } from '@/shared/api/shape';
import { ARCHIVE_AUTHORS, ARCHIVE_CHATS, ARCHIVE_SEARCH } from './shapes/chat-archive';

export interface ArchiveMessage {
  id: string;
  /** The chat's name in the export. */
  source_chat: string;
  author: string;
  sent_on: string;
  /** The time as in the export, without a zone. */
  sent_at?: string | null;
  body: string;
  /** The export file's name and the line number, by which any number is checked in the source. */
  source_ref: string;
  /** Edited after sending: its sum deserves a check. */
  edited: boolean;
}

export interface ArchiveSearch {
  items: ArchiveMessage[];
  /** Found in all, not on this page. */
  total: number;
  offset: number;
  limit: number;
  summary: string;
}

export interface ArchiveChat {
  source_chat: string;
  messages: number;
  first_on: string;
  last_on: string;
  authors: number;
}

export interface ArchiveParams {
  query?: string;
  chat?: string;
  author?: string;
  date_from?: string;
  date_to?: string;
  limit?: number;
  offset?: number;
}

export interface ArchiveChats {
  items: ArchiveChat[];
  total: number;
}

export interface ArchiveAuthors {
  /** Author names as written in the source. */
  items: string[];
  total: number;
}

export async function fetchArchive(params: ArchiveParams = {}): Promise<ArchiveSearch> {
  const query = queryString({
    query: params.query,
    chat: params.chat,
    author: params.author,
    date_from: params.date_from,
    date_to: params.date_to,
    limit: params.limit,
    offset: params.offset,
  });
  return conformAnswer(
    ARCHIVE_SEARCH,
    await request<ArchiveSearch>(`/api/v1/chat-archive${query}`),
    'archive search',
  );
}

export async function fetchArchiveChats(): Promise<ArchiveChats> {
  return conformAnswer(
    ARCHIVE_CHATS,
    await request<ArchiveChats>('/api/v1/chat-archive/chats'),
    'archive chats',
  );
}

export async function fetchArchiveAuthors(chat?: string | null): Promise<ArchiveAuthors> {
  return conformAnswer(
    ARCHIVE_AUTHORS,
    await request<ArchiveAuthors>(`/api/v1/chat-archive/authors${queryString({ chat })}`),
    'archive authors',
  );
}
