// The panel «Режим помощника»: how the assistant behaves for ONE job-board account — mode, manner,
// the pay range it may name, the confidence for handing over, silence after a person's message.
// Opened from the account card or a conversation with the account's id; says the mode is the
// whole account's.
// Decisions:
// - Null means "leave unchanged": a number whose text equals the opening text is sent as null,
//   since the form shows whole roubles and percent and would round a stored 40 000,50 ₽ or 72,5 %.
// - An empty range is valid (no amounts named); emptying a set bound is refused with what would
//   remain, not silently ignored. The lower bound is compared with the upper as both will stand.
// - The threshold is a fraction typed in percent, converted on the decimal text (`доля`).
// - Values are taken once per account and the form is keyed by it, so a refetch never overwrites
//   typing. Without the right, or while a save is pending, a press is refused in words (the action
//   layer under the account's identity, which tells a reopened panel the save's fate).
import { useState } from 'react';
import { fieldError, NOT_SENT, PanelForm, useOneAction } from '@/shared/forms';
import { formatKopecks, formatRubles } from '@/shared/money/format';
import { moneyErrorText, parseRublesToKopecks } from '@/shared/money/parse';
import type { Kopecks } from '@/shared/api/types';
import { formatDateDMY, formatTimeHM, parseMoment } from '@/shared/time/format';
import { CheckboxField } from '@/shared/ui/checkbox-field';
import { Hint } from '@/shared/ui/hint';
import { ScreenState, Skeleton } from '@/shared/ui/screen-state';
import { NO_VALUE, SelectField } from '@/shared/ui/select-field';
import { TextField } from '@/shared/ui/text-field';
import {
  ASSISTANT_MODES,
  ASSISTANT_SPEECH_MODES,
  type AssistantMode,
  type AssistantSettings,
  type AssistantSettingsIn,
  type AssistantSpeechMode,
} from '../api/dialogs';
import { useNoRight } from '../components/gate';
import { долюИзПроцентов, процентДоли } from '../components/доля';
import {
  ASSISTANT_MODE_NOTES,
  ASSISTANT_MODE_TITLES,
  ASSISTANT_SPEECH_NOTES,
  ASSISTANT_SPEECH_TITLES,
} from '../dictionaries';
import { useAssistantSettingsQuery, useSaveAssistantSettingsMutation } from '../queries';
import { PANEL_ASSISTANT_SETTINGS } from '../route';

export const CONFIGURE = 'hiring.assistant.configure';

export const НЕТ_ПРАВА =
  'Менять режим помощника может администратор системы: это отдельное право, оно не совпадает с правом вести переписку. Попросите выдать его.';
export const УЖЕ_СОХРАНЯЕТСЯ = 'Настройка уже сохраняется, ждём ответ сервера. Второй запрос не отправляем.';
export const ВЫБЕРИТЕ_РЕЖИМ = 'Выберите режим — иначе непонятно, что делать помощнику по этой записи.';
export const ВЫБЕРИТЕ_СПОСОБ = 'Выберите, чем помощник говорит: готовыми формулировками или своими словами.';
export const ПОРОГ_НЕВЕРЕН =
  'Порог пишется числом процентов от 0 до 100: например, 70. Ниже него помощник не отвечает сам.';
export const НЕТ_ЗАПИСИ =
  'Такой учётной записи площадки в системе нет: возможно, её удалили, пока панель была открыта. Вернитесь к списку записей в представлении «Площадка».';

/** What a pay bound's field asks for: no change (null), a new bound, or an error. */
export type Граница = { ok: true; value: Kopecks | null } | { ok: false; error: string };

/** The bound in whole roubles as the form shows it; empty for no bound. */
export function текстГраницы(stored: Kopecks | null): string {
  return stored == null ? '' : formatKopecks(stored);
}

export function граница(typed: string, stored: Kopecks | null, subject: string): Граница {
  if (typed === текстГраницы(stored)) return { ok: true, value: null };
  if (typed.trim() === '') {
    if (stored == null) return { ok: true, value: null };
    return {
      ok: false,
      error: `Убрать уже заданную границу отсюда нельзя: пустое поле означает «оставить как есть», и после сохранения там осталось бы ${formatRubles(stored)}. Оставьте прежнее значение или задайте новое.`,
    };
  }
  const read = parseRublesToKopecks(typed);
  return read.ok
    ? { ok: true, value: read.value }
    : { ok: false, error: moneyErrorText(read.reason, subject) };
}

/** The threshold in whole percent as the form shows it. */
export function текстПорога(fraction: number): string {
  const percent = процентДоли(fraction);
  return percent == null ? '' : String(percent);
}

