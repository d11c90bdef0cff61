// The detail column of the view «Площадка»: one job-board account as a card with three tabs —
// «Доступы» (its two credential sets, issuing a key anew, pulling applications), «Вакансии» and
// «Журнал обмена» (what went to the job board and how it ended).
// Decisions:
// - The card sends no request of its own: the account is looked up in the accounts list's answer
//   under the same key. An account missing from that answer is said in words with the way back to
//   the list, never shown as a blank card.
// - The tab is the address's `tab` (`access` by default), so a link to an account's vacancies
//   opens on that tab for a colleague; choosing a tab is a new history entry.
// - The secret is never shown: the service answers only whether a set is stored and how its key
//   lives. The tab says once that the secret does not come back; it says that it travels
//   encrypted only when the server address is https or loopback (on plain http to another
//   machine that would be a lie).
// - One key refresh serves both key blocks; the block whose kind was last sent shows the outcome.
//   A second refresh while one is pending (of either kind) is refused in words and sends nothing,
//   also two presses in one frame (the action layer): the job board counts the issues of keys. The
//   refusal stands in the block that was pressed.
// - Pulling applications needs both the job board and the right to create candidate cards, since
//   every application becomes one; its success makes the whole section fetch again.
// - Each refusal stays until the next press of a button of its block; a press that passes clears
//   it. No button is ever disabled.
// - The exchange log holds no personal data and is shown as the service sends it, in its order;
//   a log longer than the hundred lines asked for says so under them. Each log line and each key
//   set stands in its own boundary: one the card cannot read shows the marker in its place.
import { RiKey2Line } from '@remixicon/react';
import { useState, type ReactNode } from 'react';
import { Link, useNavigate } from 'react-router';
import { DetailPane } from '@/layout/DetailPane';
import { RefusalLine, ServerRefusal, useOneAction, type OneAction } from '@/shared/forms';
import type { SearchState } from '@/shared/routing/search';
import { countLabel, type PluralForms } from '@/shared/text/plural';
import * as Alert from '@/shared/ui/alert';
import * as Badge from '@/shared/ui/badge';
import { Block } from '@/shared/ui/block';
import * as Button from '@/shared/ui/button';

import { FieldList, FieldRow } from '@/shared/ui/field-row';
import * as LinkButton from '@/shared/ui/link-button';
import { EmptyState, ScreenState, Skeleton } from '@/shared/ui/screen-state';
import type { AccountOut, CredentialOut, ExchangeLine, KeyKind, PollResultOut } from '../api/platform';
import { CardTabs, CardTitle } from '../components/CardHeader';
import { useCan } from '../components/gate';
import { деньМомента } from '../components/когда';
import {
  адресНезашифрован,
  KEY_FALLBACK_TITLES,
  моментДоМинуты,
  названиеНабора,
} from '../components/площадка';
import { EXCHANGE_DIRECTION_TITLES, type BadgeColor } from '../dictionaries';
import {
  useAccountsQuery,
  useExchangeLogQuery,
  usePollApplicationsMutation,
  useRefreshTokenMutation,
} from '../queries';
import {
  ACCOUNT_TABS,
  accountTab,
  hiringHref,
  openPanelHref,
  PANEL_ASSISTANT_SETTINGS,
  PANEL_CREDENTIALS,
  type AccountTab,
  type HiringRoute,
} from '../route';
import { MANAGE_OWNER, MANAGE_PERMISSION } from '../views/AccountsList';
import { VacanciesTab } from './VacanciesTab';
import { pageIsPartial, RecordBlock, recordId } from '../components/read-fields';

export const ACCOUNT_TAB_TITLES: Readonly<Record<AccountTab, string>> = {
  access: 'Доступы',
  vacancies: 'Вакансии',
  exchange: 'Журнал обмена',
};

export const СЕКРЕТ_НЕ_ВОЗВРАЩАЕТСЯ =
  'Секрет доступа уходит на сервер зашифрованным и обратно не возвращается: посмотреть его негде ни здесь, ни где-либо ещё. Заменить — можно.';
export const СЕКРЕТ_НЕ_ВОЗВРАЩАЕТСЯ_HTTP =
  'Секрет доступа обратно не возвращается: посмотреть его негде ни здесь, ни где-либо ещё. Заменить — можно. Адрес сервера не защищён (не https): новый секрет уйдёт к нему по сети незашифрованным.';

