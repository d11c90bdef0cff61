// The «Вакансии» tab of a job-board account's card: the account's ads with our side's state and
// the job board's moderation decision shown apart, and the actions on them — a new draft, placing
// a draft, asking the job board for a status, building the bulk-upload file, and the bulk edit.
// Decisions:
// - Actions over the whole set stand above the list, never inside an ad's block, so a press on
//   "Изменить у всех" cannot be mistaken for an edit of the ad next to it.
// - The state badge and the moderation decision arrive at different times and are never merged:
//   an ad can be ours "Размещена" while the job board has not decided yet, and the row says why
//   there is no decision in words (a draft was never sent, no number yet, or waiting).
// - Placing and asking for a status go through the action layer, one row per ad (placing with the
//   ad's own key); the pending label, the refusal and the failure stand at the ad pressed. A second
//   press while one is pending is refused in words (the job board blocks accounts for repeats),
//   whichever ad it is on. Building the upload file carries its own key too.
// - Duplicates are caught by the server alone, and its refusal already names the city, the other
//   account and the next step; no text of ours is put over it.
// - Without `hiring.avito.publish` every press is refused in words that name the recruiter; no
//   button is disabled.
// - The note after building the upload file lives with the tab: leaving the tab forgets it. The
//   feed address is shown monospaced and may break at any character.
// - Each vacancy stands in its own boundary: one the tab cannot read shows the marker in its place.
import { RiAddLine, RiFileList3Line, RiInformationFill } from '@remixicon/react';
import { useState } from 'react';
import { useNavigate } from 'react-router';
import { RefusalLine, ServerRefusal, useOneAction, useOneActionPerItem } from '@/shared/forms';
import { countLabel } from '@/shared/text/plural';
import * as Alert from '@/shared/ui/alert';
import * as Badge from '@/shared/ui/badge';
import * as Button from '@/shared/ui/button';
import { FieldList, FieldRow } from '@/shared/ui/field-row';
import { EmptyState, ScreenState, Skeleton } from '@/shared/ui/screen-state';
import type { AccountOut, BulkUploadOut, VacancyOut } from '../api/platform';
import { useCan } from '../components/gate';
import { моментДоМинуты, названиеНабора } from '../components/площадка';
import { VACANCY_FORMS, type BadgeColor } from '../dictionaries';
import {
  useBuildBulkUploadMutation,
  usePublishVacancyMutation,
  useRefreshVacancyStatusMutation,
  useVacanciesQuery,
} from '../queries';
import { openPanelHref, PANEL_BULK_EDIT, PANEL_NEW_VACANCY, type HiringRoute } from '../route';
import { listCaption, RecordBlock, recordId } from '../components/read-fields';

export const PUBLISH_PERMISSION = 'hiring.avito.publish';
const PUBLISH_OWNER = 'Вакансии на площадке ведёт рекрутёр.';

export const НЕТ_ПРАВА_ЧЕРНОВИК = `Права вести вакансии на площадке у вас нет. ${PUBLISH_OWNER}`;
export const НЕТ_ПРАВА_МЕНЯТЬ = `Права менять вакансии на площадке у вас нет. ${PUBLISH_OWNER}`;
export const НЕТ_ПРАВА_ФАЙЛ = `Права собирать выгрузку вакансий у вас нет. ${PUBLISH_OWNER}`;
export const ФАЙЛ_УЖЕ_СОБИРАЕТСЯ = 'Файл выгрузки уже собирается. Второй запрос не отправляем.';
export const НЕТ_ПРАВА_РАЗМЕЩАТЬ = `Права размещать вакансии у вас нет. ${PUBLISH_OWNER}`;
export const УЖЕ_УХОДИТ = 'Объявление уже уходит на площадку, ждём ответ. Второй запрос не отправляем.';
export const НЕТ_ПРАВА_СТАТУСЫ = `Права запрашивать статусы у площадки у вас нет. ${PUBLISH_OWNER}`;
export const СТАТУСЫ_УЖЕ_ЗАПРАШИВАЮТСЯ = 'Статусы уже запрашиваются у площадки. Второй запрос не отправляем.';

const ЦВЕТА_СОСТОЯНИЯ: Readonly<Record<string, BadgeColor>> = {
  draft: 'gray',
  publishing: 'blue',
  published: 'green',
  rejected: 'red',
  archived: 'gray',
};

export function цветСостояния(state: string): BadgeColor {
  return Object.prototype.hasOwnProperty.call(ЦВЕТА_СОСТОЯНИЯ, state) ? ЦВЕТА_СОСТОЯНИЯ[state]! : 'gray';
}

/** Why an ad has no moderation decision yet; the first match wins. */
export function ждёмПроверку(v: Pick<VacancyOut, 'state' | 'external_id'>): string {
  if (v.state === 'draft') return 'черновик на площадку не уходил — проверять пока нечего';
  if (v.external_id == null) return 'объявление уходит на площадку, номера от неё ещё нет';
  return 'площадка объявление приняла, решение проверки придёт позже';
}

