// The panel «Новая формулировка»: a library phrase, always created as a draft on one script step,
// common to every job-board account or bound to one.
// Decisions:
// - From a step's block (id = step code) the step is fixed and titled; from the toolbar (`BLANK`)
//   it is chosen here; a fixed step missing from the script is said and the form still sends,
//   since existence is the service's to decide.
// - The panel says before creating that another person approves it, never its author.
// - The text is the assistant's exact words: trimmed at the ends only, held to 2000 characters
//   (the service's limit), so a longer paste is cut visibly.
// - The draft carries the form's key (the action layer): a press while pending is refused in
//   words and a repeat after a lost answer returns the draft made.
import { useState } from 'react';
import { fieldError, NOT_SENT, PanelForm, useOneAction } from '@/shared/forms';
import { Hint } from '@/shared/ui/hint';
import { Skeleton } from '@/shared/ui/screen-state';
import { NO_VALUE, SelectField } from '@/shared/ui/select-field';
import { TextArea } from '@/shared/ui/text-area';
import { RiErrorWarningFill } from '@remixicon/react';
import { useNoRight } from '../components/gate';
import { useAccountsQuery, useCreatePhraseMutation, useScriptQuery } from '../queries';
import { BLANK } from '../route';

export const PHRASE_KINDS = ['question', 'answer', 'closing', 'fallback'] as const;
export type PhraseKind = (typeof PHRASE_KINDS)[number];

export const PHRASE_KIND_TITLES: Readonly<Record<PhraseKind, string>> = {
  question: 'Вопрос',
  answer: 'Ответ',
  closing: 'Завершение',
  fallback: 'Запасная',
};

export const PHRASE_KIND_NOTES: Readonly<Record<PhraseKind, string>> = {
  question: 'Помощник задаёт её сам, когда доходит до этого шага разговора.',
  answer: 'Ответ на встречный вопрос соискателя на этом шаге.',
  closing: 'Завершает разговор: помощник говорит её, когда квалификация пройдена.',
  fallback: 'Уходит тогда, когда подходящей формулировки на шаге не нашлось.',
};

const isKind = (code: string): code is PhraseKind => (PHRASE_KINDS as readonly string[]).includes(code);

/** A kind's title, or the code itself for a kind outside the four. */
export function phraseKindTitle(code: string): string {
  return isKind(code) ? PHRASE_KIND_TITLES[code] : code;
}

/** The service's limit of a phrase's text, held by every field that writes one. */
export const ПРЕДЕЛ_ТЕКСТА = 2000;

export const OPERATE = 'hiring.assistant.operate';
export const НЕТ_ПРАВА =
  'Заводить формулировки может тот, кто ведёт переписку с соискателями. Право выдаёт администратор системы.';
export const УЖЕ_СОХРАНЯЕТСЯ =
  'Формулировка уже сохраняется, ждём ответ сервера. Второй запрос не отправляем.';
export const ВЫБЕРИТЕ_ШАГ =
  'Выберите шаг разговора: формулировка живёт на шаге, и помощник берёт её именно по нему.';
export const ВЫБЕРИТЕ_ВИД = 'Выберите вид формулировки.';
export const НАПИШИТЕ_ТЕКСТ = 'Напишите текст: пустую формулировку помощнику сказать нечем.';
export const ШАГА_НЕТ =
  'Такого шага в сценарии разговора нет. Закройте панель и выберите шаг в отборе над списком — формулировку можно завести только на существующий.';

const ВИДЫ = PHRASE_KINDS.map((k) => ({ value: k, label: PHRASE_KIND_TITLES[k] }));

interface Ошибки {
  step?: string;
  kind?: string;
  text?: string;
}

