// @vitest-environment jsdom
// The end date "По" and the people picker: the consequence sentences, a half-typed date, the two
// month-gap rules (February included), the fired moved last with their mark, and the picker's one
// request without a status filter.
import { renderHook, waitFor } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { EmployeeOut } from '@/shared/api/endpoints/people';
import { scriptedServer } from '@test/unit/fetch';
import { testQueryClient } from '@test/unit/render';
import { useЛюдиДляВыбора, уволенныеВниз } from './lookup';
import {
  вСозданнуюВедомость,
  давноКончилось,
  датаПоНедописана,
  кончилосьДоПрошлогоМесяца,
  последствиеДатыПо,
  разрывБольшеМесяца,
} from './последний-день';

afterEach(() => vi.unstubAllGlobals());

describe('the end date', () => {
  it.each([
    ['2026-09-30', 'человек', 'С 01.10.2026 человека не будет в табеле и ведомости этого поста.'],
    ['2026-12-31', 'человек', 'С 01.01.2027 человека не будет в табеле и ведомости этого поста.'],
    ['2028-02-28', 'люди поста', 'С 29.02.2028 этих людей не будет в табеле и ведомости этого поста.'],
    ['2026-02-28', 'люди постов', 'С 01.03.2026 этих людей не будет в табеле и ведомостях их постов.'],
    ['', 'человек', null],
    [null, 'человек', null],
    ['2026-02-31', 'человек', null],
    ['30.09.2026', 'человек', null],
  ] as const)('последствиеДатыПо(%j, %j)', (date, who, expected) => {
    expect(последствиеДатыПо(date, who)).toBe(expected);
  });

  it.each([
    ['', '31.10.20', true],
    ['', '31.02.2026', true],
    ['', '', false],
    ['', '  .  .', false],
    ['2026-10-31', '31.10.2026', false],
  ])('датаПоНедописана(%j, %j) is %s', (date, typed, expected) => {
    expect(датаПоНедописана(date, typed)).toBe(expected);
  });

  it.each([
    ['2026-08-31', { year: 2026, month: 10 }, true],
    ['2026-09-01', { year: 2026, month: 10 }, false],
    ['2025-11-30', { year: 2026, month: 1 }, true],
    ['2025-12-01', { year: 2026, month: 1 }, false],
  ])('кончилосьДоПрошлогоМесяца(%j, %j) is %s', (end, month, expected) => {
    expect(кончилосьДоПрошлогоМесяца(end, month)).toBe(expected);
  });

  it.each([
    ['2026-08-31', '2026-10-19', true],
    ['2026-09-19', '2026-10-19', false],
    ['2026-09-18', '2026-10-19', true],
    ['2026-02-27', '2026-03-31', true],
    ['2026-02-28', '2026-03-31', false],
    ['2028-02-28', '2028-03-31', true],
    ['2028-02-29', '2028-03-31', false],
    ['2025-12-15', '2026-01-15', false],
    ['2026-08-31', '19.10.2026', false],
  ])('разрывБольшеМесяца(%j, %j) is %s', (end, today, expected) => {
    expect(разрывБольшеМесяца(end, today)).toBe(expected);
  });

  it('says what an extension of a long-ended assignment does, and what a created sheet does not', () => {
    expect(давноКончилось('2026-08-31')).toBe(
      'Назначение кончилось 31.08.2026: продление вернёт человека во все табели с 01.09.2026. Если он был в отъезде, поставьте его на пост заново с нужного дня.',
    );
    expect(вСозданнуюВедомость('люди')).toBe(
      'Если ведомость месяца уже создана без них, откройте её и нажмите «Добавить человека»: сама она их не возьмёт.',
    );
  });
});

const person = (
  id: string,
  display_name: string,
  status: EmployeeOut['status'],
  fired_at: string | null = null,
) => ({ id, display_name, status, fired_at }) as EmployeeOut;

describe('the picker', () => {
  const people = [
    person('1', 'Абрамов А.', 'fired', '2026-03-29'),
    person('2', 'Борисов Б.', 'on_shift'),
    person('3', 'Васильев В.', 'fired', null),
    person('4', 'Григорьев Г.', 'leave'),
  ];

  it('moves the fired last, in the server order, and marks those with a date', () => {
    expect(уволенныеВниз(people).map((p) => p.display_name)).toEqual([
      'Борисов Б.',
      'Григорьев Г.',
      'Абрамов А. · уволен 29.03.2026',
      'Васильев В.',
    ]);
    expect(people[0]!.display_name).toBe('Абрамов А.');
  });

  it('asks once with the text and fifty, without any status, and keeps the order rule', async () => {
    const server = scriptedServer();
    server.on('GET /api/v1/employees', { items: people, total: 4, generated_at: '2026-10-01T09:00:00Z' });
    const { wrapper, keys } = testQueryClient();
    const { result, rerender } = renderHook(({ q }: { q?: string }) => useЛюдиДляВыбора(q), {
      wrapper,
      initialProps: { q: '  ' },
    });
    await waitFor(() => expect(result.current.data).toHaveLength(4));
    expect(result.current.data!.at(-1)!.display_name).toBe('Васильев В.');
    rerender({ q: 'Аб' });
    await waitFor(() => expect(server.calls).toHaveLength(2));
    expect(server.calls.map((c) => c.query.toString())).toEqual(['limit=50', 'q=%D0%90%D0%B1&limit=50']);
    expect(keys()).toEqual([
      ['people', 'lookup', { q: undefined, limit: 50 }],
      ['people', 'lookup', { q: 'Аб', limit: 50 }],
    ]);
  });
});
