// The sentences of an assignment's result: the staffing after one placing, the batch's staffing
// with its genitive counts, the batch's headline and its button, and what they do with an answer
// of another server version.
import { describe, expect, it } from 'vitest';
import {
  итогПостановки,
  кнопкаПостановки,
  staffingWords,
  укомплектованностьПоста,
  warningLine,
  warningsHeader,
} from './assignment-words';

const nb = (s: string) => s.replace(/ (?=человек)/g, '\u00a0');
const delta = (assigned_before: number, assigned_after: number, required: number) => ({
  site_id: 's',
  assigned_before,
  assigned_after,
  required,
});

describe('the staffing after one placing', () => {
  it.each([
    [
      delta(4, 5, 6),
      'Объект «Склад»: было назначено 4, стало 5 человек при требуемых 6. Не хватает ещё 1 человек: пока недобор не закрыт, посты придётся закрывать переработками уже назначенных.',
    ],
    [
      delta(5, 6, 6),
      'Объект «Склад»: было назначено 5, стало 6 человек при требуемых 6. Объект укомплектован ровно.',
    ],
    [
      delta(1, 2, 0),
      'Объект «Склад»: было назначено 1, стало 2 человека при требуемых 0. Назначено на 2 человека больше, чем требуется постами: проверьте, не остались ли живыми назначения тех, кто уже ушёл.',
    ],
  ])('%o', (staffing, sentence) => {
    expect(staffingWords(staffing, 'Склад')).toBe(nb(sentence));
  });
});

describe('the batch', () => {
  it.each([
    [{ required: 6, assigned_after: 5 }, 'На объекте назначено 5 из 6 по постам: не хватает 1 человека.'],
    [{ required: 6, assigned_after: 4 }, 'На объекте назначено 4 из 6 по постам: не хватает 2 человек.'],
    [
      { required: 5, assigned_after: 5 },
      'Объект укомплектован: назначено ровно 5 человек, сколько требуется постами.',
    ],
    [
      { required: 2, assigned_after: 3 },
      'Назначено 3 при потребности 2: на 1 человека больше, чем требуется постами.',
    ],
  ])('staffing %o', (staffing, sentence) => {
    expect(укомплектованностьПоста(staffing)).toBe(nb(sentence));
  });

  it('names the placed and the refused, and the button counts the ticked', () => {
    expect(итогПостановки({ created: 3, skipped: 0 })).toBe(nb('Поставлено 3 человека.'));
    expect(итогПостановки({ created: 2, skipped: 1 })).toBe(nb('Поставлено 2 человека, не поставлено 1.'));
    expect([0, 1, 2, 5].map(кнопкаПостановки)).toEqual(
      ['Поставить на пост', 'Поставить 1 человек', 'Поставить 2 человека', 'Поставить 5 человек'].map(nb),
    );
    expect([1, 3].map(warningsHeader)).toEqual([
      'Одно замечание по этому назначению',
      'Замечаний по этому назначению: 3',
    ]);
  });
});

describe('an answer of another form', () => {
  const bad = <T>(v: unknown) => v as T;
  it.each([
    [
      'the requirement missing',
      () => staffingWords(bad({ site_id: 's', assigned_before: 1, assigned_after: 2 }), 'Склад'),
    ],
    ['a count as text', () => staffingWords(delta(1, bad('2'), 3), 'Склад')],
    ['the site name null', () => staffingWords(delta(1, 2, 3), bad(null))],
    ['the batch requirement null', () => укомплектованностьПоста(bad({ required: null, assigned_after: 2 }))],
    ['the batch count a float', () => итогПостановки({ created: 2.5, skipped: 0 })],
    ['the skipped count missing', () => итогПостановки(bad({ created: 2 }))],
    ['a warning without its message', () => warningLine(bad({ code: 'x', hint: 'проверьте' }))],
  ])('%s throws, so its line shows the marker and never NaN or undefined', (_name, say) => {
    expect(say).toThrow();
  });

  it.each([
    ['a null hint', { code: 'no_license', message: 'Пост закрыт', hint: null }, 'Пост закрыт'],
    [
      'an absent hint, as the contract lets it',
      { code: 'no_license', message: 'Пост закрыт' },
      'Пост закрыт',
    ],
    [
      'a hint',
      { code: 'no_license', message: 'Пост закрыт', hint: 'сдайте экзамен' },
      'Пост закрыт — сдайте экзамен',
    ],
  ] as const)('reads a warning with %s', (_name, warning, line) => {
    expect(warningLine(warning)).toBe(line);
  });
});
