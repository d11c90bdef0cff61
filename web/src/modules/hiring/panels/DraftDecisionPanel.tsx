// The panel «Решение по предложению»: the only way from a proposal to a blacklist entry; a person
// of the organisation classifies, never the system.
// Decisions:
// - The proposal is found in the unfiltered list, so a link under another filter works; missing,
//   the form still works and warns the model's proposal is not at hand.
// - The decision is a select, since three buttons do not fit the panel.
// - The model's reason counts only when one of the six; the empty choice goes as null (the service
//   takes the model's valid reason); the form never fills it in itself.
// - «В чёрный список» values survive switching outcomes; the other outcomes send the verdict alone.
// - A decided proposal refuses the press in words; the decision carries the form's key and the
//   proposal's identity, so a double press decides once and a reopened panel tells its fate.
import { useState } from 'react';
import { fieldError, NOT_SENT, PanelForm, RefusalLine, useOneAction } from '@/shared/forms';
import * as Hint from '@/shared/ui/hint';
import { Skeleton } from '@/shared/ui/screen-state';
import { NO_VALUE, SelectField } from '@/shared/ui/select-field';
import { TextArea } from '@/shared/ui/text-area';
import { TextField } from '@/shared/ui/text-field';
import {
  BLACKLIST_REASONS,
  type BlacklistDraftOut,
  type BlacklistReason,
  type DraftDecisionIn,
} from '../api/blacklist';
import { useNoRight } from '../components/gate';
import { BLACKLIST_REASON_TITLES } from '../dictionaries';
import { useDecideDraftMutation, useDraftsQuery } from '../queries';
import { PANEL_DRAFT_DECISION } from '../route';
import { имяПредложения } from '../views/DraftsList';

type Исход = DraftDecisionIn['verdict'];

export const ИСХОДЫ: readonly { value: Исход; label: string; следствие: string }[] = [
  {
    value: 'to_blacklist',
    label: 'В чёрный список',
    следствие:
      'Заведётся настоящая запись: этого человека перестанут нанимать по всей группе юрлиц, и сверка будет находить его при каждом отклике.',
  },
  {
    value: 'note_only',
    label: 'Отметка о нарушении',
    следствие: 'Останется след о нарушении. Найму он не мешает: сверка такого человека пропустит.',
  },
  {
    value: 'discarded',
    label: 'Отброшено',
    следствие: 'Предложение уйдёт из очереди как ошибка разбора. Никаких следов о человеке.',
  },
];

export const НЕТ_ПРАВА =
  'Принимать решения по предложениям может рекрутёр или администратор. Попросите открыть это право — заполненное никуда не денется.';
export const УЖЕ_ОТПРАВЛЕНО = 'Решение уже отправлено, ждём ответ сервера. Второй раз не отправляем.';
export const НУЖНО_РЕШЕНИЕ = 'Выберите решение: без него непонятно, что делать с предложением.';
export const НУЖНА_ПРИЧИНА =
  'Модель причину не предложила, поэтому её надо выбрать: запись без причины не объясняет, за что человек в списке.';
export const ИНОЕ_БЕЗ_ПОЯСНЕНИЯ =
  'Причина «иное» без пояснения не говорит ничего ни рекрутёру, ни проверяющему. Напишите, что именно произошло.';
export const НУЖНО_ОСНОВАНИЕ =
  'Правовое основание указывает заказчик, система его не придумывает: назовите документ или решение, на котором встанет запись.';
export const НЕ_НАЙДЕНО =
  'Показать, что предложила модель, не удалось. Форма работает: решение сохранится, но причину и основание придётся заполнить самому.';

export const ужеРешено = (title: string) =>
  `По этому предложению решение уже принято: «${title}». Решения принимаются один раз.`;

/** The model's reason when it is one of the six, else null. */
export function причинаМодели(suggested: string | null | undefined): BlacklistReason | null {
  const t = suggested?.trim() ?? '';
  return (BLACKLIST_REASONS as readonly string[]).includes(t) ? (t as BlacklistReason) : null;
}

export interface ПоляРешения {
  исход: string;
  причина: string;
  уточнение: string;
  основание: string;
  регион: string;
}

export type ОшибкиРешения = Partial<Record<'исход' | 'причина' | 'уточнение' | 'основание', string>>;

/** The decision's body, or every refusal of it at once. */
export function телоРешения(
  п: ПоляРешения,
  модель: BlacklistReason | null,
): { тело: DraftDecisionIn } | { ошибки: ОшибкиРешения } {
  const исход = ИСХОДЫ.find((и) => и.value === п.исход)?.value;
  if (!исход) return { ошибки: { исход: НУЖНО_РЕШЕНИЕ } };
  if (исход !== 'to_blacklist') {
    return { тело: { verdict: исход } };
  }
  const выбрана = причинаМодели(п.причина === NO_VALUE ? null : п.причина);
  const действует = выбрана ?? модель;
  const ошибки: ОшибкиРешения = {};
  if (!действует) ошибки.причина = НУЖНА_ПРИЧИНА;
  if (действует === 'other' && п.уточнение.trim() === '') ошибки.уточнение = ИНОЕ_БЕЗ_ПОЯСНЕНИЯ;
  if (п.основание.trim().length < 3) ошибки.основание = НУЖНО_ОСНОВАНИЕ;
  if (Object.keys(ошибки).length > 0) return { ошибки };
  return {
    тело: {
      verdict: исход,
      reason: выбрана,
      reason_note: п.уточнение.trim() === '' ? null : п.уточнение.trim(),
      legal_basis: п.основание.trim(),
      region: п.регион.trim() === '' ? null : п.регион.trim(),
    },
  };
}

