// The transfer of opening balances («Перенос остатков долгов», panel `debts-transfer:sheet`): the
// person pastes a sheet of old debts, sees what the program understood — whom the server found,
// whom not, who has namesakes, how much of each kind and what will be withheld by itself — and
// only then writes; a wrong sheet is cancelled as a whole while nothing was withheld under it.
// Decisions:
// - The preview and the write are the same server request (`dry_run` true or false), sent through
//   two separate mutations, so their pending and failure states never mix.
// - The previews go one after another (`useSerialSave`): a namesake choice made while one travels
//   is asked for as soon as it answers, with all the choices, and of several only the last goes.
// - The plan on screen always matches what will be written: each change of the text, the legal
//   entity, the default kind or a choice gives the plan a new mark, and a preview answer carrying an
//   older mark is never shown.
// - «Перенести» and the real cancellation go through the action layer: a second press while pending
//   is refused with words and sends nothing (a second transfer answer would mark every row "already
//   transferred" and hide what was really written), and a panel closed while one travelled says,
//   once reopened, what became of it.
// - The server's field refusals stand under the field they name: the legal entity, the sheet, the
//   basis.
// - Nothing is sent while a refusal applies; every refusal is a sentence in the panel. The pasted
//   text and the choices survive a failed write.
// - No toast: the panel reports the outcome in words, and a toast over a preview would claim that
//   something was done.
import { RiCheckboxCircleFill, RiCloseCircleFill, RiErrorWarningFill } from '@remixicon/react';
import { useMemo, useState } from 'react';
import type {
  OpeningBalanceRowOut,
  OpeningBalancesCancelOut,
  OpeningBalancesOut,
  OpeningBalancesPlanOut,
} from '@/shared/api/endpoints/losses';
import { useAuthStore } from '@/shared/auth/store';
import { useПереносДолгов } from '@/shared/debts/перенос';
import { useDebtTypes } from '@/shared/dictionaries/debt-types';
import { ApiError } from '@/shared/errors/api-error';
import {
  EarlierPress,
  NOT_SENT,
  RefusalLine,
  ServerRefusal,
  fieldError,
  useOneAction,
  useSerialSave,
} from '@/shared/forms';
import { formatRubles } from '@/shared/money/format';
import { useLegalEntitiesQuery } from '@/shared/org/queries';
import { can } from '@/shared/rbac/permissions';
import { countLabel, type PluralForms } from '@/shared/text/plural';
import * as Button from '@/shared/ui/button';
import * as Hint from '@/shared/ui/hint';
import { NO_VALUE, SelectField } from '@/shared/ui/select-field';
import { TextArea } from '@/shared/ui/text-area';
import { TextField } from '@/shared/ui/text-field';
import { useCancelOpeningBalances, usePlanOpeningBalances } from '../../queries';
import { usePreviewOpeningBalances } from '../queries';
import { датаДня } from '../дата';
import { ДОЛГИ } from '../реестр';
import { разобратьЛист, строкиДляСервера, type ВидДолга, type РазборЛиста } from './лист-остатков';

export const EDIT_PERMISSION = 'core.debt.edit';

const СТРОКИ: PluralForms = ['строка', 'строки', 'строк'];

export const ТЕКСТЫ_ПЕРЕНОСА = {
  справочник: 'Справочник видов долга ещё не приехал: подождите секунду и нажмите снова.',
  юрлицо: 'Выберите юрлицо: долг удерживается в ведомости этого юрлица.',
  ничегоНеРазобрано: 'Ни одна строка не разобрана — причины у каждой ниже. Поправьте лист и разберите снова.',
  вставьте: 'Вставьте лист остатков: из Excel скопируйте строки с фамилией, видом долга и суммой.',
  нетПрава: 'Переносит финансовый отдел: у вашей роли нет права заводить долги.',
  сначалаРазберите: 'Сначала разберите лист: без этого не видно, что будет записано.',
  нечего: 'Переносить нечего: ни одна строка не готова. Причины — в списке выше.',
  основание:
    'Напишите основание: откуда эти остатки. Оно ляжет в каждый долг, и по нему потом объясняют человеку, откуда долг.',
  ждём: 'Перенос уже записывается, ждём ответ сервера. Второй раз не отправляем.',
  планУточняется: 'План ещё пересчитывается по вашему выбору: дождитесь его и нажмите снова.',
  отменаНетПрава: 'Отменяет финансовый отдел: у вашей роли нет права менять долги.',
  отменаОснование: 'Напишите, почему отменяете: это ляжет в историю каждого долга.',
  отменаЖдём: 'Отмена уже отправлена, ждём ответ сервера. Второй раз не отправляем.',
} as const;

