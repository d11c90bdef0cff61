// A generated pay sheet for the grid page (test only): people with a post, a rate, hours by day,
// bonuses, fines, an advance, uniform and debt deductions, a note and a state, and the column
// catalogue that draws it with all four cell behaviours. The end-to-end tests and the benchmark
// read it; it is not product code and imports nothing of any section.
// Decisions:
// - Deterministic from a seed, so a test can name the cell it expects ("row 3 is outside its
//   assignment on day 2") without reading the page first; names and randomness are the fake
//   server's, so the sheet reads like the demo organisation.
// - Hours and money are kept as whole hundredths of an hour and whole roubles, summed exactly,
//   never through floating point.
// - 15 day columns beside 15 others make the 30 columns of the sheet; the benchmark asks for more
//   days to reach 40.
import type { CellState, GridColumn } from '@/shared/grid';
import { cn } from '@/utils/cn';
import { createRng } from '../fake-server/core/rng';
import { displayName, randomName } from '../fake-server/areas/people-kit/names';

export interface Человек {
  id: string;
  номер: number;
  фио: string;
  табельный: string;
  пост: string;
  ставка: number;
  /** Hours by day in hundredths; null: the day is outside the assignment. */
  дни: (number | null)[];
  премия: number;
  штраф: number;
  аванс: number;
  авансВыплачен: boolean;
  форма: number;
  долг: number;
  примечание: string;
  статус: 'Работает' | 'В отпуске' | 'Уволен';
}

const ПОСТЫ = ['КПП-1', 'КПП-2', 'Проходная', 'Склад', 'Парковка', 'Обход', 'Диспетчерская', 'Въезд'];
const ДНИ_НЕДЕЛИ = ['пн', 'вт', 'ср', 'чт', 'пт', 'сб', 'вс'];
const ЗАМЕТКИ = [
  '',
  '',
  '',
  '',
  'подменял Орлова',
  'больничный 3 дня',
  'новичок, "стажёр"',
  'переведён с КПП-2',
];

export function создатьЛюдей(строк: number, дней: number, seed = 27): Человек[] {
  const rng = createRng(seed);
  const r = () => rng.next();
  return Array.from({ length: строк }, (_, i) => {
    const фио = displayName(randomName(rng));
    // Every seventh person joined on the third day: the first two days are outside the assignment.
    const позже = i % 7 === 3;
    const дни = Array.from({ length: дней }, (_, d) => {
      if (позже && d < 2) return null;
      const x = r();
      return x < 0.45 ? 0 : x < 0.8 ? 1200 : x < 0.95 ? 2400 : 750;
    });
    return {
      id: `p-${i + 1}`,
      номер: i + 1,
      фио,
      табельный: String(1000 + i * 3),
      пост: rng.pick(ПОСТЫ),
      ставка: 180 + rng.int(0, 11) * 10,
      дни,
      премия: rng.chance(0.3) ? rng.int(0, 49) * 100 : 0,
      штраф: rng.chance(0.1) ? 500 : 0,
      аванс: rng.chance(0.6) ? 10000 : 0,
      авансВыплачен: i % 5 === 4,
      форма: rng.chance(0.15) ? 1850 : 0,
      долг: rng.chance(0.1) ? rng.int(0, 29) * 100 : 0,
      примечание: rng.pick(ЗАМЕТКИ),
      статус: i % 23 === 11 ? 'В отпуске' : i % 31 === 17 ? 'Уволен' : 'Работает',
    };
  });
}

const ГРУППЫ = /\B(?=(\d{3})+(?!\d))/g;

/** Whole roubles: digits in groups of three with no-break spaces, U+2212 for a negative. */
export function рубли(value: number): string {
  const text = String(Math.abs(value)).replace(ГРУППЫ, '\u00a0');
  return value < 0 ? `\u2212${text}` : text;
}

/** Hundredths of an hour as hours with a decimal comma and no trailing zeros. */
export function часы(value: number): string {
  const whole = String(Math.floor(value / 100)).replace(ГРУППЫ, '\u00a0');
  const frac = value % 100;
  if (frac === 0) return whole;
  return `${whole},${String(frac).padStart(2, '0').replace(/0$/, '')}`;
}

/** Hundredths as they are edited and copied: "7.5", "12". */
function часыСырые(value: number): string {
  return часы(value)
    .replace(/\u00a0/g, '')
    .replace(',', '.');
}

