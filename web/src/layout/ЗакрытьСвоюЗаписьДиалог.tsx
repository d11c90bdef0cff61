// "Закрыть свою учётную запись?": a person deletes their own account from within the program.
// Decisions:
// - The dialog names the consequences (what disappears and what remains) instead of asking whether
//   the person is sure. The person's shifts, cash issues and signatures stay: they are the
//   employer's accounting.
// - One request however often "Закрыть запись" is pressed (a ref guards it); while it is pending
//   the dialog cannot be closed (Esc, a press outside and "Отмена" are ignored), so nobody leaves
//   a half-known state behind.
// - On success the rail's after-closing step signs out the usual way and goes to the sign-in
//   screen: the keys are already dead on the server.
// - A refusal (the last way into the program, the last administrator) is the server's envelope in
//   its own words and next step; the dialog does not word it again, and the person stays signed in.
import { RiLogoutBoxRLine } from '@remixicon/react';
import { useRef, useState } from 'react';
import { deleteMyself } from '@/shared/api/endpoints/users';
import * as Button from '@/shared/ui/button';
import { ErrorAlert } from '@/shared/ui/error-alert';
import * as Modal from '@/shared/ui/modal';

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

function CloseOwnAccountDialog({ open, onClose, login, onClosed }: ЗакрытьСвоюЗаписьДиалогProps) {
  const [ждём, setЖдём] = useState(false);
  const идёт = useRef(false);
  const [ошибка, setОшибка] = useState<unknown>(null);

  const закрыть = () => {
    if (идёт.current) return;
    setОшибка(null);
    onClose();
  };

  const закрытьЗапись = async () => {
    if (идёт.current) return;
    идёт.current = true;
    setЖдём(true);
    setОшибка(null);
    try {
      await deleteMyself();
    } catch (error) {
      setОшибка(error);
      return;
    } finally {
      идёт.current = false;
      setЖдём(false);
    }
    onClosed();
  };

  return (
    <Modal.Root open={open} onOpenChange={(o) => !o && закрыть()}>
      <Modal.Content className="max-w-[28rem]">
        <Modal.Header
          icon={RiLogoutBoxRLine}
          title="Закрыть свою учётную запись?"
          description={`Вход «${login}» перестанет работать сразу. Вернуть запись этим экраном будет нельзя.`}
        />
        <Modal.Body className="flex flex-col gap-3 text-paragraph-sm text-text-strong-950">
          <ul className="flex list-disc flex-col gap-1.5 pl-5">
            {ПОСЛЕДСТВИЯ.map((строка) => (
              <li key={строка}>{строка}</li>
            ))}
          </ul>
          <p className="text-text-sub-600">
            Если доступ нужен снова, его заведёт заново администратор организации.
          </p>
          {ошибка !== null && <ErrorAlert error={ошибка} />}
        </Modal.Body>
        <Modal.Footer>
          <Button.Root
            type="button"
            variant="neutral"
            mode="stroke"
            size="small"
            className="flex-1"
            onClick={закрыть}
          >
            Отмена
          </Button.Root>
          <Button.Root
            type="button"
            variant="error"
            size="small"
            className="flex-1"
            aria-busy={ждём || undefined}
            onClick={закрытьЗапись}
          >
            {ждём ? 'Закрываем…' : 'Закрыть запись'}
          </Button.Root>
        </Modal.Footer>
      </Modal.Content>
    </Modal.Root>
  );
}

export { CloseOwnAccountDialog as ЗакрытьСвоюЗаписьДиалог };
