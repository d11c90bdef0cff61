// The assistant's data: the question as a change, the catalogue of what may be asked as a read.
// Decisions:
// - Asking is a mutation, not a cached query: a repeated question must get a fresh answer, and a
//   cache would show yesterday's money under today's question. It declares no confirmation: the
//   answer is the confirmation, and a toast over it would hide what was asked for.
// - The catalogue depends on the person's rights, not on the hour, so it stays fresh for ten
//   minutes under ["assistant", "queries"].
// - The examples offered are the catalogue's own words in the server's order (the server puts
//   first what can be answered today): per entry its trimmed hint, else its first example, entries
//   with neither skipped, six at most (fifteen buttons would be a table of contents to study). An
//   entry that came as no record is skipped too.
import { useMutation, useQuery } from '@tanstack/react-query';
import {
  ask,
  fetchAssistantQueries,
  подсказкаЗапроса,
  type AssistantQuery,
} from '@/shared/api/endpoints/assistant';

export const assistantKeys = {
  all: ['assistant'] as const,
  queries: ['assistant', 'queries'] as const,
};

export const КАТАЛОГ_СВЕЖ_МС = 10 * 60_000;
export const ПРИМЕРОВ = 6;

/** What the person asks: the question and the earlier questions, newest first. */
export interface Спрос {
  question: string;
  history: readonly string[];
}

export function useAsk() {
  return useMutation({ mutationFn: (спрос: Спрос) => ask(спрос.question, спрос.history) });
}

export function useAssistantQueries(enabled = true) {
  return useQuery({
    queryKey: assistantKeys.queries,
    queryFn: () => fetchAssistantQueries(),
    staleTime: КАТАЛОГ_СВЕЖ_МС,
    enabled,
  });
}

/** The example buttons of a catalogue. */
export function примерыКаталога(каталог: readonly AssistantQuery[]): string[] {
  const примеры: string[] = [];
  for (const запрос of каталог) {
    if (typeof запрос !== 'object' || запрос === null) continue;
    const текст = подсказкаЗапроса(запрос);
    if (текст !== undefined) примеры.push(текст);
    if (примеры.length === ПРИМЕРОВ) break;
  }
  return примеры;
}
