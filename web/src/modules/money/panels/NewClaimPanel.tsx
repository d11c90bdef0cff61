// The panel "Отчитаться по чеку": one claim of one accountable person with its receipt photo (or
// the explicit mark that there is none), filed to wait in the claims queue.
// Decisions:
// - The receipt is uploaded first as its own request, so a broken connection loses an upload, not
//   a report; a failed upload files nothing and keeps every field (a repeated file is known).
// - The action layer's latch is set before the upload, so two quick presses never both pass; the
//   key guards the claim, not the upload. The press is remembered under the person.
// - Recipient fields exist, and the recipient is sent, only while the category needs one, since a
//   leftover id would create a debt for nothing.
// - After a success title, amount, file, mark and recipient clear; category, legal entity and
//   date stay for the next receipt of a trip. A server warning follows the result in warning tone.
// - The date starts at today; a partly typed date refuses the press, never sent as "today".
// - Server names and warnings are isolated for direction, a missing one the dash, an unshowable
//   sum the marker's words, so no line reads "На undefined стало…".
import { useState } from 'react';
import type { PanelContentProps } from '@/layout/panel-registry';
import {
  ошибкаДаты,
  type CategoryOut,
  type ClaimIn,
  type ClaimOut,
} from '@/shared/api/endpoints/accountable';
import { useAuthStore } from '@/shared/auth/store';
import { ApiError } from '@/shared/errors/api-error';
import { fieldError, NOT_SENT, PanelForm, RefusalLine, useOneAction } from '@/shared/forms';
import { useLegalEntitiesQuery } from '@/shared/org/queries';
import { useЛюдиДляВыбора } from '@/shared/people/lookup';
import { can } from '@/shared/rbac/permissions';
import { isoВПоказ, todayIso } from '@/shared/ui/date-field';
import { FilePicker } from '@/shared/ui/file-picker';
import { NO_VALUE, SelectField } from '@/shared/ui/select-field';
import * as Switch from '@/shared/ui/switch';
import { TextField } from '@/shared/ui/text-field';
import { вФразе, суммаВТексте } from '../показ';
import { ReceiptUploadFailed, useCategories, useCreateClaim } from '../queries';
import { PANEL_NEW_CLAIM } from '../route';
import {
  AmountField,
  dateTypedInPart,
  FieldErrorLine,
  OperationDateField,
  pressRefusing,
  readAmount,
  ResultLine,
  type FormResult,
} from './AmountField';
import { ТЕКСТЫ_ВЫДАЧИ } from './IssuePanel';

export const ТЕКСТЫ_ЗАЯВКИ = {
  безПрава: 'Подавать заявки может подотчётное лицо и финансовый отдел.',
  ждём: 'Заявка уже отправляется, ждём ответ сервера.',
  безВыбора: 'Выберите категорию расхода и юридическое лицо.',
  безНазвания: 'Напишите, за что расход: по названию финотдел его и разбирает.',
  безЧека:
    'Приложите снимок чека либо отметьте «чека нет». Расход без подтверждения проходит, но это осознанный выбор, а не пропуск.',
  датаНедописана: 'Дата не дописана: допишите её или сотрите — тогда расход ляжет на день подачи',
  нетКатегорий:
    'Категорий расхода в справочнике нет. Их заводит администратор в настройках — без категории заявку не подать.',
} as const;

export const ПРЕДМЕТ_РАСХОДА = { nominative: 'сумма расхода', accusative: 'сумму расхода' };

/** The refusal when a category needs a recipient and none is chosen. */
export function безПолучателя(категория: CategoryOut): string {
  const следствие = категория.creates_debt ? 'заводит получателю долг' : 'попадает получателю в ведомость';
  return `Категория «${вФразе(категория.title)}» ${следствие}, поэтому нужно имя. Выберите, кому вы отдали деньги или вещи.`;
}

export function итогЗаявки(ответ: ClaimOut): FormResult {
  const текст = `Заявка подана: ${суммаВТексте(ответ.amount)}, ${вФразе(ответ.category_title)}. Сумма перешла в корзину «на рассмотрении» — на вас она пока висит, пока финотдел не примет.`;
  return ответ.warning
    ? { text: `${текст} ${вФразе(ответ.warning)}`, tone: 'warning' }
    : { text: текст, tone: 'success' };
}

/** The refusal line of a failed upload, with the failure's own words when it has them. */
export function отказЗагрузки(error: unknown): string {
  const message = ApiError.is(error) ? error.envelope.message : error instanceof Error ? error.message : '';
  return message ? `Снимок чека не загрузился: ${message}` : 'Снимок чека не загрузился.';
}

export interface ПоляЗаявки {
  категория: string;
  юрлицо: string;
  название: string;
  дата: string;
  безЧека: boolean;
  получатель: string;
}

