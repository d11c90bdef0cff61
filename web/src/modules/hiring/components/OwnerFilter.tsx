// The select of the responsible recruiter above the candidates list.
// Decisions:
// - The directory of users is asked only with `core.user.view` (administrators and management);
//   recruiters and HR get "Мои кандидаты" alone, and a hint says why the other names are missing.
// - An owner id in the address that none of the options carries (no directory, or the person has
//   left) shows as "Выбранный ответственный", so the select shows the filter the list is under.
//   An id is never turned into a label: a person's name is real or absent.
// - Choosing "Любой ответственный" removes the filter.
import { useAuthStore } from '@/shared/auth/store';
import { NO_VALUE, SelectField, type SelectOption } from '@/shared/ui/select-field';
import { useUserDirectoryQuery } from '../queries';
import { useCan } from './gate';

export const ПОДСКАЗКА_БЕЗ_СПРАВОЧНИКА =
  'Имена остальных рекрутёров показывает справочник людей, а он открыт администратору и руководству.';

export interface OwnerFilterProps {
  value: string | undefined;
  onChange: (value: string | undefined) => void;
}

export function OwnerFilter({ value, onChange }: OwnerFilterProps) {
  const справочникДоступен = useCan('core.user.view');
  const я = useAuthStore((s) => s.user);
  const справочник = useUserDirectoryQuery(справочникДоступен);

  const options: SelectOption[] = [];
  if (я) options.push({ value: я.id, label: 'Мои кандидаты' });
  for (const u of справочник.data?.items ?? []) {
    if (u.id !== я?.id && u.display_name.trim() !== '') options.push({ value: u.id, label: u.display_name });
  }
  if (value && !options.some((o) => o.value === value)) {
    options.push({ value, label: 'Выбранный ответственный' });
  }

  return (
    <SelectField
      id="hiring-owner"
      label="Ответственный"
      value={value ?? NO_VALUE}
      onChange={(next) => onChange(next === NO_VALUE ? undefined : next)}
      options={options}
      noneLabel="Любой ответственный"
      placeholder="Любой ответственный"
      pending={справочникДоступен && справочник.isPending}
      failed={справочникДоступен && справочник.isError && !справочник.data}
      failedError={справочник.error}
      hint={!справочникДоступен && options.length > 0 ? ПОДСКАЗКА_БЕЗ_СПРАВОЧНИКА : undefined}
    />
  );
}
