// The timesheet's columns and day states: which days get a state and a tone, which cell is ringed,
// the blocked days outside an assignment, exact footers, and the month-total catalogue.
import { describe, expect, it } from 'vitest';
import type { CellOut, GridRowOut } from '@/shared/api/endpoints/timesheet';
import { decimalString } from '@/shared/api/types';
import { buildColumns, дниНедобора, доСотых, пояснениеДня, состояниеДней } from './columns';

const days = Array.from({ length: 31 }, (_, i) => `2026-10-${String(i + 1).padStart(2, '0')}`);

function cell(work_date: string, hours: string | null, extra: Partial<CellOut> = {}): CellOut {
  return {
    work_date,
    hours: hours === null ? null : decimalString(hours),
    planned_hours: null,
    mark: 'worked',
    shift_type: null,
    is_month_total: false,
    ...extra,
  };
}

function row(id: string, cells: CellOut[], extra: Partial<GridRowOut> = {}): GridRowOut {
  return {
    assignment_id: id,
    employee_id: `e-${id}`,
    post_id: 'p',
    employee_name: `Человек ${id}`,
    post_name: 'КПП',
    schedule_type: 'day_night',
    date_from: '2026-10-01',
    date_to: null,
    cells,
    total_hours: decimalString('0'),
    month_total_hours: null,
    shift_type: null,
    shift_type_mixed: false,
    ...extra,
  };
}

describe('day states', () => {
  const rows = [
    row('a', [cell('2026-10-01', '24'), cell('2026-10-28', null, { planned_hours: decimalString('24') })]),
  ];

  it.each([
    ['no norm', null, true],
    ['a norm of 0', '0', true],
    ['a norm that is not a number', 'много', true],
    ['no shift marked', '24', false],
  ])('gives no day a state with %s', (_, norm, естьСмены) => {
    const s = состояниеДней(rows, days, norm, { естьСмены, сегодня: '2026-10-10' });
    expect(s.size).toBe(0);
    expect(дниНедобора(s)).toEqual([]);
  });

  it('reaches to the last drawn day when the schedule is drawn beyond today', () => {
    const s = состояниеДней(rows, days, '24', { сегодня: '2026-10-10' });
    expect(s.has('2026-10-01') && s.has('2026-10-28')).toBe(true);
    expect(s.has('2026-10-29')).toBe(false);
    expect(s.get('2026-10-28')).toMatchObject({ факт: '24', будущий: true, разница: '0.00' });
    expect(s.get('2026-10-10')?.будущий).toBe(false);
  });

  it('counts a plan nothing on a past day, so the day is short', () => {
    const past = [row('a', [cell('2026-10-03', null, { planned_hours: decimalString('24') })])];
    const s = состояниеДней(past, days, '24', { сегодня: '2026-10-10' });
    expect(s.get('2026-10-03')).toMatchObject({ факт: '0', разница: '24.00' });
    expect(дниНедобора(s)).toContain('2026-10-03');
  });

  it('rounds the difference to hundredths', () => {
    expect(доСотых('24.3333')).toBe('24.33');
    expect(доСотых('0.005')).toBe('0.01');
    expect(доСотых('-12.5')).toBe('-12.50');
    expect(доСотых('-0.001')).toBe('0.00');
  });

  it.each([
    [
      'short, past',
      { факт: '18', норма: '24', разница: '6.00', будущий: false },
      '05.10: вышло 18 из 24 — пост не закрыт 6 часов',
    ],
    [
      'short, future',
      { факт: '18', норма: '24', разница: '6.00', будущий: true },
      '05.10: по графику 18 из 24 — не хватает 6 часов',
    ],
    [
      'overtime',
      { факт: '26', норма: '24', разница: '-2.00', будущий: false },
      '05.10: вышло 26 из 24 — переработка 2 часов',
    ],
    ['exact', { факт: '24', норма: '24', разница: '0.00', будущий: false }, null],
  ])('explains a %s day', (_, s, text) => {
    expect(пояснениеДня('2026-10-05', s)).toBe(text);
  });
});