/** The threshold's field: null for no change, a fraction, or undefined for an invalid text. */
export function порог(typed: string, stored: number): number | null | undefined {
  if (typed === текстПорога(stored)) return null;
  return долюИзПроцентов(typed) ?? undefined;
}

function последнееИзменение(changedAt: string | null): string {
  const m = parseMoment(changedAt);
  return m
    ? `Последнее изменение: ${formatDateDMY(m)}, ${formatTimeHM(m)}.`
    : 'Режим ещё ни разу не меняли: он такой с заведения учётной записи.';
}

const РЕЖИМЫ = ASSISTANT_MODES.map((m) => ({ value: m, label: ASSISTANT_MODE_TITLES[m] }));
const СПОСОБЫ = ASSISTANT_SPEECH_MODES.map((m) => ({ value: m, label: ASSISTANT_SPEECH_TITLES[m] }));

const isMode = (v: string): v is AssistantMode => (ASSISTANT_MODES as readonly string[]).includes(v);
const isSpeech = (v: string): v is AssistantSpeechMode =>
  (ASSISTANT_SPEECH_MODES as readonly string[]).includes(v);

interface Ошибки {
  mode?: string;
  speech?: string;
  payMin?: string;
  payMax?: string;
  confidence?: string;
}

function SettingsForm({ s, onClose }: { s: AssistantSettings; onClose: () => void }) {
  const нетПрава = useNoRight(CONFIGURE, {
    что: 'менять режим помощника',
    кто: 'Режим задаёт администратор системы — попросите его открыть право.',
    отказ: НЕТ_ПРАВА,
  });
  const сохранение = useOneAction(useSaveAssistantSettingsMutation(s.account_id), {
    pendingText: УЖЕ_СОХРАНЯЕТСЯ,
    remember: `${PANEL_ASSISTANT_SETTINGS}:${s.account_id}`,
  });
  const [mode, setMode] = useState<string>(isMode(s.mode) ? s.mode : NO_VALUE);
  const [speech, setSpeech] = useState<string>(isSpeech(s.speech_mode) ? s.speech_mode : NO_VALUE);
  const [payMin, setPayMin] = useState(() => текстГраницы(s.pay_min_kopecks));
  const [payMax, setPayMax] = useState(() => текстГраницы(s.pay_max_kopecks));
  const [confidence, setConfidence] = useState(() => текстПорога(s.confidence_threshold));
  const [silence, setSilence] = useState(s.silence_after_human);
  const [ошибки, setОшибки] = useState<Ошибки>({});

  const сохранить = () => сохранение.run(() => тело(), { onSuccess: onClose });
  const тело = (): AssistantSettingsIn | typeof NOT_SENT => {
    const найдено: Ошибки = {};
    if (!isMode(mode)) найдено.mode = ВЫБЕРИТЕ_РЕЖИМ;
    if (!isSpeech(speech)) найдено.speech = ВЫБЕРИТЕ_СПОСОБ;
    const нижняя = граница(payMin, s.pay_min_kopecks, 'нижнюю границу');
    const верхняя = граница(payMax, s.pay_max_kopecks, 'верхнюю границу');
    if (!нижняя.ok) найдено.payMin = нижняя.error;
    if (!верхняя.ok) найдено.payMax = верхняя.error;
    if (нижняя.ok && верхняя.ok) {
      const итогНижней = нижняя.value ?? s.pay_min_kopecks;
      const итогВерхней = верхняя.value ?? s.pay_max_kopecks;
      if (итогНижней != null && итогВерхней != null && итогНижней > итогВерхней) {
        найдено.payMin = `Нижняя граница больше верхней: ${formatRubles(итогНижней)} против ${formatRubles(итогВерхней)}. Поменяйте их местами.`;
      }
    }
    const доля = порог(confidence, s.confidence_threshold);
    if (доля === undefined) найдено.confidence = ПОРОГ_НЕВЕРЕН;
    setОшибки(найдено);
    if (Object.keys(найдено).length > 0 || !нижняя.ok || !верхняя.ok || доля === undefined) return NOT_SENT;
    return {
      mode: mode as AssistantMode,
      speech_mode: speech as AssistantSpeechMode,
      pay_min_kopecks: нижняя.value,
      pay_max_kopecks: верхняя.value,
      confidence_threshold: доля,
      silence_after_human: silence,
    };
  };
  const сервер = (имя: keyof AssistantSettingsIn) => fieldError(сохранение.error, имя);

  const рамокНет = s.pay_min_kopecks == null && s.pay_max_kopecks == null;

  return (
    <PanelForm
      label="Режим помощника"
      action={сохранение}
      noRight={нетПрава}
      fields={ПОЛЯ}
      submitText="Сохранить режим"
      busyText="Сохраняем…"
      onCancel={onClose}
      onSubmit={сохранить}
      above={
        <p className="text-paragraph-sm text-text-sub-600">
          Режим действует на всю учётную запись «{s.account_title}»: на все переписки по ней, и нынешние, и
          будущие. Своего режима у отдельного диалога нет.
        </p>
      }
      beforeButtons={
        нетПрава && (
          <Hint.Root hasError className="items-start">
            Форму можно заполнить и посмотреть, но сохранение не пройдёт: право на режим помощника выдаётся
            отдельно от права вести переписку.
          </Hint.Root>
        )
      }
    >
      <SelectField
        id="assistant-mode"
        label="Режим помощника"
        required
        value={mode}
        onChange={setMode}
        options={РЕЖИМЫ}
        placeholder="Выберите режим"
        error={ошибки.mode ?? сервер('mode')}
        hint={isMode(mode) ? ASSISTANT_MODE_NOTES[mode] : undefined}
      />
      <SelectField
        id="assistant-speech"
        label="Чем помощник говорит"
        required
        value={speech}
        onChange={setSpeech}
        options={СПОСОБЫ}
        placeholder="Выберите способ"
        error={ошибки.speech ?? сервер('speech_mode')}
        hint={isSpeech(speech) ? ASSISTANT_SPEECH_NOTES[speech] : undefined}
      />
      <TextField
        id="assistant-pay-min"
        label="Вилка оплаты: от, рублей"
        inputMode="decimal"
        value={payMin}
        onChange={setPayMin}
        placeholder="3 500"
        error={ошибки.payMin ?? сервер('pay_min_kopecks')}
      />
      <TextField
        id="assistant-pay-max"
        label="Вилка оплаты: до, рублей"
        inputMode="decimal"
        value={payMax}
        onChange={setPayMax}
        placeholder="5 000"
        error={ошибки.payMax ?? сервер('pay_max_kopecks')}
        hint={
          рамокНет
            ? 'Рамок нет — это законный ответ, а не незаполненность: пока вилки нет, помощник не называет сумм вовсе, даже если их спрашивают.'
            : 'Число вне вилки помощник наружу не выпустит: сумму за её пределами сторож исходящего останавливает.'
        }
      />
      <TextField
        id="assistant-confidence"
        label="Порог уверенности, процентов"
        required
        inputMode="decimal"
        value={confidence}
        onChange={setConfidence}
        placeholder="70"
        error={ошибки.confidence ?? сервер('confidence_threshold')}
        hint="Ниже этого порога помощник не отвечает сам, а передаёт разговор человеку. Чем выше порог, тем чаще он обращается к рекрутёру."
      />
      <div className="flex flex-col gap-1">
        <CheckboxField
          id="assistant-silence"
          label="Молчать после сообщения человека"
          checked={silence}
          onCheckedChange={setSilence}
          hint="Отметка держит помощника молчащим в той переписке, в которую вмешался сотрудник, — до нажатия «Вернуть помощника»."
        />
        {сервер('silence_after_human') && (
          <Hint.Root hasError className="items-start" data-поле="silence_after_human">
            {сервер('silence_after_human')}
          </Hint.Root>
        )}
      </div>
      <p className="text-paragraph-xs text-text-sub-600">{последнееИзменение(s.changed_at)}</p>
    </PanelForm>
  );
}

/** The body's fields, each shown under its own field. */
const ПОЛЯ: readonly (keyof AssistantSettingsIn)[] = [
  'mode',
  'speech_mode',
  'pay_min_kopecks',
  'pay_max_kopecks',
  'confidence_threshold',
  'silence_after_human',
];

export function AssistantSettingsPanel({ accountId, onClose }: { accountId: string; onClose: () => void }) {
  const настройки = useAssistantSettingsQuery();
  const s = настройки.data?.items.find((x) => x.account_id === accountId);
  return (
    <ScreenState
      data={настройки.data}
      error={настройки.error}
      subject="режим помощника по учётной записи"
      isEmpty={() => !s}
      onRetry={() => void настройки.refetch()}
      loading={
        <div className="flex flex-col gap-3">
          <Skeleton className="h-5 w-full" />
          <Skeleton className="h-5 w-2/3" />
          <Skeleton className="h-5 w-1/2" />
        </div>
      }
      empty={<p className="text-paragraph-sm text-text-sub-600">{НЕТ_ЗАПИСИ}</p>}
    >
      {() => <SettingsForm key={accountId} s={s!} onClose={onClose} />}
    </ScreenState>
  );
}
