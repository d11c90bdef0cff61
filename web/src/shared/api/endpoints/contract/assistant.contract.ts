// Contract rows of the assistant module: a question with at most five earlier ones, and the
// catalog of questions.
import * as assistant from '../assistant';
import { defineContract } from './harness';
import { answerShape, queryListShape } from '../shapes/assistant';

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
      shape: answerShape,
    },
    {
      name: 'fetchAssistantQueries',
      call: () => assistant.fetchAssistantQueries(),
      method: 'GET',
      path: '/api/v1/assistant/queries',
      shape: queryListShape,
    },
  ],
});
