// The rules of the card's debts tab that do not need a screen: the checks of the manual debt, the
// early-departure mark and the uniform issue, the body each form sends, the issue's total and the
// words of a debt row and an issue entry.
// Decisions:
// - Every check of a form runs at once and all its errors come back together: a person fixing one
//   field at a time would press five times.
// - Money is read by the one parser of typed roubles: "1 200,50" becomes 120 100 kopecks (whole
//   roubles, half up), and the total is summed in kopecks, never in floating point.
// - A uniform counter never goes below zero; at zero the item leaves the set.
// - The early-departure date must be a whole date: a half-typed one is refused in the field
//   rather than sent as an empty string.
// - The words of a debt row and an issue entry throw on a value the server sent in another form
//   (a state that is no code, a moment that is no text, a quantity that is no whole number): the
//   row shows the marker in that place instead of "null" or "NaN".
import type { DebtIn, UniformIssueOut, UniformLineIn } from '@/shared/api/endpoints/losses';
import { kopecks, type Kopecks } from '@/shared/api/types';
import { разобратьГрафик, type СостояниеГрафика } from '@/shared/debts/ПоляГрафика';
import type { DebtScheduleTypeOut } from '@/shared/api/endpoints/losses';
import type { ListResponse } from '@/shared/api/types';
import { parseRublesToKopecks } from '@/shared/money/parse';
import { NO_VALUE } from '@/shared/ui/select-field';
import { pluralRu } from '@/shared/text/plural';
import { formatDateDMY, formatDateOnly, parseMoment } from '@/shared/time/format';
import { текстОбязателен, целое } from '../../показ';

export const ТЕКСТЫ_ДОЛГОВ = {
  тип: 'Выберите тип: от него зависит, в какой колонке ведомости встанет удержание.',
  юрлицо: 'Выберите юрлицо: долг удерживается из его ведомости.',
  суммаПусто: 'Укажите сумму: без неё удерживать нечего.',
  суммаНеЧисло: 'Сумма пишется числом: 5 000 или 5 000,50.',
  суммаНоль: 'Ноль не долг: заводить нечего.',
  основание:
    'Основание обязательно: удержание без причины через месяц не объяснить ни человеку, ни финдиректору.',
  безПраваДолга:
    'Долг заводит финансовый отдел или администратор: это удержание из зарплаты. Попросите их завести.',
  ждёмДолг: 'Долг уже заводится, ждём ответ сервера. Второй запрос не отправляем.',
  безПраваОтъезда:
    'Отметку о досрочном отъезде ставит финансовый отдел или администратор: от неё зависит компенсация билета.',
  причинаОтъезда:
    'Опишите причину подробнее: от неё зависит, сохранится ли компенсация пяти тысяч, и через полгода это придётся объяснять.',
  датаОтъезда: 'Укажите дату целиком, как 31.08.2026: от неё считается остаток билета.',
  ждёмОтъезд: 'Отметка уже отправлена, ждём ответ сервера. Второй запрос не отправляем.',
  ждёмВыдачу: 'Выдача уже оформляется, ждём ответ сервера.',
  безПраваВыдачи:
    'Выдачу оформляет финансовый отдел или администратор: она заводит долг человеку. Попросите их оформить выдачу.',
  безНазвания: 'У покупной позиции нет названия: в долге она встанет безымянной строкой.',
  безПозиций: 'Выберите хотя бы одну позицию: выдача без позиций не заводит долга.',
} as const;

export const ценаНеЧисло = (название: string) => `Цена «${название}» пишется числом: 2 500 или 2 500,50.`;

// ---------------------------------------------------------------------------------------------
// Manual debt
// ---------------------------------------------------------------------------------------------

export interface ПоляДолга {
  тип: string;
  юрлицо: string;
  сумма: string;
  график: СостояниеГрафика;
  основание: string;
}

export type ОшибкиДолга = Partial<
  Record<'тип' | 'юрлицо' | 'сумма' | 'графикТип' | 'графикЗначение' | 'основание', string>
>;

export type РазборДолга = { ok: true; тело: DebtIn } | { ok: false; ошибки: ОшибкиДолга };

