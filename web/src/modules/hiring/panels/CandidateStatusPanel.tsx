// The panel «Смена этапа воронки». A panel: a stage goes back and forth; only promotion is
// irreversible, and it lives in its own dialog.
// Decisions:
// - «Оформлен» is never offered: it is set only by promotion to an employee, which creates the
//   employee card; the body's type cannot carry it either.
// - A rejection needs a reason from the fixed list: the funnel's losses are counted by it, and free
//   text cannot be counted.
// - "From A to A" is refused: it adds nothing to the history.
// - The card's line is drawn only when the card reads; a card that cannot be read (a link to a
//   person no longer visible) leaves the place empty instead of a skeleton that never resolves.
// - The explanation is optional on the service but worded so that people fill it in.
// - The press goes through the action layer with the form's key, under the candidate's identity:
//   a double press writes one history line, and the panel closed while the change travels says,
//   opened again, what became of it.
import { useState } from 'react';
import { fieldError, NOT_SENT, PanelForm, useOneAction } from '@/shared/forms';
import { Skeleton } from '@/shared/ui/screen-state';
import { NO_VALUE, SelectField } from '@/shared/ui/select-field';
import { TextArea } from '@/shared/ui/text-area';
import {
  REJECTION_REASONS,
  SETTABLE_STATUSES,
  type CandidateStatus,
  type CandidateStatusChangeIn,
  type RejectionReason,
  type SettableStatus,
} from '../api/candidates';
import { CANDIDATE_STATUS_TITLES, candidateStatusTitle, REJECTION_REASON_TITLES } from '../dictionaries';
import { КТО_ПРАВИТ, ПРАВО_ПРАВКИ, useNoRight } from '../components/gate';
import { useCandidateQuery, useCandidateStatusMutation } from '../queries';
import { PANEL_CANDIDATE_STATUS } from '../route';
import { displayName } from '../components/candidate-name';

export const НЕТ_ПРАВА =
  'Менять этап может рекрутёр и кадры. Попросите администратора выдать право на правку карточек.';
export const УЖЕ_МЕНЯЕТСЯ = 'Этап уже меняется, ждём ответ сервера. Второй запрос не отправляем.';
export const ВЫБЕРИТЕ_ЭТАП = 'Выберите новый этап — иначе непонятно, куда двигать кандидата.';
export const НУЖНА_ПРИЧИНА =
  'При отказе причина обязательна: по ней потом считают, почему люди не доходят до объекта.';

export function ужеНаЭтапе(этап: CandidateStatus): string {
  return `Кандидат уже на этапе «${CANDIDATE_STATUS_TITLES[этап]}». Выберите другой — запись «из А в А» истории ничего не добавит.`;
}

/** The body's fields this form shows the server's texts under (the reason's select only for a rejection). */
const ПОЛЯ = ['status', 'reason'] as const;
const ПОЛЯ_ОТКАЗА = ['status', 'rejection_reason', 'reason'] as const;

const ЭТАПЫ = SETTABLE_STATUSES.map((s) => ({ value: s, label: CANDIDATE_STATUS_TITLES[s] }));
const ПРИЧИНЫ = REJECTION_REASONS.map((r) => ({ value: r, label: REJECTION_REASON_TITLES[r] }));

function этапИзВыбора(value: string): SettableStatus | null {
  return (SETTABLE_STATUSES as readonly string[]).includes(value) ? (value as SettableStatus) : null;
}

export function CandidateStatusPanel({ candidateId, onClose }: { candidateId: string; onClose: () => void }) {
  const кандидат = useCandidateQuery(candidateId);
  const нетПрава = useNoRight(ПРАВО_ПРАВКИ, {
    что: 'менять этап воронки',
    кто: КТО_ПРАВИТ,
    отказ: НЕТ_ПРАВА,
  });
  const смена = useOneAction(useCandidateStatusMutation(candidateId), {
    pendingText: УЖЕ_МЕНЯЕТСЯ,
    remember: `${PANEL_CANDIDATE_STATUS}:${candidateId}`,
  });
  const [этап, setЭтап] = useState(NO_VALUE);
  const [причина, setПричина] = useState(NO_VALUE);
  const [пояснение, setПояснение] = useState('');
  const [ошибкаЭтапа, setОшибкаЭтапа] = useState<string | null>(null);
  const [ошибкаПричины, setОшибкаПричины] = useState<string | null>(null);

  const отправить = () =>
    смена.run(
      (key) => {
        const новый = этапИзВыбора(этап);
        const текущий = кандидат.data?.status;
        const ошибкаЭ = !новый ? ВЫБЕРИТЕ_ЭТАП : текущий === новый ? ужеНаЭтапе(новый) : null;
        const код = REJECTION_REASONS.find((r) => r === причина) ?? null;
        const ошибкаП = новый === 'rejected' && !код ? НУЖНА_ПРИЧИНА : null;
        setОшибкаЭтапа(ошибкаЭ);
        setОшибкаПричины(ошибкаП);
        if (ошибкаЭ || ошибкаП || !новый) return NOT_SENT;
        const body: CandidateStatusChangeIn = {
          status: новый,
          reason: пояснение.trim() === '' ? null : пояснение.trim(),
          rejection_reason: новый === 'rejected' ? (код as RejectionReason) : null,
        };
        return { body, key };
      },
      { onSuccess: onClose },
    );

  return (
    <PanelForm
      label="Смена этапа воронки"
      action={смена}
      noRight={нетПрава}
      fields={этап === 'rejected' ? ПОЛЯ_ОТКАЗА : ПОЛЯ}
      submitText="Сменить этап"
      busyText="Меняем этап…"
      onCancel={onClose}
      onSubmit={отправить}
    >
      {кандидат.data ? (
        <p className="text-paragraph-sm text-text-sub-600">
          {displayName(кандидат.data.display_name)} · сейчас «{candidateStatusTitle(кандидат.data.status)}»
        </p>
      ) : кандидат.isPending ? (
        <Skeleton className="h-4 w-2/3" />
      ) : null}
      <SelectField
        id="cand-status-stage"
        label="Новый этап"
        required
        value={этап}
        onChange={setЭтап}
        options={ЭТАПЫ}
        placeholder="Выберите этап"
        error={ошибкаЭтапа ?? fieldError(смена.error, 'status')}
        hint="Этапа «оформлен» здесь нет: он ставится только переводом в сотрудники, на вкладке «Оформление»."
      />
      {этап === 'rejected' && (
        <SelectField
          id="cand-status-reason"
          label="Причина отказа"
          required
          value={причина}
          onChange={setПричина}
          options={ПРИЧИНЫ}
          placeholder="Выберите причину"
          error={ошибкаПричины ?? fieldError(смена.error, 'rejection_reason')}
          hint="Справочник, а не свободный текст: по нему считается, на каком шаге воронка теряет людей."
        />
      )}
      <TextArea
        id="cand-status-note"
        label="Пояснение"
        value={пояснение}
        onChange={setПояснение}
        error={fieldError(смена.error, 'reason')}
        placeholder="Например: попросил перезвонить после 15 числа"
        hint="Останется в истории этапов. Без него через полгода никто не вспомнит, почему этап сменился."
      />
    </PanelForm>
  );
}
