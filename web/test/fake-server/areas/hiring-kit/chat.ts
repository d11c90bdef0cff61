// The fake service's stand-in for the language model that reads a messenger chat export: cuts the
// text into messages, proposes a person (name, phone, reason) from each, and logs what it dropped.
// Decisions:
// - A message begins with "[12.08.2026 10:15] Автор: текст" or "12.08.2026, 10:15 - Автор: текст"
//   (the two shapes messengers copy out) and runs to the next such line; without any, one a line.
// - Names are looked for after the author (who wrote is not whom it is about): a capitalised word
//   with the next as first name; a phone is eleven digits from 7 or 8, or ten digits.
// - No name and no phone: no proposal and a protocol line ("проверка отбросила"). The reason is
//   guessed from the message's words, else none.
// - It errs as the real one does (a site's name may pass for a surname): a person decides.
import type { BlacklistReason } from '@/modules/hiring/api/blacklist';
import { normalizePhone } from './store';

export interface ChatProposal {
  raw_text: string;
  full_name: string | null;
  phone_normalized: string | null;
  suggested_reason: BlacklistReason | null;
  model_note: string | null;
}

export interface ChatParse {
  messages: number;
  proposals: ChatProposal[];
  protocol: string;
}

const ЗАГОЛОВОК =
  /^\[?(\d{1,2}\.\d{1,2}\.\d{2,4})[,\s]+(\d{1,2}:\d{2})(?::\d{2})?\]?\s*(?:[-–—]\s*)?([^:\n]{1,80}):\s?(.*)$/;
const ТЕЛЕФОН = /(?:\+7|8|7)?[\s(-]*\d{3}[\s)-]*\d{3}[\s-]*\d{2}[\s-]*\d{2}/;
const ИМЯ = /(?<![А-ЯЁа-яё])([А-ЯЁ][а-яё]+(?:-[А-ЯЁ][а-яё]+)?)(?:\s+([А-ЯЁ][а-яё]+))?/;

const ПРИЧИНЫ: [RegExp, BlacklistReason][] = [
  [/пьян|нетрезв|перегар/i, 'intoxication'],
  [/не вышел|невыход|прогул|не приехал/i, 'absence'],
  [/украл|вынес|кража|пропал[аио]?\s/i, 'theft'],
  [/нагрубил|хамил|конфликт|поругался/i, 'client_conflict'],
  [/спал на посту|сон на посту|бросил пост|драк/i, 'gross_violation'],
];

/** Words that open a sentence in these chats and are no names. */
const НЕ_ИМЕНА = new Set([
  'Сегодня',
  'Вчера',
  'Опять',
  'Снова',
  'Коллеги',
  'Внимание',
  'Кто',
  'Тел',
  'Телефон',
  'Пост',
  'Объект',
]);

function messagesOf(text: string): string[] {
  const lines = text.split(/\r\n|\r|\n/);
  const withHeader = lines.some((l) => ЗАГОЛОВОК.test(l.trim()));
  if (!withHeader) return lines.map((l) => l.trim()).filter((l) => l !== '');
  const messages: string[] = [];
  for (const line of lines) {
    const m = ЗАГОЛОВОК.exec(line.trim());
    if (m) messages.push(m[4]!.trim());
    else if (messages.length > 0 && line.trim() !== '')
      messages[messages.length - 1] = `${messages[messages.length - 1]}\n${line.trim()}`.trim();
  }
  return messages.filter((m) => m !== '');
}

function nameIn(text: string): string | null {
  const re = new RegExp(ИМЯ.source, 'g');
  for (const m of text.matchAll(re)) {
    if (НЕ_ИМЕНА.has(m[1]!)) continue;
    return m[2] && !НЕ_ИМЕНА.has(m[2]) ? `${m[1]} ${m[2]}` : m[1]!;
  }
  return null;
}

/** Reads a pasted chat export the way the service's model would, deterministically. */
export function parseChat(text: string): ChatParse {
  const messages = messagesOf(text);
  const proposals: ChatProposal[] = [];
  const dropped: string[] = [];
  messages.forEach((message, i) => {
    const phoneText = ТЕЛЕФОН.exec(message)?.[0];
    const phone = phoneText ? normalizePhone(phoneText) : null;
    const name = nameIn(phoneText ? message.replace(phoneText, ' ') : message);
    if (!name && !phone) {
      dropped.push(`сообщение ${i + 1}: нет ни имени, ни телефона`);
      return;
    }
    const reason = ПРИЧИНЫ.find(([re]) => re.test(message))?.[1] ?? null;
    proposals.push({
      raw_text: message,
      full_name: name,
      phone_normalized: phone,
      suggested_reason: reason,
      model_note: !name
        ? 'Имени в сообщении нет, только телефон'
        : !phone
          ? 'Телефона в сообщении нет: сверка найдёт человека только по фамилии'
          : null,
    });
  });
  const head = `Прочитано сообщений: ${messages.length}, предложено: ${proposals.length}, отброшено проверкой: ${dropped.length}.`;
  return {
    messages: messages.length,
    proposals,
    protocol: dropped.length > 0 ? [head, ...dropped.map((d) => `— ${d}`)].join('\n') : head,
  };
}