const ПРИЧИНЫ = BLACKLIST_REASONS.map((r) => ({ value: r, label: BLACKLIST_REASON_TITLES[r] }));

function Шапка({ pending, draft }: { pending: boolean; draft: BlacklistDraftOut | undefined }) {
  if (pending) return <Skeleton className="h-5 w-2/3" />;
  if (!draft)
    return (
      <Hint.Root hasError role="alert">
        {НЕ_НАЙДЕНО}
      </Hint.Root>
    );
  return (
    <p className="text-paragraph-sm text-text-strong-950">
      {имяПредложения(draft)}
      {draft.phone_normalized?.trim() ? ` · ${draft.phone_normalized.trim()}` : ''}
    </p>
  );
}

export function DraftDecisionPanel({ draftId, onClose }: { draftId: string; onClose: () => void }) {
  const все = useDraftsQuery({});
  const нетПрава = useNoRight('hiring.blacklist.edit', {
    что: 'принимать решения по предложениям',
    кто: 'Это делают рекрутёр и администратор системы.',
    отказ: НЕТ_ПРАВА,
  });
  const решение = useOneAction(useDecideDraftMutation(), {
    pendingText: УЖЕ_ОТПРАВЛЕНО,
    remember: `${PANEL_DRAFT_DECISION}:${draftId}`,
  });
  const draft = все.data?.items.find((d) => d.id === draftId);
  const модель = причинаМодели(draft?.suggested_reason);
  const [п, setП] = useState<ПоляРешения>({
    исход: NO_VALUE,
    причина: NO_VALUE,
    уточнение: '',
    основание: '',
    регион: '',
  });
  const [ошибки, setОшибки] = useState<ОшибкиРешения>({});
  const [отказ, setОтказ] = useState<string | null>(null);
  const поле = (имя: keyof ПоляРешения) => (value: string) => setП((x) => ({ ...x, [имя]: value }));
  const решено = draft !== undefined && draft.verdict !== 'pending';
  const выбранИсход = ИСХОДЫ.find((и) => и.value === п.исход);
  const действует = (п.причина === NO_VALUE ? null : причинаМодели(п.причина)) ?? модель;

  const отправить = () =>
    решение.run(
      (key) => {
        if (решено) {
          setОшибки({});
          setОтказ(ужеРешено(draft.verdict_title));
          return NOT_SENT;
        }
        setОтказ(null);
        const готово = телоРешения(п, модель);
        setОшибки('ошибки' in готово ? готово.ошибки : {});
        return 'ошибки' in готово ? NOT_SENT : { draftId, body: готово.тело, key };
      },
      { onSuccess: onClose },
    );
  const сервер = (имя: string) => fieldError(решение.error, имя);

  return (
    <PanelForm
      label="Решение по предложению"
      action={решение}
      noRight={нетПрава}
      fields={
        п.исход === 'to_blacklist'
          ? ['verdict', 'reason', 'reason_note', 'legal_basis', 'region']
          : ['verdict']
      }
      submitText="Принять решение"
      busyText="Сохраняем…"
      onCancel={onClose}
      onSubmit={отправить}
      beforeButtons={<RefusalLine text={отказ} />}
    >
      <Шапка pending={все.isPending} draft={draft} />
      {решено && (
        <Hint.Root hasError role="status">
          По этому предложению уже принято решение «{draft.verdict_title}». Решения принимаются один раз, и
          новое сервер не примет.
        </Hint.Root>
      )}
      <SelectField
        id="decision-verdict"
        label="Решение"
        required
        value={п.исход}
        onChange={поле('исход')}
        options={ИСХОДЫ}
        placeholder="Выберите решение"
        error={ошибки.исход ?? сервер('verdict')}
        hint={
          выбранИсход
            ? выбранИсход.следствие
            : 'Автоматического пути из предложения в чёрный список нет: решение принимает человек.'
        }
      />
      {п.исход === 'to_blacklist' && (
        <>
          <SelectField
            id="decision-reason"
            label="Причина"
            value={п.причина}
            onChange={поле('причина')}
            options={ПРИЧИНЫ}
            noneLabel={
              модель ? `Оставить предложенную моделью: ${BLACKLIST_REASON_TITLES[модель]}` : 'Не выбрана'
            }
            placeholder="Выберите причину"
            error={ошибки.причина ?? сервер('reason')}
            hint={
              модель
                ? 'Причину предложила модель. Оставьте её или смените: последнее слово за вами.'
                : 'Модель причину не предложила — выберите её сами.'
            }
          />
          <TextArea
            id="decision-note"
            label="Уточнение причины"
            required={действует === 'other'}
            rows={2}
            value={п.уточнение}
            onChange={поле('уточнение')}
            placeholder="Что именно произошло, коротко"
            error={ошибки.уточнение ?? сервер('reason_note')}
            hint="Не заполните — в запись уйдёт текст исходного сообщения из переписки."
          />
          <TextArea
            id="decision-basis"
            label="Правовое основание"
            required
            rows={2}
            value={п.основание}
            onChange={поле('основание')}
            placeholder="Например: акт от 12.08.2026, объяснительная, приказ № 14"
            error={ошибки.основание ?? сервер('legal_basis')}
            hint="Указывает заказчик: система оснований не придумывает."
          />
          <TextField
            id="decision-region"
            label="Регион"
            value={п.регион}
            onChange={поле('регион')}
            placeholder="Ханты-Мансийский АО"
            error={сервер('region')}
            hint="Помогает отличить однофамильцев при сверке. Список при этом общий по всей группе юрлиц."
          />
        </>
      )}
    </PanelForm>
  );
}
