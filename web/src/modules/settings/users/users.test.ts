// The users panel's pure readings: the name and details lines of an account, the roles line in the
// dictionary's order, and which server addresses make a pass phrase travel unencrypted.
import { describe, expect, it } from 'vitest';
import type { RoleOut, UserOut } from '@/shared/api/endpoints/users';
import { unreadableField } from '@/shared/api/types';
import {
  имяВСтроке,
  имяУчётной,
  подробностиСтроки,
  состояниеСтроки,
  строкаРолей,
  читаемыеРоли,
} from './права';
import { адресНезашифрован } from './правки';
import { учётная } from '../test-kit';

const u = (extra: Partial<UserOut> = {}): UserOut =>
  учётная('u-1', { login: 'sedov', display_name: 'Седов Игорь', roles: [], ...extra });

describe('an account in its row', () => {
  it.each([
    ['a living account', {}, 'Седов Игорь', 'вход «sedov» · нет карточки'],
    ['closed access', { is_active: false }, 'Седов Игорь · доступ закрыт', 'вход «sedov» · нет карточки'],
    [
      'removed, even when closed',
      { is_active: false, archived_at: '2026-12-14T10:00:00Z' },
      'Седов Игорь · убрана 14.12.2026',
      'вход «sedov» · нет карточки',
    ],
    [
      'every exception at once',
      { employee_name: 'Седов И. П.', has_password: false, cabinet_access: true, invite_live: true },
      'Седов Игорь',
      'вход «sedov» · Седов И. П. · фраза не задана · входит в программу · код выдан, ещё не входил',
    ],
  ])('%s', (_n, extra, name, details) => {
    expect(имяВСтроке(u(extra)) + состояниеСтроки(u(extra))).toBe(name);
    expect(подробностиСтроки(u(extra))).toBe(details);
  });

  it('names the roles in the dictionary’s order, and none as null', () => {
    const роли = ['finance', 'guard'].map((code) => ({ code, title: code.toUpperCase() }) as RoleOut);
    expect(строкаРолей({ roles: ['guard', 'finance'] }, роли)).toBe('Роли: FINANCE, GUARD');
    expect(строкаРолей({ roles: [] }, роли)).toBeNull();
  });

  it('reads an account without its roles as holding none, and a role without its title by its code', () => {
    const роли = читаемыеРоли([
      { code: 'guard', title: 'Охранник' },
      { code: 'cashier' },
      null,
      { title: 'x' },
    ] as unknown as RoleOut[]);
    expect(роли.map((р) => р.title)).toEqual(['Охранник', 'cashier']);
    expect(строкаРолей({ roles: undefined } as unknown as UserOut, роли)).toBeNull();
    expect(строкаРолей({ roles: ['cashier'] }, роли)).toBe('Роли: cashier');
  });

  it.each([
    ['no name', { display_name: undefined }, () => имяВСтроке, 'display_name'],
    ['a name that is a number', { display_name: 42 }, () => имяВСтроке, 'display_name'],
    ['no sign-in name', { login: null }, () => подробностиСтроки, 'login'],
    ['a card name that is a record', { employee_name: {} }, () => подробностиСтроки, 'employee_name'],
    ['no phrase flag', { has_password: undefined }, () => подробностиСтроки, 'has_password'],
    ['no access flag', { is_active: 'yes' }, () => состояниеСтроки, 'is_active'],
  ])('%s is refused by its line, naming the field', (_n, extra, line, field) => {
    const caught = (() => {
      try {
        line()(u(extra as Partial<UserOut>));
      } catch (error) {
        return error;
      }
    })();
    expect(unreadableField(caught)).toBe(field);
  });

  it('names an account in labels by its name, its sign-in name, or the dash', () => {
    expect(имяУчётной({ display_name: 'Седов Игорь', login: 'sedov' })).toBe('Седов Игорь');
    expect(имяУчётной({ display_name: undefined, login: 'sedov' })).toBe('sedov');
    expect(имяУчётной({ display_name: null, login: 7 })).toBe('—');
  });
});

describe('адресНезашифрован', () => {
  it.each([
    ['https://zarn.example.ru', false],
    ['http://127.0.0.1:55800', false],
    ['http://localhost:8000', false],
    ['http://[::1]:8000', false],
    ['http://10.0.0.5:8000', true],
    ['http://zarn.local', true],
  ])('%s → %s', (address, unencrypted) => {
    expect(адресНезашифрован(address)).toBe(unencrypted);
  });
});
