// The block «Правила расчёта»: every setting the server sends, one row each, in the server's order,
// each row with its own control and its own save.
// Decisions:
// - One list, not blocks by kind: the server sends each setting with its kind, so a new setting
//   needs no new block. The control is chosen by `./rules`.
// - A switch and a choice send at once; a free value has its own "Сохранить". Every save goes
//   through the action layer: while a row's save is on its way the control shows what was sent,
//   and a second change is refused in words.
// - A field the person has not edited shows the server's latest value; what they type stays over a
//   refetch (a refetch on window focus must not overwrite it, nor put back a refused value) until
//   a save of it succeeds. The text was once taken once from the restored cache, and a saved
//   1 500 read 1 000 after a reload.
// - Without `core.setting.edit` nothing is sent: the row says who changes rules, and the switch
//   and the choice keep the server's value. A permitted attempt clears that line.
// - A money value that is not whole roubles of zero or more is refused under the field with what
//   it takes; the server's field texts stand under the field; the rest of a refusal under the row.
// - Each row remembers its press by the setting's key: left while a save travelled, the row says
//   on return what became of it.
// - Each setting is read where its row draws it and fails its own row with the marker: a value that
//   came as a number or a title that did not come must not take the rules, or the section, down.
//   An option without its title shows its code.
import { RiEqualizerLine, RiErrorWarningFill } from '@remixicon/react';
import { useState } from 'react';
import type { SettingOut } from '@/shared/api/endpoints/settings';
import { readList, readOptionalText, readString, readText } from '@/shared/api/types';
import { useAuthStore } from '@/shared/auth/store';
import { fieldError, NOT_SENT, useOneAction } from '@/shared/forms';
import { can } from '@/shared/rbac/permissions';
import { Block } from '@/shared/ui/block';
import * as Hint from '@/shared/ui/hint';
import { ScreenState, Skeleton } from '@/shared/ui/screen-state';
import { RecordBoundary } from '@/shared/ui/unreadable';
import { SelectField } from '@/shared/ui/select-field';
import * as Switch from '@/shared/ui/switch';
import { TextField } from '@/shared/ui/text-field';
import { Outcome } from './components/Outcome';
import { SendButton } from './components/SendButton';
import { ЕЩЁ_ИДЁТ, useClearOnLeave } from './press';
import { useSaveSetting, useSettings } from './queries';
import { recordId, recordKey, ServerText } from '@/layout/server-record';
import {
  безКавычек,
  включена,
  видНастройки,
  значениеДляОтправки,
  текстНастройки,
  type ЗначениеПравила,
} from './rules';

const ПОЛЕ_ЗНАЧЕНИЯ = ['value'] as const;

export const ПРАВО_ПРАВИЛ = 'core.setting.edit';
export const НЕТ_ПРАВА_ПРАВИЛ = 'Правила расчёта меняет администратор: они действуют на всех сразу.';
export const НАСТРОЕК_НЕТ =
  'Настроек нет ни одной. Так не бывает: они заводятся миграцией, значит система развёрнута не до конца — скажите администратору.';

export function ПравилаРасчёта() {
  const permissions = useAuthStore((s) => s.permissions);
  const можно = can(permissions, ПРАВО_ПРАВИЛ);
  const настройки = useSettings();
  return (
    <Block
      title="Правила расчёта"
      icon={RiEqualizerLine}
      note="Меняются здесь, а не правкой кода: так обещано договором"
    >
      <ScreenState
        data={настройки.data}
        error={настройки.error}
        subject="настройки системы"
        isEmpty={(d) => readList(d.items).length === 0}
        loading={<Skeleton className="h-40 w-full" />}
        empty={<p className="text-paragraph-sm text-text-sub-600">{НАСТРОЕК_НЕТ}</p>}
        onRetry={() => void настройки.refetch()}
      >
        {(d) => (
          <ul className="flex flex-col divide-y divide-stroke-soft-200" aria-label="Правила расчёта">
            {readList(d.items).map((н, i) => (
              <li key={recordKey(н, i, 'key')} className="py-3 first:pt-0 last:pb-0" data-настройка={recordId(н, 'key')}>
                <RecordBoundary record={recordId(н, 'key')} resetKey={н}>
                  <Настройка настройка={н} можно={можно} />
                </RecordBoundary>
              </li>
            ))}
          </ul>
        )}
      </ScreenState>
    </Block>
  );
}