export const БЕЗ_КЛЮЧА: Readonly<Record<KeyKind, string>> = {
  company:
    'Без ключа компании не идёт переписка с соискателями: помощник не прочитает входящее сообщение и не отправит ответ. Вакансии при этом размещаются: для них годится и ключ сотрудника.',
  employee:
    'Без ключа сотрудника не разместить вакансию: пакет размещения на площадке привязан к сотруднику, а не к компании. Переписка при этом идёт: она работает ключом компании.',
};

export const НЕТ_ПРАВА_КЛЮЧ = `Права обновлять ключи площадки у вас нет. ${MANAGE_OWNER}`;
export const НЕТ_НАБОРА =
  'Ключ выдаётся по набору доступов, а набора нет. Сначала заведите доступы кнопкой рядом.';
export const КЛЮЧ_УЖЕ_ОБНОВЛЯЕТСЯ = 'Ключ уже обновляется, ждём ответ площадки. Второй запрос не отправляем.';
export const КЛЮЧ_ВЫПУЩЕН = 'Ключ выпущен заново. Обмен с площадкой при этом не прерывается.';
export const НЕТ_ПРАВА_ДОСТУПЫ = `Права заводить доступы площадки у вас нет. ${MANAGE_OWNER}`;

export const НЕТ_ПРАВ_ОТКЛИКИ =
  'Забирать отклики может тот, у кого есть и доступ к площадке, и право заводить карточки кандидатов: каждый отклик превращается в карточку. Оба права есть у рекрутёра.';
export const НЕЧЕМ_ОБРАЩАТЬСЯ =
  'Доступов к площадке у этой записи нет, обращаться нечем. Заведите набор доступов выше.';
export const ОТКЛИКИ_УЖЕ_ЗАБИРАЮТСЯ =
  'Отклики уже забираются, ждём ответ площадки. Второй запрос не отправляем.';

const ОТКЛИКОВ: PluralForms = ['отклик', 'отклика', 'откликов'];
const КАРТОЧЕК: PluralForms = ['карточку', 'карточки', 'карточек'];
const РАЗ: PluralForms = ['раз', 'раза', 'раз'];

/** The sentence after pulling applications. */
export function итогПриёма(
  итог: Pick<PollResultOut, 'fetched' | 'candidates_created' | 'repeat_applications'>,
): string {
  const взяли = countLabel(итог.fetched, ОТКЛИКОВ);
  const завели = countLabel(итог.candidates_created, КАРТОЧЕК);
  if (итог.fetched === 0) return 'Площадка не отдала ни одного отклика: новых с прошлого раза не было.';
  if (итог.candidates_created === 0)
    return `Забрали ${взяли}, и все они от людей, которые уже есть в воронке: новых карточек не появилось.`;
  if (итог.repeat_applications === 0) return `Забрали ${взяли}, завели ${завели} кандидатов.`;
  return `Забрали ${взяли}: завели ${завели} кандидатов, остальные ${итог.repeat_applications} — повторные отклики от тех, кто уже в воронке.`;
}

/** The outcome badge of an exchange line; the first match wins. */
export function исходОбмена(строка: Pick<ExchangeLine, 'error_code' | 'http_status'>): {
  слово: string;
  цвет: BadgeColor;
} {
  if (строка.error_code != null && строка.error_code !== '') return { слово: 'ошибка', цвет: 'red' };
  if (строка.http_status == null) return { слово: 'ответа не было', цвет: 'gray' };
  if (строка.http_status >= 400) return { слово: `отказ ${строка.http_status}`, цвет: 'red' };
  return { слово: 'успех', цвет: 'green' };
}

/** The three rows of a key block: value (null: missing), missing text and note. */
export function строкиКлюча(set: CredentialOut): {
  ключ: { value: string | null; missing: string; note?: string };
  выпуски: { value: string | null; missing: string; note?: string };
} {
  const до = моментДоМинуты(set.token_valid_until);
  const ключ = !set.configured
    ? { value: null, missing: 'ключа нет: он выдаётся по набору доступов' }
    : set.token_valid_until == null
      ? {
          value: null,
          missing: 'ещё ни разу не выдавался',
          note: 'ключ выпускается сам при первом обращении к площадке и живёт сутки',
        }
      : set.token_alive
        ? {
            value: `действует до ${до ?? set.token_valid_until}`,
            missing: '',
            note: 'обновляется сам за пять минут до срока — обмен из-за этого не прерывается',
          }
        : {
            value: `истёк ${до ?? set.token_valid_until}`,
            missing: '',
            note: 'следующее обращение к площадке выпустит новый; можно выпустить и сейчас',
          };
  const раз = set.refresh_count ?? 0;
  const последний = моментДоМинуты(set.refreshed_at);
  const выпуски = set.configured
    ? {
        value: раз === 0 ? 'ни разу' : countLabel(раз, РАЗ),
        missing: '',
        ...(последний ? { note: `последний раз ${последний}` } : {}),
      }
    : { value: null, missing: 'выпускать нечего: набора доступов нет' };
  return { ключ, выпуски };
}

