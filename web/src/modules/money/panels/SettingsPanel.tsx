// The panel "Настройки подотчёта": one person's highlight threshold and whether accountability is
// on. The threshold only colours the desk row (an issue above it is allowed), so it asks no
// confirmation; switching off while the person holds money turns it into their debt and needs a
// written basis.
// Decisions:
// - Untouched fields show what holds now (the card's threshold in roubles, its switch).
// - The threshold is sent only when its text differs from what the field opened with, `is_active`
//   only when it differs from the card, the basis only when written: the field shows whole
//   roubles, and a save of an untouched 30 000,50 ₽ once rounded the stored threshold to 30 001.
// - The warning and the basis stand whenever the switch is off and the balance is not zero
//   (negative included), whatever the card said, so a person already off is never saved silently.
// - The save goes through the action layer under the form's key, remembered under the person: a
//   second press is refused in words, since two deactivations would leave unclear which made the
//   debt, and a repeat after a lost answer replays the first.
// - The saved line follows the answer: the new threshold, or where the carried balance went.
import { useState } from 'react';
import type { PanelContentProps } from '@/layout/panel-registry';
import type { Kopecks } from '@/shared/api/types';
import type { PersonCardOut, PersonSettingsIn } from '@/shared/api/endpoints/accountable';
import type { ApiError } from '@/shared/errors/api-error';
import { fieldError, NOT_SENT, PanelForm, useOneAction } from '@/shared/forms';
import { formatKopecks, formatRubles } from '@/shared/money/format';
import { parseRublesToKopecks } from '@/shared/money/parse';
import * as Alert from '@/shared/ui/alert';
import { CheckboxField } from '@/shared/ui/checkbox-field';
import * as Hint from '@/shared/ui/hint';
import { ScreenState, Skeleton } from '@/shared/ui/screen-state';
import { TextField } from '@/shared/ui/text-field';
import { RiErrorWarningFill } from '@remixicon/react';
import { usePerson, useUpdatePersonSettings } from '../queries';
import { PANEL_PERSON_SETTINGS } from '../route';
import { FieldErrorLine, ResultLine, type FormResult } from './AmountField';

export const ТЕКСТЫ_НАСТРОЕК = {
  порог: 'Порог пишется суммой: 30 000 или 30 000,50. Пусто — порога нет.',
  основание:
    'Основание обязательно: человек уходит с пульта вместе с остатком, и без слова о том, почему, этого потом не объяснить.',
  ждём: 'Настройки уже сохраняются, ждём ответ сервера. Второй запрос не отправляем.',
  обновился: ' Пульт обновился: строка красится по новому порогу.',
} as const;

export const МИНИМУМ_ОСНОВАНИЯ_ВЫКЛЮЧЕНИЯ = 3;

export const предупреждениеВыключения = (сумма: Kopecks) =>
  `На человеке висит ${formatRubles(сумма)}. При выключении эта сумма станет его личным долгом и удержится из окончательного расчёта. Пока по долгу не принято решение — списать или удержать, — рассчитать человека окончательно будет нельзя.`;

export interface ПоляНастроек {
  порог: string;
  действует: boolean;
  основание: string;
}

export type ТелоНастроек =
  { ok: true; body: PersonSettingsIn } | { ok: false; поле: 'порог' | 'основание'; текст: string };

/** Whether the switch stands off for a person who holds (or is owed) money. */
export function выключениеСОстатком(card: PersonCardOut, действует: boolean): boolean {
  return !действует && card.balance.unconfirmed_balance !== 0;
}

/** What the threshold field shows before it is touched: the card's threshold in whole roubles. */
export function порогНаКарточке(card: PersonCardOut): string {
  return card.soft_limit === null ? '' : formatKopecks(card.soft_limit);
}

/** The body of a save, or the field that refuses it. */
export function телоНастроек(card: PersonCardOut, поля: ПоляНастроек): ТелоНастроек {
  const body: PersonSettingsIn = {};
  if (поля.порог !== порогНаКарточке(card)) {
    const текст = поля.порог.trim();
    let soft_limit: Kopecks | null = null;
    if (текст !== '') {
      const r = parseRublesToKopecks(текст);
      if (!r.ok || r.value <= 0) return { ok: false, поле: 'порог', текст: ТЕКСТЫ_НАСТРОЕК.порог };
      soft_limit = r.value;
    }
    body.soft_limit = soft_limit;
  }
  if (поля.действует !== card.is_active) body.is_active = поля.действует;
  const основание = поля.основание.trim();
  if (выключениеСОстатком(card, поля.действует) && основание.length < МИНИМУМ_ОСНОВАНИЯ_ВЫКЛЮЧЕНИЯ)
    return { ok: false, поле: 'основание', текст: ТЕКСТЫ_НАСТРОЕК.основание };
  if (основание !== '') body.basis = основание;
  return { ok: true, body };
}