export const ВВЕДЕНИЕ =
  'Долги, которые были до начала работы в программе, переносятся одним листом. Скопируйте из Excel строки «фамилия — за что — сумма» либо таблицу, где у каждого вида долга свой столбец, как в вашей ведомости: первой строкой — заголовки «ФИО, Билеты, Обучение, Форма». Программа сначала покажет, что поняла, и ничего не запишет, пока вы не нажмёте «Перенести».';

const ОБРАЗЕЦ = 'ФИО\tБилеты\tОбучение\tФорма\nВетлугин Д.\t5 000\t\t3 600';

/** "Перенос уже был: 12 долгов на 84 000 ₽, последний — 14.08.2026. Можно дописать…". */
export function переносУжеБыл(флаг: OpeningBalancesOut): string {
  let т = 'Перенос уже был';
  if (флаг.debts != null) {
    т += `: ${countLabel(флаг.debts, ДОЛГИ)}`;
    if (флаг.total != null) т += ` на ${formatRubles(флаг.total)}`;
  }
  if (флаг.migrated_at) т += `, последний — ${датаДня(флаг.migrated_at)}`;
  return `${т}. Можно дописать остальных: остаток, который человеку уже перенесли, второй раз не перенесётся.`;
}

const ГРУППЫ: readonly (readonly [OpeningBalanceRowOut['state'], string])[] = [
  ['ambiguous', 'Однофамильцы: выберите, чей долг'],
  ['not_found', 'Не нашли в программе'],
  ['repeated', 'Повтор в листе'],
  ['exists', 'Уже перенесено раньше'],
];

/** The body's fields the transfer shows the server's texts under. */
const ПОЛЯ_ПЕРЕНОСА = ['legal_entity_id', 'rows', 'basis'] as const;

