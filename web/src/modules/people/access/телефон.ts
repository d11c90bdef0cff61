// A person's phones and the test of notifications: the phones query, the probe with its ten-second
// wait, the tones of its outcomes and the words of a phone row.
// Decisions:
// - Keys sit under the accounts root ["users"], so account changes refresh phones too; phones are
//   never fresh (access data half a minute old is a lie).
// - The probe is a mutation under its own key, read from the mutation cache, since an inactive tab
//   leaves the markup and a repeat within ten seconds would lose the answer; kept in memory up to
//   five minutes after the block goes, forgotten at sign-out.
// - Start refuses while a probe runs and within ten seconds of the last successful sending (as
//   the server counts), sending nothing, in the server's own 429 words.
// - The previous answer stays beside a wait and a new run; any other failure drops it, or it
//   would pass for fresh.
// - The address-report phrase names when the phone last reported its address, never a visit.
// - A non-text version or name throws, so the row shows the marker; unknown platform: "Устройство".
import {
  useMutation,
  useMutationState,
  useQuery,
  useQueryClient,
  type Mutation,
} from '@tanstack/react-query';
import { useState } from 'react';
import * as devices from '@/shared/api/endpoints/devices';
import type { DeviceOut, DeviceTestOut } from '@/shared/api/endpoints/devices';
import { ApiError, type ErrorEnvelope } from '@/shared/errors/api-error';
import { NOT_SENT, useOneAction } from '@/shared/forms';
import { formatTimeHM, parseMoment } from '@/shared/time/format';

export const ключиТелефонов = {
  список: (userId: string) => ['users', 'телефоны', userId] as const,
  проба: (userId: string) => ['users', 'проба-уведомлений', userId] as const,
};

export const ПАУЗА_ПРОБЫ_МС = 10_000;
const ПЯТЬ_МИНУТ = 5 * 60_000;

export const ПОДОЖДИТЕ: ErrorEnvelope = Object.freeze({
  code: 'too_many_requests',
  message: 'проверка только что была',
  hint: 'пробное уведомление уже отправлено, оно может ещё идти',
  next_action: 'подождите десять секунд и повторите',
});

// ---------------------------------------------------------------------------------------------
// Words
// ---------------------------------------------------------------------------------------------

export type Тон = 'success' | 'attention' | 'error' | 'neutral';

const ТОНА: Readonly<Record<string, Тон>> = {
  sent: 'success',
  inactive: 'attention',
  address_outdated: 'attention',
  rate_limited: 'attention',
  network: 'attention',
  wrong_environment: 'error',
  not_configured: 'error',
  server_key_problem: 'error',
  failed: 'error',
  unsupported: 'neutral',
};

/** The tone of an outcome; one not in the table is an error. */
export const тонИсхода = (result: string): Тон => (Object.hasOwn(ТОНА, result) ? ТОНА[result]! : 'error');

export const СЛОВО_ТОНА: Readonly<Record<Тон, string>> = {
  success: 'Успешно',
  attention: 'Внимание',
  error: 'Ошибка',
  neutral: 'К сведению',
};

export function словоПлатформы(code: string): string {
  switch (code) {
    case 'ios':
      return 'iPhone';
    case 'android':
      return 'Android';
    case 'web':
      return 'Браузер';
    default:
      return 'Устройство';
  }
}

export function словаВерсии(version: string | null | undefined): string {
  if (version !== null && version !== undefined && typeof version !== 'string')
    throw new Error('версия пришла не текстом');
  const v = version?.trim();
  return v ? `Зарн ${v}` : 'версия неизвестна';
}

/** The device name when it adds something to the platform word. */
export function имяУстройства(device: Pick<DeviceOut, 'platform' | 'device_name'>): string | null {
  if (
    device.device_name !== null &&
    device.device_name !== undefined &&
    typeof device.device_name !== 'string'
  )
    throw new Error('имя телефона пришло не текстом');
  const имя = device.device_name?.trim();
  if (!имя) return null;
  return имя.toLocaleLowerCase('ru') === словоПлатформы(device.platform).toLocaleLowerCase('ru') ? null : имя;
}

/** "Android · samsung SM-A546E · Зарн 2.4.1": platform, the name when it adds, the known version. */
export function подписьУстройства(
  device: Pick<DeviceOut, 'platform' | 'device_name' | 'app_version'>,
): string {
  const части = [словоПлатформы(device.platform)];
  const имя = имяУстройства(device);
  if (имя) части.push(имя);
  if (device.app_version?.trim()) части.push(словаВерсии(device.app_version));
  return части.join(' · ');
}

const МЕСЯЦЫ = [
  'января',
  'февраля',
  'марта',
  'апреля',
  'мая',
  'июня',
  'июля',
  'августа',
  'сентября',
  'октября',
  'ноября',
  'декабря',
];