/** The words after building the upload file. */
export function итогФайла(vacancyCount: number): string {
  return vacancyCount === 0
    ? 'Файл собран пустым: у записи нет черновиков, которые в него попали бы.'
    : `Файл собран, в него попало ${countLabel(vacancyCount, VACANCY_FORMS)}.`;
}

const ЗАМЕТКА_КЛЮЧА = {
  employee: 'пакет размещения на площадке привязан к сотруднику, а не к компании',
  company: 'ключом компании вакансии тоже размещаются, но пакет размещения не у него',
} as const;

export function VacanciesTab({ account, route }: { account: AccountOut; route: HiringRoute }) {
  const navigate = useNavigate();
  const можно = useCan(PUBLISH_PERMISSION);
  const вакансии = useVacanciesQuery({ account_id: account.id });
  const файл = useOneAction(useBuildBulkUploadMutation(), { pendingText: ФАЙЛ_УЖЕ_СОБИРАЕТСЯ });
  const размещение = useOneActionPerItem(usePublishVacancyMutation(), { pendingText: УЖЕ_УХОДИТ });
  const статус = useOneActionPerItem(useRefreshVacancyStatusMutation(), {
    pendingText: СТАТУСЫ_УЖЕ_ЗАПРАШИВАЮТСЯ,
  });
  const [отказ, setОтказ] = useState<string | null>(null);
  const [собран, setСобран] = useState<BulkUploadOut | null>(null);

  const черновик = () => {
    if (!можно) return setОтказ(НЕТ_ПРАВА_ЧЕРНОВИК);
    setОтказ(null);
    navigate(openPanelHref(route, PANEL_NEW_VACANCY, account.id));
  };
  const уВсех = () => {
    if (!можно) return setОтказ(НЕТ_ПРАВА_МЕНЯТЬ);
    setОтказ(null);
    navigate(openPanelHref(route, PANEL_BULK_EDIT, account.id));
  };
  const собрать = () => {
    if (!можно) return setОтказ(НЕТ_ПРАВА_ФАЙЛ);
    setОтказ(null);
    файл.run((key) => ({ accountId: account.id, key }), { onSuccess: (r) => r && setСобран(r) });
  };
  // A press at one ad clears the other action's words standing at it; a press while any ad is on
  // its way is refused at the ad pressed.
  const разместить = (id: string) => {
    статус.refuse(id, null);
    if (!можно) return размещение.refuse(id, НЕТ_ПРАВА_РАЗМЕЩАТЬ);
    if (размещение.anyPending) return размещение.refuse(id, УЖЕ_УХОДИТ);
    размещение.run(id, (key) => ({ vacancyId: id, key }));
  };
  const спросить = (id: string) => {
    размещение.refuse(id, null);
    if (!можно) return статус.refuse(id, НЕТ_ПРАВА_СТАТУСЫ);
    if (статус.anyPending) return статус.refuse(id, СТАТУСЫ_УЖЕ_ЗАПРАШИВАЮТСЯ);
    статус.run(id, () => id);
  };

  const кнопкаЧерновика = (
    <Button.Root variant="neutral" mode="stroke" size="small" type="button" onClick={черновик}>
      <Button.Icon as={RiAddLine} />
      Черновик вакансии
    </Button.Root>
  );

  return (
    <div className="flex flex-col gap-4 p-5 узко:p-4">
      <div className="flex flex-col gap-2">
        <div className="flex flex-wrap items-center justify-between gap-3">
          <h3 className="text-label-md text-text-strong-950">
            {listCaption(вакансии.data, VACANCY_FORMS, 'Вакансии записи')}
          </h3>
          <div className="flex flex-wrap items-center gap-2">
            <Button.Root variant="neutral" mode="stroke" size="small" type="button" onClick={уВсех}>
              Изменить у всех
            </Button.Root>
            <Button.Root
              variant="neutral"
              mode="stroke"
              size="small"
              type="button"
              aria-busy={файл.pending || undefined}
              onClick={собрать}
            >
              {файл.pending ? 'Собираем файл…' : 'Собрать файл выгрузки'}
            </Button.Root>
            {кнопкаЧерновика}
          </div>
        </div>
        <RefusalLine text={отказ ?? файл.refusal} />
        <ServerRefusal error={файл.error} />
        {собран && (
          <Alert.Root variant="lighter" status="information" size="small" role="status">
            <Alert.Icon as={RiInformationFill} />
            <div className="flex min-w-0 flex-col gap-1">
              <p>{итогФайла(собран.vacancy_count)}</p>
              <p>Адрес файла для автозагрузки на стороне площадки:</p>
              <p className="break-all font-mono text-paragraph-xs">{собран.feed_url}</p>
            </div>
          </Alert.Root>
        )}
      </div>
      <ScreenState
        data={вакансии.data}
        error={вакансии.error}
        subject="вакансии учётной записи"
        isEmpty={(d) => d.items.length === 0}
        onRetry={() => void вакансии.refetch()}
        loading={
          <div className="flex flex-col gap-4">
            <Skeleton className="h-40 w-full" />
            <Skeleton className="h-40 w-full" />
          </div>
        }
        empty={
          <EmptyState
            icon={RiFileList3Line}
            title="У этой записи нет ни одной вакансии"
            description="Ни черновиков, ни размещённых объявлений. Заведите черновик — из него объявление уходит на площадку одним нажатием, а решение проверки приезжает позже и видно здесь же."
            action={кнопкаЧерновика}
          />
        }
      >
        {(d) => (
          <div className="flex flex-col gap-3">
            {d.items.map((v, i) => (
              <RecordBlock key={recordId(v) ?? i} record={v} id={recordId(v)} className="p-2">
                {() => (
                  <Объявление
                    вакансия={v}
                    account={account}
                    отказ={размещение.of(v.id).refusal ?? статус.of(v.id).refusal}
                    размещается={размещение.of(v.id).pending}
                    ошибкаРазмещения={размещение.of(v.id).error}
                    спрашивается={статус.of(v.id).pending}
                    ошибкаСтатуса={статус.of(v.id).error}
                    onPublish={() => разместить(v.id)}
                    onStatus={() => спросить(v.id)}
                  />
                )}
              </RecordBlock>
            ))}
          </div>
        )}
      </ScreenState>
    </div>
  );
}

