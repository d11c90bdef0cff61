// The phone invite codes of the users panel: the issued-code box in a row, the bulk-mode box above
// the list and the printable result of a bulk issue.
// Decisions:
// - A code is a credential shown exactly once: it lives in the panel's component state only (never
//   the query cache, an address, a log or storage) and is gone when the panel unmounts or the box
//   is closed; the server keeps only a fingerprint, so nothing can bring it back.
// - The link comes first and filled: sending it costs less than dictating eight characters to a
//   person in gloves.
// - The bulk result is the document to print: printing the page prints this box alone, with the
//   names, sign-in names and codes and nothing else (its print button is hidden on paper).
// - The bulk issue is pressed through the action layer: its button says what it does while the
//   call runs and a second press is refused in words; it is greyed only while nobody is chosen.
// - Each printed line reads its own row: a row that cannot be read prints the marker in its place,
//   a count that is no count marks itself, and the paper never says "undefined".
import type { BulkInviteOut } from '@/shared/api/endpoints/users';
import { isCount, readCount, readList, readOptionalText, readText } from '@/shared/api/types';
import { recordKey, ServerText } from '@/layout/server-record';
import type { ActionState } from '@/shared/forms';
import { PrintButton } from '@/shared/reports/PrintButton';
import * as Button from '@/shared/ui/button';
import { КнопкаКопирования } from '@/shared/ui/copy-button';
import { drawOr, RecordBoundary } from '@/shared/ui/unreadable';
import { Outcome } from '../components/Outcome';

export interface ВыданныйКод {
  id: string;
  code: string;
  link: string;
}

export const ТЕКСТЫ_КОДОВ = {
  сначалаРоль:
    'Сначала роль: без неё человек войдёт и не увидит ничего. Отметьте роль ниже — и нажмите «Дать код» ещё раз.',
  нетРолиНеАдмин:
    'У человека нет ни одной роли: код пустит его туда, где ничего не видно. Роль назначает администратор или финансовый директор.',
  пришлите:
    'Пришлите ссылку: по ней человек войдёт одним нажатием, не набирая знаки. Код годен трое суток. Если код выдавали раньше, прежний больше не работает.',
  отозван: ['Код отозван', 'Прежний код больше не работает. Чтобы человек вошёл, выпустите новый.'],
  нечего: [
    'Отзывать было нечего',
    'Живого кода не было: либо им уже вошли, либо его не выдавали. Если надо забрать доступ у вошедшего — закройте доступ.',
  ],
  пачка:
    'Отметьте, кому раздаём коды. Полный код каждого показывается ОДИН раз — вот в этом списке; после ухода с экрана его не восстановить, поэтому список печатают или переписывают сразу. Код живёт трое суток.',
} as const;

export function КодВСтроке({ код, закрыть }: { код: ВыданныйКод; закрыть: () => void }) {
  return (
    <div className="flex flex-col gap-2 rounded-xl bg-primary-alpha-10 p-3" data-выданный-код>
      <p className="text-paragraph-sm text-text-strong-950">
        Код для телефона: <span className="font-mono tracking-[0.3em]">{код.code}</span>
      </p>
      <p className="text-paragraph-xs text-text-sub-600">{ТЕКСТЫ_КОДОВ.пришлите}</p>
      <div className="flex flex-wrap items-start gap-2">
        <КнопкаКопирования что={код.link} подпись="Скопировать ссылку" вид="filled" />
        <КнопкаКопирования что={код.code} подпись="Скопировать код" />
        <Button.Root type="button" variant="neutral" mode="ghost" size="xxsmall" onClick={закрыть}>
          Понятно
        </Button.Root>
      </div>
    </div>
  );
}

export function ИтогОтзыва({ сколько }: { сколько: number }) {
  const [заголовок, текст] = сколько > 0 ? ТЕКСТЫ_КОДОВ.отозван : ТЕКСТЫ_КОДОВ.нечего;
  return (
    <div className="flex flex-col gap-0.5 rounded-xl bg-bg-weak-50 p-3" data-итог-отзыва role="status">
      <p className="text-label-sm text-text-strong-950">{заголовок}</p>
      <p className="text-paragraph-xs text-text-sub-600">{текст}</p>
    </div>
  );
}

export interface РазборПачкойProps {
  выбрано: number;
  /** The bulk issue's press. */
  action: ActionState & { pending: boolean };
  выдать: () => void;
  всехСДоступом: () => void;
}

export function РазборПачкой({ выбрано, action, выдать, всехСДоступом }: РазборПачкойProps) {
  return (
    <div
      className="flex flex-col gap-3 rounded-xl border border-stroke-soft-200 bg-bg-weak-50 p-4"
      data-пачка-кодов
    >
      <p className="text-paragraph-sm text-text-strong-950">{ТЕКСТЫ_КОДОВ.пачка}</p>
      <div className="flex flex-wrap gap-2">
        <Button.Root
          type="button"
          variant="primary"
          size="xsmall"
          disabled={выбрано === 0}
          aria-busy={action.pending || undefined}
          onClick={выдать}
        >
          {action.pending ? 'Выдаём…' : `Выдать коды (${выбрано})`}
        </Button.Root>
        <Button.Root type="button" variant="neutral" mode="stroke" size="xsmall" onClick={всехСДоступом}>
          Отметить всех с открытым доступом
        </Button.Root>
      </div>
      <Outcome action={action} />
    </div>
  );
}

export function ИтогПачки({ итог }: { итог: BulkInviteOut }) {
  return (
    <div
      data-печать="документ"
      data-итог-пачки
      className="flex flex-col gap-3 rounded-xl border border-stroke-sub-300 p-4"
    >
      <div className="flex flex-wrap items-center justify-between gap-2">
        <h3 className="text-label-md text-text-strong-950">
          Коды приглашения: выдано {drawOr(() => readCount(итог.issued, 'issued'))}
          {isCount(итог.skipped) && итог.skipped > 0 ? `, пропущено ${итог.skipped}` : ''}
        </h3>
        <PrintButton размер="xxsmall" безЗначка скрытьПриПечати />
      </div>
      <ul className="flex flex-col gap-1.5">
        {readList(итог.rows).map((r, i) => (
          <li
            key={recordKey(r, i, 'user_id')}
            className="flex flex-wrap items-baseline justify-between gap-2 text-paragraph-sm"
          >
            <RecordBoundary resetKey={r}>
              <СтрокаПачки r={r} />
            </RecordBoundary>
          </li>
        ))}
      </ul>
    </div>
  );
}

function СтрокаПачки({ r }: { r: BulkInviteOut['rows'][number] }) {
  const код = readOptionalText(r.code, 'code');
  return (
    <>
      <span className="min-w-0 text-text-strong-950">
        <ServerText>{readText(r.display_name, 'display_name')}</ServerText> · вход «
        <ServerText>{readText(r.login, 'login')}</ServerText>»
      </span>
      {код ? (
        <span className="font-mono tracking-[0.3em] text-text-strong-950">{код}</span>
      ) : (
        <span className="text-warning-base">
          <ServerText>{readText(r.skipped_reason, 'skipped_reason')}</ServerText>
        </span>
      )}
    </>
  );
}
