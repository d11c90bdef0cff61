// The rules and words of creating a month's sheets: the request body and its key's fingerprint,
// the labels of the buttons and of the confirmation for all sites, which report entries are
// created sheets and which are skipped, and the sentences of the creation error. Pure functions;
// the creation panel only draws them.
// Decisions:
// - Site ids travel sorted by code unit, so the same ticks in another order are the same request
//   under the same key, and the server's replay of a lost answer is found.
// - The key of a creation is the form's key (kept by the form layer across a lost answer and a
//   reopened panel, renewed after a success) joined with a digest of the content's fingerprint: the
//   same ticks go with the same key, other ticks with another, and no table of keys has to outlive
//   the panel. A key reused for other ticks would get back the report of the first ones.
// - A replayed report (`repeated`) lists every entry with a sheet as created: the sheets were made
//   by this very operation on the first press, and to the person they are the created ones.
// - Skipped sites are every entry that is not a created sheet, all of them, each with the server's
//   reason or, when it gave none, a sentence saying that this must not happen.
// - Only one created site with its recalculation opens the new sheet at once; several, a failed
//   recalculation or none leave the result on screen, since it says what to do and an empty sheet
//   would not.
import type {
  GenerateIn,
  GenerateOut,
  GenerateSiteOut,
  RecalcPeriodOut,
} from '@/shared/api/endpoints/payroll';
import { formatRubles } from '@/shared/money/format';
import { countLabel, pluralRu, type PluralForms } from '@/shared/text/plural';
import type { Period } from '@/shared/time/period';

export const EDIT_PERMISSION = 'core.payroll.edit';
export const DICTIONARY_PERMISSION = 'core.dictionary.view';
/** The element id of the site search. */
export const ПОЛЕ_ПОИСКА = 'sheet-generate-search';
/** Created sheets listed by name. */
export const ПОКАЗАТЬ_ЗАВЕДЁННЫХ = 12;
/** The panel slides in for 200 ms; scrolling earlier would also scroll hidden ancestors. */
export const ПОДВЕСТИ_ЧЕРЕЗ_МС = 250;
/** After this long a pending creation explains itself. */
export const ДОЛГО_ЧЕРЕЗ_МС = 1500;

export const ВЕДОМОСТИ: PluralForms = ['ведомость', 'ведомости', 'ведомостей'];
export const У_ОБЪЕКТОВ: PluralForms = ['объекта', 'объектов', 'объектов'];
export const ОБЪЕКТЫ: PluralForms = ['объект', 'объекта', 'объектов'];
export const ЛЮДИ: PluralForms = ['человек', 'человека', 'человек'];

export const ТЕКСТЫ_СОЗДАНИЯ = {
  безПрава:
    'Ведомости заводит финансовый отдел или администратор. Скопируйте ссылку на этот месяц и передайте им: окно создания откроется у них на том же месяце.',
  ничегоНеОтмечено: 'Отметьте хотя бы один объект',
  долго: 'Заводим ведомости и подтягиваем часы из табеля: это может занять несколько секунд.',
  повторитьБезопасно: 'Повторить безопасно: окно помнит эту попытку, и второй ведомости на объект не будет.',
  аппаратБезПрава: 'Ведомости заводит финансовый отдел или администратор.',
  аппаратБезЮрлица:
    'Без юрлица административную ведомость завести нельзя: объекта у неё нет, и взять юрлицо программе неоткуда.',
  аппаратЗаводится:
    'Ведомость аппарата управления уже заводится, ждём ответ сервера. Второй раз не отправляем.',
  аппаратПроверяем: 'Проверяем, не заведена ли уже ведомость аппарата управления за этот месяц…',
  аппаратНеВидно:
    'Заведена ли уже ведомость аппарата управления за этот месяц, сейчас не видно: список ведомостей не приехал. Заводить вслепую не стоит — повторите запрос.',
} as const;

/** The key of one creation content: the form's key and a digest of the fingerprint (53-bit, hex). */
export function ключСоздания(ключФормы: string, отпечаток: string): string {
  let h1 = 0xdeadbeef;
  let h2 = 0x41c6ce57;
  for (let i = 0; i < отпечаток.length; i++) {
    const c = отпечаток.charCodeAt(i);
    h1 = Math.imul(h1 ^ c, 2654435761);
    h2 = Math.imul(h2 ^ c, 1597334677);
  }
  h1 = Math.imul(h1 ^ (h1 >>> 16), 2246822507) ^ Math.imul(h2 ^ (h2 >>> 13), 3266489909);
  h2 = Math.imul(h2 ^ (h2 >>> 16), 2246822507) ^ Math.imul(h1 ^ (h1 >>> 13), 3266489909);
  const digest = 4294967296 * (2097151 & h2) + (h1 >>> 0);
  return `${ключФормы}.${digest.toString(16)}`;
}

/** Plain string order, the one the fingerprint uses. */
export function поКодам(ids: readonly string[]): string[] {
  return [...ids].sort((а, б) => (а < б ? -1 : а > б ? 1 : 0));
}

