// The select of the type of employment, shared by the new and the edit form: the types come from
// the organisation cache, with the kit's pending and failure states while they load or fail, and a
// note when the dictionary is empty.
// Decision: only active types are offered, plus the one the card already has (a type retired after
// the person was hired must still show on their card instead of an empty select). A title that
// came as no text is offered under the marker's words, never as "null" or an empty line.
import { nameInText } from '@/shared/org/names';
import { useEmploymentTypesQuery } from '@/shared/org/queries';
import { NO_VALUE, SelectField } from '@/shared/ui/select-field';
import { UNREADABLE } from '@/shared/ui/unreadable';

export const НЕТ_ТИПОВ =
  'Типов оформления в справочнике нет. Их заводит администратор в настройках; без типа человек не попадёт ни в одно представление реестра по оформлению.';

export interface EmploymentTypeFieldProps {
  id: string;
  /** A type id or `NO_VALUE`. */
  value: string;
  onChange: (value: string) => void;
  hint?: string;
  /** The server's text for the field, when a save was refused on it. */
  error?: string;
}

export function EmploymentTypeField({ id, value, onChange, hint, error }: EmploymentTypeFieldProps) {
  const types = useEmploymentTypesQuery();
  const options = (types.data?.items ?? [])
    .filter((t) => t && (t.is_active || t.id === value))
    .map((t) => ({ value: t.id, label: nameInText(t.title) ?? UNREADABLE }));
  return (
    <SelectField
      id={id}
      label="Тип оформления"
      value={value}
      onChange={onChange}
      options={options}
      noneLabel="Тип не задан"
      placeholder="Выберите тип оформления"
      pending={types.isPending}
      failed={types.isError && !types.data}
      failedError={types.error as { status?: number | null } | null}
      emptyNote={НЕТ_ТИПОВ}
      hint={hint}
      error={error}
    />
  );
}

export const безТипа = (value: string): string | null => (value === NO_VALUE ? null : value);
