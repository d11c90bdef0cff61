// The section's own titles: unknown codes are shown as they came, and the two noun sets agree with
// Russian after a number and after "у".
import { describe, expect, it } from 'vitest';
import { countLabel } from '@/shared/text/plural';
import {
  PERSON_FORMS,
  PERSON_FORMS_GENITIVE,
  docTypeTitle,
  rateModeTitle,
  statusColor,
  statusTitle,
} from './dictionaries';

describe('titles of codes', () => {
  it.each([
    [statusTitle, 'between_shifts', 'Межвахтовый отдых'],
    [statusTitle, 'retired', 'retired'],
    [statusTitle, 'toString', 'toString'],
    [docTypeTitle, 'guard_license', 'Удостоверение охранника'],
    [rateModeTitle, 'by_target', 'От целевой суммы'],
    [rateModeTitle, 'hourly', 'hourly'],
  ])('%#: %s', (f, code, title) => expect(f(code)).toBe(title));

  it('gives an unknown state a grey badge', () => {
    expect(statusColor('fired')).toBe('red');
    expect(statusColor('retired')).toBe('gray');
  });
});

describe('counting people', () => {
  it.each([
    [1, 'человек', 'человека'],
    [2, 'человека', 'человек'],
    [5, 'человек', 'человек'],
    [21, 'человек', 'человека'],
    [12, 'человек', 'человек'],
  ])('%d', (n, counting, genitive) => {
    expect(countLabel(n, PERSON_FORMS)).toBe(`${n}\u00a0${counting}`);
    expect(countLabel(n, PERSON_FORMS_GENITIVE)).toBe(`${n}\u00a0${genitive}`);
  });
});
