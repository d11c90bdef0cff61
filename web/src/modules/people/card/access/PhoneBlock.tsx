// The phone block of the access tab: the person's phones, whether notifications reach them, and
// the notification probe with its ten-second wait.
// Decisions:
// - Its caller keys it by user id, so a card switching person never shows the previous probe.
// - Without the right to see accounts the block is not drawn and its list not asked for.
// - While loading, a skeleton of one phone row and a button, never "no phones".
// - A phone row never contradicts the probe: one whose outcome is not "sent" does not claim it
//   receives notifications.
// - A running probe button stays focusable, marked busy and unavailable, never disabled, since a
//   disabled button drops the keyboard focus to the top of the page.
// - The live region is always in the markup, so screen readers announce what fills it.
// - Each phone is its own row with each value read on its own.
import {
  RiAlertLine,
  RiAndroidLine,
  RiAppleLine,
  RiCheckboxCircleLine,
  RiErrorWarningLine,
  RiGlobalLine,
  RiInformationLine,
  RiNotification3Line,
  RiSmartphoneLine,
} from '@remixicon/react';
import type { ComponentType } from 'react';
import type { DeviceOut, DeviceTestItem } from '@/shared/api/endpoints/devices';
import { useAuthStore } from '@/shared/auth/store';
import type { ApiError } from '@/shared/errors/api-error';
import { can, canAny } from '@/shared/rbac/permissions';
import { formatDataAsOf, formatTimeHM } from '@/shared/time/format';
import * as Alert from '@/shared/ui/alert';
import { Block } from '@/shared/ui/block';
import * as Button from '@/shared/ui/button';
import { ErrorAlert } from '@/shared/ui/error-alert';
import { EmptyState, ScreenState, Skeleton } from '@/shared/ui/screen-state';
import { drawOr, RecordBoundary, Unreadable } from '@/shared/ui/unreadable';
import {
  имяУстройства,
  когдаСообщилАдрес,
  словаВерсии,
  словоПлатформы,
  СЛОВО_ТОНА,
  тонИсхода,
  useПробаУведомлений,
  useУстройстваЧеловека,
  подписьУстройства,
  type Тон,
} from '../../access/телефон';
import { ПРАВО_ДОСТУПА } from '../../dictionaries';
import { текст } from '../../показ';

const ЗНАК_ТОНА: Readonly<Record<Тон, { icon: ComponentType<{ className?: string }>; цвет: string }>> = {
  success: { icon: RiCheckboxCircleLine, цвет: 'text-success-base' },
  attention: { icon: RiAlertLine, цвет: 'text-warning-base' },
  error: { icon: RiErrorWarningLine, цвет: 'text-error-base' },
  neutral: { icon: RiInformationLine, цвет: 'text-text-sub-600' },
};

const СТАТУС_АЛЕРТА: Readonly<Record<Тон, 'success' | 'warning' | 'error' | 'information'>> = {
  success: 'success',
  attention: 'warning',
  error: 'error',
  neutral: 'information',
};

function значокПлатформы(platform: string) {
  switch (platform) {
    case 'ios':
      return RiAppleLine;
    case 'android':
      return RiAndroidLine;
    case 'web':
      return RiGlobalLine;
    default:
      return RiSmartphoneLine;
  }
}

export function PhoneBlock({ userId }: { userId: string }) {
  const permissions = useAuthStore((s) => s.permissions);
  const видит = can(permissions, ПРАВО_ДОСТУПА);
  if (!видит) return null;
  return (
    <Телефоны
      userId={userId}
      можноПроверять={canAny(permissions, ['core.user.manage', 'core.user.access'])}
    />
  );
}

function Телефоны({ userId, можноПроверять }: { userId: string; можноПроверять: boolean }) {
  const список = useУстройстваЧеловека(userId, true);
  const проба = useПробаУведомлений(userId);
  const исходы = new Map<string, DeviceTestItem>((проба.итог?.данные.devices ?? []).map((d) => [d.id, d]));
  return (
    <Block
      title="Телефон"
      icon={RiSmartphoneLine}
      note={
        список.dataUpdatedAt ? (
          formatDataAsOf(new Date(список.dataUpdatedAt))
        ) : (
          <Skeleton className="h-3 w-24" />
        )
      }
    >
      <ScreenState
        data={список.data}
        error={список.error as ApiError | null}
        subject="телефоны человека"
        isEmpty={(телефоны) => телефоны.length === 0}
        loading={
          <div aria-hidden className="flex flex-col gap-3">
            <Skeleton className="h-14 w-full" />
            <Skeleton className="h-9 w-52" />
          </div>
        }
        empty={
          <EmptyState
            icon={RiSmartphoneLine}
            title="Телефон ещё не сообщил «Зарну» свой адрес"
            description="Человеку нужно открыть «Зарн» на телефоне, нажать на колокольчик («Уведомления») и «Разрешить»."
          />
        }
        onRetry={() => void список.refetch()}
      >
        {(телефоны) => {
          const живых = телефоны.filter((т) => т?.is_active === true).length;
          return (
            <div className="flex flex-col gap-4">
              <ul aria-label="Телефоны человека" className="flex flex-col divide-y divide-stroke-soft-200">
                {телефоны.map((т, i) => (
                  <RecordBoundary
                    key={т?.id ?? i}
                    resetKey={т}
                    fallback={(error) => (
                      <li className="py-3">
                        <Unreadable record={т?.id} error={error} />
                      </li>
                    )}
                  >
                    <СтрокаТелефона телефон={т} исход={исходы.get(т?.id)} естьЖивой={живых > 0} />
                  </RecordBoundary>
                ))}
              </ul>
              {живых === 0 ? (
                <div className="flex flex-col gap-1">
                  <p className="text-label-sm text-text-strong-950">Все телефоны отцеплены: слать некуда</p>
                  <p className="text-paragraph-sm text-text-sub-600">
                    Человеку нужно открыть «Зарн» на телефоне. Если уведомления не заработали, пусть выйдет из
                    приложения и войдёт снова: адрес отправится заново.
                  </p>
                </div>
              ) : !можноПроверять ? (
                <p className="text-paragraph-sm text-text-sub-600">
                  Проверять уведомления могут администратор и руководство: обратитесь к ним.
                </p>
              ) : (
                <div>
                  <Button.Root
                    type="button"
                    variant="neutral"
                    mode="stroke"
                    size="xsmall"
                    aria-busy={проба.идёт || undefined}
                    aria-disabled={проба.идёт || undefined}
                    className={проба.идёт ? 'cursor-wait opacity-60' : undefined}
                    onClick={проба.запустить}
                  >
                    <Button.Icon as={RiNotification3Line} />
                    {проба.идёт ? 'Отправляем…' : 'Проверить уведомления'}
                  </Button.Root>
                </div>
              )}
              <ИтогПробы проба={проба} />
            </div>
          );
        }}
      </ScreenState>
    </Block>
  );
}

