// Contract rows of the assistant module: a question with at most five earlier ones, and the
// catalog of questions.
import * as assistant from '../assistant';
import { defineContract } from './harness';
import { s } from '@/shared/api/shape';

export default defineContract({
  module: 'assistant',
  helpers: ['подсказкаЗапроса'],
  ids: {},
  cases: [
    {
      name: 'ask sends the question with the five freshest earlier questions',
      call: () =>
        assistant.ask('а за июнь?', [
          'потери за июль',
          'сколько должен Иванов',
          'q3',
          'q4',
          'q5',
          'q6',
          'q7',
          'q8',
        ]),
      method: 'POST',
      path: '/api/v1/assistant/ask',
      body: {
        question: 'а за июнь?',
        history: ['потери за июль', 'сколько должен Иванов', 'q3', 'q4', 'q5'],
      },
      shape: s.object<assistant.AssistantAnswer>({
        answer: s.text,
        facts: s.array(s.object<assistant.AssistantFact>({ title: s.text, value: s.text })),
        source: s.text,
        link: s.optional(s.nullable(s.string)),
        query_code: s.optional(s.nullable(s.string)),
        by_model: s.boolean,
        numbers_verified: s.boolean,
        note: s.optional(s.nullable(s.string)),
      }),
    },
    {
      name: 'fetchAssistantQueries',
      call: () => assistant.fetchAssistantQueries(),
      method: 'GET',
      path: '/api/v1/assistant/queries',
      shape: s.list(
        s.object<assistant.AssistantQuery>({
          code: s.text,
          about: s.text,
          examples: s.array(s.text),
          hint: s.optional(s.string),
        }),
      ),
    },
  ],
});