export function OpeningBalancesPanel() {
  const права = useAuthStore((s) => s.permissions);
  const правит = can(права, EDIT_PERMISSION);
  const флаг = useПереносДолгов();
  const юрлица = useLegalEntitiesQuery();
  const типы = useDebtTypes();
  const виды: ВидДолга[] | null = useMemo(
    () => (типы.data ? типы.data.items.map((t) => ({ code: t.code, title: t.title })) : null),
    [типы.data],
  );

  const [юрлицо, setЮрлицо] = useState(NO_VALUE);
  const [текст, setТекст] = useState('');
  const [видПоУмолчанию, setВидПоУмолчанию] = useState(NO_VALUE);
  const [основание, setОснование] = useState('');
  const [разбор, setРазбор] = useState<РазборЛиста | null>(null);
  const [выбор, setВыбор] = useState<Record<number, string>>({});
  // The marks of the plan: every preview asked for takes the next one, and a change of the sheet,
  // the legal entity or the default kind hides every answer up to the mark it was made at.
  const [метка, setМетка] = useState(0);
  const [сброс, setСброс] = useState(0);
  const [результат, setРезультат] = useState<OpeningBalancesPlanOut | null>(null);
  const [отказ, setОтказ] = useState<string | null>(null);
  const [списокОткрыт, setСписокОткрыт] = useState(false);
  // Once shown, the cancellation stays for the panel's life: a cancellation that annulled every
  // transferred debt turns the flag off, and its result must not vanish with the section.
  const [отменаВидна, setОтменаВидна] = useState(false);
  if (флаг.data?.migrated && !отменаВидна) setОтменаВидна(true);

  const предпросмотр = useSerialSave(usePreviewOpeningBalances());
  const запись = useOneAction(usePlanOpeningBalances(), {
    pendingText: ТЕКСТЫ_ПЕРЕНОСА.ждём,
    remember: 'debts.transfer',
  });
  const последний = предпросмотр.last;
  // Shown: the newest answer since the last change of the sheet (a namesake choice keeps the plan on
  // screen while it is asked again). Written only when it answers the latest request.
  const план = последний && последний.метка > сброс ? последний.ответ : null;
  const планТочен = последний !== undefined && последний.метка === метка;
  const сервер = (поле: string) => fieldError(запись.error, поле) ?? fieldError(предпросмотр.error, поле);

  const сброситьПлан = () => {
    setМетка(метка + 1);
    setСброс(метка + 1);
  };

  const показать = (р: РазборЛиста, choices: Record<number, string>) => {
    if (юрлицо === NO_VALUE) return setОтказ(ТЕКСТЫ_ПЕРЕНОСА.юрлицо);
    if (р.строки.length === 0) {
      сброситьПлан();
      return setОтказ(
        р.неРазобрано.length > 0 ? ТЕКСТЫ_ПЕРЕНОСА.ничегоНеРазобрано : ТЕКСТЫ_ПЕРЕНОСА.вставьте,
      );
    }
    setОтказ(null);
    const моя = метка + 1;
    setМетка(моя);
    const body = {
      legal_entity_id: юрлицо,
      basis: основание.trim(),
      dry_run: true,
      rows: строкиДляСервера(р.строки, choices),
    };
    предпросмотр.save(() => ({ body, метка: моя }));
  };

  const разобрать = () => {
    setРезультат(null);
    if (!виды) return setОтказ(ТЕКСТЫ_ПЕРЕНОСА.справочник);
    const р = разобратьЛист(текст, виды, видПоУмолчанию === NO_VALUE ? null : видПоУмолчанию);
    setРазбор(р);
    setВыбор({});
    показать(р, {});
  };

  const выбрать = (index: number, employeeId: string) => {
    const следующий = { ...выбор, [index]: employeeId };
    setВыбор(следующий);
    if (разбор) показать(разбор, следующий);
  };

  const записать = () => {
    запись.run(
      () => {
        const нельзя = !правит
          ? ТЕКСТЫ_ПЕРЕНОСА.нетПрава
          : !разбор || !план
            ? ТЕКСТЫ_ПЕРЕНОСА.сначалаРазберите
            : !планТочен
              ? ТЕКСТЫ_ПЕРЕНОСА.планУточняется
              : план.ready === 0
                ? ТЕКСТЫ_ПЕРЕНОСА.нечего
                : основание.trim().length < 4
                  ? ТЕКСТЫ_ПЕРЕНОСА.основание
                  : null;
        setОтказ(нельзя);
        if (нельзя !== null || !разбор) return NOT_SENT;
        return {
          legal_entity_id: юрлицо,
          basis: основание.trim(),
          dry_run: false,
          rows: строкиДляСервера(разбор.строки, выбор),
        };
      },
      {
        onSuccess: (ответ) => {
          setРезультат(ответ ?? null);
          сброситьПлан();
          setРазбор(null);
          setВыбор({});
          setТекст('');
          setСписокОткрыт(false);
        },
      },
    );
  };

  const готовые = план ? план.rows.filter((r) => r.state === 'ready') : [];

  return (
    <div className="flex flex-col gap-4" data-перенос-остатков="">
      <p className="text-paragraph-sm text-text-sub-600">{ВВЕДЕНИЕ}</p>
      {флаг.data?.migrated && (
        <p className="text-paragraph-sm text-text-strong-950" data-перенос-был="">
          {переносУжеБыл(флаг.data)}
        </p>
      )}
      <SelectField
        id="transfer-entity"
        label="Юрлицо"
        required
        value={юрлицо}
        onChange={(v) => {
          setЮрлицо(v);
          сброситьПлан();
        }}
        options={(юрлица.data?.items ?? []).map((l) => ({ value: l.id, label: l.short_name || l.name }))}
        placeholder="выберите юрлицо"
        pending={юрлица.isPending}
        failed={юрлица.isError}
        failedError={юрлица.error instanceof ApiError ? юрлица.error : null}
        hint="Долг удерживается в ведомостях этого юрлица."
        error={сервер('legal_entity_id') ?? null}
      />
      <TextArea
        id="transfer-paste"
        label="Лист остатков из Excel"
        rows={7}
        monospace
        value={текст}
        placeholder={ОБРАЗЕЦ}
        error={сервер('rows') ?? null}
        onChange={(v) => {
          setТекст(v);
          setРазбор(null);
          сброситьПлан();
          setРезультат(null);
        }}
      />
      <SelectField
        id="transfer-default-type"
        label="Вид долга для строк, где он не указан"
        value={видПоУмолчанию}
        onChange={(v) => {
          setВидПоУмолчанию(v);
          setРазбор(null);
          сброситьПлан();
        }}
        noneLabel="не подставлять — такие строки назвать"
        placeholder="не подставлять"
        options={(виды ?? []).map((в) => ({ value: в.code, label: в.title }))}
        pending={типы.isPending}
        failed={типы.isError}
        failedError={типы.error instanceof ApiError ? типы.error : null}
      />
      <div>
        <Button.Root type="button" variant="neutral" mode="stroke" size="small" onClick={разобрать}>
          {предпросмотр.pending ? 'Разбираем…' : 'Разобрать лист'}
        </Button.Root>
      </div>
      <ServerRefusal error={предпросмотр.error} placed={ПОЛЯ_ПЕРЕНОСА} />
      {разбор && разбор.неРазобрано.length > 0 && (
        <section className="flex flex-col gap-1" data-не-разобрано="">
          <p className="text-label-sm text-text-strong-950">
            Не разобрано: {countLabel(разбор.неРазобрано.length, СТРОКИ)}
          </p>
          <ul className="flex flex-col gap-1 text-paragraph-sm text-text-sub-600">
            {разбор.неРазобрано.map((н, i) => (
              <li key={`${н.номер}-${i}`}>
                Строка {н.номер}: {н.текст.replace(/\t/g, ' · ')} — {н.причина}
              </li>
            ))}
          </ul>
        </section>
      )}
      {план && разбор && (
        <section
          className="flex flex-col gap-3 rounded-xl p-4 ring-1 ring-inset ring-stroke-soft-200"
          data-план=""
        >
          <div className="flex flex-col gap-1">
            <p className="text-label-sm text-text-strong-950">{план.summary}</p>
            <p className="text-paragraph-xs text-text-sub-600">
              Пока ничего не записано: это то, что будет перенесено после нажатия «Перенести».
            </p>
          </div>
          {план.by_type.length > 0 && (
            <ul className="flex flex-col gap-1.5">
              {план.by_type.map((т) => (
                <li
                  key={т.debt_type}
                  className="flex flex-col text-paragraph-sm"
                  data-вид-плана={т.debt_type}
                >
                  <span className="text-text-strong-950">
                    {т.title} — {countLabel(т.count, ДОЛГИ)} на {formatRubles(т.total)}
                  </span>
                  {!т.withheld_by_default && (
                    <span className="text-paragraph-xs text-text-sub-600">
                      Сам удерживаться не будет: у этого вида нет суммы в месяц по умолчанию. После переноса
                      задайте график в карточке долга.
                    </span>
                  )}
                </li>
              ))}
            </ul>
          )}
          {ГРУППЫ.map(([состояние, заголовок]) => {
            const строки = план.rows.filter((r) => r.state === состояние);
            if (строки.length === 0) return null;
            return (
              <div key={состояние} className="flex flex-col gap-2" data-группа-плана={состояние}>
                <p className="flex items-center gap-1.5 text-label-sm text-text-strong-950">
                  <RiErrorWarningFill className="size-4 text-warning-base" aria-hidden />
                  {заголовок}: {строки.length}
                </p>
                <ul className="flex flex-col gap-2">
                  {строки.map((r) => (
                    <li key={r.index} className="flex flex-col gap-1 text-paragraph-sm">
                      <span className="text-text-strong-950">{r.line}</span>
                      {r.reason && <span className="text-paragraph-xs text-text-sub-600">{r.reason}</span>}
                      {состояние === 'ambiguous' && (
                        <SelectField
                          id={`transfer-pick-${r.index}`}
                          label="Чей долг"
                          value={выбор[r.index] ?? NO_VALUE}
                          onChange={(v) => v !== NO_VALUE && выбрать(r.index, v)}
                          options={r.candidates.map((c) => ({ value: c.employee_id, label: c.label }))}
                          placeholder="выберите человека"
                        />
                      )}
                    </li>
                  ))}
                </ul>
              </div>
            );
          })}
          {готовые.length > 0 && (
            <div className="flex flex-col gap-2">
              <button
                type="button"
                className="w-fit text-label-sm text-primary-base hover:underline"
                aria-expanded={списокОткрыт}
                onClick={() => setСписокОткрыт((v) => !v)}
              >
                {списокОткрыт ? 'Скрыть список' : `Кто перенесётся: ${countLabel(готовые.length, ДОЛГИ)}`}
              </button>
              {списокОткрыт && (
                <ul className="flex flex-col gap-1 text-paragraph-sm" data-кто-перенесётся="">
                  {готовые.map((r) => (
                    <li key={r.index} className="flex justify-between gap-3">
                      <span>
                        {r.employee_name} · {r.debt_type_title}
                      </span>
                      <span className="tabular-nums">{formatRubles(r.amount)}</span>
                    </li>
                  ))}
                </ul>
              )}
            </div>
          )}
        </section>
      )}
      {план && (
        <div className="flex flex-col gap-3">
          <TextField
            id="transfer-basis"
            label="Основание"
            placeholder="например: лист остатков из ведомости за август"
            value={основание}
            onChange={setОснование}
            hint="Ляжет в каждый перенесённый долг."
            error={сервер('basis') ?? null}
          />
          <div>
            <Button.Root type="button" size="small" onClick={записать}>
              {запись.busy
                ? 'Переносим…'
                : план.ready > 0
                  ? `Перенести ${countLabel(план.ready, ДОЛГИ)} на ${formatRubles(план.ready_total)}`
                  : 'Перенести'}
            </Button.Root>
          </div>
        </div>
      )}
      {отказ && (
        <Hint.Root hasError data-отказ-переноса="">
          <Hint.Icon as={RiErrorWarningFill} />
          {отказ}
        </Hint.Root>
      )}
      <EarlierPress state={запись} />
      <RefusalLine text={запись.refusal} />
      <ServerRefusal error={запись.error} placed={ПОЛЯ_ПЕРЕНОСА} />
      {результат && <Результат ответ={результат} />}
      {отменаВидна && <CancelTransfer правит={правит} />}
    </div>
  );
}

