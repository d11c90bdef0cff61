// Contract rows of the correspondence-archive module: read-only search, chats and authors.
import * as chatArchive from '../chat-archive';
import { ARCHIVE_AUTHORS, ARCHIVE_CHATS, ARCHIVE_SEARCH, archiveSearch } from '../shapes/chat-archive';
import { defineContract } from './harness';

export default defineContract({
  module: 'chat-archive',
  ids: {},
  cases: [
    {
      name: 'fetchArchive sends the search in the server order',
      call: () =>
        chatArchive.fetchArchive({
          offset: 100,
          limit: 50,
          date_to: '2025-12-31',
          date_from: '2025-01-01',
          author: 'Ира бухгалтерия',
          chat: 'Деньги объектов Москва',
          query: 'бензин',
        }),
      method: 'GET',
      path: '/api/v1/chat-archive',
      query:
        '?query=%D0%B1%D0%B5%D0%BD%D0%B7%D0%B8%D0%BD&chat=%D0%94%D0%B5%D0%BD%D1%8C%D0%B3%D0%B8%20%D0%BE%D0%B1%D1%8A%D0%B5%D0%BA%D1%82%D0%BE%D0%B2%20%D0%9C%D0%BE%D1%81%D0%BA%D0%B2%D0%B0' +
        '&author=%D0%98%D1%80%D0%B0%20%D0%B1%D1%83%D1%85%D0%B3%D0%B0%D0%BB%D1%82%D0%B5%D1%80%D0%B8%D1%8F&date_from=2025-01-01&date_to=2025-12-31&limit=50&offset=100',
      shape: ARCHIVE_SEARCH,
    },
    {
      name: 'fetchArchive without a search sends no query string',
      call: () => chatArchive.fetchArchive(),
      method: 'GET',
      path: '/api/v1/chat-archive',
      shape: archiveSearch({ nonEmpty: true }),
    },
    {
      name: 'fetchArchiveChats',
      call: () => chatArchive.fetchArchiveChats(),
      method: 'GET',
      path: '/api/v1/chat-archive/chats',
      shape: ARCHIVE_CHATS,
    },
    {
      name: 'fetchArchiveAuthors of one chat',
      call: () => chatArchive.fetchArchiveAuthors('Касса Казань'),
      method: 'GET',
      path: '/api/v1/chat-archive/authors',
      query: '?chat=%D0%9A%D0%B0%D1%81%D1%81%D0%B0%20%D0%9A%D0%B0%D0%B7%D0%B0%D0%BD%D1%8C',
      shape: ARCHIVE_AUTHORS,
    },
  ],
});
