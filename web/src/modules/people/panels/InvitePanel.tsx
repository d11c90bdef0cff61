// The bulk invitation "Пригласить выбранных": every person selected in the register gets their own
// link in one sequential run; who has no account gets one on the spot with a login chosen here.
// Decisions:
// - The people are taken once from the hand-over cell on opening; after a reload the selection is
//   gone and the panel says so.
// - The run waits for the accounts list (a press before it, or after its failure, is refused in
//   words), else everyone looks account-less and second accounts are made.
// - One person after another, never in parallel: the growing count tells work from a hang.
// - One role for all goes only to accounts without roles, never replacing a senior's own.
// - People without a link stay on screen with their reason in the warning colour; the copied list
//   carries only links.
// - «Отмена» or closing the panel stops the run after the person in hand, since each further link
//   would kill that person's previous one unseen; after «Отмена» it shows what was issued.
import { RiCheckboxCircleFill, RiErrorWarningFill } from '@remixicon/react';
import { useQueryClient } from '@tanstack/react-query';
import { useEffect, useRef, useState } from 'react';
import { useAuthStore } from '@/shared/auth/store';
import { RefusalLine, useOneAction } from '@/shared/forms';
import { can } from '@/shared/rbac/permissions';
import { countLabel } from '@/shared/text/plural';
import * as Alert from '@/shared/ui/alert';
import * as Button from '@/shared/ui/button';
import { CheckboxField } from '@/shared/ui/checkbox-field';
import { КнопкаКопирования } from '@/shared/ui/copy-button';
import { Skeleton } from '@/shared/ui/screen-state';
import type { UserOut } from '@/shared/api/endpoints/users';
import { ключиУчётных, учётнаяЗаписьЧеловека, useРоли, useУчётныеЗаписи } from '@/shared/users/queries';
import { ПРАВА_ДОСТУПА, РОЛИ_СТАРШЕ } from '../access/права';
import { выдатьДоступ, списокСсылок, type ИтогВыдачи, type НастройкиВыдачи } from '../access/выдача';
import { runChecked } from '../components/checked-run';
import { PERSON_FORMS } from '../dictionaries';
import { взятьПриглашаемых, type Приглашаемый } from './staff-selection';

export const ТЕКСТЫ_ПРИГЛАШЕНИЯ = {
  ждём: 'Уже раздаём, ждём сервер. Второй раз не отправляем.',
  безПрава:
    'Ссылки для входа выдают администратор, финансовый директор, руководитель и операционный руководитель. Попросите кого-то из них.',
  роль: 'Сначала выберите роль: без неё люди войдут и не увидят ни своего расчётного листа, ни денег.',
  списокГрузится: 'Ещё смотрим, у кого уже есть учётная запись. Подождите: иначе заведём людям вторые.',
  списокНеПришёл:
    'Список учётных записей не загрузился, поэтому не видно, у кого они уже есть. Обновите экран и нажмите ещё раз: иначе заведём людям вторые.',
  останавливаем: 'Останавливаем: дождёмся ответа по тому, кто уже в работе, дальше не пойдём.',
  неДошли: 'не дошли: раздачу остановили раньше',
} as const;

/** The head line of the results: all done, or stopped part way. */
export function строкаИтогов(сСсылкой: number, всего: number, дошли: number): string {
  const сейчас = 'Скопируйте список сейчас — второй раз показать его нельзя.';
  return дошли < всего
    ? `Раздачу остановили после ${дошли} из ${всего}: ссылок выдано ${сСсылкой}. ${сейчас}`
    : `Ссылки готовы: ${сСсылкой} из ${всего}. ${сейчас}`;
}

export function InvitePanel({ onClose }: { onClose: () => void }) {
  const [люди] = useState<Приглашаемый[]>(() => взятьПриглашаемых());
  if (люди.length === 0)
    return (
      <div className="flex flex-col gap-3">
        <Alert.Root variant="lighter" status="warning" size="small">
          <Alert.Icon as={RiErrorWarningFill} />
          Люди не выбраны. Так бывает после обновления страницы: выделение живёт на экране, а не в адресе.
          Отметьте людей в реестре галочками и нажмите «Пригласить выбранных» ещё раз.
        </Alert.Root>
        <div>
          <Button.Root type="button" variant="neutral" mode="stroke" size="small" onClick={onClose}>
            Закрыть
          </Button.Root>
        </div>
      </div>
    );
  return <BulkInviteForm люди={люди} onClose={onClose} />;
}

