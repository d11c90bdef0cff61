// @vitest-environment node
// The marker's tooltip: which field of which record, and why in words a person can read.
import { describe, expect, it } from 'vitest';
import { unreadableTitle } from './index';

describe('the marker says what could not be read', () => {
  it.each([
    [
      'a reader refusal keeps its words',
      new Error('копейки передаются целым числом, получено 1.5'),
      /целым числом/,
    ],
    [
      'an engine failure never prints "undefined"',
      new TypeError("Cannot read properties of undefined (reading 'x')"),
      /запись пришла в другом виде/,
    ],
    ['nothing thrown names no reason', undefined, /не может показать$/],
  ])('%s', (_, error, why) => {
    const title = unreadableTitle('amount', 'ap-1', error);
    expect(title).toMatch(/^Поле «amount», запись ap-1: /);
    expect(title).toMatch(why);
    expect(title).not.toMatch(/undefined|null|NaN/);
  });
});
