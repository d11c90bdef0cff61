// The complaints about correspondence as the settings section reads and resolves them: its own wire
// record, the words for reasons and decisions, and the two calls. The complaints live in the
// server's correspondence area, outside the typed server interface, so the section talks to them
// through the request door itself.
// Decisions:
// - A reason code the program does not know is shown as the code: a new reason on the server must
//   not make a complaint unreadable or invisible.
// - Only open complaints are asked for (`open_only=true`): the terms promise an answer within a
//   day, and the list is the work still to do. The answer's `total` is not shown.
// - The resolve answer is not read: the list is fetched again after every decision, success or
//   failure, so what is on screen is the server's list, never a guess.
// - The list is read by its record's shape (`conformAnswer`), the one definition of the record:
//   missing complaints read as none, a deviating answer is never stored, and each card reads its
//   own fields where it draws them.
import { request } from '@/shared/api/client';
import { conformAnswer, s } from '@/shared/api/shape';

export interface Жалоба {
  id: string;
  message_id: string | null;
  /** `offensive`, `spam`, `fraud`, `other`, or a code this program does not know yet. */
  reason: string;
  note: string | null;
  /** The message's text as it was when the complaint was made. */
  snapshot: string | null;
  /** `filter`: caught by the indecency filter. */
  source: string;
  created_at: string;
  reported_by_name: string | null;
  author_name: string | null;
}

export interface СписокЖалоб {
  items: Жалоба[];
  total: number;
}

export const жалобаShape = s.object<Жалоба>({
  id: s.text,
  message_id: s.nullable(s.string),
  reason: s.text,
  note: s.nullable(s.string),
  snapshot: s.nullable(s.string),
  source: s.text,
  created_at: s.moment,
  reported_by_name: s.nullable(s.string),
  author_name: s.nullable(s.string),
});

export const списокЖалобShape = s.object<СписокЖалоб>({
  items: s.array(жалобаShape),
  total: s.integer,
});

export type Решение = 'removed' | 'warned' | 'rejected';

export const ПОВОДЫ: Readonly<Record<string, string>> = {
  offensive: 'Оскорбление или угроза',
  spam: 'Спам, не по делу',
  fraud: 'Обман, просят деньги',
  other: 'Другое',
};

/** The decisions in button order. */
export const РЕШЕНИЯ: readonly { код: Решение; кнопка: string; опасное: boolean }[] = [
  { код: 'removed', кнопка: 'Убрать сообщение', опасное: true },
  { код: 'warned', кнопка: 'Предупредить автора', опасное: false },
  { код: 'rejected', кнопка: 'Повода нет', опасное: false },
];

export function названиеПовода(код: string): string {
  return Object.hasOwn(ПОВОДЫ, код) ? ПОВОДЫ[код]! : код;
}

export function fetchComplaints(signal?: AbortSignal): Promise<СписокЖалоб> {
  return request<СписокЖалоб>('/api/v1/chat/reports?open_only=true', { signal }).then((answer) =>
    conformAnswer(списокЖалобShape, answer, 'fetchComplaints'),
  );
}

/** A decision carries its press's key: a retry after a lost answer meets the first answer again. */
export async function resolveComplaint(id: string, resolution: Решение, idempotencyKey: string): Promise<void> {
  await request(`/api/v1/chat/reports/${encodeURIComponent(id)}/resolve`, {
    method: 'POST',
    body: { resolution },
    idempotencyKey,
    keyRequired: true,
  });
}