function СтрокаТелефона({
  телефон,
  исход,
  естьЖивой,
}: {
  телефон: DeviceOut;
  исход: DeviceTestItem | undefined;
  естьЖивой: boolean;
}) {
  const Значок = значокПлатформы(телефон.platform);
  const имя = drawOr(() => текст(имяУстройства(телефон)), 'device_name', телефон.id);
  let тон: Тон = 'success';
  let состояние = 'Принимает уведомления';
  if (!телефон.is_active) {
    тон = 'attention';
    состояние =
      !естьЖивой || исход
        ? 'Адрес отцеплён'
        : 'Адрес отцеплён: телефон не принимает уведомления, пока человек не откроет приложение или не войдёт в него заново';
  } else if (исход && исход.result !== 'sent') {
    тон = тонИсхода(исход.result);
    состояние = тон === 'neutral' ? 'Подробности проверки ниже' : 'Проверка не прошла: причина ниже';
  }
  const { icon: ЗнакТона, цвет } = ЗНАК_ТОНА[тон];
  return (
    <li className="flex items-start gap-3 py-3">
      <Значок className="mt-0.5 size-5 shrink-0 text-text-sub-600" aria-hidden />
      <div className="flex min-w-0 flex-col gap-0.5">
        <span className="text-label-sm text-text-strong-950 [overflow-wrap:anywhere]">
          {словоПлатформы(телефон.platform)} ·{' '}
          {drawOr(() => текст(словаВерсии(телефон.app_version)), 'app_version', телефон.id)}
        </span>
        {имя && <span className="text-paragraph-sm text-text-sub-600 [overflow-wrap:anywhere]">{имя}</span>}
        <span className="text-paragraph-xs text-text-sub-600">
          {drawOr(() => когдаСообщилАдрес(текст(телефон.last_seen_at)), 'last_seen_at', телефон.id)}
        </span>
        <span className={`flex items-center gap-1 text-paragraph-xs ${цвет}`}>
          <ЗнакТона className="size-4 shrink-0" aria-hidden />
          {состояние}
        </span>
      </div>
    </li>
  );
}

function ИтогПробы({ проба }: { проба: ReturnType<typeof useПробаУведомлений> }) {
  const итог = проба.итог;
  const devices = итог?.данные.devices ?? [];
  const шаг = итог?.данные.next_action;
  const шагПовтор = шаг ? devices.some((d) => d.message === шаг) : false;
  return (
    <div role="status" aria-live="polite" className="flex flex-col gap-3">
      {проба.подождать && (
        <Alert.Root variant="lighter" status="warning" size="small">
          <Alert.Icon as={RiAlertLine} />
          <div className="flex flex-col gap-0.5">
            <span>{проба.подождать.message}</span>
            {проба.подождать.hint && <span className="text-paragraph-xs">{проба.подождать.hint}</span>}
            {проба.подождать.next_action && (
              <span className="text-paragraph-xs">{проба.подождать.next_action}</span>
            )}
          </div>
        </Alert.Root>
      )}
      {проба.отказ && <ErrorAlert error={проба.отказ} />}
      {итог && (
        <div
          className={`flex flex-col gap-2 ${проба.идёт ? 'opacity-60' : ''}`}
          aria-busy={проба.идёт || undefined}
          data-итог-пробы=""
        >
          {devices.length !== 1 && (
            <p className="text-paragraph-sm text-text-strong-950">{итог.данные.summary}</p>
          )}
          {devices.map((d) => {
            const тон = тонИсхода(d.result);
            const { icon } = ЗНАК_ТОНА[тон];
            return (
              <Alert.Root key={d.id} variant="lighter" status={СТАТУС_АЛЕРТА[тон]} size="small">
                <Alert.Icon as={icon} />
                <div className="flex flex-col gap-0.5">
                  <span className="[overflow-wrap:anywhere]">
                    <span className="sr-only">{СЛОВО_ТОНА[тон]}. </span>
                    {drawOr(() => подписьУстройства(d), 'device_name', d.id)}
                  </span>
                  <span className="text-paragraph-xs [overflow-wrap:anywhere]">
                    {drawOr(() => текст(d.message), 'message', d.id)}
                  </span>
                </div>
              </Alert.Root>
            );
          })}
          {шаг && !шагПовтор && <p className="text-paragraph-sm text-text-strong-950">Что делать: {шаг}</p>}
          <p className="text-paragraph-xs text-text-sub-600">
            Проверено в {formatTimeHM(new Date(итог.ушлаВ))}
          </p>
        </div>
      )}
    </div>
  );
}