function BulkInviteForm({ люди, onClose }: { люди: Приглашаемый[]; onClose: () => void }) {
  const permissions = useAuthStore((s) => s.permissions);
  const client = useQueryClient();
  const можноРоли = can(permissions, ПРАВА_ДОСТУПА.роли);
  const можноЗаводить = can(permissions, ПРАВА_ДОСТУПА.заводить);
  const можноСсылки = can(permissions, ПРАВА_ДОСТУПА.приглашать);
  const записи = useУчётныеЗаписи();
  const роли = useРоли();
  const [выбраны, setВыбраны] = useState<string[]>([]);
  const [вПрограмму, setВПрограмму] = useState(false);
  const [сделано, setСделано] = useState<number | null>(null);
  const [итоги, setИтоги] = useState<ИтогВыдачи[] | null>(null);
  const [останавливаем, setОстанавливаем] = useState(false);
  // Read by the run between people: set by «Отмена» and by the panel leaving the screen.
  const стоп = useRef(false);
  useEffect(() => {
    стоп.current = false;
    return () => {
      стоп.current = true;
    };
  }, []);
  const раздача = useOneAction(
    {
      mutateAsync: async (настройки: НастройкиВыдачи & { список: readonly UserOut[] }) => {
        const { список, ...общие } = настройки;
        const результаты: ИтогВыдачи[] = [];
        for (const ч of люди) {
          if (стоп.current) break;
          результаты.push(
            await выдатьДоступ(
              { employeeId: ч.id, фамилия: ч.фамилия, запись: учётнаяЗаписьЧеловека(список, ч.id) ?? null },
              общие,
            ),
          );
          setСделано(результаты.length);
        }
        void client.invalidateQueries({ queryKey: ключиУчётных.все });
        return результаты;
      },
    },
    { pendingText: ТЕКСТЫ_ПРИГЛАШЕНИЯ.ждём },
  );
  const N = люди.length;

  if (итоги) return <Итоги итоги={итоги} люди={люди} onClose={onClose} />;

  const предлагаем = (роли.data ?? []).filter((р) => р.assignable);
  const скрыты = (роли.data ?? []).some((р) => !р.assignable);

  const раздать = () =>
    runChecked(
      раздача,
      () => {
        if (!можноСсылки) return ТЕКСТЫ_ПРИГЛАШЕНИЯ.безПрава;
        if (можноРоли && выбраны.length === 0) return ТЕКСТЫ_ПРИГЛАШЕНИЯ.роль;
        if (записи.data === undefined)
          return записи.isError ? ТЕКСТЫ_ПРИГЛАШЕНИЯ.списокНеПришёл : ТЕКСТЫ_ПРИГЛАШЕНИЯ.списокГрузится;
        return null;
      },
      () => {
        стоп.current = false;
        setСделано(0);
        return {
          список: записи.data!,
          роли: выбраны,
          вПрограмму,
          можноРоли,
          можноЗаводить,
          менятьРольСуществующему: false,
        };
      },
      {
        onSuccess: (результаты) => {
          setОстанавливаем(false);
          setИтоги(результаты ?? []);
        },
      },
    );

  const отменить = () => {
    if (!раздача.pending) return onClose();
    стоп.current = true;
    setОстанавливаем(true);
  };

  return (
    <form
      noValidate
      className="flex flex-col gap-4"
      onSubmit={(e) => {
        e.preventDefault();
        раздать();
      }}
    >
      <p className="text-paragraph-sm text-text-strong-950">
        Каждый получит свою ссылку для входа в приложение. Кого ещё нет в системе — заведём тут же, имя входа
        подберём сами. Ссылка годна трое суток.
      </p>
      <div className="rounded-xl p-3 ring-1 ring-inset ring-stroke-soft-200">
        <p className="pb-2 text-label-sm text-text-strong-950">{countLabel(N, PERSON_FORMS)}</p>
        <ul aria-label="Кого приглашаем" className="flex flex-col gap-1">
          {люди.map((ч) => {
            const запись = учётнаяЗаписьЧеловека(записи.data, ч.id);
            return (
              <li key={ч.id} className="flex justify-between gap-3 text-paragraph-sm">
                <span className="text-text-strong-950">{ч.фамилия}</span>
                <span className="text-text-sub-600">
                  {запись === undefined
                    ? 'смотрим…'
                    : запись === null
                      ? 'в системе ещё нет'
                      : `вход «${запись.login}»`}
                </span>
              </li>
            );
          })}
        </ul>
      </div>
      {можноРоли ? (
        <div className="flex flex-col gap-2">
          <p className="text-paragraph-sm text-text-strong-950">
            Роль одна на всех выбранных: на посту работа одинаковая. Кому нужна другая, потом в карточке этого
            человека, вкладка «Доступ».
          </p>
          {роли.isPending ? (
            <Skeleton aria-hidden className="h-16 w-full" />
          ) : (
            <div className="grid gap-2 sm:grid-cols-2" role="group" aria-label="Роли">
              {предлагаем.map((р) => (
                <CheckboxField
                  key={р.code}
                  id={`роль-всем-${р.code}`}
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
          Роль назначает администратор или финансовый директор. Вы можете выдать ссылки тем, у кого роль уже
          есть.
        </p>
      )}
      {можноЗаводить && (
        <CheckboxField
          id="в-программу-всем"
          label="Смогут входить в программу на компьютере"
          checked={вПрограмму}
          onCheckedChange={setВПрограмму}
        />
      )}
      <RefusalLine text={останавливаем ? ТЕКСТЫ_ПРИГЛАШЕНИЯ.останавливаем : раздача.refusal} />
      <div className="flex gap-2">
        <Button.Root
          type="submit"
          variant="primary"
          mode="filled"
          size="small"
          aria-busy={раздача.pending || undefined}
        >
          {раздача.pending && сделано !== null ? `Выдаём… ${сделано} из ${N}` : `Выдать ссылки (${N})`}
        </Button.Root>
        <Button.Root type="button" variant="neutral" mode="stroke" size="small" onClick={отменить}>
          Отмена
        </Button.Root>
      </div>
    </form>
  );
}

function Итоги({
  итоги,
  люди,
  onClose,
}: {
  итоги: ИтогВыдачи[];
  люди: readonly Приглашаемый[];
  onClose: () => void;
}) {
  const сСсылкой = итоги.filter((и) => и.ссылка);
  const дошли = new Set(итоги.map((и) => и.employeeId));
  const без = [
    ...итоги.filter((и) => !и.ссылка),
    ...люди
      .filter((ч) => !дошли.has(ч.id))
      .map((ч) => ({ employeeId: ч.id, фамилия: ч.фамилия, причина: ТЕКСТЫ_ПРИГЛАШЕНИЯ.неДошли })),
  ];
  return (
    <div className="flex flex-col gap-4">
      <Alert.Root variant="lighter" status={без.length === 0 ? 'success' : 'warning'} size="small">
        <Alert.Icon as={без.length === 0 ? RiCheckboxCircleFill : RiErrorWarningFill} />
        {строкаИтогов(сСсылкой.length, люди.length, итоги.length)}
      </Alert.Root>
      <div className="flex flex-wrap gap-2">
        {сСсылкой.length > 0 && (
          <КнопкаКопирования что={списокСсылок(итоги)} подпись="Скопировать список целиком" вид="filled" />
        )}
        <Button.Root type="button" variant="neutral" mode="stroke" size="xxsmall" onClick={onClose}>
          Готово
        </Button.Root>
      </div>
      <ul aria-label="Ссылки" className="flex flex-col gap-2">
        {сСсылкой.map((и) => (
          <li key={и.employeeId} className="flex flex-col">
            <span className="text-label-sm text-text-strong-950">{и.фамилия}</span>
            <span className="break-all font-mono text-paragraph-xs text-text-sub-600">{и.ссылка}</span>
          </li>
        ))}
      </ul>
      {без.length > 0 && (
        <div className="flex flex-col gap-2">
          <p className="text-label-sm text-text-strong-950">Без ссылки остались</p>
          <ul aria-label="Без ссылки" className="flex flex-col gap-1">
            {без.map((и) => (
              <li key={и.employeeId} className="flex flex-col">
                <span className="text-paragraph-sm text-text-strong-950">{и.фамилия}</span>
                <span className="text-paragraph-xs text-warning-base">{и.причина}</span>
              </li>
            ))}
          </ul>
        </div>
      )}
    </div>
  );
}
