// The time-keeper's note on the site for the month, under the grid, where it is read together with
// the figures it explains.
// Decisions:
// - Saved when the person leaves the field: not on each keystroke (two time-keepers would race),
//   not on a button (it would be forgotten). Nothing is sent when the trimmed text equals the
//   trimmed saved note, so trailing spaces never raise the month's version; an empty text removes
//   the note.
// - The field takes the saved note from a new grid answer only when the saved note itself changed,
//   is not the one this field sent, and the field holds nothing unsaved: an answer to some other
//   action, this field's own save or another time-keeper's note never overwrites text being typed.
//   Text typed while a save travelled was once replaced by that save's answer, and after a 409 a
//   long note was replaced by the colleague's under the error. A failed write keeps it too.
// - A conflict reads nothing by itself: its refusal offers «Показать сохранённую версию», which
//   reads the grid again, and the saved note then stands under the field beside the typed text. The
//   next leaving of the field saves the typed text over it with the fresh version; nothing is
//   merged or chosen for the person.
// - Saves go one after another (`useSerialSave`): a save asked for while another travels is built
//   when that one has answered, with the version that answer gave and the text typed last. Two
//   blurs once sent the same old version side by side and the second met a 409.
// - Without the right the field still takes typing (nothing is greyed); leaving it says why and
//   puts the saved note back.
// - A closed month shows the note as plain text with its line breaks: it is part of the closed
//   document, not a greyed field. Server text is text, never markup.
// - A note that is not text is unreadable (the block shows the marker) rather than typed over; the
//   author and the moment are read as text, and the author's name is isolated in the sentence.
import { UnreadableField } from '@/shared/api/types';
import { ApiError } from '@/shared/errors/api-error';
import { useRef, useState } from 'react';
import type { GridOut, TimesheetNoteIn } from '@/shared/api/endpoints/timesheet';
import { NOT_SENT, fieldError, useSerialSave, type MutationLike } from '@/shared/forms';
import { isolate } from '@/shared/text/isolate';
import { formatDateDMY, formatTimeHM, parseMoment } from '@/shared/time/format';
import * as Button from '@/shared/ui/button';
import { ErrorAlert } from '@/shared/ui/error-alert';
import { TextArea } from '@/shared/ui/text-area';
import { текстИлиПрочерк } from '../чтение';

export const ПРИМЕЧАНИЯ_ВЕДЁТ =
  'Примечания ведёт табельщик или финансовый отдел. Попросите их либо администратора выдать вам право.';
export const ПОДСКАЗКА_ПРИМЕЧАНИЯ =
  'Сохраняется само, когда уйдёте из поля. Это видит каждый, кто откроет табель за этот месяц.';
export const ПОКАЗАТЬ_СОХРАНЁННОЕ = 'Показать сохранённую версию';
export const ТЕКСТ_ОСТАЛСЯ = 'Ваш текст остался в поле. Уйдёте из поля — он заменит сохранённое.';
export const ПРИМЕЧАНИЕ_УДАЛИЛИ = 'Примечания в табеле сейчас нет: его удалили.';
export const ПРИМЕЧАНИЕ_ЗАКРЫТО =
  'Период закрыт: примечание — часть закрытого документа и правкой не меняется.';

