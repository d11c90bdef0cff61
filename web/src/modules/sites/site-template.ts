// Which pay-sheet template a site gets, by the server's rule of three levels: the site's own
// template, the site type's, the default one.
// Decisions:
// - The site record carries the first two (`own_payroll_template_id`,
//   `effective_payroll_template_id`); the third is resolved here from the template list, so the
//   overview and template tabs never contradict each other about the default.
// - An absent own-template field (an older server) is not an own template: only a present id is.
// - Without the list, a site with neither is "not yet known": "по умолчанию" or "нет" depends on
//   whether a default exists.
// - The default is the server's: among active templates marked default the first that is not
//   administrative, else the first (the server excludes none).
import type { PayrollTemplateOut } from '@/shared/api/endpoints/payroll';

export type ИзвестныйШаблон =
  | { откуда: 'свой'; id: string; шаблон?: PayrollTemplateOut }
  | { откуда: 'тип'; id: string; шаблон?: PayrollTemplateOut }
  | { откуда: 'по умолчанию'; id: string; шаблон: PayrollTemplateOut }
  | { откуда: 'нет' };

export type ШаблонОбъекта = ИзвестныйШаблон | { откуда: 'неизвестно' };

export interface ШаблоныОбъекта {
  own_payroll_template_id?: string | null;
  effective_payroll_template_id?: string | null;
}

export function шаблонПоУмолчанию(
  шаблоны: readonly PayrollTemplateOut[] | undefined,
): PayrollTemplateOut | undefined {
  const отмеченные = (шаблоны ?? []).filter((t) => t.is_default && t.is_active);
  return отмеченные.find((t) => !t.is_administrative) ?? отмеченные[0];
}

export function шаблонОбъекта(
  объект: ШаблоныОбъекта,
  шаблоны: readonly PayrollTemplateOut[],
): ИзвестныйШаблон;
export function шаблонОбъекта(
  объект: ШаблоныОбъекта,
  шаблоны: readonly PayrollTemplateOut[] | undefined,
): ШаблонОбъекта;
export function шаблонОбъекта(
  объект: ШаблоныОбъекта,
  шаблоны: readonly PayrollTemplateOut[] | undefined,
): ШаблонОбъекта {
  const найти = (id: string) => шаблоны?.find((t) => t.id === id);
  const свой = объект.own_payroll_template_id;
  if (свой != null) return сЗаписью('свой', свой, найти(свой));
  const действующий = объект.effective_payroll_template_id;
  if (действующий != null) return сЗаписью('тип', действующий, найти(действующий));
  if (!шаблоны) return { откуда: 'неизвестно' };
  const поУмолчанию = шаблонПоУмолчанию(шаблоны);
  return поУмолчанию
    ? { откуда: 'по умолчанию', id: поУмолчанию.id, шаблон: поУмолчанию }
    : { откуда: 'нет' };
}

function сЗаписью(
  откуда: 'свой' | 'тип',
  id: string,
  шаблон: PayrollTemplateOut | undefined,
): ИзвестныйШаблон {
  return шаблон ? { откуда, id, шаблон } : { откуда, id };
}
