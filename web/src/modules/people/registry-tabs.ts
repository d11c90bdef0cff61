// The pure rules of the register's state tabs: titles, counts, which tabs show, the list's
// caption, an incomplete page, the texts of an empty register and the state-change toasts' words.
// Decisions:
// - One answer over all states is divided here, so a tab's number and its rows never disagree and
//   a tab switch needs no request.
// - Tabs only over a complete page (rows at least `total`): otherwise the rows show as "Все", the
//   caption takes the server's count, a hint says what is missing, and the export sends no state.
// - "Отпуск" and "Больничный" hide while empty unless open; "Все" is always last. Tab titles are
//   shorter than state titles, since five tabs with numbers barely fit.
// - An empty register says what is empty and where the people are, with one button.
// - A state-change toast names the tab the person went to, unless on "Все" or the same tab; the
//   bulk toast says how many were left, since the bar that could say it goes with the selection.
// - A total that is not whole is unknown: no tabs, no caption number. A non-record row keeps its
//   place for its row to mark, counted in no state.
import type { EmployeeOut, EmploymentView, EmployeeStatus } from '@/shared/api/endpoints/people';
import { EMPLOYEE_STATUSES, isEmployeeStatus } from '@/shared/api/endpoints/people';
import type { ListResponse } from '@/shared/api/types';
import { countLabel } from '@/shared/text/plural';
import type { Подтверждение } from '@/shared/ui/toast/подтверждение';
import { PERSON_FORMS, PERSON_FORMS_GENITIVE } from './dictionaries';
import { STATUS_ALL, type PeopleView, type RegistryTab } from './route';

export const TAB_STATUS_ORDER: readonly EmployeeStatus[] = EMPLOYEE_STATUSES;

export const REGISTRY_TAB_TITLES: Readonly<Record<RegistryTab, string>> = {
  on_shift: 'На вахте',
  between_shifts: 'Межвахта',
  reserve: 'Резерв',
  leave: 'Отпуск',
  sick: 'Больничный',
  fired: 'Уволены',
  all: 'Все',
};

export const CAPTION_TAILS: Readonly<Record<EmployeeStatus, string>> = {
  on_shift: 'на вахте',
  between_shifts: 'межвахта',
  reserve: 'резерв',
  leave: 'отпуск',
  sick: 'больничный',
  fired: 'уволены',
};

export const EMPTY_PLAIN: Readonly<Record<EmployeeStatus, string>> = {
  on_shift: 'На вахте сейчас никого нет',
  between_shifts: 'На межвахте сейчас никого нет',
  reserve: 'В резерве никого нет',
  leave: 'В отпуске никого нет',
  sick: 'На больничном никого нет',
  fired: 'Уволенных нет',
};

export const EMPTY_WHERE: Readonly<Record<EmployeeStatus, string>> = {
  on_shift: 'На вахте',
  between_shifts: 'На межвахте',
  reserve: 'В «Резерве»',
  leave: 'В отпуске',
  sick: 'На больничном',
  fired: 'Среди уволенных',
};

/** States hidden while nobody is in them. */
const ПРЯЧУТСЯ_ПУСТЫМИ: readonly EmployeeStatus[] = ['leave', 'sick'];

export type TabCounts = Record<RegistryTab, number>;

type СоСтатусом = Pick<EmployeeOut, 'status'> | { status: string };

export function countTabs(people: readonly СоСтатусом[]): TabCounts {
  const counts: TabCounts = {
    on_shift: 0,
    between_shifts: 0,
    reserve: 0,
    leave: 0,
    sick: 0,
    fired: 0,
    all: 0,
  };
  for (const person of people) {
    counts.all += 1;
    if (isEmployeeStatus(person?.status)) counts[person.status] += 1;
  }
  return counts;
}