/** The creation body: the sorted ids, or none at all when the server picks the sites. */
export function телоСоздания(месяц: Period, ids: readonly string[] | null): GenerateIn {
  const тело: GenerateIn = { year: месяц.year, month: месяц.month };
  if (ids !== null) тело.site_ids = поКодам(ids);
  return тело;
}

export function подписьКнопки(создаётся: boolean, считается: boolean, отмечено: number): string {
  if (создаётся) return 'Заводим…';
  if (считается) return 'Подтягиваем часы…';
  if (отмечено >= 2) return `Создать ${countLabel(отмечено, ВЕДОМОСТИ)}`;
  return 'Создать ведомость';
}

/** The confirmation for all sites; `без` null when the number of sites without a sheet is unknown. */
export function подтверждениеВсех(месяц: string, без: number | null, с: number, создаётся: boolean) {
  if (без === null)
    return {
      заголовок: 'Создать ведомости на все объекты?',
      описание: `За ${месяц} будет заведено по ведомости на каждый действующий объект, где её ещё нет. Сколько их, отсюда не видно. Где ведомость уже есть, ничего не тронем. Удалить заведённые ведомости нельзя.`,
      кнопка: создаётся ? 'Заводим…' : 'Создать',
    };
  const уЕсть = с > 0 ? ` У ${countLabel(с, У_ОБЪЕКТОВ)} ведомость уже есть, их не тронем.` : '';
  return {
    заголовок: `Создать ${countLabel(без, ВЕДОМОСТИ)}?`,
    описание: `За ${месяц} будет заведено по ведомости на каждый действующий объект, где её ещё нет: ${без}.${уЕсть} Удалить заведённые ведомости нельзя.`,
    кнопка: создаётся ? 'Заводим…' : `Создать ${без}`,
  };
}

/** The created sheets and the skipped sites of a report, each in report order. */
export function составИтога(отчёт: Pick<GenerateOut, 'sites' | 'repeated'>): {
  созданные: GenerateSiteOut[];
  пропущенные: GenerateSiteOut[];
} {
  const созданные: GenerateSiteOut[] = [];
  const пропущенные: GenerateSiteOut[] = [];
  for (const s of отчёт.sites ?? []) {
    if (s.payroll_id !== null && (s.created || отчёт.repeated)) созданные.push(s);
    else пропущенные.push(s);
  }
  return { созданные, пропущенные };
}

/** "Строк собрано 40, людей 12." and the repeat sentence. */
export function строкаСобрано(отчёт: Pick<GenerateOut, 'rows' | 'employees' | 'repeated'>): string {
  const т = `Строк собрано ${отчёт.rows}, людей ${отчёт.employees}.`;
  return отчёт.repeated
    ? `${т} Это повторное нажатие: ведомости созданы с первого раза, вторых не появилось.`
    : т;
}

/** The line under a created sheet: its people and, when it was recalculated, its money. */
export function подписьСозданной(
  s: Pick<GenerateSiteOut, 'payroll_id' | 'employees'>,
  пересчёт: RecalcPeriodOut | null,
) {
  const люди = countLabel(s.employees, ЛЮДИ);
  const лист = пересчёт?.sheets.find((x) => x.payroll_id === s.payroll_id);
  if (!лист) return люди;
  return `${люди} · ${лист.total_payout > 0 ? `к выплате ${formatRubles(лист.total_payout)}` : 'денег пока нет'}`;
}

export const ПРИЧИНА_НЕ_НАЗВАНА = 'причина не названа; так быть не должно, сообщите разработчикам';

/** The sheet to open at once, or null when the result stays on screen. */
export function открытьСразу(
  ids: readonly string[] | null,
  отчёт: GenerateOut,
  пересчёт: RecalcPeriodOut | null,
): string | null {
  if (ids === null || ids.length !== 1 || !пересчёт) return null;
  return отчёт.sites?.find((s) => s.payroll_id !== null)?.payroll_id ?? null;
}

/** Whether a recalculation follows the creation. */
export function пересчитыватьЛи(
  ids: readonly string[] | null,
  пересчитать: boolean,
  отчёт: GenerateOut,
): boolean {
  return пересчитать && ids !== null && (отчёт.sites ?? []).some((s) => s.payroll_id !== null);
}

export const заведеноСейчас = (месяц: string, n: number) =>
  `Сейчас за ${месяц} заведено ${countLabel(n, ВЕДОМОСТИ)} по объектам.`;

export const перешли = (n: number) =>
  `Из отмеченных ведомость уже заведена у ${n} ${pluralRu(n, У_ОБЪЕКТОВ)}: они перешли в список «Ведомость уже есть».`;

/** The box over a creation without money, or null when no created sheet has rows. */
export function безДенег(созданные: readonly GenerateSiteOut[], пересчётНеВышел: boolean): string | null {
  const сСтроками = созданные.filter((s) => s.rows > 0).length;
  if (сСтроками === 0) return null;
  const почему = пересчётНеВышел
    ? 'Часы подтянуть сразу не удалось. '
    : 'Так и задумано: создание собирает людей и строки, а часы приходят из табеля и снимаются отдельным пересчётом. ';
  return `Денег в них пока нет: ${countLabel(сСтроками, ВЕДОМОСТИ)} без расчёта. ${почему}Нажмите: посчитаем весь месяц разом и скажем, чего не хватило.`;
}
