// The assistant module: the button text of a catalog entry, and the cap of the history that travels
// with a question (the five freshest, in the caller's order).
import { afterEach, describe, expect, it, vi } from 'vitest';
import { ask, подсказкаЗапроса, type AssistantQuery } from './assistant';
import { recordingFetch } from './contract/harness';

afterEach(() => vi.unstubAllGlobals());

const query = (hint: string | undefined, examples: string[]): AssistantQuery => ({
  code: 'q',
  about: 'о чём',
  examples,
  ...(hint === undefined ? {} : { hint }),
});

describe('подсказкаЗапроса', () => {
  it.each([
    [
      'the trimmed hint',
      query('  Сколько на руках у Иванова ', ['сколько денег в полях']),
      'Сколько на руках у Иванова',
    ],
    [
      'the first example when the hint is blank',
      query('   ', ['сколько денег в полях', 'второй']),
      'сколько денег в полях',
    ],
    [
      'the first example when there is no hint',
      query(undefined, ['где не хватает людей']),
      'где не хватает людей',
    ],
    ['nothing with a blank hint and no examples', query(' ', []), undefined],
    ['nothing with a blank first example', query(undefined, ['  ']), undefined],
  ])('gives %s', (_what, q, expected) => {
    expect(подсказкаЗапроса(q)).toBe(expected);
  });
});

describe('ask', () => {
  it.each([
    [[], []],
    [
      ['a', 'b'],
      ['a', 'b'],
    ],
    [
      ['1', '2', '3', '4', '5', '6', '7', '8'],
      ['1', '2', '3', '4', '5'],
    ],
  ])('sends the history %j as %j', async (history, sent) => {
    const recorder = recordingFetch();
    vi.stubGlobal('fetch', recorder.fetch);
    await ask('а за июнь?', history);
    expect(recorder.requests[0]!.body).toEqual({ question: 'а за июнь?', history: sent });
  });
});
