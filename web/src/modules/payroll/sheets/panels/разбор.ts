// The people of a sheet who need review, with the reasons of each and grouped by identical
// reasons, for the review panel. The list is taken by the review bar's own predicate
// (`требуетРазбора`), so it matches the bar's count to the person.
// Decisions:
// - A person's reasons are the server's notes when there are any; else a person not calculated is
//   told that the sums are unknown, not zero; else each flag the server set is named by its known
//   cause (zeroed by the deduction cascade, missing from the linked official period). Only a
//   person flagged with none of these gets the fallback that names a next step, «Пересчитать».
// - One group per identical list of reasons (joined by U+0000, which no text holds), people in the
//   grid's order; the groups largest first, ties in the order of their first person, since one
//   piece of work clears a whole group at once.
// - A person of another server version is read leniently: notes that are not text are left out,
//   and a person that cannot be read at all gets the fallback.
import type { PayrollEmployeeOut } from '@/shared/api/endpoints/payroll';
import { требуетРазбора } from '../итоги';
import { поле } from '../чтение';

type Человек = Pick<
  PayrollEmployeeOut,
  'review_notes' | 'flag_zeroed_by_cascade' | 'no_official_row' | 'calculated_at'
>;

export const ПРИЧИНЫ_РАЗБОРА = {
  неСчитали: 'расчёта по этому человеку ещё не было: суммы в его строке неизвестны, а не нулевые',
  каскад: 'удержаний больше, чем осталось после официальной части и аванса: каскад обнулил итог к выплате',
  безОфициальной:
    'человека нет в связанном официальном периоде: официальная часть у него не вычтена, проверьте строку на вкладке «Официально»',
  неСохранилась: 'строка помечена к разбору, а причина не сохранилась. Нажмите «Пересчитать»',
} as const;

/** The reasons of one person, in the order they are shown. */
export function пометки(p: Человек): string[] {
  const notes = поле(p, 'review_notes');
  const тексты = Array.isArray(notes) ? notes.filter((n): n is string => typeof n === 'string') : [];
  if (тексты.length > 0) return тексты;
  if (поле(p, 'calculated_at') === null) return [ПРИЧИНЫ_РАЗБОРА.неСчитали];
  const причины: string[] = [];
  if (поле(p, 'flag_zeroed_by_cascade') === true) причины.push(ПРИЧИНЫ_РАЗБОРА.каскад);
  if (поле(p, 'no_official_row') === true) причины.push(ПРИЧИНЫ_РАЗБОРА.безОфициальной);
  return причины.length > 0 ? причины : [ПРИЧИНЫ_РАЗБОРА.неСохранилась];
}

export interface ГруппаРазбора<P> {
  причины: string[];
  люди: P[];
}

/** The people who need review, grouped by identical reasons, largest group first. */
export function поПричинам<P extends Человек>(люди: readonly P[]): ГруппаРазбора<P>[] {
  const группы = new Map<string, ГруппаРазбора<P>>();
  for (const p of люди) {
    if (!требуетРазбора(p)) continue;
    const причины = пометки(p);
    const ключ = причины.join('\u0000');
    const группа = группы.get(ключ);
    if (группа) группа.люди.push(p);
    else группы.set(ключ, { причины, люди: [p] });
  }
  // Map keeps the order of first people; the sort is stable, so ties keep it.
  return [...группы.values()].sort((а, б) => б.люди.length - а.люди.length);
}
