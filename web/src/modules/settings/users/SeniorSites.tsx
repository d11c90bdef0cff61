// The sites of a site senior's account, shown in its row to those with the manage right.
// Decisions:
// - Every site the person may see is offered, ticked where the account has it; a tick replaces
//   the whole list on the server and waits for its answer (unlike roles, nothing moves before it).
// - No sites at all reads in words, not as an empty line; a site without a name reads as the dash.
import type { UserOut } from '@/shared/api/endpoints/users';
import { readList } from '@/shared/api/types';
import { DASH } from '@/shared/money/decimal';
import { nameInText } from '@/shared/org/names';
import { useSitesQuery } from '@/shared/org/queries';
import { CheckboxField } from '@/shared/ui/checkbox-field';
import { ServerText } from '@/layout/server-record';
import { ТЕКСТЫ_ПОЛЬЗОВАТЕЛЕЙ } from './права';

/** A site senior's sites as boxes to tick; each tick sends the whole new list. */
export function SeniorSites({
  u,
  поставить,
}: {
  u: UserOut;
  поставить: (siteId: string, включить: boolean) => void;
}) {
  const объекты = useSitesQuery();
  const все = readList(объекты.data?.items).filter((s) => typeof s?.id === 'string');
  const свои = readList(u.site_ids);
  return (
    <div className="flex flex-wrap items-center gap-x-4 gap-y-2 text-paragraph-sm" data-объекты-старшего>
      <span className="text-text-sub-600">Объекты:</span>
      {объекты.data && все.length === 0 && (
        <span className="text-text-sub-600">{ТЕКСТЫ_ПОЛЬЗОВАТЕЛЕЙ.объектовНет}</span>
      )}
      {все.map((s) => (
        <CheckboxField
          key={s.id}
          id={`site-${u.id}-${s.id}`}
          label={<ServerText>{nameInText(s.name) ?? DASH}</ServerText>}
          checked={свои.includes(s.id)}
          onCheckedChange={(v) => поставить(s.id, v)}
        />
      ))}
    </div>
  );
}
