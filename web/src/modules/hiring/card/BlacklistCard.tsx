// The detail column of the view «Чёрный список»: the card of one entry, with no tabs (an entry is
// one set of fields: who, why and until when) and its actions in the header.
// Decisions:
// - A lifted entry and an erased one are different facts: a lifted entry stays with the date and
//   reason of lifting and says that the check no longer finds it; an erased one no longer exists
//   (its card is left by the erasure itself).
// - An entry without personal data says so in words instead of an empty «Кто в записи», and
//   explains what that means for the check; it offers to enter the person with data.
// - Who added or lifted an entry is never named here, and never by an id: "видно в журнале
//   действий".
// - «Снять запись» is offered only on an entry in force; «Уничтожить» on every entry.
// - Everything of the entry is someone's own text and is shown as text; blank strings count as
//   missing.
import { RiInformationFill, RiErrorWarningFill, RiUserForbidLine } from '@remixicon/react';
import { Link } from 'react-router';
import { DetailPane } from '@/layout/DetailPane';
import * as Alert from '@/shared/ui/alert';
import * as Button from '@/shared/ui/button';
import { FieldList, FieldRow } from '@/shared/ui/field-row';
import * as LinkButton from '@/shared/ui/link-button';
import { EmptyState, ScreenState, Skeleton } from '@/shared/ui/screen-state';
import type { BlacklistEntryOut } from '../api/blacklist';
import { CardTitle } from '../components/CardHeader';
import { entryTitle, hasPersonalData } from '../components/blacklist-entry';
import { датаИлиНет, деньМомента, непусто } from '../components/когда';
import { useBlacklistEntryQuery } from '../queries';
import { BLANK, openPanelHref, PANEL_ENTRY_LIFT, PANEL_NEW_ENTRY, type HiringRoute } from '../route';
import { EntryStatusBadge } from '../components/EntryStatusBadge';
import { EraseDialog } from './EraseDialog';

const текст = (v: string | null | undefined): string | null => (непусто(v) ? v.trim() : null);

/** "Запись снята 20.07.2026. …", without the date when it did not come. */
export function строкаСнятия(liftedAt: string | null | undefined): string {
  const день = деньМомента(liftedAt);
  return `Запись снята${день ? ` ${день}` : ''}. Сверка её больше не находит: этот человек снова проходит проверку чистым.`;
}

function Снята({ entry }: { entry: BlacklistEntryOut }) {
  return (
    <Alert.Root variant="lighter" status="information" size="small" role="status">
      <Alert.Icon as={RiInformationFill} />
      <div className="flex flex-col gap-1">
        <p>{строкаСнятия(entry.lifted_at)}</p>
        <p className="whitespace-pre-line">
          {непусто(entry.lifted_reason)
            ? `Причина снятия: ${entry.lifted_reason}`
            : 'Причина снятия не записана.'}
        </p>
        <p>Кто снял — видно в журнале действий.</p>
      </div>
    </Alert.Root>
  );
}

function КтоВЗаписи({ entry }: { entry: BlacklistEntryOut }) {
  const имя = [entry.last_name, entry.first_name, entry.middle_name].filter(непусто).map((ч) => ч.trim());
  const паспорт = [entry.passport_series, entry.passport_number].filter(непусто).map((ч) => ч.trim());
  return (
    <FieldList title="Кто в записи">
      <FieldRow
        label="Фамилия, имя, отчество"
        value={имя.length > 0 ? имя.join(' ') : null}
        missing="не записано: человека узнают по другим признакам"
      />
      <FieldRow
        label="Дата рождения"
        value={датаИлиНет(entry.birth_date)}
        missing="не указана"
        note="Вместе с фамилией это второй по силе признак сверки после телефона."
      />
      <FieldRow
        label="Телефон"
        value={текст(entry.phone_normalized)}
        missing="не указан"
        note="Самый сильный признак: по нему совпадение считается точным."
      />
      <FieldRow
        label="Паспорт"
        value={паспорт.length > 0 ? паспорт.join(' ') : null}
        missing="не указан"
        note="Серия и номер вместе: по половине сверка не сработает."
      />
      <FieldRow
        label="Удостоверение частного охранника"
        value={текст(entry.guard_license_no)}
        missing="не указано"
      />
      <FieldRow
        label="Регион"
        value={текст(entry.region)}
        missing="не указан"
        note="Список общий по всей группе юрлиц: регион сужает поиск похожих фамилий, но не прячет запись от других регионов."
      />
    </FieldList>
  );
}