/** The body of a filing; the recipient only for a category that needs one. */
export function телоЗаявки(
  personId: string,
  поля: ПоляЗаявки,
  amount: number,
  категория: CategoryOut,
  файл: string | null,
): ClaimIn {
  return {
    accountable_person_id: personId,
    expense_category_id: поля.категория,
    legal_entity_id: поля.юрлицо,
    title: поля.название.trim(),
    amount: amount as ClaimIn['amount'],
    spent_at: поля.дата || null,
    no_receipt: файл === null,
    recipient_employee_id: категория.needs_recipient && поля.получатель !== NO_VALUE ? поля.получатель : null,
    receipt_file_ids: файл === null ? [] : [файл],
  };
}

export function NewClaimPanel({ id, onClose }: PanelContentProps) {
  const можно = can(
    useAuthStore((s) => s.permissions),
    'core.accountable.claim_create',
  );
  const categories = useCategories();
  const entities = useLegalEntitiesQuery();
  const action = useOneAction(useCreateClaim(), {
    pendingText: ТЕКСТЫ_ЗАЯВКИ.ждём,
    remember: `money.${PANEL_NEW_CLAIM}:${id}`,
  });
  const [категория, setКатегория] = useState(NO_VALUE);
  const [юрлицо, setЮрлицо] = useState(NO_VALUE);
  const [название, setНазвание] = useState('');
  const [сумма, setСумма] = useState('');
  const [дата, setДата] = useState(() => {
    const iso = todayIso();
    return { iso, typed: isoВПоказ(iso) };
  });
  const [файл, setФайл] = useState<File | null>(null);
  const [безЧека, setБезЧека] = useState(false);
  const [получатель, setПолучатель] = useState(NO_VALUE);
  const [поиск, setПоиск] = useState('');
  const [ошибкаСуммы, setОшибкаСуммы] = useState<string | null>(null);
  const [ошибкаДатыПоля, setОшибкаДатыПоля] = useState<string | null>(null);
  const [итог, setИтог] = useState<FormResult | null>(null);
  const [грузим, setГрузим] = useState(false);
  const загрузка = action.error instanceof ReceiptUploadFailed ? action.error.failure : null;
  const датаОтказ = ошибкаДаты(action.error);
  const сбой = (name: string) => fieldError(action.error, name) ?? null;
  const выбрана = categories.data?.items.find((c) => c.id === категория);
  const нуженПолучатель = выбрана?.needs_recipient === true;

  const отправить = () => {
    if (!можно) return action.refuse(ТЕКСТЫ_ЗАЯВКИ.безПрава);
    pressRefusing(
      action,
      (key, refuse) => {
        if (!выбрана || юрлицо === NO_VALUE) return refuse(ТЕКСТЫ_ЗАЯВКИ.безВыбора);
        if (название.trim() === '') return refuse(ТЕКСТЫ_ЗАЯВКИ.безНазвания);
        const amount = readAmount(сумма, ПРЕДМЕТ_РАСХОДА);
        setОшибкаСуммы(amount.ok ? null : amount.text);
        if (!amount.ok) return NOT_SENT;
        const недописана = dateTypedInPart(дата.iso, дата.typed);
        setОшибкаДатыПоля(недописана ? ТЕКСТЫ_ЗАЯВКИ.датаНедописана : null);
        if (недописана) return NOT_SENT;
        if (!файл && !безЧека) return refuse(ТЕКСТЫ_ЗАЯВКИ.безЧека);
        if (нуженПолучатель && получатель === NO_VALUE) return refuse(безПолучателя(выбрана));
        setИтог(null);
        setГрузим(файл !== null);
        const поля: ПоляЗаявки = { категория, юрлицо, название, дата: дата.iso, безЧека, получатель };
        return {
          body: телоЗаявки(id, поля, amount.value, выбрана, null),
          idempotencyKey: key,
          receipt: файл,
          onUploaded: () => setГрузим(false),
        };
      },
      {
        onSuccess: (ответ) => {
          setНазвание('');
          setСумма('');
          setФайл(null);
          setБезЧека(false);
          setПолучатель(NO_VALUE);
          setПоиск('');
          if (ответ) setИтог(итогЗаявки(ответ));
        },
        onError: () => setГрузим(false),
      },
    );
  };

  const скрытьОшибку = загрузка !== null || датаОтказ !== undefined;
  return (
    <PanelForm
      label="Отчитаться по чеку"
      action={скрытьОшибку ? { ...action, error: null } : action}
      onSubmit={отправить}
      onCancel={onClose}
      submitText="Подать заявку"
      busyText={грузим ? 'Грузим чек…' : 'Подаём…'}
      cancelText={итог ? 'Готово' : 'Отмена'}
      fields={[
        'expense_category_id',
        'legal_entity_id',
        'title',
        'amount',
        'spent_at',
        'receipt_file_ids',
        ...(нуженПолучатель ? ['recipient_employee_id'] : []),
        ...(файл ? [] : ['no_receipt']),
      ]}
      beforeButtons={
        <>
          {загрузка !== null && <RefusalLine text={отказЗагрузки(загрузка)} />}
          <ResultLine result={итог} />
        </>
      }
    >
      <SelectField
        id="claim-category"
        label="Категория расхода"
        required
        value={категория}
        onChange={setКатегория}
        options={(categories.data?.items ?? []).map((c) => ({ value: c.id, label: c.title }))}
        placeholder="выберите категорию"
        pending={categories.isPending}
        failed={categories.isError && !categories.data}
        failedError={categories.error as { status?: number | null } | null}
        emptyNote={ТЕКСТЫ_ЗАЯВКИ.нетКатегорий}
        error={сбой('expense_category_id')}
        hint={
          нуженПолучатель
            ? 'Этой категорией заводится долг получателю, поэтому нужно имя человека.'
            : undefined
        }
      />
      {выбрана && нуженПолучатель && (
        <Recipient
          категория={выбрана}
          поиск={поиск}
          onПоиск={setПоиск}
          значение={получатель}
          onChange={setПолучатель}
          error={сбой('recipient_employee_id')}
        />
      )}
      <TextField
        id="claim-title"
        label="За что"
        required
        placeholder="Развоз охранников Тальниково"
        value={название}
        onChange={setНазвание}
        error={сбой('title')}
      />
      <AmountField
        id="claim-amount"
        value={сумма}
        setValue={setСумма}
        error={ошибкаСуммы ?? сбой('amount')}
        setError={setОшибкаСуммы}
        placeholder="1 200"
      />
      <OperationDateField
        id="claim-date"
        label="Когда потратили"
        value={дата}
        setValue={setДата}
        error={ошибкаДатыПоля ?? датаОтказ ?? сбой('spent_at')}
        setError={setОшибкаДатыПоля}
        hint="День траты, а не день отчёта. По нему расход попадает в нужный расчёт: чек с вахты, привезённый через месяц, должен лечь в тот месяц, когда деньги потратили."
      />
      <SelectField
        id="claim-entity"
        label="Юридическое лицо"
        required
        value={юрлицо}
        onChange={setЮрлицо}
        options={(entities.data?.items ?? []).map((e) => ({ value: e.id, label: e.short_name || e.name }))}
        placeholder="выберите юрлицо"
        pending={entities.isPending}
        failed={entities.isError && !entities.data}
        failedError={entities.error as { status?: number | null } | null}
        emptyNote={ТЕКСТЫ_ВЫДАЧИ.нетЮрлиц}
        error={сбой('legal_entity_id')}
      />
      <div className="flex flex-col gap-1">
        <FilePicker
          id="claim-receipt"
          label="Снимок чека"
          подсказка="Выбрать снимок чека с диска"
          file={файл}
          onPick={(f) => {
            setФайл(f);
            if (f) setБезЧека(false);
          }}
          disabled={грузим}
        />
        <FieldErrorLine id="claim-receipt" error={сбой('receipt_file_ids')} />
      </div>
      {!файл && (
        <div className="flex flex-col gap-1">
          <div className="flex items-center gap-3">
            <Switch.Root id="claim-no-receipt" checked={безЧека} onCheckedChange={setБезЧека} />
            <label htmlFor="claim-no-receipt" className="text-paragraph-sm text-text-strong-950">
              Чека нет: расход без подтверждающего документа
            </label>
          </div>
          <FieldErrorLine id="claim-no-receipt" error={сбой('no_receipt')} />
        </div>
      )}
    </PanelForm>
  );
}

