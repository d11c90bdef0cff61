// Which pay-sheet template a site gets: the server's rule of three levels, in this order — the
// site's own template, the site type's, the default one.
// Decisions:
// - The site record carries only the first two (`own_payroll_template_id`, and
//   `effective_payroll_template_id`, the own one else the type's); the third is resolved here from
//   the template list, which both the overview and the template tab load anyway. Read otherwise,
//   the two tabs once contradicted each other: one said no pay sheet would be built for a site
//   whose pay sheets were built on the default template.
// - An absent own-template field (a server of an older build does not send it) is not a template
//   set on the site: only a present id counts as own.
// - Without the list, a site with neither own nor inherited template is "not yet known": whether a
//   default exists decides between "по умолчанию" and "нет", and neither may be said before it.
// - The default is the server's: among the active templates marked default, the first that is not
//   administrative, else the first one. Administrative templates are not excluded (the server does
//   not exclude them); the site template is preferred among several marked ones, because the
//   server takes the first it finds and the seeding marks exactly one, a site one.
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
