// Closing a site: the one action of the card the person cannot undo, so a modal dialog. The site is
// not deleted; it stops being active.
// Decisions:
// - The trigger is pressable by everyone; a missing right is explained inside the dialog, never by
//   a dimmed button.
// - The confirmation names the consequences and never asks whether the person is sure.
// - A second press while the request runs is refused in words; a failure shows the server's words
//   inside the dialog, and closing the dialog in any way clears them.
import { RiLockLine, RiShutDownLine } from '@remixicon/react';
import { useState } from 'react';
import type { SiteOut } from '@/shared/api/endpoints/org';
import { usePatchSiteMutation } from '@/shared/org/queries';
import * as Button from '@/shared/ui/button';
import { ErrorAlert } from '@/shared/ui/error-alert';
import * as Modal from '@/shared/ui/modal';
import { Отказ, ПРАВО_СПРАВОЧНИКОВ, useCan } from '../components/права';

export const УЖЕ_ЗАКРЫВАЕТСЯ = 'Объект уже закрывается, ждём ответ сервера. Второй запрос не отправляем.';

export function CloseSiteDialog({ site }: { site: SiteOut }) {
  const можно = useCan(ПРАВО_СПРАВОЧНИКОВ);
  const закрытие = usePatchSiteMutation(site.id);
  const [открыт, setОткрыт] = useState(false);
  const [отказ, setОтказ] = useState<string | null>(null);

  const сменить = (next: boolean) => {
    setОткрыт(next);
    if (!next) {
      закрытие.reset();
      setОтказ(null);
    }
  };

  const закрыть = () => {
    if (закрытие.isPending) return setОтказ(УЖЕ_ЗАКРЫВАЕТСЯ);
    setОтказ(null);
    закрытие.mutate({ is_active: false }, { onSuccess: () => сменить(false) });
  };

  return (
    <Modal.Root open={открыт} onOpenChange={сменить}>
      <Modal.Trigger asChild>
        <Button.Root variant="error" mode="stroke" size="small" type="button">
          <Button.Icon as={RiShutDownLine} />
          Закрыть объект
        </Button.Root>
      </Modal.Trigger>
      <Modal.Content>
        {можно ? (
          <>
            <Modal.Header
              icon={RiShutDownLine}
              title={`Закрыть объект «${site.name}»?`}
              description="Объект перестанет быть действующим прямо сейчас."
            />
            <Modal.Body className="flex flex-col gap-3">
              <ul className="flex list-disc flex-col gap-1 pl-5 text-paragraph-sm text-text-strong-950">
                <li>Объект пропадёт из активных списков и из подбора при назначении людей.</li>
                <li>Вся история останется: табели, ведомости, посты и назначения не удаляются.</li>
                <li>Найти закрытый объект можно в реестре — он будет помечен как «закрыт».</li>
              </ul>
              {закрытие.error != null && <ErrorAlert error={закрытие.error} />}
              {отказ && <Отказ>{отказ}</Отказ>}
            </Modal.Body>
            <Modal.Footer className="justify-end">
              <Modal.Close asChild>
                <Button.Root variant="neutral" mode="stroke" size="small" type="button">
                  Отмена
                </Button.Root>
              </Modal.Close>
              <Button.Root
                variant="error"
                mode="filled"
                size="small"
                type="button"
                onClick={закрыть}
                aria-busy={закрытие.isPending || undefined}
              >
                {закрытие.isPending ? 'Закрываем…' : 'Закрыть объект'}
              </Button.Root>
            </Modal.Footer>
          </>
        ) : (
          <>
            <Modal.Header
              icon={RiLockLine}
              title="Закрыть объект нельзя"
              description="Объектами распоряжается тот, у кого есть право на правку справочников."
            />
            <Modal.Body>
              <p className="text-paragraph-sm text-text-strong-950">
                У вашей учётной записи нет права на правку справочников, поэтому закрыть объект не выйдет.
                Попросите администратора выдать это право — либо передайте закрытие тому, у кого оно есть.
              </p>
            </Modal.Body>
            <Modal.Footer className="justify-end">
              <Modal.Close asChild>
                <Button.Root variant="primary" mode="filled" size="small" type="button">
                  Понятно
                </Button.Root>
              </Modal.Close>
            </Modal.Footer>
          </>
        )}
      </Modal.Content>
    </Modal.Root>
  );
}