interface RecipientProps {
  категория: CategoryOut;
  поиск: string;
  onПоиск: (text: string) => void;
  значение: string;
  onChange: (id: string) => void;
  /** The server's words for the recipient. */
  error: string | null;
}

/** The recipient search and choice; mounted only while the category needs a recipient. */
function Recipient({ категория, поиск, onПоиск, значение, onChange, error }: RecipientProps) {
  const people = useЛюдиДляВыбора(поиск);
  return (
    <>
      <TextField
        id="claim-recipient-search"
        label="Поиск получателя по фамилии"
        placeholder="Гусельников"
        value={поиск}
        onChange={onПоиск}
        hint="Список короткий: показываются первые пятьдесят по фамилии."
      />
      <SelectField
        id="claim-recipient"
        label="Кому выдали"
        required
        value={значение}
        onChange={onChange}
        options={(people.data ?? []).map((p) => ({ value: p.id, label: p.display_name }))}
        placeholder="выберите человека"
        pending={people.isPending}
        failed={people.isError && !people.data}
        failedError={people.error as { status?: number | null } | null}
        emptyNote="По этой фамилии никого не нашлось. Проверьте написание либо очистите поиск."
        error={error}
        hint={
          категория.creates_debt
            ? 'Этому человеку заведётся долг на сумму заявки, и он удержится из его ближайшей ведомости.'
            : 'Сумма попадёт этому человеку в ведомость.'
        }
      />
    </>
  );
}
