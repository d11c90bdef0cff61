// The panel «Метки на карточке». A tag is a filter, not a decoration: a recruiter gathers a
// selection with it (people to call on Monday, a city, a licence grade) and comes back by link.
// Decisions:
// - Tags are only added: the service cannot remove one, so there is no remove button (it would
//   either do nothing or silently lose the other tags), and the form says so.
// - The input splits at commas, each piece trimmed, empty pieces and exact repeats dropped, in the
//   order of first appearance; nothing left means nothing is sent.
// - A tag is the applicants' and recruiters' own text: it is shown as text and enters the address
//   of its list only through the frame's builders, encoded ("a&b=c#" stays one tag).
// - The press goes through the action layer with the form's key, under the candidate's identity:
//   a double press adds the tags once, and the panel opened again says what became of the last.
import { useState } from 'react';
import { fieldError, NOT_SENT, PanelForm, useOneAction } from '@/shared/forms';
import { Hint } from '@/shared/ui/hint';
import { Skeleton } from '@/shared/ui/screen-state';
import { TextField } from '@/shared/ui/text-field';
import { КТО_ПРАВИТ, ПРАВО_ПРАВКИ, useNoRight } from '../components/gate';
import { TagBadge } from '../components/TagBadge';
import { useAddTagsMutation, useCandidateQuery } from '../queries';
import { PANEL_CANDIDATE_TAGS } from '../route';

export const НЕТ_ПРАВА =
  'Ставить метки может рекрутёр и кадры. Попросите администратора выдать право на правку карточек.';
export const УЖЕ_СОХРАНЯЮТСЯ = 'Метки уже сохраняются, ждём ответ сервера. Второй запрос не отправляем.';
export const НИЧЕГО = 'Напишите хотя бы одну метку. Несколько — через запятую.';

/** " a, ,b,a " gives ["a", "b"]. */
export function разобратьМетки(ввод: string): string[] {
  const метки: string[] = [];
  for (const кусок of ввод.split(',')) {
    const метка = кусок.trim();
    if (метка !== '' && !метки.includes(метка)) метки.push(метка);
  }
  return метки;
}

export function TagsPanel({ candidateId, onClose }: { candidateId: string; onClose: () => void }) {
  const кандидат = useCandidateQuery(candidateId);
  const нетПрава = useNoRight(ПРАВО_ПРАВКИ, { что: 'ставить метки', кто: КТО_ПРАВИТ, отказ: НЕТ_ПРАВА });
  const запись = useOneAction(useAddTagsMutation(candidateId), {
    pendingText: УЖЕ_СОХРАНЯЮТСЯ,
    remember: `${PANEL_CANDIDATE_TAGS}:${candidateId}`,
  });
  const [ввод, setВвод] = useState('');
  const [ошибка, setОшибка] = useState<string | null>(null);
  const стоят = кандидат.data?.tags ?? [];

  const отправить = () =>
    запись.run(
      (key) => {
        const метки = разобратьМетки(ввод);
        setОшибка(метки.length === 0 ? НИЧЕГО : null);
        return метки.length === 0 ? NOT_SENT : { tags: метки, key };
      },
      {
        onSuccess: () => {
          setВвод('');
          onClose();
        },
      },
    );

  return (
    <PanelForm
      label="Метки на карточке"
      action={запись}
      noRight={нетПрава}
      fields={['tags']}
      submitText="Добавить"
      busyText="Сохраняем…"
      onCancel={onClose}
      onSubmit={отправить}
    >
      <section className="flex flex-col gap-2" aria-label="Уже стоят">
        <h3 className="text-label-sm text-text-strong-950">Уже стоят</h3>
        {кандидат.data ? (
          стоят.length === 0 ? (
            <p className="text-paragraph-sm text-text-soft-400">меток нет</p>
          ) : (
            <div className="flex flex-wrap gap-1.5">
              {стоят.map((метка) => (
                <TagBadge key={метка} tag={метка} />
              ))}
            </div>
          )
        ) : кандидат.isPending ? (
          <Skeleton className="h-5 w-1/2" />
        ) : null}
      </section>
      <div className="flex flex-col gap-1">
        <TextField
          id="cand-tags"
          label="Добавить метки"
          required
          value={ввод}
          onChange={setВвод}
          error={ошибка ?? fieldError(запись.error, 'tags')}
          placeholder="Пермь, звонить в понедельник"
          hint="Несколько меток — через запятую. Нажатие на готовую метку открывает список всех, у кого она стоит."
        />
        <Hint.Root>
          Метки только добавляются: снять уже поставленную сервер пока не умеет. Если метка ошибочная —
          заведите рядом верную, отбор работает по любой из них.
        </Hint.Root>
      </div>
    </PanelForm>
  );
}
