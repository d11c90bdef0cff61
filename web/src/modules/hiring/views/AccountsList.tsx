// The list column of the view «Площадка»: the company's accounts on the job board, each with what
// it can already do and the state of its keys.
// Decisions:
// - An account carries two credential sets that are not interchangeable (the company key serves
//   messaging, the employee key vacancies), so a row says what the account can do, not only
//   whether a key exists; an account that can do nothing falls back to its note, then to the day
//   it was connected.
// - The badge is the worst state of the stored sets: an expired key beats one never issued,
//   which beats a living one. Sets that are not stored take no part; a stored set whose key was
//   never issued reads "ключ не выдан", never "ключ истёк", since storing a set issues no key.
// - The view has no filters and no search, so an empty list means that no account exists at all.
// - "Подключить учётную запись" is never disabled: without the right to connect accounts the press
//   is refused in words that say who does it; the refusal stays until the next press.
// - Each row stands in its own boundary: an account whose fields came as other kinds shows the
//   marker in its place, the other rows stay.
import { RiAddLine, RiPlugLine } from '@remixicon/react';
import { useState } from 'react';
import { useNavigate } from 'react-router';
import { ListPane } from '@/layout/ListPane';
import { RefusalLine } from '@/shared/forms';
import * as Badge from '@/shared/ui/badge';
import * as Button from '@/shared/ui/button';
import { ListRow, ListSkeleton } from '@/shared/ui/list-row';
import { EmptyState, ScreenState } from '@/shared/ui/screen-state';
import type { AccountOut } from '../api/platform';
import { useCan } from '../components/gate';
import { деньМомента, непусто } from '../components/когда';
import { ACCOUNT_FORMS, type BadgeColor } from '../dictionaries';
import { useAccountsQuery } from '../queries';
import { BLANK, hiringHref, openPanelHref, PANEL_NEW_ACCOUNT, type HiringRoute } from '../route';
import {
  listCaption,
  RecordBlock,
  recordId,
  requiredText,
  serviceCode,
  sliceTime,
} from '../components/read-fields';
import { isolate } from '@/shared/text/isolate';

export const MANAGE_PERMISSION = 'hiring.avito.manage_accounts';
export const MANAGE_OWNER =
  'Учётные записи площадки подключает администратор системы — он же кладёт в них доступы.';
export const НЕТ_ПРАВА_ПОДКЛЮЧАТЬ = `Права подключать учётные записи площадки у вас нет. ${MANAGE_OWNER}`;

export type СостояниеКлюча = { слово: string; цвет: BadgeColor };

/** The list row's badge: the worst state among the stored sets. */
export function состояниеКлюча(account: Pick<AccountOut, 'credentials'>): СостояниеКлюча {
  const заведены = account.credentials.filter((c) => c.configured);
  if (заведены.length === 0) return { слово: 'доступов нет', цвет: 'gray' };
  if (заведены.some((c) => c.token_valid_until != null && !c.token_alive))
    return { слово: 'ключ истёк', цвет: 'orange' };
  if (заведены.some((c) => c.token_valid_until == null)) return { слово: 'ключ не выдан', цвет: 'blue' };
  return { слово: 'ключ действует', цвет: 'green' };
}

/** What the account can do, or null when it can do nothing. */
export function чтоУмеет(account: Pick<AccountOut, 'can_message' | 'can_publish'>): string | null {
  if (account.can_message && account.can_publish) return 'переписка и вакансии';
  if (account.can_publish) return 'только вакансии: ключа компании нет, переписка не пойдёт';
  return null;
}

/** The row's second line: what it can do, else the note, else the day it was connected. */
export function подписьЗаписи(account: AccountOut): string {
  const умеет = чтоУмеет(account);
  if (умеет) return умеет;
  if (непусто(account.note)) return account.note.trim();
  const день = деньМомента(account.created_at);
  return день ? `подключена ${день}` : 'подключена';
}

export function KeyStateBadge({ account }: { account: Pick<AccountOut, 'credentials'> }) {
  const с = состояниеКлюча(account);
  return (
    <Badge.Root variant="lighter" size="medium" color={с.цвет} data-ключ={с.слово}>
      {с.слово}
    </Badge.Root>
  );
}

/** The connect button with its refusal under it. */
function ConnectButton({ route }: { route: HiringRoute }) {
  const navigate = useNavigate();
  const можно = useCan(MANAGE_PERMISSION);
  const [отказ, setОтказ] = useState(false);
  return (
    <div className="flex flex-col items-start gap-2">
      <Button.Root
        variant="neutral"
        mode="stroke"
        size="xsmall"
        type="button"
        onClick={() => {
          if (!можно) return setОтказ(true);
          setОтказ(false);
          navigate(openPanelHref(route, PANEL_NEW_ACCOUNT, BLANK));
        }}
      >
        <Button.Icon as={RiAddLine} />
        Подключить учётную запись
      </Button.Root>
      <RefusalLine text={отказ ? НЕТ_ПРАВА_ПОДКЛЮЧАТЬ : null} />
    </div>
  );
}

/** One account's row; an account whose id or title cannot be read fails its row. */
function AccountRow({ route, account: a }: { route: HiringRoute; account: AccountOut }) {
  const id = serviceCode(a.id, 'id');
  return (
    <ListRow
      to={hiringHref(route.view, route.search, id)}
      selected={route.rowId === id}
      title={isolate(requiredText(a.title, 'title'))}
      subtitle={подписьЗаписи(a)}
      badge={<KeyStateBadge account={a} />}
    />
  );
}

export function AccountsList({ route }: { route: HiringRoute }) {
  const записи = useAccountsQuery();
  const data = записи.data;
  return (
    <ListPane
      width="имена"
      caption={listCaption(data, ACCOUNT_FORMS, 'Учётные записи площадки')}
      sliceAt={sliceTime(data)}
    >
      <ScreenState
        data={data}
        error={записи.error}
        subject="учётные записи площадки «Авито»"
        isEmpty={(d) => d.items.length === 0}
        onRetry={() => void записи.refetch()}
        loading={<ListSkeleton />}
        empty={
          <EmptyState
            icon={RiPlugLine}
            title="Учётные записи площадки ещё не подключены"
            description={`Пока нет ни одной записи, площадка молчит целиком: вакансию не разместить, отклик не принять, переписку с соискателем не вести. Запись заводится в два шага — сначала сама запись, потом два набора доступов к ней. ${MANAGE_OWNER}`}
            action={<ConnectButton route={route} />}
          />
        }
      >
        {(d) => (
          <>
            {d.items.map((a, i) => (
              <RecordBlock key={recordId(a) ?? i} record={a} id={recordId(a)}>
                <AccountRow route={route} account={a} />
              </RecordBlock>
            ))}
            <div className="px-4 py-3">
              <ConnectButton route={route} />
            </div>
          </>
        )}
      </ScreenState>
    </ListPane>
  );
}
