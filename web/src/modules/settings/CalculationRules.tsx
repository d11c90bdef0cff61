// The block «Правила расчёта»: every setting the server sends, one row each, in the server's order,
// each row with its own control and its own save.
// Decisions:
// - One list, not blocks by kind: the server sends each setting with its kind, so a new setting
//   needs no new block. The control is chosen by `./rules`.
// - A switch and a choice send at once; a free value has its own "Сохранить". While a row's save
//   is on its way the control shows what was sent, and a second change is refused in words.
// - A row's text is taken once, when the row first appears: a refetch on window focus must not
//   overwrite what the person is typing, nor put back a value the server refused.
// - Without `core.setting.edit` nothing is sent: the row says who changes rules, and the switch
//   and the choice keep the server's value. A permitted attempt clears that line.
// - A refused save shows the server's envelope under its row; the row keeps the typed text.
import { RiEqualizerLine } from '@remixicon/react';
import { useState } from 'react';
import type { SettingOut } from '@/shared/api/endpoints/settings';
import { useAuthStore } from '@/shared/auth/store';
import { can } from '@/shared/rbac/permissions';
import { Block } from '@/shared/ui/block';
import * as Button from '@/shared/ui/button';
import { ScreenState, Skeleton } from '@/shared/ui/screen-state';
import { SelectField } from '@/shared/ui/select-field';
import * as Switch from '@/shared/ui/switch';
import { TextField } from '@/shared/ui/text-field';
import { ЕЩЁ_ИДЁТ, ОтказИОшибка } from './components/Отказ';
import { useSaveSetting, useSettings } from './queries';
import { безКавычек, включена, видНастройки, значениеДляОтправки, текстНастройки } from './rules';

export const ПРАВО_ПРАВИЛ = 'core.setting.edit';
export const НЕТ_ПРАВА_ПРАВИЛ = 'Правила расчёта меняет администратор: они действуют на всех сразу.';
export const НАСТРОЕК_НЕТ =
  'Настроек нет ни одной. Так не бывает: они заводятся миграцией, значит система развёрнута не до конца — скажите администратору.';

export function CalculationRulesBlock() {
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
        isEmpty={(d) => d.items.length === 0}
        loading={<Skeleton className="h-40 w-full" />}
        empty={<p className="text-paragraph-sm text-text-sub-600">{НАСТРОЕК_НЕТ}</p>}
        onRetry={() => void настройки.refetch()}
      >
        {(d) => (
          <ul className="flex flex-col divide-y divide-stroke-soft-200" aria-label="Правила расчёта">
            {d.items.map((н) => (
              <li key={н.key} className="py-3 first:pt-0 last:pb-0" data-настройка={н.key}>
                <SettingRow настройка={н} можно={можно} />
              </li>
            ))}
          </ul>
        )}
      </ScreenState>
    </Block>
  );
}

export function SettingRow({ настройка: н, можно }: { настройка: SettingOut; можно: boolean }) {
  const сохранение = useSaveSetting();
  const [отказ, setОтказ] = useState<string | null>(null);
  const [набрано, setНабрано] = useState(() => текстНастройки(н));
  const id = `setting-${н.key}`;
  const вид = видНастройки(н);
  const отправлено = сохранение.isPending ? сохранение.variables?.value : undefined;

  const отправить = (value: string) => {
    if (!можно) return setОтказ(НЕТ_ПРАВА_ПРАВИЛ);
    if (сохранение.isPending) return setОтказ(ЕЩЁ_ИДЁТ);
    setОтказ(null);
    сохранение.mutate({ key: н.key, value });
  };

  const подпись = <ОтказИОшибка отказ={отказ} ошибка={сохранение.isPending ? null : сохранение.error} />;

  if (вид === 'переключатель') {
    const вкл = включена(отправлено ?? н.value);
    return (
      <div className="flex flex-col gap-2">
        <div className="flex items-start gap-3">
          <Switch.Root
            id={id}
            checked={вкл}
            onCheckedChange={(next) => отправить(next ? 'true' : 'false')}
            aria-describedby={н.description ? `${id}-описание` : undefined}
            aria-busy={сохранение.isPending || undefined}
            className="mt-0.5"
          />
          <div className="flex min-w-0 flex-col gap-0.5">
            <label htmlFor={id} className="cursor-pointer text-label-sm text-text-strong-950">
              {н.title}
            </label>
            {н.description && (
              <p id={`${id}-описание`} className="text-paragraph-xs text-text-sub-600">
                {н.description}
              </p>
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
          onChange={отправить}
          options={(н.options ?? []).map((o) => ({ value: o.value, label: o.title }))}
          placeholder="выберите значение"
          hint={н.description ?? undefined}
        />
        {подпись}
      </div>
    );
  }

  return (
    <form
      className="flex flex-col gap-2"
      noValidate
      onSubmit={(e) => {
        e.preventDefault();
        отправить(значениеДляОтправки(н, набрано));
      }}
    >
      <div className="flex flex-wrap items-start gap-3">
        <div className="min-w-56 max-w-xl flex-1">
          <TextField
            id={id}
            label={н.title}
            value={набрано}
            onChange={setНабрано}
            inputMode={н.value_kind === 'string' ? undefined : 'decimal'}
            hint={н.description ?? undefined}
          />
        </div>
        <Button.Root
          type="submit"
          variant="neutral"
          mode="stroke"
          size="small"
          className="mt-6"
          aria-busy={сохранение.isPending || undefined}
        >
          {сохранение.isPending ? 'Сохраняем…' : 'Сохранить'}
        </Button.Root>
      </div>
      {подпись}
    </form>
  );
}

export { CalculationRulesBlock as ПравилаРасчёта, SettingRow as Настройка };