describe('the catalogue', () => {
  const options = { days, canEdit: true, blockedReason: null, monthTotalMode: false };

  it('has name, post, every day and the total by shifts, and three columns in month totals', () => {
    expect(buildColumns(options).map((c) => c.id)).toEqual(['employee', 'post', ...days, 'total']);
    const month = buildColumns({ ...options, monthTotalMode: true });
    expect(month.map((c) => c.id)).toEqual(['employee', 'post', 'month-total']);
    expect(month[2]!.footer!([row('a', [])])!.text).toBe('—');
  });

  it('blocks the days before an assignment from the 5th with the start reason', () => {
    const columns = buildColumns(options);
    const r = row('a', [], { date_from: '2026-10-05' });
    const day = (d: string) => columns.find((c) => c.id === d)!.cell(r);
    for (const d of ['2026-10-01', '2026-10-04']) {
      expect(day(d)).toMatchObject({
        behaviour: 'blocked',
        text: '',
        reason: 'Человек заступил 05.10: раньше его на объекте не было.',
      });
    }
    expect(day('2026-10-05').behaviour).toBe('input');
    const gone = row('b', [], { date_to: '2026-10-20' });
    expect(columns.find((c) => c.id === '2026-10-21')!.cell(gone).reason).toBe(
      'Человек уехал 20.10: позже его на объекте не было.',
    );
  });

  it('sums a day exactly, and says "—" for a day nobody marked', () => {
    const columns = buildColumns(options);
    const rows = [row('a', [cell('2026-10-02', '12.1')]), row('b', [cell('2026-10-02', '24.2')])];
    expect(columns.find((c) => c.id === '2026-10-02')!.footer!(rows)!.text).toBe('36,3');
    expect(columns.find((c) => c.id === '2026-10-03')!.footer!(rows)!.text).toBe('—');
  });

  it('shows marks as letters, plans muted, and rings only the cells that caused a short day', () => {
    const rows = [
      row('a', [cell('2026-10-03', null, { mark: 'sick' })]),
      row('b', [cell('2026-10-03', null, { planned_hours: decimalString('12') })]),
      row('c', [cell('2026-10-03', '12', { planned_hours: decimalString('12') })]),
    ];
    const состояние = состояниеДней(rows, days, '36', { сегодня: '2026-10-10' });
    const column = buildColumns({ ...options, состояние }).find((c) => c.id === '2026-10-03')!;
    const [sick, planned, worked] = rows.map((r) => column.cell(r));
    expect(sick).toMatchObject({ text: 'Б', raw: '' });
    expect(planned!.text).toBe('12');
    expect(planned!.className).toContain('text-text-soft-400');
    for (const c of [sick, planned]) expect(c!.className).toContain('ring-error-base');
    expect(worked!.className).not.toContain('ring-error-base');
    expect(worked!.className).toContain('bg-error-lighter');
    expect(column.headClassName).toContain('bg-error-lighter');
    expect(column.hint).toBe('03.10: вышло 12 из 36 — пост не закрыт 24 часов');
  });

  it('tones nothing on a day that adds up exactly to the norm', () => {
    const rows = [row('a', [cell('2026-10-03', '12')]), row('b', [cell('2026-10-03', '12')])];
    const состояние = состояниеДней(rows, days, '24', { сегодня: '2026-10-10' });
    const column = buildColumns({ ...options, состояние }).find((c) => c.id === '2026-10-03')!;
    expect(column.hint).toBeUndefined();
    expect(column.cell(rows[0]!).className).toBeUndefined();
  });

  it('blocks every day with the reason in a month that may not be edited, keeping the content', () => {
    const columns = buildColumns({ ...options, canEdit: false, blockedReason: 'Табель закрыт' });
    const c = columns.find((x) => x.id === '2026-10-02')!.cell(row('a', [cell('2026-10-02', '7.5')]));
    expect(c).toMatchObject({ behaviour: 'blocked', text: '7,5', reason: 'Табель закрыт' });
    const noReason = buildColumns({ ...options, canEdit: false, blockedReason: null, monthTotalMode: true });
    expect(noReason[2]!.cell(row('a', [])).reason).toBe('Период закрыт.');
  });
});
