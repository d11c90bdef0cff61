// The panel «Заметка о кандидате». Notes are appended and never edited or deleted: a note is the
// trace of a conversation, and editing it afterwards turns the trace into a retelling.
// Decision: only the candidate's card is made stale after a note; nothing else shows notes.
import { useState, type FormEvent } from 'react';
import { TextArea } from '@/shared/ui/text-area';
import { NoPermissionNote, useCan } from '../components/gate';
import { useAddNoteMutation } from '../queries';
import { ПодвалФормы } from './ПодвалФормы';

export const НЕТ_ПРАВА =
  'Писать заметки может рекрутёр и кадры. Попросите администратора выдать право на правку карточек.';
export const УЖЕ_СОХРАНЯЕТСЯ = 'Заметка уже сохраняется, ждём ответ сервера. Второй запрос не отправляем.';
export const ПУСТАЯ = 'Пустая заметка ничего не сохранит: напишите, что выяснилось.';

export function NotePanel({ candidateId, onClose }: { candidateId: string; onClose: () => void }) {
  const можноПравить = useCan('hiring.candidate.edit');
  const запись = useAddNoteMutation(candidateId);
  const [текст, setТекст] = useState('');
  const [отказ, setОтказ] = useState<string | null>(null);
  const [ошибка, setОшибка] = useState<string | null>(null);

  const отправить = (e: FormEvent) => {
    e.preventDefault();
    if (!можноПравить) return setОтказ(НЕТ_ПРАВА);
    if (запись.isPending) return setОтказ(УЖЕ_СОХРАНЯЕТСЯ);
    setОтказ(null);
    const чисто = текст.trim();
    setОшибка(чисто === '' ? ПУСТАЯ : null);
    if (чисто === '') return;
    запись.mutate(чисто, { onSuccess: onClose });
  };

  return (
    <form className="flex flex-col gap-4" onSubmit={отправить} noValidate aria-label="Заметка о кандидате">
      {!можноПравить && (
        <NoPermissionNote
          что="писать заметки"
          кто="Попросите администратора выдать право на правку карточек."
        />
      )}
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
      <ПодвалФормы
        ошибка={запись.error}
        отказ={отказ}
        идёт={запись.isPending}
        кнопка="Добавить заметку"
        кнопкаИдёт="Сохраняем…"
        onCancel={onClose}
      />
    </form>
  );
}
