// The panel «Заметка о кандидате». Notes are appended and never edited or deleted: a note is the
// trace of a conversation, and editing it afterwards turns the trace into a retelling.
// Decision: only the candidate's card is made stale after a note; nothing else shows notes.
import { useState } from 'react';
import { TextArea } from '@/shared/ui/text-area';
import { useAddNoteMutation } from '../queries';
import { EditForm } from './EditForm';

export const НЕТ_ПРАВА =
  'Писать заметки может рекрутёр и кадры. Попросите администратора выдать право на правку карточек.';
export const УЖЕ_СОХРАНЯЕТСЯ = 'Заметка уже сохраняется, ждём ответ сервера. Второй запрос не отправляем.';
export const ПУСТАЯ = 'Пустая заметка ничего не сохранит: напишите, что выяснилось.';

export function NotePanel({ candidateId, onClose }: { candidateId: string; onClose: () => void }) {
  const запись = useAddNoteMutation(candidateId);
  const [текст, setТекст] = useState('');
  const [ошибка, setОшибка] = useState<string | null>(null);

  const отправить = () => {
    const чисто = текст.trim();
    setОшибка(чисто === '' ? ПУСТАЯ : null);
    if (чисто !== '') запись.mutate(чисто, { onSuccess: onClose });
  };

  return (
    <EditForm
      название="Заметка о кандидате"
      что="писать заметки"
      нетПрава={НЕТ_ПРАВА}
      ужеИдёт={УЖЕ_СОХРАНЯЕТСЯ}
      изменение={запись}
      кнопка="Добавить заметку"
      кнопкаИдёт="Сохраняем…"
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
        error={ошибка}
        placeholder="Например: просит объект в Перми, готов выйти с 10 числа"
        hint="Заметка не правится и не удаляется — она дописывается. Так и задумано: это след разговора, а не карточка."
      />
    </EditForm>
  );
}