/** "Сохранено 20.07.2026 в 16:40, Соколова Анна Викторовна"; null without a moment or an author. */
export function подписьПримечания(period: Pick<GridOut['period'], 'note_at' | 'note_author'>): string | null {
  const момент = typeof period.note_at === 'string' ? parseMoment(period.note_at) : null;
  const автор = текстИлиПрочерк(period.note_author, 'note_author');
  if (!момент || !автор) return null;
  return `Сохранено ${formatDateDMY(момент)} в ${formatTimeHM(момент)}, ${isolate(автор)}`;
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

export interface ПримечанияОбъектаProps {
  данные: GridOut;
  правится: boolean;
  запретПричина: string | null;
  /** The note write (`useSetTimesheetNote`); it answers the whole new grid. */
  запись: MutationLike<TimesheetNoteIn, GridOut>;
  /** Reads the grid again (`useReadGridAgain`), asked for from a conflict's refusal. */
  перечитать?: () => void;
}

/** The newer of two answers by the month's version (the grid on screen, or the last save's own). */
function новее(a: GridOut, b: GridOut | undefined): GridOut {
  return b && b.period.version > a.period.version ? b : a;
}

/** The saved note: text or none; another kind cannot be typed over. */
function сохранённое(note: unknown): string | null {
  if (note === undefined || note === null) return null;
  if (typeof note === 'string') return note;
  throw new UnreadableField('note', note);
}

const одно = (a: string | null, b: string | null) => (a ?? '').trim() === (b ?? '').trim();

export function ПримечанияОбъекта({
  данные,
  правится,
  запретПричина,
  запись,
  перечитать,
}: ПримечанияОбъектаProps) {
  const сохранено = сохранённое(данные.period.note);
  const версия = данные.period.version;
  const [текст, setТекст] = useState(сохранено ?? '');
  const [видели, setВидели] = useState(сохранено);
  const [отказ, setОтказ] = useState<string | null>(null);
  // The saved note is shown beside the typed text: it changed under it, or the person asked.
  const [другая, setДругая] = useState(false);
  // The version on screen when the person asked to see the saved one; null when not asked.
  const [ждём, setЖдём] = useState<number | null>(null);
  const сохранение = useSerialSave(запись);
  // The notes this field sent: an answer that brings one of them back is this field's own save.
  const свои = useRef(new Set<string | null>());
  // What a save built later reads: the grid on screen and the text typed last.
  const сейчас = useRef({ данные, текст });
  сейчас.current = { данные, текст };
  if (видели !== сохранено) {
    setВидели(сохранено);
    if (свои.current.has(сохранено)) setДругая(false);
    else {
      свои.current.clear();
      if (одно(текст, видели) || одно(текст, сохранено)) {
        setТекст(сохранено ?? '');
        setДругая(false);
      } else setДругая(true);
    }
  }
  if (ждём !== null && версия !== ждём) {
    setЖдём(null);
    setДругая(true);
  }
  const подпись = подписьПримечания(данные.period);
  const видна = другая && !одно(текст, сохранено);

  if (данные.period.status === 'closed') {
    return (
      <section className="flex flex-col gap-1" data-примечания="закрыт">
        <h3 className="text-label-sm text-text-strong-950">Примечания по объекту</h3>
        <p className="whitespace-pre-wrap text-paragraph-sm text-text-strong-950 [overflow-wrap:anywhere] [unicode-bidi:isolate]">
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
    сохранение.save((прежний) => {
      // Built now or when the save before it has answered: the freshest version, the latest text.
      const сетка = новее(сейчас.current.данные, прежний);
      const следующий = приУходе(сейчас.current.текст, сетка.period.note, true, сетка.period.version);
      if (следующий.вид !== 'запись') return NOT_SENT;
      свои.current.add(следующий.тело.note);
      return следующий.тело;
    });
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
        error={отказ ?? fieldError(сохранение.error, 'note')}
        hint={сохранение.pending ? 'Сохраняем…' : (подпись ?? ПОДСКАЗКА_ПРИМЕЧАНИЯ)}
      />
      {сохранение.error != null && !fieldError(сохранение.error, 'note') && (
        <ErrorAlert
          error={сохранение.error}
          action={
            перечитать &&
            ApiError.is(сохранение.error) &&
            сохранение.error.status === 409 &&
            !видна && (
              <Button.Root
                type="button"
                variant="neutral"
                mode="stroke"
                size="xxsmall"
                onClick={() => {
                  setЖдём(версия);
                  перечитать();
                }}
              >
                {ПОКАЗАТЬ_СОХРАНЁННОЕ}
              </Button.Root>
            )
          }
        />
      )}
      {видна && (
        <div
          role="note"
          className="flex flex-col gap-1 rounded-lg bg-bg-weak-50 px-3 py-2 text-paragraph-sm text-text-strong-950"
          data-сохранённая-версия=""
        >
          <p className="text-paragraph-xs text-text-sub-600">
            {подпись ? `${подпись}:` : 'Сейчас в табеле сохранено:'}
          </p>
          <p className="whitespace-pre-wrap [overflow-wrap:anywhere] [unicode-bidi:isolate]">
            {сохранено ?? ПРИМЕЧАНИЕ_УДАЛИЛИ}
          </p>
          <p className="text-paragraph-xs text-text-sub-600">{ТЕКСТ_ОСТАЛСЯ}</p>
        </div>
      )}
    </section>
  );
}
