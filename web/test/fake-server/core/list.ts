// List answers of the fake server in the shape every list of the server has:
// `items`, `total` (all rows the server would give) and `generated_at` (the moment of the slice).
import type { FakeState } from './state';

export interface ListResponse<T> {
  items: T[];
  total: number;
  generated_at: string;
}

export function listResponse<T>(state: FakeState, items: T[], total = items.length): ListResponse<T> {
  return { items, total, generated_at: state.now() };
}

/** Applies `limit` and `offset` from the query (when present) and answers with the full total. */
export function paged<T>(state: FakeState, items: T[], query: URLSearchParams): ListResponse<T> {
  const limit = Number.parseInt(query.get('limit') ?? '', 10);
  const offset = Math.max(0, Number.parseInt(query.get('offset') ?? '0', 10) || 0);
  const slice = Number.isFinite(limit) && limit >= 0 ? items.slice(offset, offset + limit) : items.slice(offset);
  return listResponse(state, slice, items.length);
}