export function AccountDetail({ route }: { route: HiringRoute }) {
  if (!route.rowId) {
    return (
      <DetailPane>
        <div className="flex h-full items-center justify-center">
          <EmptyState
            icon={RiKey2Line}
            title="Учётная запись не выбрана"
            description="Выберите запись в списке слева — здесь откроются её доступы (ключ компании для переписки и ключ сотрудника для вакансий), список вакансий с решениями проверки и журнал обмена с площадкой."
          />
        </div>
      </DetailPane>
    );
  }
  return <AccountCard key={route.rowId} route={route} accountId={route.rowId} />;
}

function AccountCard({ route, accountId }: { route: HiringRoute; accountId: string }) {
  const записи = useAccountsQuery();
  const вкладка = accountTab(route.search.tab);
  const account = записи.data?.items.find((a) => a.id === accountId);
  const кСписку: SearchState = { ...route.search };
  delete кСписку.tab;
  return (
    <DetailPane
      title={
        <CardTitle icon={RiKey2Line} name={account?.title ?? 'Учётная запись площадки'}>
          {account && !account.is_active && (
            <Badge.Root variant="lighter" size="medium" color="orange">
              отключена
            </Badge.Root>
          )}
        </CardTitle>
      }
      actions={
        account ? (
          <Button.Root variant="neutral" mode="stroke" size="small" asChild>
            <Link to={openPanelHref(route, PANEL_ASSISTANT_SETTINGS, account.id)}>Режим помощника</Link>
          </Button.Root>
        ) : undefined
      }
      tabs={
        <CardTabs
          route={route}
          tabs={ACCOUNT_TABS}
          titles={ACCOUNT_TAB_TITLES}
          value={вкладка}
          parse={accountTab}
          подпись="Вкладки учётной записи площадки"
        />
      }
    >
      <ScreenState
        data={записи.data}
        error={записи.error}
        subject="учётные записи площадки «Авито»"
        isEmpty={(d) => !d.items.some((a) => a.id === accountId)}
        onRetry={() => void записи.refetch()}
        loading={
          <div className="flex flex-col gap-4 p-5">
            <Skeleton className="h-40 w-full" />
            <Skeleton className="h-48 w-full" />
          </div>
        }
        empty={
          <div className="flex h-full items-center justify-center">
            <EmptyState
              icon={RiKey2Line}
              title="Такой учётной записи в списке нет"
              description="Ссылка ведёт на запись, которой больше не видно: её могли отключить, либо она не входит в ваши права. Откройте список и выберите запись заново."
              action={
                <LinkButton.Root variant="primary" size="medium" underline asChild>
                  <Link to={hiringHref('accounts', кСписку)}>К списку учётных записей</Link>
                </LinkButton.Root>
              }
            />
          </div>
        }
      >
        {(d) => {
          const a = d.items.find((x) => x.id === accountId)!;
          return вкладка === 'vacancies' ? (
            <VacanciesTab key="vacancies" account={a} route={route} />
          ) : вкладка === 'exchange' ? (
            <ExchangeTab account={a} />
          ) : (
            <AccessTab account={a} route={route} />
          );
        }}
      </ScreenState>
    </DetailPane>
  );
}

// ——— «Доступы» ———

export function AccessTab({ account, route }: { account: AccountOut; route: HiringRoute }) {
  const обновление = useOneAction(useRefreshTokenMutation(account.id), { pendingText: КЛЮЧ_УЖЕ_ОБНОВЛЯЕТСЯ });
  // The kind last sent (its block shows the outcome) and the block last pressed (its refusal).
  const [последний, setПоследний] = useState<KeyKind | null>(null);
  const [нажат, setНажат] = useState<KeyKind | null>(null);
  return (
    <div className="flex flex-col gap-4 p-5 узко:p-4">
      <p className="text-paragraph-sm text-text-sub-600">
        {адресНезашифрован() ? СЕКРЕТ_НЕ_ВОЗВРАЩАЕТСЯ_HTTP : СЕКРЕТ_НЕ_ВОЗВРАЩАЕТСЯ}
      </p>
      {account.credentials.map((set, i) => (
        <RecordBlock key={recordId(set, 'kind') ?? i} record={set} id={recordId(set, 'kind')} className="p-2">
          <KeyBlock
            account={account}
            set={set}
            route={route}
            обновление={{ action: обновление, последний, нажат, setПоследний, setНажат }}
          />
        </RecordBlock>
      ))}
      <ApplicationsBlock account={account} />
    </div>
  );
}