export function visibleTabs(counts: TabCounts, active: RegistryTab): RegistryTab[] {
  const tabs: RegistryTab[] = TAB_STATUS_ORDER.filter(
    (s) => !ПРЯЧУТСЯ_ПУСТЫМИ.includes(s) || counts[s] > 0 || s === active,
  );
  return [...tabs, STATUS_ALL];
}

export function inTab<T extends СоСтатусом>(people: readonly T[], tab: RegistryTab): T[] {
  return tab === STATUS_ALL ? [...people] : people.filter((p) => p?.status === tab);
}

/** "133 человека · на вахте"; for "all" only the count: "315 человек". */
export function listCaption(tab: RegistryTab, count: number): string {
  const number = countLabel(count, PERSON_FORMS);
  return tab === STATUS_ALL ? number : `${number} · ${CAPTION_TAILS[tab]}`;
}

export type EmptyAction =
  | { kind: 'show-all'; label: 'Показать всех' }
  | { kind: 'search-all'; label: 'Искать среди всех' }
  | { kind: 'clear-narrowing'; label: 'Очистить поиск' | 'Снять отбор' };

export interface EmptyTexts {
  kind: 'registry' | 'narrowed' | 'tab';
  title: string;
  description: string;
  action?: EmptyAction;
}

/** The other states with people, in tab order: "межвахта 96, резерв 84, уволены 2". */
function гдеОстальные(tab: EmployeeStatus, counts: TabCounts): string {
  return TAB_STATUS_ORDER.filter((s) => s !== tab && counts[s] > 0)
    .map((s) => `${CAPTION_TAILS[s]} ${counts[s]}`)
    .join(', ');
}

/**
 * The texts of an empty register: the open tab, the counts of the same selection as the list, the
 * search text and whether a filter (or a type view) narrows too.
 */
export function describeEmpty(
  tab: RegistryTab,
  counts: TabCounts,
  search: string | null | undefined,
  otherNarrowing: boolean,
): EmptyTexts {
  const текст = search?.trim() ?? '';
  const поиск = текст !== '';
  const поЗапросу: EmptyTexts = {
    kind: 'narrowed',
    title: `По запросу «${текст}» никого нет`,
    description: 'Проверьте написание: ищем по фамилии, имени, табельному номеру и телефону.',
    action: { kind: 'clear-narrowing', label: 'Очистить поиск' },
  };
  const поОтбору: EmptyTexts = {
    kind: 'narrowed',
    title: 'Под этот отбор людей нет',
    description: 'Снимите отбор, и список вернётся.',
    action: { kind: 'clear-narrowing', label: 'Снять отбор' },
  };
  const реестрПуст: EmptyTexts = {
    kind: 'registry',
    title: 'В реестре пока никого нет',
    description:
      'Заведите первую карточку кнопкой «Новый сотрудник» вверху списка: дальше человека можно будет поставить на объект и назначить тариф.',
  };

  if (counts.all === 0 || tab === STATUS_ALL) {
    if (otherNarrowing) return поОтбору;
    return поиск ? поЗапросу : реестрПуст;
  }

  const где = гдеОстальные(tab, counts);
  if (поиск || otherNarrowing) {
    const описание = `В других состояниях нашлось ${counts.all}: ${где}.`;
    if (поиск) {
      return {
        kind: 'tab',
        title: otherNarrowing
          ? `${EMPTY_WHERE[tab]} по этому запросу и отбору никого нет`
          : `${EMPTY_WHERE[tab]} по запросу «${текст}» никого нет`,
        description: описание,
        action: { kind: 'search-all', label: 'Искать среди всех' },
      };
    }
    return {
      kind: 'tab',
      title: `${EMPTY_WHERE[tab]} под этот отбор никого нет`,
      description: описание,
      action: { kind: 'show-all', label: 'Показать всех' },
    };
  }
  return {
    kind: 'tab',
    title: EMPTY_PLAIN[tab],
    description: `В реестре ${countLabel(counts.all, PERSON_FORMS)}: ${где}`,
    action: { kind: 'show-all', label: 'Показать всех' },
  };
}

