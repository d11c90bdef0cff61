// How old the money on each accountable person's hands is: the unconfirmed balance split into
// pieces by the day each piece was issued from the cash desk, for the desk's age baskets and for
// a person's `oldest_unreported_days`.
// Decisions:
// - Money ages issue by issue, not person by person: a person who took 10 000 ₽ forty days ago
//   and 5 000 ₽ yesterday holds 10 000 ₽ over a month and 5 000 ₽ of this week. (Putting the
//   whole balance in the basket of the oldest issue once showed 107 500 ₽ over a month where
//   65 100 ₽ was, and nothing issued this week.)
// - The records are replayed in the order of their days, and whatever leaves a person's hands
//   (an accepted report, a return, a hand-over) takes the oldest money first.
// - Handed-over money keeps the day it left the cash desk: the receiver gets the very pieces the
//   giver handed over. (A hand-over once paid off the giver's oldest issues and the received money
//   never aged, so one hand-over took 37 800 ₽ out of "больше 30 дней" with no report or return,
//   and the receiver dropped out of the fourteen-day case.) A pending hand-over is already off the
//   giver's hands and on nobody's, as in the balance.
// - What leaves a person who holds nothing makes a shortfall (the company owes him); the next
//   money he receives first covers it, so the pieces add up to the balance whenever it is positive
//   and to nothing when it is not.
// - Reports under review still count as money on hand (they are unconfirmed), but they are
//   reported: the oldest unreported piece is the oldest left once they have taken the oldest money.
import type { AreaStores } from '../../core/area';
import { inForce } from './rules';

/** Money of one issue day. */
export interface Piece {
  day: string;
  amount: number;
}

/** What a person holds by age, oldest first. */
export interface PersonAge {
  /** The unconfirmed money: adds up to the balance when it is above zero. */
  held: Piece[];
  /** What is left once the reports under review have taken the oldest money. */
  unreported: Piece[];
}

type Movement =
  | { day: string; at: string; order: 0; kind: 'in'; person: string; amount: number }
  | { day: string; at: string; order: 1; kind: 'out'; person: string; amount: number }
  | {
      day: string;
      at: string;
      order: 1;
      kind: 'move';
      from: string;
      to: string | null;
      amount: number;
    };

class Hands {
  pieces: Piece[] = [];
  /** What left this person beyond what he held: the company's debt to him. */
  short = 0;

  receive(piece: Piece): void {
    let amount = piece.amount;
    const cover = Math.min(this.short, amount);
    this.short -= cover;
    amount -= cover;
    if (amount <= 0) return;
    // Kept oldest first: a handed-over piece may be older than what the receiver holds.
    const at = this.pieces.findIndex((p) => p.day > piece.day);
    this.pieces.splice(at < 0 ? this.pieces.length : at, 0, { day: piece.day, amount });
  }

  /** Takes `amount`, the oldest money first; answers the pieces taken and what was not there. */
  give(amount: number): { pieces: Piece[]; missing: number } {
    const taken: Piece[] = [];
    let rest = amount;
    while (rest > 0 && this.pieces.length > 0) {
      const first = this.pieces[0]!;
      const part = Math.min(first.amount, rest);
      taken.push({ day: first.day, amount: part });
      first.amount -= part;
      rest -= part;
      if (first.amount === 0) this.pieces.shift();
    }
    this.short += rest;
    return { pieces: taken, missing: rest };
  }
}

/** Settles `amount` against the oldest pieces of a copy; answers what is left. */
function settleOldest(pieces: readonly Piece[], amount: number): Piece[] {
  const left: Piece[] = [];
  let rest = amount;
  for (const p of pieces) {
    const part = Math.min(p.amount, rest);
    rest -= part;
    if (p.amount > part) left.push({ day: p.day, amount: p.amount - part });
  }
  return left;
}

/** Every accountable person's money by age, replayed from the records in force. */
export function agesOf(store: AreaStores['accountable']): Map<string, PersonAge> {
  const moves: Movement[] = [];
  for (const i of store.issues)
    if (inForce(i))
      moves.push({
        day: i.issued_on ?? i.issued_at.slice(0, 10),
        at: i.issued_at,
        order: 0,
        kind: 'in',
        person: i.accountable_person_id,
        amount: i.amount,
      });
  for (const r of store.returns)
    if (inForce(r))
      moves.push({
        day: r.returned_at.slice(0, 10),
        at: r.returned_at,
        order: 1,
        kind: 'out',
        person: r.accountable_person_id,
        amount: r.amount,
      });
  for (const c of store.claims)
    if (c.status === 'accepted' && c.reversal_of_id === null)
      moves.push({
        day: c.spent_at ?? c.created_at.slice(0, 10),
        at: c.created_at,
        order: 1,
        kind: 'out',
        person: c.accountable_person_id,
        amount: c.amount,
      });
  for (const t of store.transfers)
    if (t.status === 'accepted' || t.status === 'pending')
      moves.push({
        day: t.transferred_at.slice(0, 10),
        at: t.transferred_at,
        order: 1,
        kind: 'move',
        from: t.from_person_id,
        to: t.status === 'accepted' ? t.to_person_id : null,
        amount: t.amount,
      });
  moves.sort((a, b) =>
    a.day !== b.day ? (a.day < b.day ? -1 : 1) : a.order - b.order || a.at.localeCompare(b.at),
  );

  const hands = new Map<string, Hands>(store.persons.map((p) => [p.id, new Hands()]));
  const of = (id: string) => {
    let h = hands.get(id);
    if (!h) hands.set(id, (h = new Hands()));
    return h;
  };
  for (const m of moves) {
    if (m.kind === 'in') of(m.person).receive({ day: m.day, amount: m.amount });
    else if (m.kind === 'out') of(m.person).give(m.amount);
    else {
      const { pieces, missing } = of(m.from).give(m.amount);
      if (m.to === null) continue;
      const receiver = of(m.to);
      for (const p of pieces) receiver.receive(p);
      // What the giver did not hold at that moment leaves him on the day of the hand-over.
      if (missing > 0) receiver.receive({ day: m.day, amount: missing });
    }
  }

  const ages = new Map<string, PersonAge>();
  for (const [id, h] of hands) {
    const underReview = store.claims
      .filter((c) => c.accountable_person_id === id && c.status === 'submitted' && c.reversal_of_id === null)
      .reduce((n, c) => n + c.amount, 0);
    ages.set(id, { held: h.pieces, unreported: settleOldest(h.pieces, underReview) });
  }
  return ages;
}

/** Whole days from `day` to `today`, never below zero. */
export function daysSince(day: string, today: string): number {
  return Math.max(
    0,
    Math.round((Date.parse(`${today}T00:00:00Z`) - Date.parse(`${day}T00:00:00Z`)) / 86_400_000),
  );
}
