// The panel "Новое заявление о реквизитах" (kind `emp-payout`, id = the employee): a new payout
// application replacing the active one, with the signed blank's scan uploaded first.
// Decisions:
// - The full card number lives only in this panel's state, in a field the browser neither fills
//   nor checks, sent once and gone on close; never in address, log, cache or storage.
// - Upload and save are one press of the action layer, latched before anything leaves, so two
//   quick presses never both create; it outlives the panel (`people.payout:<id>`).
// - The scan is uploaded first; a failed upload saves nothing and keeps every value and the file,
//   since an application without its signed blank cannot be proved later.
// - The save button names the step under way and is never disabled.
// - The name at the top is isolated and wraps; a non-text name is the marker.
import { RiErrorWarningFill, RiInformationLine } from '@remixicon/react';
import { useState } from 'react';
import type { PayoutMethod } from '@/shared/api/endpoints/payouts';
import { useAuthStore } from '@/shared/auth/store';
import { fieldError, NOT_SENT, PanelForm, useOneAction } from '@/shared/forms';
import { can } from '@/shared/rbac/permissions';
import * as Alert from '@/shared/ui/alert';
import { DateField } from '@/shared/ui/date-field';
import { FilePicker } from '@/shared/ui/file-picker';
import { Skeleton } from '@/shared/ui/screen-state';
import { SelectField } from '@/shared/ui/select-field';
import * as Switch from '@/shared/ui/switch';
import { TextField } from '@/shared/ui/text-field';
import { ScanUploadFailed, useCreatePayoutApplicationMutation, useEmployeeQuery } from '../../queries';
import { ПРАВО_РЕКВИЗИТОВ } from './права';
import {
  разобратьЗаявление,
  СПОСОБЫ,
  ТЕКСТЫ_ЗАЯВЛЕНИЯ,
  ПУСТОЕ_ЗАЯВЛЕНИЕ,
  type ПоляЗаявления,
} from './правила';
import { имяЧеловека } from '@/shared/people/имя';
import { drawOr } from '@/shared/ui/unreadable';
import { ТекстСервера } from '../../показ';

const СЕКРЕТНОЕ = { autoComplete: 'new-password', spellCheck: false } as const;

/** The body's fields, each shown with the server's text under it (the scan's id has no field). */
export const ПОЛЯ_ЗАЯВЛЕНИЯ = [
  'method',
  'bank_name',
  'card_number',
  'phone',
  'recipient_name',
  'application_date',
  'bik',
  'corr_account',
  'settlement_account',
] as const;

const ОФИЦИАЛЬНЫЕ: readonly string[] = ['bik', 'corr_account', 'settlement_account'];

/** The body's fields the panel shows now: the method's own field, the official ones when asked. */
function поляНаЭкране(поля: ПоляЗаявления): string[] {
  return ПОЛЯ_ЗАЯВЛЕНИЯ.filter(
    (f) =>
      (f !== 'card_number' || поля.способ === 'card') &&
      (f !== 'phone' || поля.способ !== 'card') &&
      (поля.официальный || !ОФИЦИАЛЬНЫЕ.includes(f)),
  );
}