const выбрано = (значение: string) => значение !== '' && значение !== NO_VALUE;

/** Every error of the manual debt form at once, or the body to send. */
export function разобратьДолг(
  поля: ПоляДолга,
  employeeId: string,
  способы: ListResponse<DebtScheduleTypeOut> | undefined,
): РазборДолга {
  const ошибки: ОшибкиДолга = {};
  if (!выбрано(поля.тип)) ошибки.тип = ТЕКСТЫ_ДОЛГОВ.тип;
  if (!выбрано(поля.юрлицо)) ошибки.юрлицо = ТЕКСТЫ_ДОЛГОВ.юрлицо;
  let сумма: Kopecks | null = null;
  if (поля.сумма.trim() === '') ошибки.сумма = ТЕКСТЫ_ДОЛГОВ.суммаПусто;
  else {
    const прочтено = parseRublesToKopecks(поля.сумма);
    if (!прочтено.ok) ошибки.сумма = ТЕКСТЫ_ДОЛГОВ.суммаНеЧисло;
    else if (прочтено.value === 0) ошибки.сумма = ТЕКСТЫ_ДОЛГОВ.суммаНоль;
    else сумма = прочтено.value;
  }
  const график = разобратьГрафик(поля.график, способы);
  if (!график.ok) ошибки[график.поле === 'тип' ? 'графикТип' : 'графикЗначение'] = график.ошибка;
  const основание = поля.основание.trim();
  if (основание.length < 3) ошибки.основание = ТЕКСТЫ_ДОЛГОВ.основание;
  if (Object.keys(ошибки).length > 0 || !график.ok || сумма === null) return { ok: false, ошибки };
  return {
    ok: true,
    тело: {
      employee_id: employeeId,
      legal_entity_id: поля.юрлицо,
      debt_type: поля.тип,
      initial_amount: сумма,
      schedule_type: график.schedule_type,
      schedule_value: график.schedule_value,
      basis: основание,
    },
  };
}

// ---------------------------------------------------------------------------------------------
// Early departure
// ---------------------------------------------------------------------------------------------

export const НАИМЕНЬШАЯ_ПРИЧИНА = 10;

export type РазборОтъезда =
  | { ok: true; тело: { left_at: string; reason: string; reason_confirmed: boolean } }
  | { ok: false; поле: 'дата' | 'причина'; ошибка: string };

/** The mark's body; `дата` is the date field's ISO value ("" while not a whole date). */
export function разобратьОтъезд(дата: string, причина: string, подтверждена: boolean): РазборОтъезда {
  if (!/^\d{4}-\d{2}-\d{2}$/.test(дата))
    return { ok: false, поле: 'дата', ошибка: ТЕКСТЫ_ДОЛГОВ.датаОтъезда };
  const текст = причина.trim();
  if (текст.length < НАИМЕНЬШАЯ_ПРИЧИНА)
    return { ok: false, поле: 'причина', ошибка: ТЕКСТЫ_ДОЛГОВ.причинаОтъезда };
  return { ok: true, тело: { left_at: дата, reason: текст, reason_confirmed: подтверждена } };
}

// ---------------------------------------------------------------------------------------------
// Uniform issue
// ---------------------------------------------------------------------------------------------

export interface ПокупнаяСтрока {
  /** Local id of the row, for React keys only. */
  id: number;
  название: string;
  цена: string;
}

/** Counts of catalogue items by id; an item at zero is absent. */
export type Счётчики = Readonly<Record<string, number>>;

/** The counter after a press of "−" (-1) or "+" (+1): never below zero, zero leaves the set. */
export function сдвинутьСчётчик(счётчики: Счётчики, itemId: string, шаг: 1 | -1): Счётчики {
  const было = счётчики[itemId] ?? 0;
  const стало = Math.max(0, было + шаг);
  const { [itemId]: _убрано, ...прочие } = счётчики;
  return стало === 0 ? прочие : { ...прочие, [itemId]: стало };
}

