// The palette's search among people: the register's own query, asked under the people section's
// key, so a person found here and the same search in the register share one cached answer.
// Decisions:
// - Asked only while the palette is open, for a person holding `core.employee.view`, and when the
//   trimmed text has at least two characters after 250 ms without typing: a request per letter
//   would be six requests for one surname, and one letter would return half the register.
// - The key is the people section's agreed one (["people", "employees", query], the query being
//   the register's `EmployeesQuery` with `q` and `limit` 6); the frame may not import the section,
//   so it calls the people endpoint itself under the same key and the section's root refreshes it.
// - No second filtering on the client: the server matches surname, first name, personnel number
//   and phone, and a filter here would drop the people found by number or phone.
// - A failed search gives no people; the screens and the question still work.
// - The state titles are the schema's frozen set; an unknown code is shown as it came.
import { useQuery } from '@tanstack/react-query';
import { useEffect, useState } from 'react';
import { listEmployees, type EmployeeOut, type EmployeesQuery } from '@/shared/api/endpoints/people';

export const ПАУЗА_ПОИСКА_МС = 250;
export const ЛЮДЕЙ_В_ПАЛИТРЕ = 6;
export const МИНИМУМ_ПОИСКА = 2;

/** The register query of the palette for a trimmed text. */
export function запросЛюдей(q: string): EmployeesQuery {
  return { q, limit: ЛЮДЕЙ_В_ПАЛИТРЕ };
}

export function ключЛюдей(запрос: EmployeesQuery) {
  return ['people', 'employees', запрос] as const;
}

const СОСТОЯНИЯ: Readonly<Record<string, string>> = {
  on_shift: 'На вахте',
  between_shifts: 'Межвахтовый отдых',
  reserve: 'Резерв',
  leave: 'Отпуск',
  sick: 'Больничный',
  fired: 'Уволен',
};

/** What stands at the right of a found person: the site, or without one the state. */
export function гдеЧеловек(человек: Pick<EmployeeOut, 'site_name' | 'status'>): string {
  const объект = человек.site_name?.trim();
  if (объект) return объект;
  return СОСТОЯНИЯ[человек.status] ?? человек.status;
}

/** The card of a found person. */
export function путьЧеловека(id: string): string {
  return `/people/employees/r/${encodeURIComponent(id)}`;
}

export interface ПоискЛюдей {
  люди: EmployeeOut[];
  /** A search is under way and nothing is found for it yet. */
  ищем: boolean;
}

export function usePeopleSearch(text: string, включён: boolean): ПоискЛюдей {
  const [отложенный, setОтложенный] = useState('');
  const искомое = text.trim();
  useEffect(() => {
    if (!включён) {
      setОтложенный('');
      return;
    }
    const таймер = setTimeout(() => setОтложенный(искомое), ПАУЗА_ПОИСКА_МС);
    return () => clearTimeout(таймер);
  }, [искомое, включён]);

  const запрос = запросЛюдей(отложенный);
  const ищемЛюдей = включён && отложенный.length >= МИНИМУМ_ПОИСКА;
  const ответ = useQuery({
    queryKey: ключЛюдей(запрос),
    queryFn: ({ signal }) => listEmployees(запрос, signal),
    enabled: ищемЛюдей,
  });
  if (!ищемЛюдей || ответ.isError) return { люди: [], ищем: false };
  return { люди: ответ.data?.items ?? [], ищем: ответ.data === undefined };
}
