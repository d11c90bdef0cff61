// Dates from the server are read as text and never shift a day, whatever the machine's time zone;
// moments are shown in local time. Run under two zones on either side of Greenwich (see the
// test command) so a date that went through a time-zone conversion shows up as a wrong day.
import { describe, expect, it } from 'vitest';
import {
  formatDataAsOf,
  formatDateDMY,
  formatDateOnly,
  formatDayAfter,
  formatLastDayBefore,
  formatTimeHM,
  parseMoment,
} from './format';

describe('server calendar dates', () => {
  it.each([
    [null, '—'],
    [undefined, '—'],
    ['', '—'],
    ['2026-08-15', '15.08.2026'],
    ['2026-08-15T23:30:00-05:00', '15.08.2026'],
    ['2026-01-01T00:00:00Z', '01.01.2026'],
    ['не дата', 'не дата'],
  ])('formatDateOnly(%j) = %s', (value, shown) => {
    expect(formatDateOnly(value)).toBe(shown);
  });

  it.each([
    ['2026-10-01', '30.09.2026'],
    ['2026-03-01', '28.02.2026'],
    ['2028-03-01', '29.02.2028'],
    ['2027-01-01', '31.12.2026'],
    ['2026-03-30', '29.03.2026'], // the day after a spring clock change in the Northern Hemisphere
    ['2026-11-02', '01.11.2026'], // the day after New York leaves summer time
    [null, '—'],
    ['', '—'],
  ])('formatLastDayBefore(%j) = %s', (value, shown) => {
    expect(formatLastDayBefore(value)).toBe(shown);
  });

  it.each([
    ['2026-12-31', '01.01.2027'],
    ['2026-09-30', '01.10.2026'],
    ['2028-02-28', '29.02.2028'],
    ['2026-11-01', '02.11.2026'],
    [null, '—'],
  ])('formatDayAfter(%j) = %s', (value, shown) => {
    expect(formatDayAfter(value)).toBe(shown);
  });
});

describe('moments', () => {
  it.each([
    '',
    'вчера',
    '7',
    'March 7, 2026',
    '2026-13-45T10:00:00Z',
    '2026-08-15T25:00:00Z',
    '2026-02-31T00:00:00Z',
    '2026-02-29',
    '2100-02-29T00:00:00Z',
    '2026-04-31T10:00:00+03:00',
    '2026-08-15T10:60:00Z',
    '2026-08-15T10:00:61Z',
    '2026-08-15T10:00:00+24:00',
    null,
    undefined,
  ])('parseMoment(%j) is null', (value) => {
    expect(parseMoment(value)).toBeNull();
  });

  it('reads the last day of each month, leap days included', () => {
    expect(parseMoment('2028-02-29T00:00:00Z')?.getTime()).toBe(Date.UTC(2028, 1, 29));
    expect(parseMoment('2000-02-29T00:00:00Z')?.getTime()).toBe(Date.UTC(2000, 1, 29));
    expect(parseMoment('2026-04-30T23:59:59Z')?.getTime()).toBe(Date.UTC(2026, 3, 30, 23, 59, 59));
    expect(parseMoment('2026-12-31T00:00:00Z')?.getTime()).toBe(Date.UTC(2026, 11, 31));
  });

  it('reads ISO moments with a zone to the same instant', () => {
    expect(parseMoment('2026-08-15T02:00:00Z')?.getTime()).toBe(Date.UTC(2026, 7, 15, 2, 0));
    expect(parseMoment('2026-08-15T12:00:00+10:00')?.getTime()).toBe(Date.UTC(2026, 7, 15, 2, 0));
    expect(parseMoment('2026-08-15T02:00:00.123456Z')?.getTime()).toBe(Date.UTC(2026, 7, 15, 2, 0, 0, 123));
  });

  it('shows a moment in the local zone', () => {
    const zone = Intl.DateTimeFormat().resolvedOptions().timeZone;
    const moment = parseMoment('2026-08-15T02:00:00Z')!;
    const expected: Record<string, [string, string]> = {
      'America/New_York': ['14.08.2026', '22:00'],
      'Asia/Vladivostok': ['15.08.2026', '12:00'],
      UTC: ['15.08.2026', '02:00'],
    };
    const local = expected[zone];
    if (!local) return; // another zone: the local-construction cases below still hold
    expect([formatDateDMY(moment), formatTimeHM(moment)]).toEqual(local);
  });

  it('pads local dates and times', () => {
    expect(formatDateDMY(new Date(2026, 0, 5, 3, 4))).toBe('05.01.2026');
    expect(formatTimeHM(new Date(2026, 0, 5, 3, 4))).toBe('03:04');
    expect(formatTimeHM(new Date(2026, 0, 5, 23, 59))).toBe('23:59');
  });
});

describe('data mark of a list', () => {
  const now = new Date(2026, 7, 15, 9, 0);
  it.each([
    [new Date(2026, 7, 15, 14, 32), 'данные на 14:32'],
    [new Date(2026, 7, 15, 0, 0), 'данные на 00:00'],
    [new Date(2026, 7, 14, 21, 7), 'данные на 14.08.2026, 21:07'],
    [new Date(2026, 7, 14, 23, 59), 'данные на 14.08.2026, 23:59'],
    [new Date(2025, 7, 15, 14, 32), 'данные на 15.08.2025, 14:32'],
  ])('slice %s', (slice, shown) => {
    expect(formatDataAsOf(slice, now)).toBe(shown);
  });
});
