// "Закрыть свою учётную запись?": a person deletes their own account from within the program.
// Decisions:
// - The dialog names the consequences (what disappears and what remains) instead of asking whether
//   the person is sure. The person's shifts, cash issues and signatures stay: they are the
//   employer's accounting.
// - It is the layer's confirmation: one request however often "Закрыть запись" is pressed, a second
//   press refused in words, and the deletion carries the key of this filling, so a retry after a
//   lost answer gets the first answer back instead of a refusal from an account already gone.
// - While the request is pending the dialog cannot be closed (Esc, a press outside and "Отмена"
//   are ignored): the rail's after-closing step must run once the answer is in, and nobody leaves
//   a half-known state behind.
// - On success the rail's after-closing step signs out the usual way and goes to the sign-in
//   screen: the keys are already dead on the server.
// - A refusal (the last way into the program, the last administrator) is the server's envelope in
//   its own words and next step; the dialog does not word it again, and the person stays signed in.
import { RiLogoutBoxRLine } from '@remixicon/react';
import { deleteMyself } from '@/shared/api/endpoints/users';
import { ConfirmAction, useOneAction, type MutationLike } from '@/shared/forms';

export interface ЗакрытьСвоюЗаписьДиалогProps {
  open: boolean;
  onClose: () => void;
  login: string;
  /** Runs after the server deleted the account: close, sign out, go to sign-in. */
  onClosed: () => void;
}

const ПОСЛЕДСТВИЯ = [
  'Вы выйдете из программы на всех своих устройствах.',
  'Код для телефона, если он у вас на руках, перестанет работать.',
  'Ваше имя входа освободится: его смогут выдать другому человеку.',
  'Ваши смены, выдачи и отчёты останутся у работодателя: это его бухгалтерия, и без неё перестанут сходиться деньги.',
];

const закрытие: MutationLike<string, void> = { mutateAsync: (key) => deleteMyself(key) };

export function ЗакрытьСвоюЗаписьДиалог({ open, onClose, login, onClosed }: ЗакрытьСвоюЗаписьДиалогProps) {
  const action = useOneAction(закрытие, { remember: 'own.close' });
  return (
    <ConfirmAction
      trigger={null}
      open={open}
      onOpenChange={(next) => {
        if (!next && !action.pending) onClose();
      }}
      icon={RiLogoutBoxRLine}
      title="Закрыть свою учётную запись?"
      description={`Вход «${login}» перестанет работать сразу. Вернуть запись этим экраном будет нельзя.`}
      consequences={
        <div className="flex flex-col gap-3 text-paragraph-sm text-text-strong-950">
          <ul className="flex list-disc flex-col gap-1.5 pl-5">
            {ПОСЛЕДСТВИЯ.map((строка) => (
              <li key={строка}>{строка}</li>
            ))}
          </ul>
          <p className="text-text-sub-600">Если доступ нужен снова, его заведёт заново администратор организации.</p>
        </div>
      }
      action={action}
      onConfirm={() => action.run((key) => key, { onSuccess: onClosed })}
      confirmText="Закрыть запись"
      busyText="Закрываем…"
    />
  );
}
