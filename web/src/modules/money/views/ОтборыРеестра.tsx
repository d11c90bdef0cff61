// The legal-entity and person selections of the two monthly registers, over their dictionaries, and
// the names of what is chosen for the slice line.
// Decisions:
// - The persons are asked with `active_only` false: the register also holds issues and accepted
//   spending of people whose accountability was switched off, and a person filter in the address
//   must find its person in the list.
// - A dictionary that fails or still loads shows its own state in the selection; the filter in the
//   address still applies, and the slice line leaves the missing name out.
// - A person without an id cannot be chosen and is not offered; a person without a name is offered
//   under the dash.
import type { ReactNode } from 'react';
import { useLegalEntitiesQuery } from '@/shared/org/queries';
import { NO_VALUE, SelectField } from '@/shared/ui/select-field';
import { подписьОтбора } from '../components/подписьОтбора';
import { текст } from '../показ';
import { usePersons } from '../queries';
import { FILTER_ENTITY, FILTER_PERSON } from '../route';
import type { МесяцыРеестра } from './месяцРеестра';

export interface ОтборыРеестраProps {
  м: МесяцыРеестра;
  onFilter: (key: string, value: string | null) => void;
  idЮрлица: string;
  idЧеловека: string;
  подписьЧеловека: string;
  всеЛюди: string;
}

/** The two dictionaries and the filter caption made of the chosen names. */
export function useRegisterFilters(м: МесяцыРеестра) {
  const entities = useLegalEntitiesQuery();
  const persons = usePersons({ active_only: false });
  const юрлицо = м.entity ? entities.data?.items.find((e) => e.id === м.entity) : undefined;
  const человек = м.person ? persons.data?.items.find((p) => p?.id === м.person) : undefined;
  const отбор = подписьОтбора(юрлицо ? юрлицо.short_name || юрлицо.name : null, человек?.employee_name);
  return { entities, persons, отбор };
}

function RegisterFilters({
  м,
  onFilter,
  idЮрлица,
  idЧеловека,
  подписьЧеловека,
  всеЛюди,
}: ОтборыРеестраProps): ReactNode {
  const { entities, persons } = useRegisterFilters(м);
  return (
    <>
      <div className="w-56">
        <SelectField
          id={idЮрлица}
          label="Юрлицо"
          placeholder="все юрлица"
          noneLabel="все юрлица"
          value={м.entity ?? NO_VALUE}
          onChange={(v) => onFilter(FILTER_ENTITY, v === NO_VALUE ? null : v)}
          options={(entities.data?.items ?? []).map((e) => ({ value: e.id, label: e.short_name || e.name }))}
          pending={entities.isPending}
          failed={entities.isError && !entities.data}
          failedError={entities.error as { status?: number | null } | null}
          emptyNote="Юридических лиц в справочнике нет — отбирать не по чему."
        />
      </div>
      <div className="w-64">
        <SelectField
          id={idЧеловека}
          label={подписьЧеловека}
          placeholder={всеЛюди}
          noneLabel={всеЛюди}
          value={м.person ?? NO_VALUE}
          onChange={(v) => onFilter(FILTER_PERSON, v === NO_VALUE ? null : v)}
          options={(persons.data?.items ?? [])
            .filter((p) => typeof p?.id === 'string' && p.id !== '')
            .map((p) => ({ value: p.id, label: текст(p.employee_name) }))}
          pending={persons.isPending}
          failed={persons.isError && !persons.data}
          failedError={persons.error as { status?: number | null } | null}
          emptyNote="Подотчётных лиц пока нет — отбирать не по кому."
        />
      </div>
    </>
  );
}
export { RegisterFilters as ОтборыРеестра };
