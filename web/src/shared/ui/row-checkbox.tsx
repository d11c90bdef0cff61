// The selection checkbox of a registry row: a 32 × 32 target (44 × 44 under touch), because a miss
// on the row opens the person's card and loses the selection made so far.
// `onCheckedChange` receives true only for a real check.
import * as Checkbox from './checkbox';

export interface RowCheckboxProps {
  id: string;
  /** Whom the row selects: "Выбрать: " followed by the name. */
  label: string;
  checked: boolean;
  onCheckedChange: (checked: boolean) => void;
}

export function RowCheckbox({ id, label, checked, onCheckedChange }: RowCheckboxProps) {
  return (
    <div className="flex size-8 shrink-0 items-center justify-center тач:size-11">
      <Checkbox.Root
        id={id}
        aria-label={label}
        checked={checked}
        onCheckedChange={(v) => onCheckedChange(v === true)}
      />
    </div>
  );
}
