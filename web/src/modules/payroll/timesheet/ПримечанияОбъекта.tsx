// The time-keeper's note on the site for the month, under the grid, where it is read together with
// the figures it explains.
// Decisions:
// - Saved when the person leaves the field: not on each keystroke (two time-keepers would race),
//   not on a button (it would be forgotten). Nothing is sent when the trimmed text equals the
//   trimmed saved note, so trailing spaces never raise the month's version; an empty text removes
//   the note.
// - The field takes the saved note from a new grid answer only when the saved note itself changed
//   (another time-keeper, another site or month): an answer to some other action never overwrites
//   text being typed. A failed write keeps the typed text.
// - Without the right the field still takes typing (nothing is greyed); leaving it says why and
//   puts the saved note back.
// - A closed month shows the note as plain text with its line breaks: it is part of the closed
//   document, not a greyed field. Server text is text, never markup.
import { useState } from 'react';
import type { GridOut, TimesheetNoteIn } from '@/shared/api/endpoints/timesheet';
import { formatDateDMY, formatTimeHM, parseMoment } from '@/shared/time/format';
import { ErrorAlert } from '@/shared/ui/error-alert';
import { TextArea } from '@/shared/ui/text-area';

export const ПРИМЕЧАНИЯ_ВЕДЁТ =
  'Примечания ведёт табельщик или финансовый отдел. Попросите их либо администратора выдать вам право.';
export const ПОДСКАЗКА_ПРИМЕЧАНИЯ =
  'Сохраняется само, когда уйдёте из поля. Это видит каждый, кто откроет табель за этот месяц.';
export const ПРИМЕЧАНИЕ_ЗАКРЫТО =
  'Период закрыт: примечание — часть закрытого документа и правкой не меняется.';

/** "Сохранено 20.07.2026 в 16:40, Соколова Анна Викторовна"; null without a moment or an author. */
export function подписьПримечания(period: Pick<GridOut['period'], 'note_at' | 'note_author'>): string | null {
  const момент = parseMoment(period.note_at);
  if (!момент || !period.note_author) return null;
  return `Сохранено ${formatDateDMY(момент)} в ${formatTimeHM(момент)}, ${period.note_author}`;
}

/** What leaving the field does: nothing, a refusal, or a write of this body. */
export function приУходе(
  текст: string,
  сохранено: string | null,
  правится: boolean,
  version: number,
): { вид: 'ничего' } | { вид: 'отказ' } | { вид: 'запись'; тело: TimesheetNoteIn } {
  const t = текст.trim();
  if (t === (сохранено ?? '').trim()) return { вид: 'ничего' };
  if (!правится) return { вид: 'отказ' };
  return { вид: 'запись', тело: { note: t === '' ? null : t, version } };
}

interface Запись {
  mutate: (body: TimesheetNoteIn) => void;
  isPending: boolean;
  error: unknown;
}

export interface ПримечанияОбъектаProps {
  данные: GridOut;
  правится: boolean;
  запретПричина: string | null;
  запись: Запись;
}

function SiteNote({ данные, правится, запретПричина, запись }: ПримечанияОбъектаProps) {
  const сохранено = данные.period.note;
  const [текст, setТекст] = useState(сохранено ?? '');
  const [видели, setВидели] = useState(сохранено);
  const [отказ, setОтказ] = useState<string | null>(null);
  if (видели !== сохранено) {
    setВидели(сохранено);
    setТекст(сохранено ?? '');
  }
  const подпись = подписьПримечания(данные.period);

  if (данные.period.status === 'closed') {
    return (
      <section className="flex flex-col gap-1" data-примечания="закрыт">
        <h3 className="text-label-sm text-text-strong-950">Примечания по объекту</h3>
        <p className="whitespace-pre-wrap text-paragraph-sm text-text-strong-950">
          {сохранено ?? 'За этот месяц примечаний не оставляли.'}
        </p>
        <p className="text-paragraph-xs text-text-sub-600">
          {подпись ? `${подпись}. ${ПРИМЕЧАНИЕ_ЗАКРЫТО}` : ПРИМЕЧАНИЕ_ЗАКРЫТО}
        </p>
      </section>
    );
  }

  const уйти = () => {
    const шаг = приУходе(текст, сохранено, правится, данные.period.version);
    if (шаг.вид === 'ничего') return;
    if (шаг.вид === 'отказ') {
      setОтказ(запретПричина ?? ПРИМЕЧАНИЯ_ВЕДЁТ);
      setТекст(сохранено ?? '');
      return;
    }
    setОтказ(null);
    запись.mutate(шаг.тело);
  };

  return (
    <section className="flex flex-col gap-1" data-примечания="">
      <TextArea
        id="timesheet-note"
        label="Примечания по объекту"
        value={текст}
        onChange={setТекст}
        onBlur={уйти}
        rows={3}
        maxLength={4000}
        placeholder="Что нужно помнить про этот месяц. Например: 26-го смену закрыли на 18 часов, авария на скважине, справка у бригадира."
        error={отказ}
        hint={запись.isPending ? 'Сохраняем…' : (подпись ?? ПОДСКАЗКА_ПРИМЕЧАНИЯ)}
      />
      {запись.error != null && <ErrorAlert error={запись.error} />}
    </section>
  );
}

export { SiteNote as ПримечанияОбъекта };
