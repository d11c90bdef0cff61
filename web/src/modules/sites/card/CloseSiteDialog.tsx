// Closing a site: the one action of the card the person cannot undo, so a confirmation dialog (the
// shared `ConfirmAction`). The site is not deleted; it stops being active.
// Decisions:
// - The trigger is pressable by everyone; a missing right is explained inside the dialog, never by
//   a dimmed button.
// - The confirmation names the consequences and never asks whether the person is sure.
// - A second press while the request runs is refused in words; a failure shows the server's words
//   inside the dialog, and closing the dialog in any way clears them. The close is remembered under
//   the site, so a card left and opened again while it travels still refuses a second one.
// - The site's name in the title is isolated for direction; a name that is no text is left out.
import { RiShutDownLine } from '@remixicon/react';
import type { SiteOut } from '@/shared/api/endpoints/org';
import { ConfirmAction, useOneAction } from '@/shared/forms';
import { nameInText } from '@/shared/org/names';
import { usePatchSiteMutation } from '@/shared/org/queries';
import * as Button from '@/shared/ui/button';
import { ПРАВО_СПРАВОЧНИКОВ, useCan } from '../components/права';

export const УЖЕ_ЗАКРЫВАЕТСЯ = 'Объект уже закрывается, ждём ответ сервера. Второй запрос не отправляем.';

const НЕТ_ПРАВА = {
  title: 'Закрыть объект нельзя',
  description: 'Объектами распоряжается тот, у кого есть право на правку справочников.',
  text: 'У вашей учётной записи нет права на правку справочников, поэтому закрыть объект не выйдет. Попросите администратора выдать это право — либо передайте закрытие тому, у кого оно есть.',
};

export function CloseSiteDialog({ site }: { site: SiteOut }) {
  const можно = useCan(ПРАВО_СПРАВОЧНИКОВ);
  const имя = nameInText(site.name);
  const закрытие = useOneAction(usePatchSiteMutation(site.id), {
    pendingText: УЖЕ_ЗАКРЫВАЕТСЯ,
    remember: `sites.close:${site.id}`,
  });

  return (
    <ConfirmAction
      trigger={
        <Button.Root variant="error" mode="stroke" size="small" type="button">
          <Button.Icon as={RiShutDownLine} />
          Закрыть объект
        </Button.Root>
      }
      icon={RiShutDownLine}
      title={имя ? `Закрыть объект «${имя}»?` : 'Закрыть объект?'}
      description="Объект перестанет быть действующим прямо сейчас."
      consequences={
        <ul className="flex list-disc flex-col gap-1 pl-5 text-paragraph-sm text-text-strong-950">
          <li>Объект пропадёт из активных списков и из подбора при назначении людей.</li>
          <li>Вся история останется: табели, ведомости, посты и назначения не удаляются.</li>
          <li>Найти закрытый объект можно в реестре — он будет помечен как «закрыт».</li>
        </ul>
      }
      action={закрытие}
      onConfirm={(close) => закрытие.run(() => ({ is_active: false }), { onSuccess: close })}
      confirmText="Закрыть объект"
      busyText="Закрываем…"
      noRight={можно ? null : НЕТ_ПРАВА}
    />
  );
}
