// The zone of a site said against Moscow.
import { describe, expect, it } from 'vitest';
import { timezoneAsMoscowDiff } from './timezones';

describe('timezoneAsMoscowDiff', () => {
  it.each([
    ['Europe/Kaliningrad', 'на 1 час позади Москвы'],
    ['Asia/Vladivostok', 'на 7 часов впереди Москвы'],
    ['Asia/Omsk', 'на 3 часа впереди Москвы'],
    ['Europe/Moscow', 'как в Москве'],
    ['Asia/Magadan', 'Asia/Magadan'],
  ])('%s → %s', (id, text) => expect(timezoneAsMoscowDiff(id)).toBe(text));
});