function Результат({ ответ }: { ответ: OpeningBalancesPlanOut }) {
  const незаписанные = ответ.rows.filter((r) => r.state !== 'written');
  return (
    <section className="flex flex-col gap-2" role="status" data-результат-переноса="">
      <p className="flex items-center gap-1.5 text-label-sm text-text-strong-950">
        <RiCheckboxCircleFill className="size-5 text-success-base" aria-hidden />
        {ответ.summary}
      </p>
      {ответ.ready > 0 && (
        <p className="text-paragraph-sm text-text-sub-600">
          Долги уже видны в карточках людей и в реестре. Удерживаться они начнут с ближайшего расчёта
          ведомости.
        </p>
      )}
      {незаписанные.length > 0 && (
        <ul className="flex flex-col gap-1 text-paragraph-sm">
          {незаписанные.map((r) => (
            <li key={r.index} className="flex items-start gap-1.5">
              <RiCloseCircleFill className="mt-0.5 size-4 shrink-0 text-error-base" aria-hidden />
              <span>
                {r.line} — {r.reason}
              </span>
            </li>
          ))}
        </ul>
      )}
    </section>
  );
}

function CancelTransfer({ правит }: { правит: boolean }) {
  const [открыт, setОткрыт] = useState(false);
  const [основание, setОснование] = useState('');
  const [предпросмотр, setПредпросмотр] = useState<OpeningBalancesCancelOut | null>(null);
  const [результат, setРезультат] = useState<OpeningBalancesCancelOut | null>(null);
  const [отказ, setОтказ] = useState<string | null>(null);
  const показ = useOneAction(useCancelOpeningBalances());
  const отмена = useOneAction(useCancelOpeningBalances(), {
    pendingText: ТЕКСТЫ_ПЕРЕНОСА.отменаЖдём,
    remember: 'debts.transfer-cancel',
  });

  if (!открыт) {
    return (
      <div>
        <Button.Root
          type="button"
          variant="neutral"
          mode="ghost"
          size="xsmall"
          onClick={() => setОткрыт(true)}
        >
          Вставили не тот лист? Отменить перенос
        </Button.Root>
      </div>
    );
  }

  const показать = () => {
    setОтказ(null);
    показ.run(() => ({ basis: основание.trim(), dry_run: true }), {
      onSuccess: (ответ) => setПредпросмотр(ответ ?? null),
    });
  };

  const отменить = () => {
    отмена.run(
      () => {
        const нельзя = !правит
          ? ТЕКСТЫ_ПЕРЕНОСА.отменаНетПрава
          : основание.trim().length < 4
            ? ТЕКСТЫ_ПЕРЕНОСА.отменаОснование
            : null;
        setОтказ(нельзя);
        return нельзя === null ? { basis: основание.trim(), dry_run: false } : NOT_SENT;
      },
      { onSuccess: (ответ) => setРезультат(ответ ?? null) },
    );
  };

  const оставлены = (результат ?? предпросмотр)?.kept ?? [];
  const ошибка = отмена.error ?? показ.error;
  const ошибкаОснования = fieldError(ошибка, 'basis');
  return (
    <section
      className="flex flex-col gap-3 rounded-xl p-4 ring-1 ring-inset ring-stroke-soft-200"
      aria-label="Отмена переноса"
      data-отмена-переноса=""
    >
      <h3 className="text-label-md text-text-strong-950">Отмена переноса</h3>
      <p className="text-paragraph-sm text-text-sub-600">
        Отменяются все перенесённые долги, по которым ещё ничего не удержано: они станут аннулированными, и
        лист можно будет перенести заново. Долги, по которым уже удерживали, остаются — эти деньги ушли из
        зарплаты.
      </p>
      <TextField
        id="transfer-cancel-basis"
        label="Почему отменяете"
        placeholder="например: вставили лист не за тот месяц"
        value={основание}
        onChange={setОснование}
        error={ошибкаОснования ?? null}
      />
      <EarlierPress state={отмена} />
      <div className="flex flex-wrap gap-2">
        <Button.Root type="button" variant="neutral" mode="stroke" size="small" onClick={показать}>
          {показ.busy && !предпросмотр ? 'Считаем…' : 'Показать, что отменится'}
        </Button.Root>
        {предпросмотр && предпросмотр.cancelled > 0 && !результат && (
          <Button.Root type="button" variant="error" mode="filled" size="small" onClick={отменить}>
            {`Отменить ${countLabel(предпросмотр.cancelled, ДОЛГИ)} на ${formatRubles(предпросмотр.cancelled_total)}`}
          </Button.Root>
        )}
      </div>
      {предпросмотр && !результат && (
        <p className="text-paragraph-sm text-text-strong-950">{предпросмотр.summary}</p>
      )}
      {оставлены.length > 0 && (
        <ul className="flex flex-col gap-1 text-paragraph-sm text-text-sub-600">
          {оставлены.map((д, i) => (
            <li key={i}>
              Остаётся: {д.employee_name} · {д.debt_type_title} — {д.reason}
            </li>
          ))}
        </ul>
      )}
      {отказ && (
        <Hint.Root hasError>
          <Hint.Icon as={RiErrorWarningFill} />
          {отказ}
        </Hint.Root>
      )}
      <RefusalLine text={отмена.refusal ?? показ.refusal} />
      <ServerRefusal error={ошибка} placed={['basis']} />
      {результат && (
        <p className="flex items-center gap-1.5 text-label-sm text-text-strong-950" role="status">
          <RiCheckboxCircleFill className="size-5 text-success-base" aria-hidden />
          {результат.summary}
        </p>
      )}
    </section>
  );
}
