// The extension rule shared by the card's button and the panel, and the dates the panel refuses
// before sending.
import { describe, expect, it } from 'vitest';
import type { AssignmentOut, EmployeeOut } from '@/shared/api/endpoints/people';
import {
  отказПоДате,
  пределУвольнения,
  почемуНельзяПродлить,
  уволенБезЗапаса,
  закрытоМесто,
} from './продление';

const a = (patch: Partial<AssignmentOut> = {}) =>
  ({
    site_name: 'Склад',
    post_name: 'КПП-1',
    date_to: '2026-08-31',
    site_active: true,
    post_active: true,
    ...patch,
  }) as AssignmentOut;
const e = (status: EmployeeOut['status'], fired_at: string | null = null) => ({ status, fired_at });

describe('the extension rule', () => {
  it.each([
    ['a working person', a(), e('on_shift'), null, null],
    ['a person brought back from fired, his date kept', a(), e('reserve', '2026-08-01'), null, null],
    ['a fired person with days left after the end', a(), e('fired', '2026-09-15'), null, '2026-09-15'],
    [
      'a fired person whose dismissal is the last day',
      a(),
      e('fired', '2026-08-31'),
      'Человек уволен 31.08.2026, назначение кончается 31.08.2026: продлевать некуда. Если он вернулся, смените ему состояние в карточке.',
      null,
    ],
    [
      'a fired person without a date',
      a(),
      e('fired'),
      'Человек уволен: продлевать назначение некуда. Если он вернулся, смените ему состояние в карточке.',
      null,
    ],
    [
      'a closed site',
      a({ site_active: false }),
      e('on_shift'),
      'Объект «Склад» закрыт: продлевать на нём нельзя. Чтобы человек работал дальше, поставьте его на пост действующего объекта.',
      null,
    ],
    [
      'a removed post',
      a({ post_active: false }),
      e('on_shift'),
      'Пост «КПП-1» на объекте «Склад» снят: продлевать на нём нельзя. Чтобы человек работал дальше, поставьте его на действующий пост.',
      null,
    ],
    [
      'unknown flags leave it to the server',
      a({ site_active: null, post_active: undefined }),
      e('on_shift'),
      null,
      null,
    ],
    [
      'no end date',
      a({ date_to: null }),
      e('on_shift'),
      'Назначение и так без даты окончания: продлевать нечего. Последний день ставит кнопка «Закрыть».',
      null,
    ],
  ])('%s', (_name, assignment, employee, reason, limit) => {
    expect(почемуНельзяПродлить(assignment, employee)).toBe(reason);
    expect(пределУвольнения(assignment, employee)).toBe(limit);
  });

  it('knows nothing about an assignment it was not given', () => {
    expect(почемуНельзяПродлить(undefined, undefined)).toBeNull();
    expect(закрытоМесто(a())).toBeNull();
    expect(уволенБезЗапаса(a(), undefined)).toBeNull();
  });
});

describe('the dates refused before sending', () => {
  it.each([
    [
      'the same last day',
      '2026-08-31',
      '2026-08-31',
      null,
      /^Ничего не изменилось: назначение и так кончается 31\.08\.2026/,
    ],
    ['no end date again', null, null, null, /^Ничего не изменилось: назначение и так без даты окончания\.$/],
    ['an earlier day', '2026-08-30', '2026-08-31', null, /раньше: сейчас назначение кончается 31\.08\.2026/],
    [
      'past the dismissal',
      '2026-09-16',
      '2026-08-31',
      '2026-09-15',
      /^Человек уволен 15\.09\.2026: продлить можно не дальше/,
    ],
    ['no end for a fired person', null, '2026-08-31', '2026-09-15', /^Человек уволен 15\.09\.2026/],
  ])('%s', (_name, next, current, limit, text) => {
    expect(отказПоДате(next, current, limit)).toMatch(text);
  });

  it.each([
    ['a later day', '2026-09-30', '2026-08-31', null],
    ['the dismissal day itself', '2026-09-15', '2026-08-31', '2026-09-15'],
    ['anything when the assignment is unknown', '2026-01-01', undefined, null],
  ])('lets through %s', (_name, next, current, limit) => {
    expect(отказПоДате(next, current, limit)).toBeNull();
  });
});