/** Where a changed person went, when that is not the open tab. */
export function changeTabNote(tab: RegistryTab, status: EmployeeStatus): string | null {
  if (tab === STATUS_ALL || tab === status) return null;
  return `Теперь: вкладка «${REGISTRY_TAB_TITLES[status]}»`;
}

export function stateChangeToast(tab: RegistryTab, status: EmployeeStatus): Подтверждение {
  const note = changeTabNote(tab, status);
  return note ? { что: 'Состояние изменено', подробность: note } : { что: 'Состояние изменено' };
}

export function bulkChangeToast(
  tab: RegistryTab,
  status: EmployeeStatus,
  updated: number,
  skipped: number,
): Подтверждение | null {
  if (updated === 0 && skipped === 0) return null;
  const untouched = skipped > 0 ? `Не тронуто: ${skipped}, они вне вашей области видимости` : null;
  if (updated === 0) {
    return untouched
      ? { что: 'Состояние не изменилось ни у кого', подробность: untouched }
      : { что: 'Состояние не изменилось ни у кого' };
  }
  const что =
    updated === 1
      ? 'Состояние изменено'
      : `Состояние изменено у ${countLabel(updated, PERSON_FORMS_GENITIVE)}`;
  const note = [changeTabNote(tab, status), untouched].filter((x): x is string => x !== null).join('. ');
  return note ? { что, подробность: note } : { что };
}

// ---------------------------------------------------------------------------------------------
// One answer of the register as the list shows it
// ---------------------------------------------------------------------------------------------

export interface РазборРеестра {
  /** The rows of the selection: for "type-none" only those without a type of employment. */
  people: EmployeeOut[];
  /** Every person of the selection arrived (rows received at least `total`). */
  complete: boolean;
  /** The tab as shown: the open one on a complete page, else "all". */
  shownTab: RegistryTab;
  /** The rows under the shown tab. */
  rows: EmployeeOut[];
  counts: TabCounts;
  /** The number over the list, or null while it is unknown. */
  number: number | null;
  caption: string;
  /** The state the export carries, or none (all states). */
  exportStatus: EmployeeStatus | undefined;
  /** The hint at the end of an incomplete page. */
  incompleteHint: string | null;
}

const целоеИлиНет = (значение: unknown): number | null =>
  typeof значение === 'number' && Number.isSafeInteger(значение) ? значение : null;

export function incompleteHint(received: number, total: number): string {
  return `Показаны первые ${received} из ${total}. Сузьте отбор — иначе человек, которого вы ищете, может остаться за пределами страницы.`;
}

export function разобратьРеестр(
  data: ListResponse<EmployeeOut> | undefined,
  view: PeopleView,
  tab: RegistryTab,
  views: ListResponse<EmploymentView> | undefined,
): РазборРеестра {
  const безТипа = view.kind === 'employment' && view.typeId === null;
  const received = data?.items ?? [];
  const people = безТипа ? received.filter((p) => p?.employment_type_id === null) : received;
  const total = целоеИлиНет(data?.total);
  const complete = data !== undefined && total !== null && received.length >= total;
  const shownTab = complete ? tab : STATUS_ALL;
  const rows = complete ? inTab(people, tab) : people;
  let number: number | null = null;
  if (data && complete) number = rows.length;
  else if (data && безТипа)
    number = целоеИлиНет(views?.items.find((v) => v?.employment_type_id === null)?.count);
  else if (data) number = total;
  const exportStatus = tab !== STATUS_ALL && (data === undefined || complete) ? tab : undefined;
  return {
    people,
    complete,
    shownTab,
    rows,
    counts: countTabs(people),
    number,
    caption: number === null ? 'Люди' : listCaption(shownTab, number),
    exportStatus,
    incompleteHint: data && total !== null && !complete ? incompleteHint(received.length, total) : null,
  };
}