export const суммаЧасов = (p: Человек) => p.дни.reduce<number>((s, h) => s + (h ?? 0), 0);
export const смен = (p: Человек) => p.дни.filter((h) => h !== null && h > 0).length;
/** Accrued whole roubles: hours × hourly rate, rounded half up on the hundredths. */
export const начислено = (p: Человек) => Math.floor((суммаЧасов(p) * p.ставка + 50) / 100);
export const кВыплате = (p: Человек) => начислено(p) + p.премия - p.штраф - p.аванс - p.форма - p.долг;

const сумма = (rows: readonly Человек[], f: (p: Человек) => number) => rows.reduce((s, p) => s + f(p), 0);

const ввод = (text: string, raw: string): CellState => ({ text, raw, behaviour: 'input' });
const деньги = (value: number): CellState =>
  ввод(value === 0 ? '' : рубли(value), value === 0 ? '' : String(value));

/** The column catalogue of the sheet; `дней` day columns between the rate and the totals. */
export function колонкиЛиста(дней: number, открыть: (p: Человек) => void): GridColumn<Человек>[] {
  const дниКолонки: GridColumn<Человек>[] = Array.from({ length: дней }, (_, d) => ({
    id: `d${d + 1}`,
    title: String(d + 1),
    subtitle: ДНИ_НЕДЕЛИ[(d + 2) % 7],
    width: 44,
    align: 'center',
    headClassName: (d + 2) % 7 >= 5 ? 'bg-warning-lighter' : undefined,
    cell: (p) => {
      const h = p.дни[d];
      if (h === null || h === undefined) {
        return {
          text: '',
          behaviour: 'blocked',
          reason: 'День вне назначения: человек в этот день ещё не стоял на посту.',
        };
      }
      return ввод(h === 0 ? '' : часы(h), h === 0 ? '' : часыСырые(h));
    },
  }));

  return [
    {
      id: 'name',
      title: 'Сотрудник',
      width: 208,
      sticky: true,
      always: true,
      cell: (p) => ({
        text: p.фио,
        behaviour: 'linked',
        reason: 'ФИО берётся из карточки человека. Откройте её, чтобы поправить.',
        source: { panel: 'person', id: p.id },
        render: (
          <button
            type="button"
            className="max-w-full truncate text-left text-text-strong-950 hover:underline"
            onClick={() => открыть(p)}
          >
            {p.фио}
          </button>
        ),
      }),
      footer: (rows) => ({ text: `Итого: ${rows.length}`, behaviour: 'computed' }),
    },
    {
      id: 'tab',
      title: 'Таб. №',
      width: 64,
      align: 'right',
      cell: (p) => ({ text: p.табельный, behaviour: 'linked' }),
    },
    {
      id: 'post',
      title: 'Пост',
      width: 104,
      cell: (p) => ({
        text: p.пост,
        behaviour: 'linked',
        source: { panel: 'assignment', id: p.id, focus: 'post' },
      }),
    },
    {
      id: 'rate',
      title: 'Ставка',
      subtitle: '₽ в час',
      width: 72,
      align: 'right',
      cell: (p) => ({
        text: рубли(p.ставка),
        raw: String(p.ставка),
        behaviour: 'linked',
        reason: 'Ставка задаётся в назначении: откройте его, чтобы поменять.',
        source: { panel: 'assignment', id: p.id, focus: 'rate' },
      }),
    },
    ...дниКолонки,
    {
      id: 'hours',
      title: 'Часы',
      subtitle: 'всего',
      hint: 'Сумма часов по дням месяца.',
      width: 72,
      align: 'right',
      cell: (p) => ({
        text: часы(суммаЧасов(p)),
        raw: часыСырые(суммаЧасов(p)),
        behaviour: 'computed',
        source: { panel: 'hours', id: p.id, focus: 'hours' },
      }),
      footer: (rows) => ({ text: часы(сумма(rows, суммаЧасов)), behaviour: 'computed' }),
    },
    {
      id: 'shifts',
      title: 'Смены',
      width: 64,
      align: 'right',
      cell: (p) => ({ text: String(смен(p)), behaviour: 'computed' }),
    },
    {
      id: 'accrued',
      title: 'Начислено',
      subtitle: 'до удержаний',
      hint: 'Часы, умноженные на ставку, с округлением до рубля.',
      width: 96,
      align: 'right',
      cell: (p) => ({
        text: рубли(начислено(p)),
        raw: String(начислено(p)),
        behaviour: 'computed',
        source: { panel: 'breakdown', id: p.id, focus: 'accrued' },
        className: начислено(p) === 0 ? 'bg-bg-weak-50' : undefined,
      }),
      footer: (rows) => ({ text: рубли(сумма(rows, начислено)), behaviour: 'computed' }),
    },
    {
      id: 'bonus',
      title: 'Премия',
      width: 88,
      align: 'right',
      cell: (p) => деньги(p.премия),
      footer: (rows) => ({ text: рубли(сумма(rows, (p) => p.премия)), behaviour: 'computed' }),
    },
    { id: 'fine', title: 'Штраф', width: 80, align: 'right', cell: (p) => деньги(p.штраф) },
    {
      id: 'advance',
      title: 'Аванс',
      width: 88,
      align: 'right',
      cell: (p) =>
        p.авансВыплачен
          ? {
              text: рубли(p.аванс),
              raw: String(p.аванс),
              behaviour: 'blocked',
              reason: 'Аванс уже выплачен: его меняют возвратом, а не правкой ведомости.',
            }
          : деньги(p.аванс),
    },
    {
      id: 'uniform',
      title: 'Форма',
      subtitle: 'удержание',
      width: 80,
      align: 'right',
      cell: (p) => ({
        text: p.форма === 0 ? '' : рубли(p.форма),
        raw: String(p.форма),
        behaviour: 'computed',
        reason: 'Удержание за форму считается по выданной форме и её сроку носки.',
      }),
    },
    {
      id: 'debt',
      title: 'Долг',
      width: 80,
      align: 'right',
      cell: (p) => ({
        text: p.долг === 0 ? '' : рубли(p.долг),
        raw: String(p.долг),
        behaviour: 'linked',
        source: { panel: 'debts', id: p.id },
      }),
    },
    {
      id: 'pay',
      title: 'К выплате',
      hint: 'Начислено и премия за вычетом штрафа, аванса, формы и долга.',
      width: 104,
      align: 'right',
      always: true,
      cell: (p) => ({
        text: рубли(кВыплате(p)),
        raw: String(кВыплате(p)),
        behaviour: 'computed',
        source: { panel: 'breakdown', id: p.id, focus: 'pay' },
        className: cn('font-medium', кВыплате(p) < 0 && 'text-error-base'),
      }),
      footer: (rows) => ({ text: рубли(сумма(rows, кВыплате)), behaviour: 'computed' }),
    },
    {
      id: 'note',
      title: 'Примечание',
      width: 200,
      cell: (p) => ввод(p.примечание, p.примечание),
    },
    {
      id: 'state',
      title: 'Статус',
      width: 96,
      cell: (p) =>
        p.статус === 'Уволен'
          ? { text: p.статус, behaviour: 'blocked' }
          : { text: p.статус, behaviour: 'linked', source: { panel: 'person', id: p.id, focus: 'state' } },
    },
  ];
}

