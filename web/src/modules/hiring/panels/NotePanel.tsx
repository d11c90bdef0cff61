// The panel «Заметка о кандидате». Notes are appended and never edited or deleted: a note is the
// trace of a conversation, and editing it afterwards turns the trace into a retelling.
// Decisions:
// - Only the candidate's card is made stale after a note; nothing else shows notes.
// - The press goes through the action layer with the form's key, under the candidate's identity:
//   a double press adds one note, and the panel closed while its note travels says, opened again,
//   what became of it.
import { useState } from 'react';
import { fieldError, NOT_SENT, PanelForm, useOneAction } from '@/shared/forms';
import { TextArea } from '@/shared/ui/text-area';
import { КТО_ПРАВИТ, ПРАВО_ПРАВКИ, useNoRight } from '../components/gate';
import { useAddNoteMutation } from '../queries';
import { PANEL_CANDIDATE_NOTE } from '../route';

export const НЕТ_ПРАВА =
  'Писать заметки может рекрутёр и кадры. Попросите администратора выдать право на правку карточек.';
export const УЖЕ_СОХРАНЯЕТСЯ = 'Заметка уже сохраняется, ждём ответ сервера. Второй запрос не отправляем.';
export const ПУСТАЯ = 'Пустая заметка ничего не сохранит: напишите, что выяснилось.';

export function NotePanel({ candidateId, onClose }: { candidateId: string; onClose: () => void }) {
  const нетПрава = useNoRight(ПРАВО_ПРАВКИ, { что: 'писать заметки', кто: КТО_ПРАВИТ, отказ: НЕТ_ПРАВА });
  const запись = useOneAction(useAddNoteMutation(candidateId), {
    pendingText: УЖЕ_СОХРАНЯЕТСЯ,
    remember: `${PANEL_CANDIDATE_NOTE}:${candidateId}`,
  });
  const [текст, setТекст] = useState('');
  const [ошибка, setОшибка] = useState<string | null>(null);

  const отправить = () =>
    запись.run(
      (key) => {
        const чисто = текст.trim();
        setОшибка(чисто === '' ? ПУСТАЯ : null);
        return чисто === '' ? NOT_SENT : { text: чисто, key };
      },
      { onSuccess: onClose },
    );

  return (
    <PanelForm
      label="Заметка о кандидате"
      action={запись}
      noRight={нетПрава}
      fields={['body']}
      submitText="Добавить заметку"
      busyText="Сохраняем…"
      onCancel={onClose}
      onSubmit={отправить}
    >
      <TextArea
        id="cand-note"
        label="Заметка"
        required
        rows={6}
        value={текст}
        onChange={setТекст}
        error={ошибка ?? fieldError(запись.error, 'body')}
        placeholder="Например: просит объект в Перми, готов выйти с 10 числа"
        hint="Заметка не правится и не удаляется — она дописывается. Так и задумано: это след разговора, а не карточка."
      />
    </PanelForm>
  );
}
