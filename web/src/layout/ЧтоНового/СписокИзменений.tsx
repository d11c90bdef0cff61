// The lists of what changed: the groups of one version ("Новое", "Исправлено") and the list of
// versions, the same in the update panel, the after-installation panel and the history.
// Decisions:
// - Every text is the release's text, drawn as text: a note holding markup shows the markup, it
//   is never read as HTML.
// - A group's heading is a small secondary label, its items a bulleted list of small paragraphs.
// - The installed version carries the light blue badge "у вас"; entries are divided by thin lines.
import { Badge } from '@/shared/ui/badge';
import type { ГруппаИзменений, ЗаписьВерсии } from '@/shared/desktop/что-нового';
import { ВЕРСИЯ_ПРОГРАММЫ, группыЗаписи } from '@/shared/desktop/что-нового';
import { formatDateOnly } from '@/shared/time/format';
import { сравнитьВерсии } from '@/shared/desktop/обновление';

export function СписокИзменений({ группы }: { группы: ГруппаИзменений[] }) {
  return (
    <div className="flex flex-col gap-3" data-список-изменений="">
      {группы.map((группа, i) => (
        <section key={i} className="flex flex-col gap-1.5">
          {группа.заголовок && <h4 className="text-label-xs text-text-sub-600">{группа.заголовок}</h4>}
          <ul className="flex list-disc flex-col gap-1 pl-5 text-paragraph-sm text-text-strong-950 marker:text-text-soft-400">
            {группа.пункты.map((пункт, j) => (
              <li key={j}>{пункт}</li>
            ))}
          </ul>
        </section>
      ))}
    </div>
  );
}

export function СписокВерсий({ записи }: { записи: ЗаписьВерсии[] }) {
  return (
    <ol className="flex flex-col divide-y divide-stroke-soft-200">
      {записи.map((з) => (
        <li key={з.версия} className="flex flex-col gap-2 py-4 first:pt-0 last:pb-0" data-версия={з.версия}>
          <div className="flex flex-wrap items-center gap-2">
            <h3 className="text-label-md text-text-strong-950">Версия {з.версия}</h3>
            {сравнитьВерсии(з.версия, ВЕРСИЯ_ПРОГРАММЫ) === 0 && (
              <Badge.Root variant="light" color="blue" size="medium">
                у вас
              </Badge.Root>
            )}
          </div>
          {з.дата && <p className="text-paragraph-xs text-text-sub-600">{formatDateOnly(з.дата)}</p>}
          <СписокИзменений группы={группыЗаписи(з)} />
        </li>
      ))}
    </ol>
  );
}