export function PayoutPanel({ id, onClose }: { id: string; onClose: () => void }) {
  const можно = can(
    useAuthStore((s) => s.permissions),
    ПРАВО_РЕКВИЗИТОВ,
  );
  const человек = useEmployeeQuery(id);
  const сохранить = useCreatePayoutApplicationMutation(id);
  const [поля, setПоля] = useState<ПоляЗаявления>(ПУСТОЕ_ЗАЯВЛЕНИЕ);
  const [файл, setФайл] = useState<File | null>(null);
  const [грузим, setГрузим] = useState(false);
  const [ошибки, setОшибки] = useState<{ карта?: string; телефон?: string }>({});
  const [замечание, setЗамечание] = useState<string | null>(null);
  const задать = (часть: Partial<ПоляЗаявления>) => setПоля((было) => ({ ...было, ...часть }));
  const action = useOneAction(сохранить, {
    pendingText: ТЕКСТЫ_ЗАЯВЛЕНИЯ.ждём,
    remember: `people.payout:${id}`,
  });
  const скан = action.error instanceof ScanUploadFailed;
  const сервер = (name: string) => fieldError(action.error, name);

  const отправить = () =>
    action.run(
      (key) => {
        const разбор = разобратьЗаявление(поля, id);
        setОшибки(!разбор.ok && разбор.поле ? { [разбор.поле]: разбор.ошибка } : {});
        setЗамечание(разбор.ok ? null : (разбор.замечание ?? null));
        return разбор.ok ? { тело: разбор.тело, скан: файл, грузим: setГрузим, key } : NOT_SENT;
      },
      {
        onSuccess: () => {
          setПоля(ПУСТОЕ_ЗАЯВЛЕНИЕ);
          onClose();
        },
      },
    );

  return (
    <div className="flex flex-col gap-4">
      <div className="text-label-md text-text-strong-950">
        {человек.data ? (
          <ТекстСервера>
            {drawOr(() => имяЧеловека(человек.data.display_name), 'display_name', человек.data.id)}
          </ТекстСервера>
        ) : человек.isPending ? (
          <Skeleton className="h-5 w-48" />
        ) : null}
      </div>
      <Alert.Root variant="lighter" status="information" size="small">
        <Alert.Icon as={RiInformationLine} />
        Новое заявление заменит действующее. Прежнее останется в истории — по нему видно, куда переводили
        раньше.
      </Alert.Root>
      <PanelForm
        label="Новое заявление о реквизитах"
        action={скан ? { ...action, error: null } : action}
        onSubmit={отправить}
        onCancel={onClose}
        noRight={
          можно
            ? null
            : {
                warning:
                  'Права на реквизиты у вас нет: форму можно заполнить, но заявление не сохранится. Право выдаёт администратор.',
                refusal: ТЕКСТЫ_ЗАЯВЛЕНИЯ.безПрава,
              }
        }
        fields={поляНаЭкране(поля)}
        submitText="Сохранить заявление"
        busyText={грузим ? 'Грузим скан…' : 'Сохраняем…'}
      >
        <SelectField
          id={`реквизиты-способ-${id}`}
          label="Способ перевода"
          required
          value={поля.способ}
          onChange={(v) => задать({ способ: v as PayoutMethod })}
          options={СПОСОБЫ.map((с) => ({ value: с.code, label: с.title }))}
          placeholder="Выберите способ"
          error={сервер('method')}
        />
        <TextField
          id={`реквизиты-банк-${id}`}
          label="Банк"
          maxLength={255}
          value={поля.банк}
          onChange={(банк) => задать({ банк })}
          error={сервер('bank_name')}
        />
        {поля.способ === 'card' ? (
          <TextField
            id={`реквизиты-карта-${id}`}
            label="Номер карты"
            required
            maxLength={25}
            inputMode="numeric"
            placeholder="2202 2000 0000 0000"
            {...СЕКРЕТНОЕ}
            value={поля.карта}
            onChange={(карта) => задать({ карта })}
            error={ошибки.карта ?? сервер('card_number')}
            hint="Проверьте номер сейчас: после сохранения система показывает только последние четыре цифры, сверить его целиком будет уже нельзя."
          />
        ) : (
          <TextField
            id={`реквизиты-телефон-${id}`}
            label="Номер телефона"
            required
            maxLength={32}
            inputMode="tel"
            placeholder="+7 999 000-11-22"
            value={поля.телефон}
            onChange={(телефон) => задать({ телефон })}
            error={ошибки.телефон ?? сервер('phone')}
          />
        )}
        <TextField
          id={`реквизиты-получатель-${id}`}
          label="Получатель, если это другой человек"
          maxLength={255}
          placeholder="Фамилия Имя Отчество"
          value={поля.получатель}
          onChange={(получатель) => задать({ получатель })}
          error={сервер('recipient_name')}
          hint="Заполняется, только когда перевод идёт третьему лицу: в бланке заказчика такое поле есть."
        />
        <DateField
          id={`реквизиты-дата-${id}`}
          label="Дата заявления"
          value={поля.дата}
          onChange={(дата) => задать({ дата })}
          error={сервер('application_date')}
        />
        <label className="flex items-center gap-2 text-paragraph-sm text-text-strong-950">
          <Switch.Root
            checked={поля.официальный}
            onCheckedChange={(официальный) => задать({ официальный })}
          />
          Официальный бланк со ссылкой на статью 136 ТК
        </label>
        {поля.официальный && (
          <>
            <TextField
              id={`реквизиты-бик-${id}`}
              label="БИК банка"
              required
              maxLength={9}
              inputMode="numeric"
              value={поля.бик}
              onChange={(бик) => задать({ бик })}
              error={сервер('bik')}
            />
            <TextField
              id={`реквизиты-корсчёт-${id}`}
              label="Корреспондентский счёт"
              maxLength={20}
              inputMode="numeric"
              value={поля.корСчёт}
              onChange={(корСчёт) => задать({ корСчёт })}
              error={сервер('corr_account')}
            />
            <TextField
              id={`реквизиты-счёт-${id}`}
              label="Расчётный счёт получателя"
              maxLength={20}
              inputMode="numeric"
              value={поля.счёт}
              onChange={(счёт) => задать({ счёт })}
              error={сервер('settlement_account')}
              hint="Счёт человека, а не карты: в официальном бланке заказчик указывает именно его."
            />
          </>
        )}
        <div className="flex flex-col gap-1">
          <FilePicker
            id={`реквизиты-скан-${id}`}
            label="Скан заявления"
            подсказка="Выбрать снимок или скан подписанного заявления"
            file={файл}
            onPick={setФайл}
            disabled={грузим}
          />
          <p className="text-paragraph-xs text-text-sub-600">
            Прикладывается подписанный бланк. Без него заявление сохранится, но подтвердить, что человек его
            подавал, будет нечем.
          </p>
        </div>
        {(замечание ?? (скан ? ТЕКСТЫ_ЗАЯВЛЕНИЯ.скан : null)) && (
          <Alert.Root variant="lighter" status="warning" size="small" role="status">
            <Alert.Icon as={RiErrorWarningFill} />
            {замечание ?? ТЕКСТЫ_ЗАЯВЛЕНИЯ.скан}
          </Alert.Root>
        )}
      </PanelForm>
    </div>
  );
}
