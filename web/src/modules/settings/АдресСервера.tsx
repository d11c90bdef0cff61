// The block «Адрес сервера» of the settings: where this device sends its requests, changed when the
// organisation's server has moved, checked against the server's health endpoint before it is kept.
// Decisions:
// - Nothing but the title and note is drawn until the platform is known: on the tablet the field
//   must never appear, not even for one frame. There the address is only shown: the tablet build
//   has one address, plain http is blocked by the system, and a wrong address would lock the
//   person out of the very screen that could repair it.
// - A failed check keeps nothing and says why ("Не сохранила: …"): a kept typo would throw the
//   person out to the sign-in screen with a lost connection, and they would look elsewhere.
// - Storage is asked before anything changes. When this device keeps nothing, the block says so
//   and the address in force stays: "saved" for an address that is gone after a restart would be
//   a lie, and the session must not be ended for it.
// - A new address while signed in moves the device: the session is revoked at the old server,
//   the address kept, the session and the cache dropped, and the person signs in on the new
//   server. The old server's token never travels to the new one, and nothing cached from the old
//   server is shown as the new one's. Saving the address already in force changes nothing else.
// - The same origin (an empty address in force) is shown as the page's own origin, never as an
//   empty field.
// - The check and the keeping are one press of the action layer: a press while the check runs is
//   refused in words and sends nothing; the outcome (kept, or why not) is the press's answer.
import { RiCheckboxCircleFill, RiServerLine } from '@remixicon/react';
import { useState } from 'react';
import {
  адресМожноСохранить,
  checkServerAddress,
  keepServerAddress,
  normalizeServerAddress,
  serverAddress,
  serverAddressIsCustom,
  ХРАНИЛИЩЕ_НЕ_ДЕРЖИТ,
} from '@/shared/api/server-address';
import { перейтиНаСервер } from '@/shared/auth/session';
import { useAuthStore } from '@/shared/auth/store';
import { useПлатформа } from '@/shared/desktop/где-мы';
import { Block } from '@/shared/ui/block';
import { TextField } from '@/shared/ui/text-field';
import { RefusalLine, ServerRefusal, useOneAction } from '@/shared/forms';
import { SendButton } from './components/SendButton';

export const ПРИМЕР_ДОМЕНА = 'zarn.company.ru';
export const ПРИМЕР_IP = '192.168.1.10:8000';

export const ТЕКСТ_ПЛАНШЕТА =
  'Здесь адрес только виден. Сменить его можно на экране входа, под полями имени и фразы: на планшете подходит только защищённый адрес, тот, что начинается с https.';
export const ТЕКСТ_КОМПЬЮТЕРА =
  'Меняется, когда сервер организации переехал: переустанавливать программу для этого не нужно.';
export const АДРЕС_СОХРАНЁН = 'Адрес сохранён. Программа начнёт ходить туда со следующего запроса.';
export const НЕЧЕМ_ХРАНИТЬ = `Не сохранила: ${ХРАНИЛИЩЕ_НЕ_ДЕРЖИТ}. Действует прежний адрес.`;
export const ЖДЁМ_ПРОВЕРКУ = 'Связь уже проверяем. Второй запрос не отправляем.';

/** The address in force as a person reads it: the page's origin when it is the same origin. */
export function адресВСиле(): string {
  return serverAddress() || globalThis.location?.origin || '';
}

type Итог = { ok: true; текст: string } | { ok: false; текст: string } | null;

export function АдресСервера() {
  const платформа = useПлатформа();
  return (
    <Block
      title="Адрес сервера"
      icon={RiServerLine}
      note="Куда программа ходит за данными"
      flush={платформа === null}
    >
      {платформа === null ? null : платформа === 'ipad' ? <TabletAddress /> : <AddressForm />}
    </Block>
  );
}

function TabletAddress() {
  return (
    <div className="flex flex-col gap-3">
      <p className="text-paragraph-sm text-text-sub-600">{ТЕКСТ_ПЛАНШЕТА}</p>
      <dl className="flex flex-col gap-0.5">
        <dt className="text-paragraph-xs text-text-soft-400">Адрес</dt>
        <dd className="break-all text-paragraph-sm text-text-strong-950">{адресВСиле()}</dd>
      </dl>
    </div>
  );
}

/** Checks the typed address and keeps it when the server answers; says why not otherwise. */
async function проверитьИСохранить({ набрано, вошёл }: { набрано: string; вошёл: boolean }): Promise<Итог> {
  const проверка = await checkServerAddress(набрано);
  if (!проверка.ok) return { ok: false, текст: `Не сохранила: ${проверка.reason || 'сервер не ответил'}.` };
  if (!адресМожноСохранить()) return { ok: false, текст: НЕЧЕМ_ХРАНИТЬ };
  const новый = normalizeServerAddress(набрано);
  if (вошёл && новый !== адресВСиле()) {
    // The session ends here and the sign-in screen follows; this block is gone after it.
    return (await перейтиНаСервер(новый)) ? null : { ok: false, текст: НЕЧЕМ_ХРАНИТЬ };
  }
  return keepServerAddress(новый) ? { ok: true, текст: АДРЕС_СОХРАНЁН } : { ok: false, текст: НЕЧЕМ_ХРАНИТЬ };
}

const проверкаАдреса = { mutateAsync: проверитьИСохранить };

function AddressForm() {
  const [набрано, setНабрано] = useState(адресВСиле);
  const action = useOneAction(проверкаАдреса, { pendingText: ЖДЁМ_ПРОВЕРКУ });
  const [итог, setИтог] = useState<Итог>(null);
  const [задан, setЗадан] = useState(serverAddressIsCustom);
  const вошёл = useAuthStore((s) => s.status === 'authenticated');

  const сохранить = () => {
    const отправлен = action.run(() => ({ набрано, вошёл }), {
      onSuccess: (ответ) => {
        if (!ответ) return;
        setИтог(ответ);
        if (!ответ.ok) return;
        setЗадан(serverAddressIsCustom());
        setНабрано(адресВСиле());
      },
    });
    if (отправлен) setИтог(null);
  };

  return (
    <div className="flex flex-col gap-3">
      <p className="text-paragraph-sm text-text-sub-600">{ТЕКСТ_КОМПЬЮТЕРА}</p>
      <form
        className="flex flex-wrap items-start gap-3"
        noValidate
        onSubmit={(e) => {
          e.preventDefault();
          сохранить();
        }}
      >
        <div className="min-w-64 flex-1">
          <TextField
            id="settings-server-address"
            label="Адрес"
            icon={RiServerLine}
            type="url"
            inputMode="url"
            autoComplete="off"
            spellCheck={false}
            placeholder={`${ПРИМЕР_ДОМЕНА} или ${ПРИМЕР_IP}`}
            value={набрано}
            onChange={setНабрано}
            hint={
              задан ? 'Адрес задан вручную.' : 'Сейчас действует адрес, с которым программа была собрана.'
            }
          />
        </div>
        <SendButton pending={action.pending} pendingText="Проверяем связь…" look="quiet" className="mt-6">
          Проверить и сохранить
        </SendButton>
      </form>
      <div aria-live="polite">
        {итог?.ok === true && (
          <p className="flex items-start gap-1.5 text-paragraph-xs text-success-base" role="status">
            <RiCheckboxCircleFill className="mt-px size-4 shrink-0" aria-hidden />
            {итог.текст}
          </p>
        )}
        <RefusalLine text={итог?.ok === false ? итог.текст : action.refusal} />
        <ServerRefusal error={action.error} />
      </div>
    </div>
  );
}