/** A setting as its row draws it; a field that cannot be drawn is refused, naming the field. */
function прочесть(н: SettingOut): SettingOut {
  return {
    key: readText(н.key, 'key'),
    title: readText(н.title, 'title'),
    value: readString(н.value, 'value'),
    value_kind: typeof н.value_kind === 'string' ? н.value_kind : 'string',
    description: readOptionalText(н.description, 'description'),
    options: readList(н.options).map((o) => {
      const value = readText(o?.value, 'options');
      return { value, title: readOptionalText(o.title, 'options') ?? value };
    }),
  };
}

export function Настройка({ настройка, можно }: { настройка: SettingOut; можно: boolean }) {
  const н = прочесть(настройка);
  const сохранение = useSaveSetting();
  const action = useOneAction(сохранение, { remember: `settings.rule:${н.key}`, pendingText: ЕЩЁ_ИДЁТ });
  useClearOnLeave(action.clear);
  const [набрано, setНабрано] = useState<string | null>(null);
  const [ошибкаПоля, setОшибкаПоля] = useState<string | null>(null);
  const id = `setting-${н.key}`;
  const вид = видНастройки(н);
  const отправлено = action.pending ? сохранение.variables?.value : undefined;
  const подПолем = ошибкаПоля ?? fieldError(action.error, 'value');

  const отправить = (прочесть: () => ЗначениеПравила) => {
    if (!можно) return action.refuse(НЕТ_ПРАВА_ПРАВИЛ);
    action.run(
      () => {
        const значение = прочесть();
        setОшибкаПоля(значение.ok ? null : значение.текст);
        return значение.ok ? { key: н.key, value: значение.value } : NOT_SENT;
      },
      { onSuccess: () => setНабрано(null) },
    );
  };
  const сразу = (value: string) => отправить(() => ({ ok: true, value }));

  const подпись = <Outcome action={action} fields={ПОЛЕ_ЗНАЧЕНИЯ} />;

  if (вид === 'переключатель') {
    const вкл = включена(отправлено ?? н.value);
    const описание = [н.description ? `${id}-описание` : null, подПолем ? `${id}-ошибка` : null]
      .filter(Boolean)
      .join(' ');
    return (
      <div className="flex flex-col gap-2">
        <div className="flex items-start gap-3">
          <Switch.Root
            id={id}
            checked={вкл}
            onCheckedChange={(next) => сразу(next ? 'true' : 'false')}
            aria-describedby={описание || undefined}
            aria-invalid={подПолем ? true : undefined}
            aria-busy={action.pending || undefined}
            className="mt-0.5"
          />
          <div className="flex min-w-0 flex-col gap-0.5">
            <label htmlFor={id} className="cursor-pointer text-label-sm text-text-strong-950">
              <ServerText>{н.title}</ServerText>
            </label>
            {н.description && (
              <p id={`${id}-описание`} className="text-paragraph-xs text-text-sub-600">
                <ServerText>{н.description}</ServerText>
              </p>
            )}
            {подПолем && (
              <Hint.Root id={`${id}-ошибка`} hasError>
                <Hint.Icon as={RiErrorWarningFill} />
                {подПолем}
              </Hint.Root>
            )}
          </div>
        </div>
        {подпись}
      </div>
    );
  }

  if (вид === 'выбор') {
    return (
      <div className="flex max-w-xl flex-col gap-2">
        <SelectField
          id={id}
          label={н.title}
          value={безКавычек(отправлено ?? н.value)}
          onChange={сразу}
          options={(н.options ?? []).map((o) => ({ value: o.value, label: o.title }))}
          placeholder="выберите значение"
          hint={н.description ?? undefined}
          error={подПолем}
        />
        {подпись}
      </div>
    );
  }

  const текст = набрано ?? текстНастройки(н);
  return (
    <form
      className="flex flex-col gap-2"
      noValidate
      onSubmit={(e) => {
        e.preventDefault();
        отправить(() => значениеДляОтправки(н, текст));
      }}
    >
      <div className="flex flex-wrap items-start gap-3">
        <div className="min-w-56 max-w-xl flex-1">
          <TextField
            id={id}
            label={н.title}
            value={текст}
            onChange={setНабрано}
            inputMode={н.value_kind === 'string' ? undefined : 'decimal'}
            hint={н.description ?? undefined}
            error={подПолем}
          />
        </div>
        <SendButton pending={action.pending} pendingText="Сохраняем…" look="quiet" className="mt-6">
          Сохранить
        </SendButton>
      </div>
      {подпись}
    </form>
  );
}
