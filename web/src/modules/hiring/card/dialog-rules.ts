// The rules and words of one conversation's card: the colour and explanation of a message's state,
// the guard's verdict, where a found value came from, the hand-over line and why the assistant is
// silent. Pure, so the card only draws what these decide.
// Decisions:
// - The guard's verdict is a free object and read defensively: a foreign shape gives no line,
//   never a failure; a verdict that did not pass and names nothing gives no line either.
// - Three reasons for silence are never merged, and a switched-off mode outranks a pause (returning
//   the assistant would not make it speak); no reason is named while the mode has not arrived.
// - A found value's confidence of zero and a missing confidence are different facts; a value set
//   by a person carries none and says nothing about it.
import { UnreadableField } from '@/shared/api/types';
import { isolate } from '@/shared/text/isolate';
import { formatDateDMY, formatTimeHM } from '@/shared/time/format';
import type { AssistantSettings, DialogField, DialogHandoff, DialogMessage, DialogRow } from '../api/dialogs';
import { моментИз, непусто } from '../components/когда';
import { процентДоли } from '../components/доля';
import { requiredText } from '../components/read-fields';
import type { BadgeColor } from '../dictionaries';

export const OPERATE = 'hiring.assistant.operate';
export const CONFIGURE = 'hiring.assistant.configure';

export const ТЕКСТ_СТЁРТ =
  'Текст стёрт: по требованию человека или по сроку хранения. Кто писал и когда — осталось.';
export const СТОРОЖ_ПРОШЛО = 'Сторож исходящего проверил текст: замечаний нет.';
export const НЕТ_ПРАВА_РЕШАТЬ =
  'Решать по ответам помощника может тот, кто ведёт переписку. Право выдаёт администратор системы.';
export const РЕШЕНИЕ_УХОДИТ = 'Решение по ответу уже уходит на сервер, ждём его. Второй раз не отправляем.';
export const НЕТ_ПРАВА_ВЕРНУТЬ =
  'Возвращать помощника в переписку может тот, кто её ведёт. Право выдаёт администратор системы.';
export const УЖЕ_ВОЗВРАЩАЕТСЯ = 'Помощник уже возвращается, ждём ответ сервера.';
export const НЕТ_ПРАВА_ПИСАТЬ =
  'Писать соискателю может тот, кто ведёт переписку. Право выдаёт администратор системы.';
export const УЖЕ_УХОДИТ = 'Сообщение уже уходит на площадку, ждём ответ. Второй раз не отправляем.';
export const ПУСТОЕ_СООБЩЕНИЕ = 'Напишите текст: пустое сообщение соискателю не уходит.';
export const ПРЕДЕЛ_ОТВЕТА = 4000;

export const СЛУЖЕБНЫЕ =
  'Служебные сообщения площадки помечены отдельно: это её собственные роботы, помощнику они не передаются. Без ответа соискатель при этом не остаётся — на такое отвечает рекрутёр.';

const ЦВЕТ_СОСТОЯНИЯ: Readonly<Record<string, BadgeColor>> = {
  proposed: 'orange',
  approved: 'blue',
  sent: 'green',
  failed: 'red',
  rejected_by_guard: 'red',
  discarded: 'gray',
};

/** The colour of a message's state; grey for a state outside the six. */
export function messageStateColor(state: string): BadgeColor {
  return Object.prototype.hasOwnProperty.call(ЦВЕТ_СОСТОЯНИЯ, state) ? ЦВЕТ_СОСТОЯНИЯ[state]! : 'gray';
}

export const ПОЯСНЕНИЯ: Readonly<Record<string, string>> = {
  failed: 'Площадка сообщение не приняла: соискатель его не получил.',
  rejected_by_guard:
    'В тексте нашлось то, чего помощнику говорить нельзя. Наружу не ушло вовсе, диалог передан человеку.',
  discarded: 'Отклонено человеком: соискатель этого текста не видел.',
};