function БезДанных({ route }: { route: HiringRoute }) {
  return (
    <Alert.Root variant="lighter" status="warning" size="small" role="status">
      <Alert.Icon as={RiErrorWarningFill} />
      <div className="flex flex-col gap-1.5">
        <p className="text-label-sm">
          Персональных данных в записи нет: ни фамилии, ни даты рождения, ни телефона, ни паспорта, ни
          удостоверения.
        </p>
        <p>
          Их либо уничтожили по требованию человека, либо запись завели без них. Остались причина, правовое
          основание и сам факт записи — но сверка по такой записи никого не найдёт: если этот человек придёт
          наниматься снова, его пропустят.
        </p>
        <LinkButton.Root variant="black" size="medium" underline asChild>
          <Link to={openPanelHref(route, PANEL_NEW_ENTRY, BLANK)}>Внести запись с данными человека</Link>
        </LinkButton.Root>
      </div>
    </Alert.Root>
  );
}

function ТелоЗаписи({ entry, route }: { entry: BlacklistEntryOut; route: HiringRoute }) {
  return (
    <div className="flex flex-col gap-4 p-5 узко:p-4">
      {entry.status === 'lifted' && <Снята entry={entry} />}
      {hasPersonalData(entry) ? <КтоВЗаписи entry={entry} /> : <БезДанных route={route} />}
      <FieldList title="Почему в списке">
        <FieldRow
          label="Причина"
          value={entry.reason_title}
          note={
            непусто(entry.reason_note) ? (
              <span className="whitespace-pre-line">{entry.reason_note}</span>
            ) : undefined
          }
        />
        <FieldRow
          label="Правовое основание"
          value={текст(entry.legal_basis)}
          missing="не записано"
          note="Указывает заказчик: система оснований не придумывает."
        />
        <FieldRow
          label="Срок хранения"
          value={датаИлиНет(entry.retention_until)}
          note="После этой даты запись уничтожается, и человек снова проходит сверку чистым."
        />
        <FieldRow label="Внесена в список" value={деньМомента(entry.created_at)} missing="дата не записана" />
        <FieldRow label="Кто внёс" value="видно в журнале действий" />
      </FieldList>
    </div>
  );
}

function EntryCard({ route, entryId }: { route: HiringRoute; entryId: string }) {
  const запись = useBlacklistEntryQuery(entryId);
  const data = запись.data;
  return (
    <DetailPane
      title={
        <CardTitle icon={RiUserForbidLine} name={data ? entryTitle(data) : 'Запись чёрного списка'}>
          {data && <EntryStatusBadge entry={data} />}
        </CardTitle>
      }
      actions={
        data ? (
          <>
            {data.status === 'active' && (
              <Button.Root variant="neutral" mode="stroke" size="small" asChild>
                <Link to={openPanelHref(route, PANEL_ENTRY_LIFT, data.id)}>Снять запись</Link>
              </Button.Root>
            )}
            <EraseDialog entry={data} />
          </>
        ) : undefined
      }
    >
      <ScreenState
        data={data}
        error={запись.error}
        subject="карточка записи чёрного списка"
        isEmpty={() => false}
        onRetry={() => void запись.refetch()}
        loading={
          <div className="flex flex-col gap-4 p-5">
            <Skeleton className="h-40 w-full" />
            <Skeleton className="h-48 w-full" />
          </div>
        }
        empty={null}
      >
        {(entry) => <ТелоЗаписи entry={entry} route={route} />}
      </ScreenState>
    </DetailPane>
  );
}

export function BlacklistDetail({ route }: { route: HiringRoute }) {
  if (!route.rowId) {
    return (
      <DetailPane>
        <div className="flex h-full items-center justify-center">
          <EmptyState
            icon={RiUserForbidLine}
            title="Запись не выбрана"
            description="Выберите запись в списке слева — здесь откроется, кто в ней, за что он внесён, на каком правовом основании и до какого числа запись хранится."
          />
        </div>
      </DetailPane>
    );
  }
  return <EntryCard key={route.rowId} route={route} entryId={route.rowId} />;
}
