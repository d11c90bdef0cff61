// The palette's matching as a person types: word beginnings, the layout retry, the order of equal
// matches, the empty text; and which screens each demo role can find at all.
import { describe, expect, it } from 'vitest';
import { visibleSections } from '@/shared/rbac/permissions';
import { ROLE_PERMISSIONS } from '@test/fake-server/areas/auth-kit/rules';
import { АДРЕСА, путь } from './адреса';
import { доступныеАдреса } from './доступ';
import { отобрать } from './отбор';
import { сРаскладки } from './раскладка';

const имена = (text: string, раздел: string | null = null) =>
  отобрать(АДРЕСА, text, раздел).map((с) => с.адрес.название);

describe('отобрать', () => {
  it.each([
    ['beginning of a name', 'вед', ['Ведомости']],
    ['upper case', 'ВЕД', ['Ведомости']],
    ['mixed case', 'вЕд', ['Ведомости']],
    ['ё typed as е', 'черный', ['Чёрный список']],
    ['ё typed as ё', 'чёрн', ['Чёрный список']],
    ['layout retry', 'dtl', ['Ведомости']],
    ['Latin transliteration is no layout', 'ved', []],
    ['typed word fails, layout retry finds both', 'ведомости dtl', ['Ведомости']],
    ['synonym only', 'зарплата', ['Ведомости']],
    ['name beats synonym', 'расчёт', ['Расчёт сотрудника', 'Ведомости']],
    ['equal scores keep table order', 'смены', ['Посты', 'Табель']],
    ['one word found nowhere rejects the row', 'чёрный отпуск', []],
    ['two words of one name', 'журнал дей', ['Журнал действий']],
    ['separators only', '!!! ', []],
  ])('%s: "%s"', (_, text, ожидание) => {
    expect(имена(text)).toEqual(ожидание);
  });

  it('scores a name word 2 and a synonym word 1', () => {
    expect(отобрать(АДРЕСА, 'расчёт').map((с) => [с.адрес.название, с.счёт])).toEqual([
      ['Расчёт сотрудника', 2],
      ['Ведомости', 1],
    ]);
  });

  it('lists everything for an empty text, the current section first, each group in table order', () => {
    const список = отобрать(АДРЕСА, '   ', 'payroll');
    expect(список.every((с) => с.счёт === 1)).toBe(true);
    expect(список).toHaveLength(АДРЕСА.length);
    const разделы = список.map((с) => с.адрес.раздел);
    expect(разделы.slice(0, 7)).toEqual(Array(7).fill('payroll'));
    expect(список.slice(0, 7).map((с) => с.адрес.название)).toEqual(
      АДРЕСА.filter((а) => а.раздел === 'payroll').map((а) => а.название),
    );
    expect(список[7]!.адрес.название).toBe('Подотчёт');
    expect(имена('', null)).toEqual(АДРЕСА.map((а) => а.название));
  });
});

describe('сРаскладки', () => {
  it.each([
    ['dtl', 'вед'],
    ['Dtl', 'вед'],
    ["[]';,.", 'хъэжбю'],
    ['ghbdtn 2', 'привет 2'],
    ['вед', 'вед'],
    ['ВЕД', 'ВЕД'],
    ['123', '123'],
  ])('%s → %s', (text, moved) => {
    expect(сРаскладки(text)).toBe(moved);
  });
});

describe('доступныеАдреса', () => {
  it('finds exactly the sections of the rail for every demo role', () => {
    for (const [роль, права] of Object.entries(ROLE_PERMISSIONS)) {
      const вРельсе = visibleSections(права).map((s) => s.slug);
      const вПалитре = [...new Set(доступныеАдреса(права).map((а) => а.раздел))];
      expect({ роль, разделы: вПалитре.sort() }).toEqual({ роль, разделы: [...вРельсе].sort() });
    }
  });

  it('hides a screen whose own right is held while its section is hidden from the rail', () => {
    expect(доступныеАдреса(['core.report.view']).map((а) => а.название)).toEqual([]);
    expect(доступныеАдреса(['core.report.view', 'core.accountable.view']).map(путь)).toEqual([
      '/money/accountable',
      '/money/claims',
      '/money/issues',
      '/money/flow',
    ]);
  });

  it('finds the audit log by either of its two rights', () => {
    const журнал = (права: string[]) =>
      доступныеАдреса(['core.setting.view', ...права]).some((а) => а.название === 'Журнал действий');
    expect([журнал([]), журнал(['core.audit.view']), журнал(['core.audit.view_own'])]).toEqual([
      false,
      true,
      true,
    ]);
  });
});