const ЧАСЫ = /^\d{1,2}([.,]\d{1,2})?$/;
const ДЕНЬГИ = /^\d{1,7}([.,]\d{1,2})?$/;

/** The sheet's checks: hours of a day, whole money, a note of bounded length; "" clears. */
export function проверить(value: string, _cell: CellState, columnId: string): string | null {
  if (value === '') return null;
  if (/^d\d+$/.test(columnId)) {
    if (!ЧАСЫ.test(value)) return 'Часы пишутся числом: 12 или 7,5.';
    if (hundredths(value) > 2400) return 'В сутках не больше 24 часов.';
    return null;
  }
  if (columnId === 'bonus' || columnId === 'fine' || columnId === 'advance') {
    const v = value.replace(/[\s\u00a0]/g, '');
    return ДЕНЬГИ.test(v) ? null : 'Сумма пишется цифрами: 5 000. Копейки округлятся до рубля.';
  }
  if (columnId === 'note') return value.length > 200 ? 'Примечание не длиннее 200 знаков.' : null;
  return null;
}

function hundredths(value: string): number {
  const [whole, frac = ''] = value.replace(',', '.').split('.');
  return Number(whole) * 100 + Number(frac.padEnd(2, '0'));
}

/** A checked value written into a person; a new object, so only that row is redrawn. */
export function записать(p: Человек, columnId: string, value: string): Человек {
  const day = /^d(\d+)$/.exec(columnId);
  if (day) {
    const дни = [...p.дни];
    дни[Number(day[1]) - 1] = value === '' ? 0 : hundredths(value);
    return { ...p, дни };
  }
  const money = () => {
    if (value === '') return 0;
    const [whole, frac = ''] = value
      .replace(/[\s\u00a0]/g, '')
      .replace(',', '.')
      .split('.');
    const kopecks = Number(whole) * 100 + Number(frac.padEnd(2, '0'));
    return Math.floor((kopecks + 50) / 100);
  };
  if (columnId === 'bonus') return { ...p, премия: money() };
  if (columnId === 'fine') return { ...p, штраф: money() };
  if (columnId === 'advance') return { ...p, аванс: money() };
  if (columnId === 'note') return { ...p, примечание: value };
  return p;
}
