// The rule that decides whether an assignment can be extended, the same for the card's "Продлить",
// the extension panel and the server: nothing is offered that leads into a certain refusal.
// Decisions:
// - A closed site or removed post is named only when its flag is explicitly false; null or absent
//   leaves it to the server.
// - "Fired" is the person's state, not a filled `fired_at`: one brought back keeps the day.
// - A fired person dismissed after the assignment's end may be extended up to that day (those days
//   are paid); dismissed on or before the end, there is nowhere to extend to.
// - The panel refuses before sending a last day earlier than the current one (a wrong one is
//   mended by closing) and one beyond a known dismissal day.
// - Site and post names are the server's, isolated for direction; a non-text name is the dash.
import type { AssignmentOut, EmployeeOut } from '@/shared/api/endpoints/people';
import { DASH } from '@/shared/money/decimal';
import { isolate } from '@/shared/text/isolate';
import { formatDateOnly } from '@/shared/time/format';

const название = (имя: unknown) => (typeof имя === 'string' && имя !== '' ? isolate(имя) : DASH);

type Место = Pick<AssignmentOut, 'site_name' | 'post_name' | 'site_active' | 'post_active'>;
type Срок = Pick<AssignmentOut, 'date_to'>;
type Человек = Pick<EmployeeOut, 'status' | 'fired_at'>;

/** Why the place itself forbids an extension, or null (open, or unknown). */
export function закрытоМесто(a: Место): string | null {
  if (a.site_active === false)
    return `Объект «${название(a.site_name)}» закрыт: продлевать на нём нельзя. Чтобы человек работал дальше, поставьте его на пост действующего объекта.`;
  if (a.post_active === false)
    return `Пост «${название(a.post_name)}» на объекте «${название(a.site_name)}» снят: продлевать на нём нельзя. Чтобы человек работал дальше, поставьте его на действующий пост.`;
  return null;
}

/** Why a fired person's assignment has no room to extend into, or null. */
export function уволенБезЗапаса(a: Срок, e: Человек | undefined): string | null {
  if (!e || e.status !== 'fired' || a.date_to === null) return null;
  if (e.fired_at === null)
    return 'Человек уволен: продлевать назначение некуда. Если он вернулся, смените ему состояние в карточке.';
  if (e.fired_at <= a.date_to)
    return `Человек уволен ${formatDateOnly(e.fired_at)}, назначение кончается ${formatDateOnly(a.date_to)}: продлевать некуда. Если он вернулся, смените ему состояние в карточке.`;
  return null;
}

/** The dismissal day an extension may and should reach, or null. */
export function пределУвольнения(a: Срок, e: Человек | undefined): string | null {
  if (!e || e.status !== 'fired' || a.date_to === null || e.fired_at === null) return null;
  return e.fired_at > a.date_to ? e.fired_at : null;
}

/** Why this assignment cannot be extended at all, or null (allowed, or unknown). */
export function почемуНельзяПродлить(a: (Место & Срок) | undefined, e: Человек | undefined): string | null {
  if (!a) return null;
  if (a.date_to === null)
    return 'Назначение и так без даты окончания: продлевать нечего. Последний день ставит кнопка «Закрыть».';
  return закрытоМесто(a) ?? уволенБезЗапаса(a, e);
}

/**
 * Why the chosen new last day is not sent: the same day as now, a day before it, or a day past
 * the dismissal. `текущий` undefined: the assignment is not known here, only the server can judge.
 */
export function отказПоДате(
  новый: string | null,
  текущий: string | null | undefined,
  предел: string | null,
): string | null {
  if (текущий !== undefined && новый === текущий)
    return текущий === null
      ? 'Ничего не изменилось: назначение и так без даты окончания.'
      : `Ничего не изменилось: назначение и так кончается ${formatDateOnly(текущий)}. Укажите день позже или оставьте поле пустым.`;
  if (текущий && новый !== null && новый < текущий)
    return `Продление не сдвигает последний день раньше: сейчас назначение кончается ${formatDateOnly(текущий)}. Укажите день позже или оставьте поле пустым; раньше снять человека можно только новым назначением.`;
  if (предел && (новый === null || новый > предел))
    return `Человек уволен ${formatDateOnly(предел)}: продлить можно не дальше этого дня. Укажите его или день раньше.`;
  return null;
}