const полночь = (d: Date) => new Date(d.getFullYear(), d.getMonth(), d.getDate()).getTime();

/** When the phone last reported its address, said by calendar days in local time. */
export function когдаСообщилАдрес(момент: string | null | undefined, сейчас: Date = new Date()): string {
  const m = parseMoment(момент);
  if (!m) return 'Время, когда телефон сообщил адрес, не записано';
  const дней = Math.round((полночь(сейчас) - полночь(m)) / 86_400_000);
  if (дней <= 0) return `Сообщил адрес сегодня в ${formatTimeHM(m)}`;
  if (дней === 1) return `Сообщил адрес вчера в ${formatTimeHM(m)}`;
  const год = m.getFullYear() === сейчас.getFullYear() ? '' : ` ${m.getFullYear()}`;
  return `Сообщил адрес ${m.getDate()} ${МЕСЯЦЫ[m.getMonth()]}${год}`;
}

// ---------------------------------------------------------------------------------------------
// Phones
// ---------------------------------------------------------------------------------------------

/** The person's phones, a bare list; never fresh; nothing asked when off. */
export function useУстройстваЧеловека(userId: string, включено = true) {
  return useQuery({
    queryKey: ключиТелефонов.список(userId),
    queryFn: ({ signal }) => devices.listUserDevices(userId, signal),
    staleTime: 0,
    enabled: включено,
  });
}

// ---------------------------------------------------------------------------------------------
// Probe
// ---------------------------------------------------------------------------------------------

export interface УдачнаяПроба {
  данные: DeviceTestOut;
  /** When the request was sent, in milliseconds. */
  ушлаВ: number;
}

export interface Попытка {
  status: 'idle' | 'pending' | 'success' | 'error';
  data: DeviceTestOut | undefined;
  error: unknown;
  submittedAt: number;
}

export interface СостояниеПробы {
  идёт: boolean;
  итог: УдачнаяПроба | null;
  отказ: ApiError | Error | null;
  подождать: ErrorEnvelope | null;
  запустить: () => void;
}

const отказано429 = (п: Попытка | undefined) =>
  п?.status === 'error' && ApiError.is(п.error) && п.error.status === 429;

/** The probe's state from its attempts in the order sent and the pressed-too-early mark. */
export function прочестьПробы(попытки: readonly Попытка[], рано: boolean): Omit<СостояниеПробы, 'запустить'> {
  const последняя = попытки.at(-1);
  const удачная = [...попытки].reverse().find((п) => п.status === 'success');
  const идёт = последняя?.status === 'pending';
  const ждать = отказано429(последняя);
  const итог =
    удачная && (последняя === удачная || идёт || ждать)
      ? { данные: удачная.data!, ушлаВ: удачная.submittedAt }
      : null;
  const отказ = последняя?.status === 'error' && !ждать ? (последняя.error as Error) : null;
  const подождать = ждать ? (последняя!.error as ApiError).envelope : рано ? ПОДОЖДИТЕ : null;
  return { идёт, итог, отказ, подождать };
}

/** Whether a press now would send: not while one runs, nor within the pause of the last success. */
export function можноСлать(попытки: readonly Попытка[], сейчас: number): 'идёт' | 'рано' | 'да' {
  const последняя = попытки.at(-1);
  if (последняя?.status === 'pending') return 'идёт';
  const удачная = [...попытки].reverse().find((п) => п.status === 'success');
  if (удачная && сейчас - удачная.submittedAt < ПАУЗА_ПРОБЫ_МС) return 'рано';
  return 'да';
}

const попыткаИз = (m: {
  state: Pick<Mutation['state'], 'status' | 'data' | 'error' | 'submittedAt'>;
}): Попытка => ({
  status: m.state.status,
  data: m.state.data as DeviceTestOut | undefined,
  error: m.state.error,
  submittedAt: m.state.submittedAt,
});

export function useПробаУведомлений(userId: string): СостояниеПробы {
  const ключ = ключиТелефонов.проба(userId);
  const client = useQueryClient();
  const [рано, setРано] = useState(false);
  const попытки = useMutationState({ filters: { mutationKey: ключ, exact: true }, select: попыткаИз });
  const проба = useMutation({
    mutationKey: ключ,
    mutationFn: () => devices.testUserDevices(userId),
    gcTime: ПЯТЬ_МИНУТ,
  });
  const action = useOneAction(проба);
  const запустить = () =>
    void action.run(() => {
      const сейчасВКэше = client
        .getMutationCache()
        .findAll({ mutationKey: ключ, exact: true })
        .map(попыткаИз);
      const можно = можноСлать(сейчасВКэше, Date.now());
      if (можно === 'идёт') return NOT_SENT;
      setРано(можно === 'рано');
      return можно === 'рано' ? NOT_SENT : undefined;
    });
  return { ...прочестьПробы(попытки, рано), запустить };
}
