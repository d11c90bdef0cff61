// The open edit's field element: the focus it takes when it appears, whether an event came from
// inside it, and bringing the focus back to it.
// Decisions:
// - The field takes the focus when it appears in the markup (a callback on the element, keyed by
//   the edited row's key and column's id): its row may be drawn a frame later, and focusing on
//   each keystroke, or again when a refresh moves its row, would select the text anew, so "24"
//   would become "4". A moved row keeps its element, and React gives a moved element its focus
//   and caret back itself.
// - A field opened by typing keeps the caret after the typed text; one opened on a value selects
//   it, so the next key replaces it.
import { useCallback, useRef, useState } from 'react';
import { focusInPlace } from './cell-address';

export function useEditField(
  editKey: string | null,
  opened: { readonly edit: { selectAll?: boolean } | null },
) {
  const fieldEl = useRef<HTMLInputElement | null>(null);
  const ref = useCallback(
    (el: HTMLInputElement | null) => {
      fieldEl.current = el;
      if (!el || editKey === null) return;
      el.focus({ preventScroll: true });
      if (opened.edit?.selectAll) el.select();
      else el.setSelectionRange(el.value.length, el.value.length);
    },
    [editKey, opened],
  );
  const [stable] = useState(() => ({
    contains: (t: EventTarget | null) => t instanceof Node && (fieldEl.current?.contains(t) ?? false),
    focus: () => focusInPlace(fieldEl.current),
  }));
  return { ref, ...stable };
}
