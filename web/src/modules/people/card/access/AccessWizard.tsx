// The card's issuing wizard: the roles the person will have, computer access for a new account,
// and the one-time link shown once with copy buttons.
// Decisions:
// - Roles start as the account's own; only `assignable` ones are offered, one note for the rest.
// - The press refuses in words, in order: a request pending (a second account), no role while the
//   role right is held, no right to issue links.
// - The computer-access box shows only for a person without an account, where it takes effect.
// - Code and link live only in this component's state: after "Понятно" nobody can show it again.
// - The link shows only in the wizard that asked, while open. «Отмена» while the link is being
//   issued does not close the wizard: the request cannot be called back, the new link has already
//   replaced the person's old one, and a wizard closed then lost the only link that works (reopened,
//   it could say no more than that the press went through). The press says so and the link shows
//   when it comes. A wizard left another way finds its press on reopening (`people.access:<id>`).
//   The run refreshes the accounts root whether or not the wizard is open.
import { RiCheckboxCircleFill, RiErrorWarningFill } from '@remixicon/react';
import { useQueryClient } from '@tanstack/react-query';
import { useState } from 'react';
import type { RoleOut } from '@/shared/api/endpoints/users';
import { useAuthStore } from '@/shared/auth/store';
import { EarlierPress, RefusalLine, useOneAction } from '@/shared/forms';
import { can } from '@/shared/rbac/permissions';
import { formatDateDMY, parseMoment } from '@/shared/time/format';
import * as Alert from '@/shared/ui/alert';
import { Block } from '@/shared/ui/block';
import * as Button from '@/shared/ui/button';
import { CheckboxField } from '@/shared/ui/checkbox-field';
import { КнопкаКопирования } from '@/shared/ui/copy-button';
import { Skeleton } from '@/shared/ui/screen-state';
import { ключиУчётных } from '@/shared/users/queries';
import { runChecked } from '../../components/checked-run';
import { ПРАВА_ДОСТУПА, РОЛИ_СТАРШЕ } from '../../access/права';
import {
  выдатьДоступ,
  type ИтогВыдачи,
  type КогоПриглашаем,
  type НастройкиВыдачи,
} from '../../access/выдача';

export const ТЕКСТЫ_МАСТЕРА = {
  ждём: 'Уже выдаём, ждём ответ сервера. Второй раз не отправляем.',
  роль: 'Сначала выберите роль: без неё человек войдёт и не увидит ни своего расчётного листа, ни денег.',
  безПрава:
    'Ссылку для входа выдают администратор, финансовый директор, руководитель и операционный руководитель. Попросите кого-то из них.',
  отмена:
    'Ссылку уже выдаём, и прежняя у человека уже не работает. Дождитесь ответа: новую покажем здесь, второй раз её не показать.',
} as const;