/** The saved line: where a carried balance went, or what the threshold is now. */
export function итогНастроек(ответ: PersonCardOut): FormResult {
  const долг = ответ.carried_to_debt ?? null;
  if (долг !== null && долг > 0)
    return {
      text: `Остаток ${formatRubles(долг)} переведён человеку личным долгом: он удержится из окончательного расчёта. Долг виден в его карточке и в реестре долгов.`,
      tone: 'success',
    };
  const порог =
    ответ.soft_limit === null
      ? 'Порог снят: строка не покраснеет ни при какой сумме.'
      : `Порог теперь ${formatKopecks(ответ.soft_limit)}.`;
  return { text: `${порог}${ТЕКСТЫ_НАСТРОЕК.обновился}`, tone: 'success' };
}

export function SettingsPanel({ id, onClose }: PanelContentProps) {
  const card = usePerson(id);
  return (
    <ScreenState
      data={card.data}
      error={card.error as ApiError | null}
      subject="карточку подотчётного лица"
      isEmpty={() => false}
      empty={null}
      onRetry={() => void card.refetch()}
      loading={<Skeleton className="h-40 w-full" />}
    >
      {(данные) => <SettingsForm card={данные} onClose={onClose} />}
    </ScreenState>
  );
}

function SettingsForm({ card, onClose }: { card: PersonCardOut; onClose: () => void }) {
  const action = useOneAction(useUpdatePersonSettings(), {
    pendingText: ТЕКСТЫ_НАСТРОЕК.ждём,
    remember: `money.${PANEL_PERSON_SETTINGS}:${card.id}`,
  });
  const [порог, setПорог] = useState<string | null>(null);
  const [действует, setДействует] = useState<boolean | null>(null);
  const [основание, setОснование] = useState('');
  const [ошибка, setОшибка] = useState<{ поле: 'порог' | 'основание'; текст: string } | null>(null);
  const [итог, setИтог] = useState<FormResult | null>(null);
  const сбой = (name: string) => fieldError(action.error, name) ?? null;

  const поля: ПоляНастроек = {
    порог: порог ?? порогНаКарточке(card),
    действует: действует ?? card.is_active,
    основание,
  };
  const тронуто = () => setИтог(null);
  const сОстатком = выключениеСОстатком(card, поля.действует);

  const отправить = () =>
    action.run(
      (key) => {
        const тело = телоНастроек(card, поля);
        setОшибка(тело.ok ? null : { поле: тело.поле, текст: тело.текст });
        if (!тело.ok) return NOT_SENT;
        setИтог(null);
        return { personId: card.id, body: тело.body, idempotencyKey: key };
      },
      {
        onSuccess: (ответ) => {
          if (ответ) setИтог(итогНастроек(ответ));
        },
      },
    );

  return (
    <PanelForm
      label="Настройки подотчёта"
      action={action}
      above={<p className="text-paragraph-xs text-text-sub-600">{card.employee_name}</p>}
      onSubmit={отправить}
      onCancel={onClose}
      submitText="Сохранить"
      busyText="Сохраняем…"
      cancelText={итог ? 'Закрыть' : 'Отмена'}
      fields={сОстатком ? ['soft_limit', 'is_active', 'basis'] : ['soft_limit', 'is_active']}
      beforeButtons={
        <>
          <ResultLine result={итог} />
          {action.pending && (
            <Hint.Root>
              <Hint.Icon as={RiErrorWarningFill} />
              Сохраняем…
            </Hint.Root>
          )}
        </>
      }
    >
      <TextField
        id="person-soft-limit"
        label="Порог подсветки"
        inputMode="decimal"
        autoComplete="off"
        placeholder="30 000"
        value={поля.порог}
        onChange={(v) => {
          setПорог(v);
          тронуто();
          if (ошибка?.поле === 'порог') setОшибка(null);
        }}
        error={ошибка?.поле === 'порог' ? ошибка.текст : сбой('soft_limit')}
        hint="Выше него строка на пульте краснеет. Это не запрет: выдать сверх можно. Пусто — порога нет, строка не покраснеет ни при какой сумме."
      />
      <div className="flex flex-col gap-1">
        <CheckboxField
          id="person-active"
          label="Подотчётность действует"
          checked={поля.действует}
          onCheckedChange={(v) => {
            setДействует(v);
            тронуто();
          }}
          hint="Выключенное лицо уходит с пульта. История выдач и остаток остаются на месте."
        />
        <FieldErrorLine id="person-active" error={сбой('is_active')} />
      </div>
      {сОстатком && (
        <>
          <Alert.Root variant="lighter" status="warning" size="small">
            <Alert.Icon />
            {предупреждениеВыключения(card.balance.unconfirmed_balance)}
          </Alert.Root>
          <TextField
            id="person-settings-basis"
            label="Основание"
            required
            placeholder="уволен, остаток разбираем отдельно"
            value={основание}
            onChange={(v) => {
              setОснование(v);
              if (ошибка?.поле === 'основание') setОшибка(null);
            }}
            error={ошибка?.поле === 'основание' ? ошибка.текст : сбой('basis')}
            hint="Попадёт в журнал."
          />
        </>
      )}
    </PanelForm>
  );
}
