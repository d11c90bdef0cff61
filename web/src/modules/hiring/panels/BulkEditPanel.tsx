// The panel «Изменить у всех» (id = account id): one edit of every placed ad of an account (a text
// replacement, a new title or place of work, optionally in one city), previewed, then applied once.
// Decisions:
// - The preview changes nothing; «Применить» exists only while a preview shows a change, and never
//   after an applied answer, since a second apply of "60/30" → "60/30 и 45/45" writes it twice.
// - Any field change removes the result with its button, and an answer for changed fields is not
//   shown, so a result is never applied to figures that no longer hold.
// - While an apply is pending every press is refused in words, the preview too (it would count a
//   half-changed set); both go through the action layer, apply with the form's key and the
//   account's identity, previews keyless and one at a time.
// - The apply sends the previewed body with `apply` true; with obstacles it stays open, without it
//   closes (vacancies refetched only if something applied). Obstacles are the server's, listed as
//   sent; old text is struck through. `replace` goes as typed, only with a search text; nothing to
//   change (a city alone only narrows) is refused before sending.
import { RiErrorWarningFill, RiInformationFill } from '@remixicon/react';
import { useRef, useState, type FormEvent } from 'react';
import {
  EarlierPress,
  fieldError,
  RefusalLine,
  RightWarning,
  ServerRefusal,
  useOneAction,
} from '@/shared/forms';
import * as Alert from '@/shared/ui/alert';
import * as Button from '@/shared/ui/button';
import { TextArea } from '@/shared/ui/text-area';
import { TextField } from '@/shared/ui/text-field';
import type { BulkEditIn, BulkEditOut } from '../api/platform';
import { безПрава, useCan } from '../components/gate';
import { useBulkEditMutation } from '../queries';
import { PANEL_BULK_EDIT } from '../route';

const PUBLISH_OWNER = 'Вакансии на площадке ведёт рекрутёр — попросите его.';

export const НЕТ_ПРАВА = `Права менять вакансии на площадке у вас нет. ${PUBLISH_OWNER}`;
export const НЕЧЕГО_МЕНЯТЬ =
  'Нечего менять: заполните хотя бы одно поле — замену в тексте, заголовок или место работы.';
export const УЖЕ_ПРИМЕНЯЕТСЯ = 'Правка уже применяется, ждём ответ площадки. Второй раз не отправляем.';
export const ПРЕДПРОСМОТР_ПОСЛЕ =
  'Правка уже применяется, ждём ответ площадки. Посмотреть, что получится, можно будет после её ответа.';

export interface ПоляПравки {
  city: string;
  find: string;
  replace: string;
  title: string;
  workplace: string;
}

const ПУСТО: ПоляПравки = { city: '', find: '', replace: '', title: '', workplace: '' };

/** The request body: trimmed fields or null; `replace` as typed, only with a search text. */
export function телоПравки(accountId: string, п: ПоляПравки, apply: boolean): BulkEditIn {
  const илиNull = (t: string) => (t.trim() === '' ? null : t.trim());
  const find = илиNull(п.find);
  return {
    account_id: accountId,
    vacancy_ids: null,
    city: илиNull(п.city),
    title: илиNull(п.title),
    body: null,
    workplace: илиNull(п.workplace),
    find,
    replace: find === null ? null : п.replace,
    apply,
  };
}

/** Whether the body changes anything at all (the city only narrows). */
export function естьЧтоМенять(тело: Pick<BulkEditIn, 'find' | 'title' | 'workplace'>): boolean {
  return тело.find !== null || тело.title !== null || тело.workplace !== null;
}

/** The result's sentence. */
export function итогПравки(
  r: Pick<BulkEditOut, 'total' | 'меняется' | 'с_помехой' | 'применено' | 'применяли'>,
): string {
  const основа = r.применяли
    ? `Изменено ${r.применено} из ${r.total}.`
    : `Под отбор попало ${r.total}, изменится ${r.меняется}.`;
  return r.с_помехой > 0 ? `${основа} Не пройдёт ${r.с_помехой} — причины ниже.` : основа;
}