export function AccessWizard({
  кого,
  роли,
  ролиГрузятся,
  onClose,
}: {
  кого: КогоПриглашаем;
  роли: readonly RoleOut[] | undefined;
  ролиГрузятся: boolean;
  onClose: () => void;
}) {
  const permissions = useAuthStore((s) => s.permissions);
  const client = useQueryClient();
  const можноРоли = can(permissions, ПРАВА_ДОСТУПА.роли);
  const можноЗаводить = can(permissions, ПРАВА_ДОСТУПА.заводить);
  const можноСсылки = can(permissions, ПРАВА_ДОСТУПА.приглашать);
  const [выбраны, setВыбраны] = useState<string[]>(() => [...(кого.запись?.roles ?? [])]);
  const [вПрограмму, setВПрограмму] = useState(кого.запись?.cabinet_access ?? false);
  const [итог, setИтог] = useState<ИтогВыдачи | null>(null);
  const action = useOneAction(
    {
      mutateAsync: async (настройки: НастройкиВыдачи) => {
        const результат = await выдатьДоступ(кого, настройки);
        void client.invalidateQueries({ queryKey: ключиУчётных.все });
        return результат;
      },
    },
    { pendingText: ТЕКСТЫ_МАСТЕРА.ждём, remember: `people.access:${кого.employeeId}` },
  );

  if (итог) return <Итог итог={итог} onClose={onClose} />;

  // This wizard's own press is on its way (not one found travelling when the wizard was reopened,
  // whose link this wizard will never receive).
  const своёНажатиеВПути = action.pending && action.earlier !== 'pending';
  const предлагаем = (роли ?? []).filter((р) => р.assignable);
  const скрыты = (роли ?? []).some((р) => !р.assignable);

  const выдать = () =>
    runChecked(
      action,
      () =>
        можноРоли && выбраны.length === 0
          ? ТЕКСТЫ_МАСТЕРА.роль
          : можноСсылки
            ? null
            : ТЕКСТЫ_МАСТЕРА.безПрава,
      () => ({ роли: выбраны, вПрограмму, можноРоли, можноЗаводить, менятьРольСуществующему: true }),
      { onSuccess: (результат) => setИтог(результат ?? null) },
    );

  return (
    <Block title={кого.запись ? 'Новая ссылка для входа' : 'Пригласить в систему'}>
      <form
        noValidate
        className="flex max-w-2xl flex-col gap-4"
        onSubmit={(e) => {
          e.preventDefault();
          выдать();
        }}
      >
        <EarlierPress state={action} />
        {можноРоли ? (
          <div className="flex flex-col gap-2">
            <p className="text-paragraph-sm text-text-strong-950">
              Что человек будет видеть. Роли заменяются целиком: снятая пропадёт сразу.
            </p>
            {ролиГрузятся ? (
              <Skeleton aria-hidden className="h-20 w-full" />
            ) : (
              <div className="grid gap-2 sm:grid-cols-2" role="group" aria-label="Роли">
                {предлагаем.map((р) => (
                  <CheckboxField
                    key={р.code}
                    id={`роль-${кого.employeeId}-${р.code}`}
                    label={р.title}
                    checked={выбраны.includes(р.code)}
                    onCheckedChange={(да) =>
                      setВыбраны((было) => (да ? [...было, р.code] : было.filter((к) => к !== р.code)))
                    }
                  />
                ))}
              </div>
            )}
            {скрыты && <p className="text-paragraph-xs text-text-sub-600">{РОЛИ_СТАРШЕ}</p>}
          </div>
        ) : (
          <p className="text-paragraph-sm text-text-sub-600">
            Роль назначает администратор или финансовый директор. Вы можете выдать ссылку тому, у кого роль
            уже есть, — человек войдёт и увидит своё.
          </p>
        )}
        {можноЗаводить && !кого.запись && (
          <CheckboxField
            id={`в-программу-${кого.employeeId}`}
            label="Может входить в программу на компьютере"
            checked={вПрограмму}
            onCheckedChange={setВПрограмму}
          />
        )}
        <RefusalLine text={action.refusal} />
        <div className="flex gap-2">
          <Button.Root
            type="submit"
            variant="primary"
            mode="filled"
            size="small"
            aria-busy={action.busy || undefined}
          >
            {action.busy ? 'Выдаём…' : 'Выдать ссылку для входа'}
          </Button.Root>
          <Button.Root
            type="button"
            variant="neutral"
            mode="stroke"
            size="small"
            onClick={() => (своёНажатиеВПути ? action.refuse(ТЕКСТЫ_МАСТЕРА.отмена) : onClose())}
          >
            Отмена
          </Button.Root>
        </div>
      </form>
    </Block>
  );
}

function Итог({ итог, onClose }: { итог: ИтогВыдачи; onClose: () => void }) {
  const до = parseMoment(итог.годенДо);
  return (
    <Block title={итог.ссылка ? 'Ссылка готова' : 'Ссылку выдать не вышло'}>
      <div className="flex max-w-2xl flex-col gap-3" data-итог-выдачи-доступа="">
        {итог.ссылка ? (
          <>
            <Alert.Root variant="lighter" status="success" size="small">
              <Alert.Icon as={RiCheckboxCircleFill} />
              <span>
                Ссылка готова. Код: <span className="font-mono tracking-[0.3em]">{итог.код}</span>
              </span>
            </Alert.Root>
            <p className="text-paragraph-sm text-text-strong-950">
              Пришлите ссылку: по ней человек войдёт одним нажатием, не набирая знаки. Годна трое суток
              {до ? `, до ${formatDateDMY(до)}` : ''}. Если ссылку выдавали раньше, прежняя больше не
              работает.
            </p>
            <p className="break-all font-mono text-paragraph-xs text-text-sub-600">{итог.ссылка}</p>
            <div className="flex flex-wrap gap-2">
              <КнопкаКопирования что={итог.ссылка} подпись="Скопировать ссылку" вид="filled" />
              {итог.код && <КнопкаКопирования что={итог.код} подпись="Скопировать код" />}
            </div>
          </>
        ) : (
          <Alert.Root variant="lighter" status="error" size="small">
            <Alert.Icon as={RiErrorWarningFill} />
            <span>Ссылку выдать не вышло. {итог.причина}</span>
          </Alert.Root>
        )}
        <div>
          <Button.Root type="button" variant="neutral" mode="stroke" size="small" onClick={onClose}>
            Понятно
          </Button.Root>
        </div>
      </div>
    </Block>
  );
}
