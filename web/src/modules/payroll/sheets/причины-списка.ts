// Why sheets hold no money, named once above the list instead of on every row.
// Decisions:
// - Counted over the SHOWN rows, never the whole month: above a list of two sheets no count of
//   fifty-three may stand.
// - A phrase with a digit in it (a count of rows without tariff) is about its one sheet and is
//   never lifted above the list: there the number of one sheet would read as the number of each.
// - Two sheets already make a reason common: the second repeat is where a reader starts counting.
// - The server's phrase is compared verbatim; an unknown phrase repeated is told in the server's
//   own words rather than kept quiet, isolated for direction inside our sentence.
import type { PayrollOut } from '@/shared/api/endpoints/payroll';
import { isolate } from '@/shared/text/isolate';
import { countLabel, type PluralForms } from '@/shared/text/plural';
import { поле } from './чтение';

export const МИНИМУМ_ДЛЯ_ОБЩЕЙ = 2;

export interface ОбщаяПричина {
  текст: string;
  сколько: number;
  сводка: string;
}

export interface ПричинаВСтроке {
  пометка: string | null;
  полностью: string | null;
}

export interface РазборПричин {
  общие: ОбщаяПричина[];
  дляСтроки: (в: Pick<PayrollOut, 'zero_reason'>) => ПричинаВСтроке;
}

const ВЕДОМОСТИ: PluralForms = ['ведомости', 'ведомостей', 'ведомостей'];
const ОБЪЕКТА: PluralForms = ['объект', 'объекта', 'объектов'];

export const НИКОГО_НЕ_НАЗНАЧИЛИ = 'на объект в этом месяце никого не назначили';
export const НЕТ_ТАБЕЛЯ = 'табеля за этот месяц нет вовсе \u2014 часов взять неоткуда';
export const ЕЩЁ_НЕ_СЧИТАЛИ = 'ещё не считали: суммы не нулевые, а неизвестные';

interface Известная {
  сводка: (n: number) => string;
  пометка: string | null;
  полностью: string | null;
}

const ИЗВЕСТНЫЕ: ReadonlyMap<string, Известная> = new Map([
  [
    НИКОГО_НЕ_НАЗНАЧИЛИ,
    {
      сводка: (n: number) =>
        `На ${countLabel(n, ОБЪЕКТА)} в этом месяце никого не назначили: считать некого.`,
      пометка: null,
      полностью: НИКОГО_НЕ_НАЗНАЧИЛИ,
    },
  ],
  [
    НЕТ_ТАБЕЛЯ,
    {
      сводка: (n: number) => `У ${countLabel(n, ВЕДОМОСТИ)} за этот месяц нет табеля: часов взять неоткуда.`,
      пометка: 'нет табеля',
      полностью: 'нет табеля: часов взять неоткуда',
    },
  ],
  [
    ЕЩЁ_НЕ_СЧИТАЛИ,
    {
      сводка: (n: number) => `У ${countLabel(n, ВЕДОМОСТИ)} всё для расчёта есть, но его ещё не проводили.`,
      пометка: null,
      полностью: null,
    },
  ],
]);

const фразаВедомости = (в: Pick<PayrollOut, 'zero_reason'>): string | null => {
  const фраза = поле(в, 'zero_reason');
  return typeof фраза === 'string' && фраза.trim() !== '' ? фраза : null;
};

export function разобратьПричины(показанные: readonly Pick<PayrollOut, 'zero_reason'>[]): РазборПричин {
  const счёт = new Map<string, number>();
  for (const в of показанные) {
    const фраза = фразаВедомости(в);
    if (фраза === null || /\d/u.test(фраза)) continue;
    счёт.set(фраза, (счёт.get(фраза) ?? 0) + 1);
  }
  const общие: ОбщаяПричина[] = [...счёт]
    .filter(([, n]) => n >= МИНИМУМ_ДЛЯ_ОБЩЕЙ)
    .sort(([фа, na], [фб, nb]) => nb - na || фа.localeCompare(фб, 'ru'))
    .map(([текст, сколько]) => ({
      текст,
      сколько,
      сводка:
        ИЗВЕСТНЫЕ.get(текст)?.сводка(сколько) ?? `У ${countLabel(сколько, ВЕДОМОСТИ)}: ${isolate(текст)}.`,
    }));
  const общиеТексты = new Set(общие.map((о) => о.текст));
  const дляСтроки = (в: Pick<PayrollOut, 'zero_reason'>): ПричинаВСтроке => {
    const фраза = фразаВедомости(в);
    if (фраза === null) return { пометка: null, полностью: null };
    const известная = ИЗВЕСТНЫЕ.get(фраза);
    if (общиеТексты.has(фраза)) return { пометка: известная?.пометка ?? null, полностью: null };
    return { пометка: null, полностью: известная ? известная.полностью : фраза };
  };
  return { общие, дляСтроки };
}
