// Where the hiring service lives and how an id enters one of its paths.
// Decisions:
// - The hiring service has its own base path and its own records, apart from the core server's
//   endpoints; every module of this folder builds its paths from `HIRING`, so moving the service
//   is one line.
// - Every id is percent-encoded as one path segment: an id with "/" or "?" must not change the
//   route or cut the query (the service gives plain ids, and for them the encoding is the id).
export const HIRING = '/api/v1/hiring';

/** One path segment. */
export const seg = encodeURIComponent;
