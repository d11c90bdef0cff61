// The sentences an assignment's result is told in: the staffing of the site after a placing or a
// transfer, the header and closing line of the warnings, and the batch's own result and staffing.
// Decisions:
// - A difference of people is a sentence, never a signed number: "−1" reads as a debt or an error.
// - Two noun sets: the counting forms ("5 человек стало") and the genitive after "не хватает" and
//   "на … больше" ("не хватает 1 человека"); the single placing's sentence keeps the counting forms
//   everywhere, as it has always been worded, the batch's sentence uses the genitive where Russian
//   asks for it.
// - Warnings hinder but never forbid: the closing line says it was done and that deciding is the
//   person's.
// - These are write answers, read as they came: a count that is not a whole number or a message
//   that is not text throws, so the line shows the marker instead of "NaN" or "undefined"; the
//   site's name and the server's messages come isolated for direction. A warning's hint may be
//   absent, as the contract lets it: the line is then the message alone.
import type { AssignmentWarning, BulkAssignmentOut, StaffingDelta } from '@/shared/api/endpoints/people';
import { countLabel } from '@/shared/text/plural';
import { PERSON_FORMS, PERSON_FORMS_GENITIVE } from '../dictionaries';
import { необязательное, текст, текстОбязателен, целое } from '../показ';

/** The site's staffing after a placing or a transfer. */
export function staffingWords(staffing: StaffingDelta, siteName: string): string {
  const было = целое(staffing.assigned_before);
  const стало = целое(staffing.assigned_after);
  const нужно = целое(staffing.required);
  const начало = `Объект «${текстОбязателен(siteName)}»: было назначено ${было}, стало ${countLabel(стало, PERSON_FORMS)} при требуемых ${нужно}.`;
  const разница = стало - нужно;
  if (разница === 0) return `${начало} Объект укомплектован ровно.`;
  if (разница < 0)
    return `${начало} Не хватает ещё ${countLabel(-разница, PERSON_FORMS)}: пока недобор не закрыт, посты придётся закрывать переработками уже назначенных.`;
  return `${начало} Назначено на ${countLabel(разница, PERSON_FORMS)} больше, чем требуется постами: проверьте, не остались ли живыми назначения тех, кто уже ушёл.`;
}

/** The header of the warnings block. */
export function warningsHeader(n: number): string {
  return n === 1 ? 'Одно замечание по этому назначению' : `Замечаний по этому назначению: ${n}`;
}

/** One warning's line. */
export function warningLine(w: AssignmentWarning): string {
  const сообщение = текстОбязателен(w.message);
  const подсказка = необязательное(w, 'hint', текст);
  return подсказка ? `${сообщение} — ${подсказка}` : сообщение;
}

export function warningsClosing(сделано: string): string {
  return `${сделано}: это замечания, а не отказ. Решать по каждому вам.`;
}

/** The batch's headline: how many were placed and how many not. */
export function итогПостановки(result: Pick<BulkAssignmentOut, 'created' | 'skipped'>): string {
  const поставлено = `Поставлено ${countLabel(целое(result.created), PERSON_FORMS)}`;
  const пропущено = целое(result.skipped);
  return пропущено > 0 ? `${поставлено}, не поставлено ${пропущено}.` : `${поставлено}.`;
}

/** The batch's staffing: how many the posts still lack, or how many are too many. */
export function укомплектованностьПоста(
  staffing: Pick<StaffingDelta, 'required' | 'assigned_after'>,
): string {
  const required = целое(staffing.required);
  const after = целое(staffing.assigned_after);
  const нехватка = required - after;
  if (нехватка > 0)
    return `На объекте назначено ${after} из ${required} по постам: не хватает ${countLabel(нехватка, PERSON_FORMS_GENITIVE)}.`;
  if (нехватка === 0)
    return `Объект укомплектован: назначено ровно ${countLabel(required, PERSON_FORMS)}, сколько требуется постами.`;
  return `Назначено ${after} при потребности ${required}: на ${countLabel(-нехватка, PERSON_FORMS_GENITIVE)} больше, чем требуется постами.`;
}

/** The wizard's submit button for the ticked count. */
export function кнопкаПостановки(n: number): string {
  return n === 0 ? 'Поставить на пост' : `Поставить ${countLabel(n, PERSON_FORMS)}`;
}