function Объявление({
  вакансия: v,
  account,
  отказ,
  размещается,
  ошибкаРазмещения,
  спрашивается,
  ошибкаСтатуса,
  onPublish,
  onStatus,
}: {
  вакансия: VacancyOut;
  account: AccountOut;
  отказ: string | null;
  размещается: boolean;
  ошибкаРазмещения: unknown;
  спрашивается: boolean;
  ошибкаСтатуса: unknown;
  onPublish: () => void;
  onStatus: () => void;
}) {
  const черновик = v.state === 'draft';
  const сНомером = v.external_id != null && v.external_id !== '';
  return (
    <section
      className="flex flex-col gap-3 rounded-xl bg-bg-white-0 p-4 ring-1 ring-inset ring-stroke-soft-200"
      data-вакансия={v.id}
      aria-label={v.title}
    >
      <div className="flex min-w-0 items-center justify-between gap-3">
        <h4 className="min-w-0 truncate text-label-sm text-text-strong-950" title={v.title}>
          {v.title}
        </h4>
        <Badge.Root variant="lighter" size="medium" color={цветСостояния(v.state)} data-состояние={v.state}>
          {v.state_title}
        </Badge.Root>
      </div>
      <FieldList>
        <FieldRow label="Город" value={v.city} note={v.region ? `регион: ${v.region}` : undefined} />
        <FieldRow
          label="Место работы"
          value={v.workplace?.trim() ? v.workplace : null}
          missing="не указано"
          note="без места работы площадка не пропускает один и тот же текст в двух городах"
        />
        <FieldRow
          label="Каким ключом ведётся"
          value={названиеНабора(account, v.key_kind)}
          note={ЗАМЕТКА_КЛЮЧА[v.key_kind]}
        />
        <FieldRow
          label="Решение проверки на площадке"
          value={v.moderation_status_title?.trim() ? v.moderation_status_title : null}
          missing={ждёмПроверку(v)}
          note={v.moderation_note?.trim() ? v.moderation_note : undefined}
        />
        <FieldRow
          label="Размещена"
          value={моментДоМинуты(v.published_at)}
          missing="на площадку ещё не уходила"
          note={сНомером ? `номер объявления на площадке: ${v.external_id}` : undefined}
        />
      </FieldList>
      {(черновик || сНомером) && (
        <div className="flex flex-wrap items-center gap-2">
          {черновик && (
            <Button.Root
              variant="primary"
              mode="stroke"
              size="small"
              type="button"
              aria-busy={размещается || undefined}
              onClick={onPublish}
            >
              {размещается ? 'Отправляем…' : 'Разместить'}
            </Button.Root>
          )}
          {сНомером && (
            <Button.Root
              variant="neutral"
              mode="stroke"
              size="small"
              type="button"
              aria-busy={спрашивается || undefined}
              onClick={onStatus}
            >
              {спрашивается ? 'Спрашиваем площадку…' : 'Обновить статусы'}
            </Button.Root>
          )}
        </div>
      )}
      <RefusalLine text={отказ} />
      <ServerRefusal error={ошибкаРазмещения} />
      <ServerRefusal error={ошибкаСтатуса} />
    </section>
  );
}