export function BulkEditPanel({ accountId, onClose }: { accountId: string; onClose: () => void }) {
  const можно = useCan('hiring.avito.publish');
  const предпросмотрМ = useBulkEditMutation();
  const применениеМ = useBulkEditMutation();
  const [п, setП] = useState<ПоляПравки>(ПУСТО);
  const [итог, setИтог] = useState<{ ответ: BulkEditOut; тело: BulkEditIn } | null>(null);
  const [отказ, setОтказ] = useState<string | null>(null);
  const версия = useRef(0);
  const предпросмотр = useOneAction(предпросмотрМ);
  const применение = useOneAction(применениеМ, {
    pendingText: УЖЕ_ПРИМЕНЯЕТСЯ,
    remember: `${PANEL_BULK_EDIT}:${accountId}`,
  });

  const поставить = (k: keyof ПоляПравки) => (v: string) => {
    версия.current += 1;
    setП((was) => ({ ...was, [k]: v }));
    setИтог(null);
  };

  const посмотреть = (e: FormEvent) => {
    e.preventDefault();
    if (!можно) return setОтказ(НЕТ_ПРАВА);
    if (применение.pending) return setОтказ(ПРЕДПРОСМОТР_ПОСЛЕ);
    const тело = телоПравки(accountId, п, false);
    if (!естьЧтоМенять(тело)) return setОтказ(НЕЧЕГО_МЕНЯТЬ);
    setОтказ(null);
    применение.clear();
    const при = версия.current;
    предпросмотр.run(() => ({ body: тело }), {
      // A preview for fields changed since its press is stale and is not shown.
      onSuccess: (ответ) => {
        if (ответ && при === версия.current) setИтог({ ответ, тело });
      },
    });
  };

  const применить = () => {
    if (!итог || итог.ответ.применяли) return;
    if (!можно) return setОтказ(НЕТ_ПРАВА);
    if (предпросмотр.pending) return setОтказ(УЖЕ_ПРИМЕНЯЕТСЯ);
    setОтказ(null);
    const тело = итог.тело;
    применение.run((key) => ({ body: { ...тело, apply: true }, key }), {
      onSuccess: (ответ) => {
        if (!ответ) return;
        if (ответ.с_помехой === 0) return onClose();
        setИтог({ ответ, тело });
      },
    });
  };

  const ответ = итог?.ответ;
  const можноПрименить = ответ !== undefined && !ответ.применяли && ответ.меняется > 0;
  const ошибка = применение.error ?? предпросмотр.error;
  const сервер = (имя: keyof ПоляПравки) => fieldError(ошибка, имя);

  return (
    <form className="flex flex-col gap-4" onSubmit={посмотреть} noValidate aria-label="Изменить у всех">
      <p className="text-paragraph-sm text-text-sub-600">
        Правка уходит на площадку по каждому размещённому объявлению записи. Черновики не трогаются: менять на
        площадке у них нечего.
      </p>
      {!можно && <RightWarning>{безПрава('менять вакансии на площадке', PUBLISH_OWNER)}</RightWarning>}
      <EarlierPress state={применение} />
      <TextField
        id="bulk-city"
        label="Только город"
        value={п.city}
        onChange={поставить('city')}
        placeholder="Пусто — все города записи"
        error={сервер('city')}
      />
      <TextField
        id="bulk-find"
        label="Найти в тексте"
        value={п.find}
        onChange={поставить('find')}
        placeholder="60/30"
        error={сервер('find')}
      />
      <TextArea
        id="bulk-replace"
        label="Заменить на"
        rows={2}
        value={п.replace}
        onChange={поставить('replace')}
        placeholder="45/45"
        error={сервер('replace')}
      />
      <TextField
        id="bulk-title"
        label="Новый заголовок"
        value={п.title}
        onChange={поставить('title')}
        placeholder="Пусто — заголовок не трогаем"
        error={сервер('title')}
      />
      <TextField
        id="bulk-workplace"
        label="Новое место работы"
        value={п.workplace}
        onChange={поставить('workplace')}
        placeholder="Пусто — место работы не трогаем"
        error={сервер('workplace')}
      />
      <div className="flex flex-col gap-3">
        <RefusalLine text={отказ ?? применение.refusal ?? предпросмотр.refusal} />
        <ServerRefusal error={ошибка} placed={ПОЛЯ} />
        {ответ && <Итог ответ={ответ} />}
        <div className="flex flex-wrap items-center gap-2">
          <Button.Root
            variant={можноПрименить ? 'neutral' : 'primary'}
            mode={можноПрименить ? 'stroke' : 'filled'}
            size="small"
            type="submit"
            aria-busy={предпросмотр.pending || undefined}
          >
            {предпросмотр.pending ? 'Считаем…' : 'Посмотреть, что получится'}
          </Button.Root>
          {можноПрименить && (
            <Button.Root
              variant="primary"
              mode="filled"
              size="small"
              type="button"
              aria-busy={применение.busy || undefined}
              onClick={применить}
            >
              {применение.busy ? 'Меняем…' : `Применить к ${ответ.меняется}`}
            </Button.Root>
          )}
          <Button.Root variant="neutral" mode="stroke" size="small" type="button" onClick={onClose}>
            Закрыть
          </Button.Root>
        </div>
      </div>
    </form>
  );
}

/** The fields whose server texts stand under the form's own fields. */
const ПОЛЯ: readonly (keyof ПоляПравки)[] = ['city', 'find', 'replace', 'title', 'workplace'];

function Итог({ ответ }: { ответ: BulkEditOut }) {
  const помехи = ответ.items.filter((r) => r.помеха).slice(0, 8);
  const перемены = ответ.items.filter((r) => r.меняется && !r.помеха).slice(0, 5);
  const есть = ответ.с_помехой > 0;
  return (
    <Alert.Root
      variant="lighter"
      status={есть ? 'warning' : 'information'}
      size="small"
      role="status"
      data-итог-правки={ответ.применяли ? 'применили' : 'предпросмотр'}
    >
      <Alert.Icon as={есть ? RiErrorWarningFill : RiInformationFill} />
      <div className="flex min-w-0 flex-col gap-2">
        <p>{итогПравки(ответ)}</p>
        {помехи.length > 0 && (
          <ul className="flex flex-col gap-1">
            {помехи.map((r) => (
              <li key={r.id} data-помеха={r.id}>
                {r.title}, {r.city} — {r.помеха}
              </li>
            ))}
          </ul>
        )}
        {перемены.length > 0 && (
          <ul className="flex flex-col gap-2">
            {перемены.map((r) => (
              <li key={r.id} className="flex flex-col gap-0.5" data-перемена={r.id}>
                <span className="text-label-xs">
                  {r.title}, {r.city}
                </span>
                <s className="whitespace-pre-line">{r.было}</s>
                <span className="whitespace-pre-line">{r.станет}</span>
              </li>
            ))}
          </ul>
        )}
      </div>
    </Alert.Root>
  );
}
