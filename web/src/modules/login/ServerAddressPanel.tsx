// The server-address panel of the sign-in screen: one grey line naming the server in force, which
// opens into a field where a person types their organisation's address, checks it against the
// server's health endpoint and keeps it.
// Decisions:
// - Until the person touches the panel it follows `развернуть` live: the failed sign-in that
//   opens it comes after the first render. From the first touch on, the person's own choice
//   decides, so a person who collapsed it is not pestered by the next failure.
// - An address is kept only after the check succeeds: a typo kept silently would show up later as
//   a failed connection, and the person would look for the cause elsewhere.
// - With `толькоЗащищённый` (the tablet) a plain-http address is refused before anything is sent:
//   the system there blocks it, and it would look like "no connection" with a live server.
// - A refusal is drawn as an error hint with a warning icon, never as a grey note of the same
//   size as the explanation under the field.
// - A press while the check runs sends nothing more; the button already says that it is checking.
// - A new address moves the device as the settings do (`перейтиНаСервер`): the session is revoked
//   at the old server and the token held for it is dropped, so the session's next retry cannot
//   carry the old server's refresh token to the new host. Keeping the address already in force
//   changes nothing else.
// - "Saved" is said only when storage kept the address. On a device that keeps no settings the
//   panel says so and the old address stays in force: it once said "Адрес сохранён" over a refused
//   store, and the next start went back to the old address with nothing to tell why.
import { RiCheckboxCircleFill, RiErrorWarningFill, RiServerLine } from '@remixicon/react';
import { useId, useRef, useState } from 'react';
import {
  адресПодходитПланшету,
  checkServerAddress,
  keepServerAddress,
  normalizeServerAddress,
  serverAddress,
  serverAddressIsCustom,
  ХРАНИЛИЩЕ_НЕ_ДЕРЖИТ,
} from '@/shared/api/server-address';
import { перейтиНаСервер } from '@/shared/auth/session';
import * as Button from '@/shared/ui/button';
import * as Hint from '@/shared/ui/hint';
import * as Input from '@/shared/ui/input';
import * as Label from '@/shared/ui/label';
import { ПРИМЕР_ДОМЕНА, ПРИМЕР_IP } from './настройки';

export interface ServerAddressPanelProps {
  /** Open by itself (until the person touches the panel). */
  развернуть: boolean;
  /** Accept only an HTTPS address (the tablet). */
  толькоЗащищённый?: boolean;
}

type Result = { ok: true; text: string } | { ok: false; text: string } | null;

const ТЕКСТ_ПЛАНШЕТА =
  'Не сохранила: на планшете работает только защищённый адрес — тот, что начинается с https. По обычному адресу система не пустит, и это будет выглядеть как «нет связи» при живом сервере.';

/** The address requests go to, as a person reads it: the page's origin for the same origin. */
export function текущийАдрес(): string {
  return serverAddress() || globalThis.location?.origin || '';
}

export function ServerAddressPanel({ развернуть, толькоЗащищённый = false }: ServerAddressPanelProps) {
  const id = useId();
  const [touched, setTouched] = useState(false);
  const [openByHand, setOpenByHand] = useState(false);
  const [typed, setTyped] = useState(() => serverAddress());
  const [checking, setChecking] = useState(false);
  const checkingRef = useRef(false);
  const [result, setResult] = useState<Result>(null);
  const open = touched ? openByHand : развернуть;

  const setOpen = (value: boolean) => {
    setTouched(true);
    setOpenByHand(value);
  };

  const save = async () => {
    if (checkingRef.current) return;
    checkingRef.current = true;
    setChecking(true);
    setResult(null);
    try {
      if (толькоЗащищённый && !адресПодходитПланшету(typed)) {
        setResult({ ok: false, text: ТЕКСТ_ПЛАНШЕТА });
        return;
      }
      const check = await checkServerAddress(typed);
      if (!check.ok) {
        setResult({ ok: false, text: `Не сохранила: ${check.reason || 'сервер не ответил'}.` });
        return;
      }
      const address = normalizeServerAddress(typed);
      const kept = address === serverAddress() ? keepServerAddress(address) : await перейтиНаСервер(address);
      setResult(
        kept
          ? { ok: true, text: 'Адрес сохранён. Можно входить.' }
          : { ok: false, text: `Не сохранила: ${ХРАНИЛИЩЕ_НЕ_ДЕРЖИТ}. Действует прежний адрес.` },
      );
    } finally {
      checkingRef.current = false;
      setChecking(false);
    }
  };

  if (!open) {
    return (
      <button
        type="button"
        className="inline-flex max-w-full items-center gap-1.5 self-start text-paragraph-xs text-text-soft-400 outline-none цель-тача hover:text-text-sub-600 focus-visible:text-text-strong-950"
        onClick={() => setOpen(true)}
        data-testid="сервер-свёрнут"
      >
        <RiServerLine className="size-4 shrink-0" aria-hidden />
        <span className="truncate">
          {serverAddressIsCustom() ? 'Сервер: ' : 'Сервер по умолчанию: '}
          {текущийАдрес()}
        </span>
      </button>
    );
  }

  const placeholder = толькоЗащищённый ? ПРИМЕР_ДОМЕНА : `${ПРИМЕР_ДОМЕНА} или ${ПРИМЕР_IP}`;
  return (
    <div className="flex flex-col gap-2 rounded-xl bg-bg-weak-50 p-3" data-testid="сервер-открыт">
      <Label.Root htmlFor={id}>Адрес сервера</Label.Root>
      <Input.Root size="small">
        <Input.Wrapper>
          <Input.Icon as={RiServerLine} />
          <Input.Input
            id={id}
            type="url"
            inputMode="url"
            autoCapitalize="none"
            autoCorrect="off"
            spellCheck={false}
            autoComplete="off"
            placeholder={placeholder}
            value={typed}
            onChange={(e) => setTyped(e.target.value)}
            onKeyDown={(e) => {
              if (e.key === 'Enter') {
                e.preventDefault();
                void save();
              }
            }}
          />
        </Input.Wrapper>
      </Input.Root>
      <p className="text-paragraph-xs text-text-sub-600">
        Это адрес сервера вашей организации. Его выдаёт администратор; программа запомнит его и больше
        спрашивать не будет.
      </p>
      <div className="flex flex-wrap gap-2">
        <Button.Root type="button" variant="neutral" mode="stroke" size="xsmall" onClick={() => void save()}>
          {checking ? 'Проверяем связь…' : 'Проверить и сохранить'}
        </Button.Root>
        <Button.Root
          type="button"
          variant="neutral"
          mode="ghost"
          size="xsmall"
          onClick={() => setOpen(false)}
        >
          Свернуть
        </Button.Root>
      </div>
      <div aria-live="polite">
        {result?.ok === true && (
          <p className="flex items-start gap-1.5 text-paragraph-xs text-success-base" role="status">
            <RiCheckboxCircleFill className="mt-px size-4 shrink-0" aria-hidden />
            {result.text}
          </p>
        )}
        {result?.ok === false && (
          <Hint.Root hasError className="items-start" role="alert">
            <Hint.Icon as={RiErrorWarningFill} className="mt-px" />
            {result.text}
          </Hint.Root>
        )}
      </div>
    </div>
  );
}
