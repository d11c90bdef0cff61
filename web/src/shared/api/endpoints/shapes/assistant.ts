// The record shapes of the assistant module's answers: one definition, read by the endpoint
// functions (a real server's answer, leniently, through `conformAnswer`) and by the contract table
// (the fake server's answers, strictly).
// Decision: an answer without its `facts`, or a catalogue entry without its `examples`, once took
// the assistant's dialog down; read by these shapes, an absent list reads as empty.
import { s } from '@/shared/api/shape';
import type * as assistant from '../assistant';

export const answerShape = s.object<assistant.AssistantAnswer>({
  answer: s.text,
  facts: s.array(s.object<assistant.AssistantFact>({ title: s.text, value: s.text })),
  source: s.text,
  link: s.optional(s.nullable(s.string)),
  query_code: s.optional(s.nullable(s.string)),
  by_model: s.boolean,
  numbers_verified: s.boolean,
  note: s.optional(s.nullable(s.string)),
});

export const queryShape = s.object<assistant.AssistantQuery>({
  code: s.text,
  about: s.text,
  examples: s.array(s.text),
  hint: s.optional(s.string),
});

export const queryListShape = s.list(queryShape);
