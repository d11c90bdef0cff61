// One row of the register, one grammar for every row: the name, then "есть долг", the site and the
// city, and at most one badge, the state.
// Decisions:
// - "есть долг" comes first in the subtitle: a money fact must never be cut off before the city. It
//   is not coloured red: the row is not an alarm.
// - "без объекта" stands in for a missing site; a missing city is left out, because the same words
//   on every row would distinguish nothing.
// - On the tab "Все" every row carries its state badge (with the dismissal date for dismissed
//   people); on a state tab the tab and the caption already name the state, so rows carry none,
//   except dismissed people with a date: that list is searched for recent dismissals.
// - A record the row cannot read (a name that is not text, a site or city of another type, a
//   state that is no code) throws while the row is built: the row shows the marker in its place
//   and the rows around it stay as they are (`RecordBoundary` in the list). An unknown state code
//   is not such a case: it shows as the code itself in the grey badge.
import type { EmployeeOut } from '@/shared/api/endpoints/people';
import { имяЧеловека } from '@/shared/people/имя';
import * as Badge from '@/shared/ui/badge';
import { ListRow } from '@/shared/ui/list-row';
import { RowCheckbox } from '@/shared/ui/row-checkbox';
import { statusColor, statusTitle } from '../dictionaries';
import { да, дата, текст } from '../показ';
import { STATUS_ALL, type RegistryTab } from '../route';

export function подписьСтроки(человек: Pick<EmployeeOut, 'has_debt' | 'site_name' | 'city'>): string {
  const части: string[] = [];
  if (да(человек.has_debt)) части.push('есть долг');
  части.push(текст(человек.site_name) ?? 'без объекта');
  const город = текст(человек.city)?.trim();
  if (город) части.push(город);
  return части.join(' · ');
}

/** The badge text of a row, or null when the row carries none. */
export function меткаСтроки(
  человек: Pick<EmployeeOut, 'status' | 'fired_at'>,
  tab: RegistryTab,
): string | null {
  const уволен = человек.status === 'fired' ? дата(человек.fired_at) : null;
  if (tab !== STATUS_ALL && уволен === null) return null;
  const title = statusTitle(человек.status);
  return уволен !== null ? `${title} ${уволен}` : title;
}

export interface СтрокаСотрудникаProps {
  человек: EmployeeOut;
  to: string;
  selected: boolean;
  tab: RegistryTab;
  /** Null: the person may not select rows. */
  выбор: { checked: boolean; onChange: (checked: boolean) => void } | null;
  /** The register's one row height. */
  height?: number;
}

export function СтрокаСотрудника({ человек, to, selected, tab, выбор, height }: СтрокаСотрудникаProps) {
  const метка = меткаСтроки(человек, tab);
  const имя = имяЧеловека(человек.display_name);
  return (
    <ListRow
      to={to}
      selected={selected}
      height={height}
      title={имя}
      subtitle={подписьСтроки(человек)}
      badge={
        метка ? (
          <Badge.Root color={statusColor(человек.status)} variant="lighter" size="medium">
            {метка}
          </Badge.Root>
        ) : undefined
      }
      select={
        выбор ? (
          <RowCheckbox
            id={`people-pick-${человек.id}`}
            label={`Выбрать: ${имя}`}
            checked={выбор.checked}
            onCheckedChange={выбор.onChange}
          />
        ) : undefined
      }
    />
  );
}
