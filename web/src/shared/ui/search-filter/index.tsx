// The search box above a list, mirrored into the address.
// Decisions:
// - The address holds the truth (`value`); the box keeps a draft and applies it 250 ms after the
//   last keystroke (each keystroke restarts the wait) or at once on Enter, so the address and the
//   Back button do not change once per letter.
// - A new `value` from outside (a link opened, Back pressed) replaces the draft without applying.
//   The address catching up with what this box itself applied is not "outside": letters typed in
//   the meantime stay.
import { RiSearchLine } from '@remixicon/react';
import { useEffect, useRef, useState } from 'react';
import * as Input from '../input';

const ПАУЗА_ПОИСКА_МС = 250;

export interface SearchFilterProps {
  label: string;
  placeholder: string;
  value: string;
  onApply: (text: string) => void;
}

export function SearchFilter({ label, placeholder, value, onApply }: SearchFilterProps) {
  const [draft, setDraft] = useState(value);
  const [seen, setSeen] = useState(value);
  const applied = useRef<string | null>(null);
  const apply = useRef(onApply);
  useEffect(() => {
    apply.current = onApply;
  });

  if (value !== seen) {
    setSeen(value);
    // The address catching up with our own apply keeps what was typed since.
    if (value === applied.current) applied.current = null;
    else setDraft(value);
  }

  useEffect(() => {
    if (draft === value) return;
    const t = setTimeout(() => {
      if (applied.current === draft) return;
      applied.current = draft;
      apply.current(draft);
    }, ПАУЗА_ПОИСКА_МС);
    return () => clearTimeout(t);
  }, [draft, value]);

  return (
    <Input.Root size="small">
      <Input.Wrapper>
        <Input.Icon as={RiSearchLine} />
        <Input.Input
          type="search"
          aria-label={label}
          placeholder={placeholder}
          value={draft}
          onChange={(e) => setDraft(e.target.value)}
          onKeyDown={(e) => {
            if (e.key !== 'Enter') return;
            e.preventDefault();
            applied.current = draft;
            apply.current(draft);
          }}
        />
      </Input.Wrapper>
    </Input.Root>
  );
}