/** The one key refresh of both blocks, and which block it last concerned. */
interface Обновление {
  action: OneAction<KeyKind, unknown>;
  последний: KeyKind | null;
  нажат: KeyKind | null;
  setПоследний: (kind: KeyKind) => void;
  setНажат: (kind: KeyKind) => void;
}

function KeyBlock({
  account,
  set,
  route,
  обновление,
}: {
  account: AccountOut;
  set: CredentialOut;
  route: HiringRoute;
  обновление: Обновление;
}) {
  const navigate = useNavigate();
  const можно = useCan(MANAGE_PERMISSION);
  const [отказ, setОтказ] = useState<string | null>(null);
  const { ключ, выпуски } = строкиКлюча(set);
  const название = set.kind_title?.trim() ? set.kind_title : KEY_FALLBACK_TITLES[set.kind];
  const { action } = обновление;
  const мой = обновление.последний === set.kind;
  const идётМой = action.pending && мой;

  const обновить = () => {
    обновление.setНажат(set.kind);
    if (!можно) return setОтказ(НЕТ_ПРАВА_КЛЮЧ);
    if (!set.configured) return setОтказ(НЕТ_НАБОРА);
    setОтказ(null);
    action.run(() => {
      обновление.setПоследний(set.kind);
      return set.kind;
    });
  };
  const доступы = () => {
    if (!можно) return setОтказ(НЕТ_ПРАВА_ДОСТУПЫ);
    setОтказ(null);
    navigate(openPanelHref(route, PANEL_CREDENTIALS, account.id));
  };

  return (
    <Block title={название} icon={RiKey2Line}>
      <div className="flex flex-col gap-3" data-набор={set.kind}>
        <p className="text-paragraph-sm text-text-sub-600">{БЕЗ_КЛЮЧА[set.kind]}</p>
        <FieldList>
          <FieldRow label="Набор доступов" value={set.configured ? 'заведён' : null} missing="не заведён" />
          <FieldRow label="Ключ доступа" value={ключ.value} missing={ключ.missing} note={ключ.note} />
          <FieldRow
            label="Ключ выпускали заново"
            value={выпуски.value}
            missing={выпуски.missing}
            note={выпуски.note}
          />
        </FieldList>
        <div className="flex flex-wrap items-center gap-2">
          <Button.Root
            variant="neutral"
            mode="stroke"
            size="small"
            type="button"
            aria-busy={идётМой || undefined}
            onClick={обновить}
          >
            {идётМой ? 'Обновляем ключ…' : 'Обновить ключ'}
          </Button.Root>
          <Button.Root variant="neutral" mode="stroke" size="small" type="button" onClick={доступы}>
            {set.configured ? 'Заменить доступы' : 'Завести доступы'}
          </Button.Root>
        </div>
        <RefusalLine text={отказ ?? (обновление.нажат === set.kind ? action.refusal : null)} />
        {мой && <ServerRefusal error={action.error} />}
        {мой && action.succeeded && !action.pending && action.error == null && <Успех>{КЛЮЧ_ВЫПУЩЕН}</Успех>}
      </div>
    </Block>
  );
}

function Успех({ children }: { children: ReactNode }) {
  return (
    <Alert.Root variant="lighter" status="success" size="small" role="status">
      <p>{children}</p>
    </Alert.Root>
  );
}

function ApplicationsBlock({ account }: { account: AccountOut }) {
  const видно = useCan('hiring.avito.view');
  const заводит = useCan('hiring.candidate.edit');
  const приём = useOneAction(usePollApplicationsMutation(account.id), {
    pendingText: ОТКЛИКИ_УЖЕ_ЗАБИРАЮТСЯ,
  });
  const [отказ, setОтказ] = useState<string | null>(null);
  const [итог, setИтог] = useState<PollResultOut | null>(null);
  const забрать = () => {
    if (!видно || !заводит) return setОтказ(НЕТ_ПРАВ_ОТКЛИКИ);
    if (!account.can_publish) return setОтказ(НЕЧЕМ_ОБРАЩАТЬСЯ);
    setОтказ(null);
    приём.run(
      () => {
        setИтог(null);
        return undefined;
      },
      { onSuccess: (r) => r && setИтог(r) },
    );
  };
  return (
    <Block title="Отклики соискателей">
      <div className="flex flex-col gap-3">
        <p className="text-paragraph-sm text-text-sub-600">
          Обычно отклик приезжает сам: площадка сообщает о каждом, и карточка кандидата заводится без участия
          человека. Эта кнопка — запасной путь на случай, когда сообщение не дошло.
        </p>
        <div>
          <Button.Root
            variant="neutral"
            mode="stroke"
            size="small"
            type="button"
            aria-busy={приём.pending || undefined}
            onClick={забрать}
          >
            {приём.pending ? 'Забираем отклики…' : 'Забрать отклики с площадки'}
          </Button.Root>
        </div>
        <RefusalLine text={отказ ?? приём.refusal} />
        <ServerRefusal error={приём.error} />
        {итог && <Успех>{итогПриёма(итог)}</Успех>}
      </div>
    </Block>
  );
}

