// The hand-over cells between the register's selection and the two wizards it opens: the staffing
// wizard gets the selected ids, the invitation wizard the selected people with their names. Each
// cell is one-shot: a wizard takes its cell once when it mounts and the cell is empty afterwards.
// Decisions:
// - Memory, not the address: twenty ids make a link nobody can read or forward, and it runs into
//   the address length limit. A reload with a wizard open loses the selection; the wizard then shows
//   its own list to choose from, so the result is all or visibly nothing, never half.
// - Two cells, not one: a shared cell would be emptied by the first wizard to read it, and a second
//   wizard opened after changing one's mind would get nothing without a word.
// - Names travel with the ids because the register shows a slice: a wizard asking the server again
//   would ask with another query, and a selected person missing from it would silently drop out.
// - Copies go in and come out, so a later change of the list's selection cannot reach a wizard.
// - Both cells are emptied when the person signs out or another person signs in: the next person
//   at the machine must never inherit the previous one's selection.
import { useAuthStore } from '@/shared/auth/store';

export interface Приглашаемый {
  id: string;
  /** The display name as the register showed it. */
  фамилия: string;
}

let выбор: string[] | null = null;
let приглашаемые: Приглашаемый[] | null = null;

export function запомнитьВыбор(ids: readonly string[]): void {
  выбор = [...ids];
}

/** The staffing selection, once; empty afterwards. */
export function взятьВыбор(): string[] {
  const взято = выбор ?? [];
  выбор = null;
  return взято;
}

export function запомнитьПриглашаемых(люди: readonly Приглашаемый[]): void {
  приглашаемые = люди.map((ч) => ({ id: ч.id, фамилия: ч.фамилия }));
}

/** The invitees, once; empty afterwards. */
export function взятьПриглашаемых(): Приглашаемый[] {
  const взято = приглашаемые ?? [];
  приглашаемые = null;
  return взято;
}

/** Empties both cells. */
export function забытьВыбор(): void {
  выбор = null;
  приглашаемые = null;
}

let кто = useAuthStore.getState().user?.id ?? null;
useAuthStore.subscribe((state) => {
  const теперь = state.user?.id ?? null;
  if (теперь !== кто) забытьВыбор();
  кто = теперь;
});
