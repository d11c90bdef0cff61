// List answers of the fake server in the shape every list of the server has:
// `items`, `total` (all rows the server would give) and `generated_at` (the moment of the slice).
// Decision: one paging for every list that pages by `limit` and `offset`; a list whose service
// has a page size gives it as the default, and a limit that is absent or negative gives the rest
// of the list from the offset.
import { queryInt } from './forms';
import type { FakeState } from './state';

export interface ListResponse<T> {
  items: T[];
  total: number;
  generated_at: string;
}

export function listResponse<T>(state: FakeState, items: T[], total = items.length): ListResponse<T> {
  return { items, total, generated_at: state.now() };
}

/** Applies `limit` (else `pageSize`) and `offset` from the query and answers with the full total. */
export function paged<T>(
  state: FakeState,
  items: T[],
  query: URLSearchParams,
  pageSize: number | null = null,
): ListResponse<T> {
  const limit = queryInt(query, 'limit', pageSize);
  const offset = Math.max(0, queryInt(query, 'offset', 0)!);
  const slice = limit !== null && limit >= 0 ? items.slice(offset, offset + limit) : items.slice(offset);
  return listResponse(state, slice, items.length);
}