export function NewPhrasePanel({ stepCode, onClose }: { stepCode: string; onClose: () => void }) {
  const нетПрава = useNoRight(OPERATE, {
    что: 'заводить формулировки',
    кто: 'Их заводит рекрутёр — попросите администратора выдать право.',
    отказ: НЕТ_ПРАВА,
  });
  const создание = useOneAction(useCreatePhraseMutation(), { pendingText: УЖЕ_СОХРАНЯЕТСЯ });
  const сценарий = useScriptQuery(undefined);
  const записи = useAccountsQuery();
  const задан = stepCode !== BLANK;
  const [шаг, setШаг] = useState(задан ? stepCode : NO_VALUE);
  const [вид, setВид] = useState<string>('question');
  const [текст, setТекст] = useState('');
  const [запись, setЗапись] = useState(NO_VALUE);
  const [ошибки, setОшибки] = useState<Ошибки>({});

  const шаги = сценарий.data?.items ?? [];
  const заданныйШаг = задан ? шаги.find((s) => s.code === stepCode) : undefined;

  const отправить = () =>
    создание.run(
      (key) => {
        const найдено: Ошибки = {};
        if (шаг === NO_VALUE || шаг.trim() === '') найдено.step = ВЫБЕРИТЕ_ШАГ;
        if (!isKind(вид)) найдено.kind = ВЫБЕРИТЕ_ВИД;
        const чисто = текст.trim();
        if (чисто === '') найдено.text = НАПИШИТЕ_ТЕКСТ;
        setОшибки(найдено);
        if (Object.keys(найдено).length > 0) return NOT_SENT;
        return {
          body: { step_code: шаг, kind: вид, text: чисто, account_id: запись === NO_VALUE ? null : запись },
          key,
        };
      },
      { onSuccess: onClose },
    );
  const сервер = (имя: string) => fieldError(создание.error, имя);

  return (
    <PanelForm
      label="Новая формулировка"
      action={создание}
      noRight={нетПрава}
      fields={задан ? ['kind', 'text', 'account_id'] : ['step_code', 'kind', 'text', 'account_id']}
      submitText="Завести черновик"
      busyText="Сохраняем…"
      onCancel={onClose}
      onSubmit={отправить}
    >
      {задан ? (
        <div className="flex flex-col gap-1" data-шаг={stepCode}>
          <span className="text-label-sm text-text-strong-950">Шаг разговора</span>
          {сценарий.isPending ? (
            <Skeleton className="h-5 w-1/2" />
          ) : заданныйШаг ? (
            <span className="text-paragraph-sm text-text-strong-950">{заданныйШаг.title}</span>
          ) : (
            <Hint.Root hasError className="items-start" role="alert">
              <Hint.Icon as={RiErrorWarningFill} className="mt-px" />
              <span>{ШАГА_НЕТ}</span>
            </Hint.Root>
          )}
        </div>
      ) : (
        <SelectField
          id="phrase-step"
          label="Шаг разговора"
          required
          value={шаг}
          onChange={setШаг}
          options={шаги.map((s) => ({ value: s.code, label: s.title }))}
          placeholder="Выберите шаг"
          pending={сценарий.isPending}
          failed={сценарий.isError && !сценарий.data}
          failedError={сценарий.error}
          emptyNote="Сценарий разговора пуст: шагов нет, а без шага формулировке негде жить."
          error={ошибки.step ?? сервер('step_code')}
          hint="Помощник выбирает формулировку по шагу, до которого дошёл разговор."
        />
      )}
      <SelectField
        id="phrase-kind"
        label="Вид формулировки"
        required
        value={isKind(вид) ? вид : NO_VALUE}
        onChange={setВид}
        options={ВИДЫ}
        placeholder="Выберите вид"
        error={ошибки.kind ?? сервер('kind')}
        hint={isKind(вид) ? PHRASE_KIND_NOTES[вид] : undefined}
      />
      <TextArea
        id="phrase-text"
        label="Текст формулировки"
        required
        rows={5}
        maxLength={ПРЕДЕЛ_ТЕКСТА}
        value={текст}
        onChange={setТекст}
        error={ошибки.text ?? сервер('text')}
        placeholder="Ровно так, как это скажет помощник соискателю."
        hint="Один вопрос на формулировку: три вопроса в одном сообщении получают один ответ, и две трети выясненного теряются молча."
      />
      <SelectField
        id="phrase-account"
        label="Учётная запись площадки"
        value={запись}
        onChange={setЗапись}
        options={(записи.data?.items ?? []).map((a) => ({ value: a.id, label: a.title }))}
        noneLabel="Общая для всех записей"
        placeholder="Общая для всех записей"
        pending={записи.isPending}
        failed={записи.isError && !записи.data}
        failedError={записи.error}
        emptyNote="Учётных записей площадки нет: формулировка останется общей."
        error={сервер('account_id')}
        hint={
          запись === NO_VALUE
            ? 'Без записи формулировка общая: помощник может сказать её в переписке по любой из них.'
            : 'Формулировка будет доступна только в переписке по этой учётной записи.'
        }
      />
      <p className="text-paragraph-sm text-text-sub-600">
        Формулировка заводится черновиком и в переписку не попадёт, пока её не утвердит другой человек:
        утвердить собственный черновик нельзя.
      </p>
    </PanelForm>
  );
}