/** Written on the company's side: the assistant or an employee. */
export const нашеСообщение = (m: Pick<DialogMessage, 'author_kind'>) =>
  m.author_kind === 'assistant' || m.author_kind === 'operator';

export interface Вердикт {
  прошло: boolean;
  замечания: string[];
}

/** The guard's verdict read defensively; null for an absent or foreign shape. */
export function вердиктСторожа(сторож: unknown): Вердикт | null {
  if (typeof сторож !== 'object' || сторож === null || Array.isArray(сторож)) return null;
  const v = сторож as Record<string, unknown>;
  const список = Array.isArray(v.замечания) ? (v.замечания as unknown[]) : [];
  const замечания: string[] = [];
  for (const item of список) {
    if (typeof item !== 'object' || item === null) continue;
    const r = item as Record<string, unknown>;
    const части = [r.правило, r.подробность].filter(
      (p): p is string => typeof p === 'string' && p.trim() !== '',
    );
    if (части.length > 0) замечания.push(части.join(': '));
  }
  return { прошло: v.прошло === true, замечания };
}

/** The guard's line under a message, or null when there is nothing to say. */
export function строкаСторожа(сторож: unknown): string | null {
  const вердикт = вердиктСторожа(сторож);
  if (!вердикт) return null;
  if (вердикт.прошло) return СТОРОЖ_ПРОШЛО;
  return вердикт.замечания.length > 0 ? `Сторож исходящего: ${вердикт.замечания.join('; ')}` : null;
}

/** Where a found value came from: who set it and how sure the assistant was. */
export function источникЗначения(
  f: Pick<DialogField, 'source' | 'source_title' | 'set_by_name' | 'confidence'>,
): string {
  const части = [requiredText(f.source_title, 'source_title')];
  if (непусто(f.set_by_name)) части.push(isolate(f.set_by_name));
  const доля: unknown = f.confidence;
  if (доля != null && typeof доля !== 'string' && typeof доля !== 'number') {
    throw new UnreadableField('confidence', доля);
  }
  const процент = процентДоли(доля);
  if (процент !== null) части.push(`уверенность ${процент} %`);
  else if (f.source !== 'operator') части.push('уверенность не записана');
  return части.join(' · ');
}

/** "14.08.2026, 10:05", or null. */
export function деньИВремя(value: unknown): string | null {
  const m = моментИз(value);
  return m ? `${formatDateDMY(m)}, ${formatTimeHM(m)}` : null;
}

/** The line of a hand-over: when it was made and, once closed, when it was closed. */
export function строкаПередачи(h: Pick<DialogHandoff, 'created_at' | 'resolved_at'>): string {
  const передана = деньИВремя(h.created_at);
  const начало = передана ? `передана ${передана}` : 'время передачи не записано';
  const закрыта = h.resolved_at != null ? деньИВремя(h.resolved_at) : null;
  return закрыта ? `${начало} · закрыта ${закрыта}` : начало;
}

export type ПричинаМолчания =
  | { вид: 'ждём' }
  | { вид: 'не приехал' }
  | { вид: 'нет настроек' }
  | { вид: 'выключен'; account_title: string }
  | { вид: 'пауза' }
  | { вид: 'сам' }
  | { вид: 'ждёт соискателя' };

/** Why no proposal stands, strongest first: the mode, then the pause, then nothing at all. */
export function причинаМолчания(
  row: Pick<DialogRow, 'account_id' | 'account_title' | 'на_паузе'>,
  settings: { data: readonly AssistantSettings[] | undefined; failed: boolean },
): ПричинаМолчания {
  if (!settings.data) return settings.failed ? { вид: 'не приехал' } : { вид: 'ждём' };
  const s = settings.data.find((x) => x.account_id === row.account_id);
  if (!s) return { вид: 'нет настроек' };
  if (s.mode === 'off') return { вид: 'выключен', account_title: row.account_title };
  if (row.на_паузе) return { вид: 'пауза' };
  return s.mode === 'auto' ? { вид: 'сам' } : { вид: 'ждёт соискателя' };
}
