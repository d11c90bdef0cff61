// The result of a blacklist check as the candidate card shows it: a badge for its header and a
// card for its overview.
// Decisions:
// - Three outcomes and a fourth state: clear, exact match (blocks moving on), possible match (needs
//   an explicit confirmation at promotion), and "never checked", which is never shown as clear:
//   "чисто" without a check the system does not count.
// - The service's words (`message`, `next_action`) win whenever they are at hand; the fallback
//   texts here stand only for what the card holds without them (the code of the last check).
// - The moment of the check is written as the Russian locale writes it, in local time.
// - A result code the card does not know is shown as it came, in the grey badge, with the
//   service's words when they are at hand and without a guess of ours when not; a result that is
//   no code at all is unreadable (the marker). The service's words are its own text, in their box.
import { RiShieldCheckLine, RiShieldFlashLine, RiShieldKeyholeLine } from '@remixicon/react';
import { isolate } from '@/shared/text/isolate';
import * as Badge from '@/shared/ui/badge';
import type { CheckResult } from '../api/candidates';
import { checkResultColor, checkResultTitle } from '../dictionaries';
import { моментИз, непусто } from './когда';
import { ServerText, serviceCode, drawField } from './read-fields';

export const НЕ_СВЕРЯЛСЯ = 'Не сверялся';

export const ЧТО_НАЙДЕНО: Readonly<Record<CheckResult, string>> = {
  clear: 'В едином чёрном списке этот человек не найден.',
  exact: 'Человек числится в едином чёрном списке: совпадение точное.',
  possible: 'Похожая запись в чёрном списке есть, но совпадение неточное.',
};

export const ЧТО_ДЕЛАТЬ: Readonly<Record<CheckResult, string>> = {
  clear: 'Сверка повторится сама при оформлении: между проверкой и приёмом на работу список мог пополниться.',
  exact:
    'Дальше по воронке его не двигают. Решение по совпадению принимает ответственный за список, а не система: если это другой человек, запись надо снять либо поправить данные кандидата.',
  possible:
    'Вести кандидата можно, а на оформлении понадобится явное подтверждение — оно останется в журнале сверок вместе с вашим именем. Посмотрите найденную запись заранее.',
};

export const НЕ_СВЕРЯЛИ =
  'Этого человека по списку ещё не сверяли. Сверка идёт сама при приёме отклика и при оформлении; здесь её можно запустить руками — «чисто» без проверки система не считает.';

const isKnownResult = (result: string): result is CheckResult =>
  Object.prototype.hasOwnProperty.call(ЧТО_НАЙДЕНО, result);

export function BlacklistBadge({ result }: { result?: unknown }) {
  return drawField(() => {
    const code = result == null ? null : serviceCode(result, 'blacklist_result');
    return (
      <Badge.Root
        variant="lighter"
        size="medium"
        color={code ? checkResultColor(code) : 'gray'}
        data-сверка={code ?? 'нет'}
      >
        {code ? checkResultTitle(code) : НЕ_СВЕРЯЛСЯ}
      </Badge.Root>
    );
  }, undefined);
}

/** "14.08.2026, 10:05:07": the Russian locale's date and time of a moment. */
export function моментСверки(checkedAt: unknown): string | null {
  const момент = моментИз(checkedAt);
  if (!момент) return null;
  return момент.toLocaleString('ru-RU', {
    day: '2-digit',
    month: '2-digit',
    year: 'numeric',
    hour: '2-digit',
    minute: '2-digit',
    second: '2-digit',
  });
}

export interface BlacklistResultCardProps {
  result?: unknown;
  checkedAt?: unknown;
  message?: string | null;
  nextAction?: string | null;
  reasonTitle?: string | null;
}

export function BlacklistResultCard({
  result,
  checkedAt,
  message,
  nextAction,
  reasonTitle,
}: BlacklistResultCardProps) {
  const Icon =
    result === 'clear' ? RiShieldCheckLine : result === 'exact' ? RiShieldFlashLine : RiShieldKeyholeLine;
  const когда = моментСверки(checkedAt);
  const code = typeof result === 'string' && result !== '' ? result : null;
  const ownWords = (words: Readonly<Record<CheckResult, string>>) =>
    code && isKnownResult(code) ? words[code] : null;
  return (
    <section
      aria-label="Сверка по чёрному списку"
      className="flex gap-3 rounded-xl bg-bg-white-0 p-4 ring-1 ring-inset ring-stroke-soft-200"
    >
      <div className="flex size-10 shrink-0 items-center justify-center rounded-full bg-bg-weak-50">
        <Icon className="size-5 text-text-sub-600" aria-hidden />
      </div>
      <div className="flex min-w-0 flex-col gap-1.5">
        <div className="flex flex-wrap items-center gap-2">
          <span className="text-label-sm text-text-strong-950">Сверка по чёрному списку</span>
          <BlacklistBadge result={result} />
        </div>
        {result != null ? (
          <>
            {(непусто(message) || ownWords(ЧТО_НАЙДЕНО)) && (
              <p className="text-paragraph-sm text-text-strong-950">
                <ServerText>{непусто(message) ? message : ownWords(ЧТО_НАЙДЕНО)}</ServerText>
              </p>
            )}
            {непусто(reasonTitle) && (
              <p className="text-paragraph-sm text-text-sub-600 [overflow-wrap:anywhere]">
                Причина записи: {isolate(reasonTitle)}
              </p>
            )}
            {(непусто(nextAction) || ownWords(ЧТО_ДЕЛАТЬ)) && (
              <p className="text-paragraph-sm text-text-sub-600">
                <ServerText>{непусто(nextAction) ? nextAction : ownWords(ЧТО_ДЕЛАТЬ)}</ServerText>
              </p>
            )}
            {когда && <p className="text-paragraph-xs text-text-soft-400">Сверено {когда}</p>}
          </>
        ) : (
          <p className="text-paragraph-sm text-text-sub-600">{НЕ_СВЕРЯЛИ}</p>
        )}
      </div>
    </section>
  );
}