// ——— «Журнал обмена» ———

/** The second row of a log line, its parts joined by " · ". */
export function подробностиОбмена(строка: ExchangeLine, account: AccountOut | undefined): string {
  const ключ =
    строка.kind == null ? 'без ключа' : названиеНабора(account, строка.kind).toLocaleLowerCase('ru');
  return [
    `операция ${строка.operation}`,
    ключ,
    строка.http_status == null ? 'кода ответа нет' : `код ответа ${строка.http_status}`,
    строка.duration_ms == null ? 'время не замерено' : `за ${строка.duration_ms} мс`,
  ].join(' · ');
}

export function ExchangeTab({ account }: { account: AccountOut }) {
  const журнал = useExchangeLogQuery(account.id);
  return (
    <div className="flex flex-col gap-4 p-5 узко:p-4">
      <p className="text-paragraph-sm text-text-sub-600">
        Что и когда уходило на площадку и чем закончилось. Персональных данных здесь нет: ни имён соискателей,
        ни телефонов, ни текстов переписки — только время, вид ключа и ответ площадки.
      </p>
      <ScreenState
        data={журнал.data}
        error={журнал.error}
        subject="журнал обмена с площадкой"
        isEmpty={(d) => d.items.length === 0}
        onRetry={() => void журнал.refetch()}
        loading={
          <div className="flex flex-col gap-2">
            <Skeleton className="h-10 w-full" />
            <Skeleton className="h-10 w-full" />
            <Skeleton className="h-10 w-full" />
          </div>
        }
        empty={
          <EmptyState
            illustration="обмен"
            title="Обмена с площадкой ещё не было"
            description="Записью пока не пользовались: ни ключ не выпускали, ни объявление не отправляли, ни отклик не забирали. Первая же строка появится здесь сама."
          />
        }
      >
        {(d) => (
          <div className="flex flex-col gap-3">
            <ol className="flex flex-col rounded-xl bg-bg-white-0 ring-1 ring-inset ring-stroke-soft-200">
              {d.items.map((строка, i) => (
                <RecordBlock
                  key={recordId(строка) ?? i}
                  record={строка}
                  id={recordId(строка)}
                  as="li"
                  className="border-b border-stroke-soft-200 px-4 py-2 last:border-b-0"
                >
                  {() => {
                    const исход = исходОбмена(строка);
                    return (
                      <li
                        key={строка.id}
                        className="flex flex-col gap-0.5 border-b border-stroke-soft-200 px-4 py-2 last:border-b-0"
                        data-обмен={строка.id}
                      >
                        <div className="flex flex-wrap items-center gap-2 text-paragraph-sm text-text-strong-950">
                          <span className="tabular-nums">
                            {моментДоМинуты(строка.created_at) ??
                              деньМомента(строка.created_at) ??
                              строка.created_at}
                          </span>
                          <span className="text-text-sub-600">
                            {EXCHANGE_DIRECTION_TITLES[строка.direction] ?? строка.direction}
                          </span>
                          <Badge.Root variant="lighter" size="small" color={исход.цвет}>
                            {исход.слово}
                          </Badge.Root>
                        </div>
                        <p className="text-paragraph-xs text-text-sub-600">
                          {подробностиОбмена(строка, account)}
                        </p>
                        {строка.error_code != null && строка.error_code !== '' && (
                          <p className="text-paragraph-xs text-error-base">код ошибки: {строка.error_code}</p>
                        )}
                      </li>
                    );
                  }}
                </RecordBlock>
              ))}
            </ol>
            {pageIsPartial(d) && (
              <p className="text-paragraph-xs text-text-sub-600">
                Показаны последние {d.items.length} обращений из {d.total}.
              </p>
            )}
          </div>
        )}
      </ScreenState>
    </div>
  );
}