/** Catalogue prices × counts plus the bought prices that parse, in kopecks. */
export function итогВыдачи(
  каталог: readonly { id: string; price: Kopecks }[],
  счётчики: Счётчики,
  покупные: readonly ПокупнаяСтрока[],
): Kopecks {
  let итог = 0n;
  for (const позиция of каталог) {
    const сколько = счётчики[позиция.id] ?? 0;
    if (сколько > 0) итог += BigInt(позиция.price) * BigInt(сколько);
  }
  for (const строка of покупные) {
    const цена = parseRublesToKopecks(строка.цена);
    if (цена.ok) итог += BigInt(цена.value);
  }
  return kopecks(Number(итог));
}

export type РазборВыдачи = { ok: true; lines: UniformLineIn[] } | { ok: false; ошибка: string };

/** The issue's lines in order (catalogue first, then bought), or the first refusal. */
export function строкиВыдачи(
  каталог: readonly { id: string }[],
  счётчики: Счётчики,
  покупные: readonly ПокупнаяСтрока[],
): РазборВыдачи {
  const lines: UniformLineIn[] = [];
  for (const позиция of каталог) {
    const сколько = счётчики[позиция.id] ?? 0;
    if (сколько > 0) lines.push({ uniform_item_id: позиция.id, quantity: сколько });
  }
  for (const строка of покупные) {
    const название = строка.название.trim();
    if (!название) return { ok: false, ошибка: ТЕКСТЫ_ДОЛГОВ.безНазвания };
    const цена = parseRublesToKopecks(строка.цена);
    if (!цена.ok || цена.value <= 0) return { ok: false, ошибка: ценаНеЧисло(название) };
    lines.push({ title_manual: название, price_manual: цена.value, quantity: 1 });
  }
  if (lines.length === 0) return { ok: false, ошибка: ТЕКСТЫ_ДОЛГОВ.безПозиций };
  return { ok: true, lines };
}

const ФОРМЫ_ПОЗИЦИИ = ['позиция', 'позиции', 'позиций'] as const;

/** "Куртка × 2, Шапка" and "2 позиции" of one issue entry; a line of another form throws. */
export function словаВыдачи(выдача: Pick<UniformIssueOut, 'lines'>): { строки: string; счёт: string } {
  const строки = выдача.lines
    .map((l) => {
      const название = текстОбязателен(l?.title);
      const сколько = целое(l.quantity);
      return сколько > 1 ? `${название} × ${сколько}` : название;
    })
    .join(', ');
  const n = выдача.lines.length;
  return { строки, счёт: `${n}\u00a0${pluralRu(n, ФОРМЫ_ПОЗИЦИИ)}` };
}

// ---------------------------------------------------------------------------------------------
// Debt rows
// ---------------------------------------------------------------------------------------------

const СОСТОЯНИЯ_ДОЛГА: Readonly<Record<string, string>> = {
  active: 'Действует',
  repaid: 'Погашен',
  restructured: 'Реструктурирован',
  suspended: 'Приостановлен',
  written_off: 'Списан',
  external_collection: 'Передан на взыскание',
  annulled: 'Аннулирован',
};

/** The title of a debt state; an unknown code is shown as it came, a code that is not text throws. */
export function состояниеДолга(code: string): string {
  if (typeof code !== 'string' || code === '') throw new Error('состояние долга пришло не кодом');
  return Object.hasOwn(СОСТОЯНИЯ_ДОЛГА, code) ? СОСТОЯНИЯ_ДОЛГА[code]! : code;
}

/** Whether a debt row carries the write-off trigger: active with a remainder it can read. */
export const можноСписать = (долг: { status: string; outstanding: number }) =>
  долг.status === 'active' && Number.isSafeInteger(долг.outstanding) && долг.outstanding > 0;

/** DD.MM.YYYY of a server moment in local time; a bare date is read as text; not text throws. */
export function датаМомента(значение: string | null | undefined): string {
  if (typeof значение !== 'string' || значение === '') throw new Error('день пришёл не текстом');
  const момент = parseMoment(значение);
  return момент && значение && значение.length > 10 ? formatDateDMY(момент) : formatDateOnly(значение);
}
