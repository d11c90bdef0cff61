// The panel «Снятие записи»: the person on an entry may be hired again. A panel, not a dialog:
// lifting is not deletion; the entry stays with its reason and basis, and gains the date, author
// and reason of lifting.
// Decisions:
// - The entry's line above the form shows a skeleton only while its request runs; an entry that
//   does not come (an old link to an erased one) leaves the place empty and the form still works:
//   the service's answer decides.
// - The order of a press: the right (`hiring.blacklist.manage`, the administrator), a lift already
//   pending, an entry already lifted, then the reason (required, at least 3 characters). Each
//   refusal is in words; nothing is sent.
// - The lift carries the form's key and the entry's identity: a double press lifts once, and the
//   panel closed while the lift travels says, opened again, what became of it.
import { useState } from 'react';
import { fieldError, NOT_SENT, PanelForm, RefusalLine, useOneAction } from '@/shared/forms';
import { Skeleton } from '@/shared/ui/screen-state';
import { TextArea } from '@/shared/ui/text-area';
import { entryTitle } from '../components/blacklist-entry';
import { EntryStatusBadge } from '../components/EntryStatusBadge';
import { useNoRight } from '../components/gate';
import { useBlacklistEntryQuery, useLiftEntryMutation } from '../queries';
import { PANEL_ENTRY_LIFT } from '../route';

export const НЕТ_ПРАВА =
  'Снимать записи чёрного списка может администратор системы. Попросите его — заполненная причина никуда не денется.';
export const УЖЕ_СНИМАЕТСЯ = 'Запись уже снимается, ждём ответ сервера. Второй раз не отправляем.';
export const УЖЕ_СНЯТА = 'Эта запись уже снята: снимать её второй раз нечего.';
export const ПРИЧИНА_ОБЯЗАТЕЛЬНА =
  'Причина обязательна: через полгода никто не вспомнит, почему человека вернули к найму.';
export const ПРИЧИНА_КОРОТКАЯ =
  'Причина короче трёх знаков не сохранится. Напишите фразой, а не одной буквой.';

export function ошибкаПричиныСнятия(текст: string): string | null {
  const t = текст.trim();
  if (t === '') return ПРИЧИНА_ОБЯЗАТЕЛЬНА;
  if (t.length < 3) return ПРИЧИНА_КОРОТКАЯ;
  return null;
}

export function LiftEntryPanel({ entryId, onClose }: { entryId: string; onClose: () => void }) {
  const запись = useBlacklistEntryQuery(entryId);
  const нетПрава = useNoRight('hiring.blacklist.manage', {
    что: 'снимать записи чёрного списка',
    кто: 'Это делает администратор системы.',
    отказ: НЕТ_ПРАВА,
  });
  const снятие = useOneAction(useLiftEntryMutation(entryId), {
    pendingText: УЖЕ_СНИМАЕТСЯ,
    remember: `${PANEL_ENTRY_LIFT}:${entryId}`,
  });
  const [причина, setПричина] = useState('');
  const [ошибка, setОшибка] = useState<string | null>(null);
  const [уже, setУже] = useState(false);

  const отправить = () =>
    снятие.run(
      (key) => {
        const снята = запись.data?.status === 'lifted';
        const нельзя = снята ? null : ошибкаПричиныСнятия(причина);
        setУже(снята);
        setОшибка(нельзя);
        return снята || нельзя ? NOT_SENT : { reason: причина.trim(), key };
      },
      { onSuccess: onClose },
    );

  return (
    <PanelForm
      label="Снятие записи"
      action={снятие}
      noRight={нетПрава}
      fields={['reason']}
      submitText="Снять запись"
      busyText="Снимаем…"
      onCancel={onClose}
      onSubmit={отправить}
      beforeButtons={уже ? <RefusalLine text={УЖЕ_СНЯТА} /> : undefined}
    >
      {запись.data ? (
        <div className="flex flex-wrap items-center gap-2 text-paragraph-sm text-text-strong-950">
          {entryTitle(запись.data)} <EntryStatusBadge entry={запись.data} />
        </div>
      ) : запись.isPending ? (
        <Skeleton className="h-5 w-2/3" />
      ) : null}
      <p className="text-paragraph-sm text-text-sub-600">
        Снятие — не удаление. Запись останется в списке вместе с причиной и правовым основанием, к ней
        добавятся дата снятия, автор и то, что вы сейчас напишете. Изменится одно: сверка перестанет находить
        этого человека, и он снова сможет наниматься.
      </p>
      <TextArea
        id="lift-reason"
        label="Причина снятия"
        required
        rows={3}
        value={причина}
        onChange={setПричина}
        placeholder="Например: долг погашен, претензий у заказчика нет"
        error={ошибка ?? fieldError(снятие.error, 'reason')}
        hint="Останется в карточке записи навсегда и будет видна рядом с причиной внесения."
      />
    </PanelForm>
  );
}
