// What each money list of the person card shows per record: its line, whether it is struck
// through, whether «Отменить» is offered. Pure, so the whole matrix is table-tested.
// Decisions:
// - A money record is never edited: issues, returns and accepted claims are cancelled by a
//   counter-record; both stay, struck through, and neither offers a second cancellation.
// - Only an accepted claim is cancelled here: a submitted one is decided in the queue, a rejected
//   one made no money. A declined transfer is struck through too; transfers are never cancelled.
// - An issue's day prefers `issued_on` (the sites' zone): the UTC moment's date shows yesterday
//   for an issue made in the first hours of a local day.
// - Server texts are isolated, a missing one the dash, an untitled code itself. Only a record the
//   server marks cancelled or cancelling is struck through, not one missing its counter link.
import type { ClaimOut, IssueOut, ReturnOut, TransferOut } from '@/shared/api/endpoints/accountable';
import { isolate } from '@/shared/text/isolate';
import { formatDateOnly } from '@/shared/time/format';
import { CLAIM_STATUS_TITLES, METHOD_TITLES, TRANSFER_STATUS_TITLES } from '../dictionaries';
import { названиеКода, текст, целое } from '../показ';

type Отменяемая = { status: string; reversal_of_id: string | null };

/** A cancelled record or a counter-record. */
export function записьЗачёркнута(r: Отменяемая): boolean {
  return r.status === 'reversed' || (r.reversal_of_id !== null && r.reversal_of_id !== undefined);
}

const внешний = (value: unknown) => isolate(текст(value));

function сторно(basis: string | null): string {
  return basis ? ` · сторно: ${внешний(basis)}` : '';
}

export function текстВыдачи(i: IssueOut): string {
  const день = formatDateOnly(i.issued_on || i.issued_at);
  const назначение = i.purpose ? ` · ${внешний(i.purpose)}` : '';
  return `${день} · ${названиеКода(METHOD_TITLES, i.method)}${назначение}${сторно(i.reversal_basis)}`;
}

export function выдачуМожноОтменить(i: IssueOut, право: boolean): boolean {
  return право && i.status !== 'reversed' && i.reversal_of_id === null;
}

export function текстЗаявки(c: ClaimOut): string {
  return `${внешний(c.category_title)} · ${внешний(c.title)} · ${названиеКода(CLAIM_STATUS_TITLES, c.status)}`;
}

export function заявкуМожноОтменить(c: ClaimOut, право: boolean): boolean {
  return право && c.status === 'accepted' && c.reversal_of_id === null;
}

export function текстПередачи(t: TransferOut): string {
  return `${внешний(t.from_employee_name)} → ${внешний(t.to_employee_name)} · ${названиеКода(TRANSFER_STATUS_TITLES, t.status)}`;
}

export function передачаЗачёркнута(t: TransferOut): boolean {
  return t.status === 'reversed' || t.status === 'declined';
}

export function текстВозврата(r: ReturnOut): string {
  return `${formatDateOnly(r.returned_at)} · ${названиеКода(METHOD_TITLES, r.method)}${сторно(r.reversal_basis)}`;
}

export function возвратМожноОтменить(r: ReturnOut, право: boolean): boolean {
  return право && r.status !== 'reversed' && r.reversal_of_id === null;
}

/** The shortest basis the server takes for a cancellation, after trimming. */
export const МИНИМУМ_ОСНОВАНИЯ = 10;

export function основаниеГодится(basis: string): boolean {
  return basis.trim().length >= МИНИМУМ_ОСНОВАНИЯ;
}

/** "нечему висеть" (nothing waits), "меньше суток" (0), or "7 дн.". */
export function давностьОтчёта(days: number | null): string {
  if (days === null) return 'нечему висеть';
  if (целое(days, 'oldest_unreported_days') === 0) return 'меньше суток';
  return `${days} дн.`;
}
