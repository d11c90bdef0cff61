// The assistant module of the server interface: questions in words, answers in numbers, and the
// catalog of questions the person may ask. One module, one namespace: import it as `* as assistant`.
// Decisions:
// - An answer carries the values it was made of and a screen where the same numbers can be seen,
//   never a bare phrase: a sum that cannot be checked is useless or taken on trust.
// - `ask` sends at most the five freshest earlier questions (the caller keeps them newest first):
//   the server reads no more, and a longer tail would keep a month named ten questions ago as a
//   clarification. The cap lives here, so no caller can send a longer history.
// - `подсказкаЗапроса` gives a query's button text from the server's own words (its trimmed `hint`,
//   else its first example); a query with neither gets no button rather than an invented label;
//   a hint or example that is no text counts as none.
// - Both answers are read by their shapes (`conformAnswer`): an answer without `facts` or an entry
//   without `examples` reads them as empty lists, and a deviating catalogue is not stored.
import { request } from '@/shared/api/client';
import { conformAnswer } from '@/shared/api/shape';
import type { ListResponse } from '@/shared/api/types';
import { answerShape, queryListShape } from './shapes/assistant';

/** How many earlier questions travel with a new one. */
export const ASK_HISTORY_LIMIT = 5;

export interface AssistantFact {
  title: string;
  value: string;
}

export interface AssistantAnswer {
  answer: string;
  facts: AssistantFact[];
  source: string;
  link?: string | null;
  /** Null: the question matched no query. */
  query_code?: string | null;
  /** A language model composed the phrase, not code. */
  by_model: boolean;
  /** False: the model's phrase was rejected and only the values are shown. */
  numbers_verified: boolean;
  note?: string | null;
}

export interface AssistantQuery {
  code: string;
  about: string;
  /** The server's vocabulary for matching questions. */
  examples: string[];
  /** A ready button text with a real surname and month, answered today with a number. */
  hint?: string;
}

/** The button text of a query, or nothing when the query is not to be offered. */
export function подсказкаЗапроса(query: AssistantQuery): string | undefined {
  const обрезать = (value: unknown) => (typeof value === 'string' ? value.trim() : '');
  const hint = обрезать(query.hint);
  if (hint) return hint;
  const first = обрезать(Array.isArray(query.examples) ? query.examples[0] : undefined);
  return first ? first : undefined;
}

/** `history` holds the person's earlier questions, the freshest first. */
export async function ask(question: string, history: readonly string[] = []): Promise<AssistantAnswer> {
  const answer = await request<AssistantAnswer>('/api/v1/assistant/ask', {
    method: 'POST',
    body: { question, history: history.slice(0, ASK_HISTORY_LIMIT) },
  });
  return conformAnswer(answerShape, answer, 'ask');
}

export async function fetchAssistantQueries(): Promise<ListResponse<AssistantQuery>> {
  return conformAnswer(queryListShape, await request('/api/v1/assistant/queries'), 'fetchAssistantQueries');
}
