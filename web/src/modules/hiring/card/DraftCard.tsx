// The detail column of «Предложения»: one proposal's card, or, with an export chosen in the
// filter and no proposal open, that export's card with its parsing.
// Decisions:
// - The proposal comes from the list's own answer (same parameters and cache entry), since the
//   service has no route for one; one missing under the filter says so and offers to drop it.
// - The export is found in the exports list; a missing one is a fact, not a load error, since a
//   link may point to an export erased with its undecided proposals.
// - Parsing lives on an unparsed export's card; a press without the right, while a parse runs (the
//   action layer, own key), or for an export whose text was never stored is refused in words.
// - The source message and parse protocol show exactly as written, line breaks kept, plain text.
// - Who decided is never named here, nor by an id: that is the action log's.
import { RiInbox2Line, RiRobot2Line, RiScales3Line, RiSparkling2Line } from '@remixicon/react';
import { useState } from 'react';
import { Link } from 'react-router';
import { DetailPane } from '@/layout/DetailPane';
import { NOT_SENT, RefusalLine, ServerRefusal, useOneAction } from '@/shared/forms';
import type { SearchState } from '@/shared/routing/search';
import * as Badge from '@/shared/ui/badge';
import { Block } from '@/shared/ui/block';
import * as Button from '@/shared/ui/button';
import { FieldList, FieldRow } from '@/shared/ui/field-row';
import * as LinkButton from '@/shared/ui/link-button';
import { EmptyState, ScreenState, Skeleton } from '@/shared/ui/screen-state';
import type { BlacklistDraftOut, MessengerImportOut } from '../api/blacklist';
import { CardTitle } from '../components/CardHeader';
import { useCan } from '../components/gate';
import { деньМомента, датаИлиНет, непусто } from '../components/когда';
import { useDraftsQuery, useImportsQuery, useParseImportMutation } from '../queries';
import {
  FILTER_IMPORT,
  filterValue,
  hiringHref,
  openPanelHref,
  PANEL_DRAFT_DECISION,
  type HiringRoute,
} from '../route';
import {
  draftsQueryFromRoute,
  groupTitle,
  importStatusTitle,
  имяПредложения,
  VerdictBadge,
} from '../views/DraftsList';

export const НЕТ_ПРАВА_РАЗБОРА =
  'Разбирать выгрузки может рекрутёр или администратор. Попросите открыть это право.';
export const РАЗБОР_ИДЁТ = 'Разбор уже идёт, ждём ответ сервера. Второй раз не запускаем.';
export const ТЕКСТА_НЕТ =
  'Текст этой выгрузки в системе не сохранён: он передавался прямо при разборе. Чтобы разобрать её заново, примите выгрузку ещё раз вместе с текстом.';

const Скелет = () => (
  <div className="flex flex-col gap-4 p-5">
    <Skeleton className="h-32 w-full" />
    <Skeleton className="h-48 w-full" />
  </div>
);

/** What stands in the protocol block when the service wrote none. */
export function пустойПротокол(status: string): string {
  if (status === 'uploaded') return 'Протокола ещё нет: выгрузку не разбирали.';
  if (status === 'failed') return 'Разбор не удался, и подробностей не осталось.';
  return 'Разбор прошёл без замечаний: ни одно предложение не отброшено проверкой.';
}

function ParseButton({ imp }: { imp: MessengerImportOut }) {
  const можно = useCan('hiring.blacklist.edit');
  const разбор = useOneAction(useParseImportMutation(), { pendingText: РАЗБОР_ИДЁТ });
  const [отказ, setОтказ] = useState<string | null>(null);
  const разобрать = () => {
    if (!можно) return setОтказ(НЕТ_ПРАВА_РАЗБОРА);
    setОтказ(null);
    разбор.run((key) => {
      if (!imp.file_id) {
        setОтказ(ТЕКСТА_НЕТ);
        return NOT_SENT;
      }
      return { importId: imp.id, text: null, key };
    });
  };
  return (
    <div className="flex flex-col gap-2">
      <div>
        <Button.Root variant="neutral" mode="stroke" size="small" type="button" onClick={разобрать}>
          <Button.Icon as={RiRobot2Line} />
          {разбор.pending ? 'Разбираем…' : 'Разобрать выгрузку моделью'}
        </Button.Root>
      </div>
      <RefusalLine text={отказ ?? разбор.refusal} />
      <ServerRefusal error={разбор.error} />
    </div>
  );
}

function ТелоВыгрузки({ imp }: { imp: MessengerImportOut }) {
  return (
    <div className="flex flex-col gap-4 p-5 узко:p-4">
      <p className="text-paragraph-sm text-text-sub-600">
        Разбор даёт только предложения. В чёрный список отсюда не попадает никто: по каждой строке решение
        принимает человек.
      </p>
      <FieldList title="Что в выгрузке">
        <FieldRow label="Группа мессенджера" value={groupTitle(imp.group_kind)} />
        <FieldRow
          label="Состояние"
          value={importStatusTitle(imp.status)}
          note={
            imp.status === 'failed'
              ? 'Разобрать эту выгрузку второй раз нельзя. Примите её заново вместе с текстом — предложения появятся у новой выгрузки.'
              : undefined
          }
        />
        <FieldRow
          label="Разобрано сообщений"
          value={String(imp.messages_total)}
          note="Столько сообщений модель прочитала. Предложением становится далеко не каждое."
        />
        <FieldRow
          label="Предложений всего"
          value={String(imp.drafts_total)}
          note={
            imp.drafts_total === 0 && imp.status === 'parsed'
              ? 'Разбор прошёл, но ни одного человека в переписке не опознано: смотрите протокол ниже.'
              : undefined
          }
        />
        <FieldRow
          label="Ждут решения"
          value={String(imp.pending)}
          note={
            imp.pending === 0 && imp.drafts_total > 0 ? 'По всем предложениям решения приняты.' : undefined
          }
        />
        <FieldRow label="Принята" value={деньМомента(imp.created_at)} missing="дата не записана" />
        <FieldRow
          label="Уничтожается"
          value={датаИлиНет(imp.erase_after)}
          missing="срок не проставлен"
          note="Выгрузка — это переписка про живых людей, большинство которых в список так и не попадёт. После этой даты она стирается целиком вместе с неразобранными предложениями."
        />
      </FieldList>
      <Block title="Протокол разбора" note="Что модель предложила, а проверка отбросила">
        <div className="flex flex-col gap-3">
          {imp.status === 'uploaded' && <ParseButton imp={imp} />}
          <p
            className="whitespace-pre-wrap break-words text-paragraph-sm text-text-strong-950"
            data-протокол=""
          >
            {непусто(imp.protocol) ? imp.protocol : пустойПротокол(imp.status)}
          </p>
        </div>
      </Block>
    </div>
  );
}

function ExportCard({ importId }: { importId: string }) {
  const выгрузки = useImportsQuery();
  const imp = выгрузки.data?.items.find((i) => i.id === importId);
  return (
    <DetailPane
      title={
        <CardTitle
          icon={RiInbox2Line}
          name={imp ? `Выгрузка: ${groupTitle(imp.group_kind)}` : 'Выгрузка мессенджера'}
        >
          {imp && (
            <Badge.Root variant="lighter" size="medium" color="gray">
              {importStatusTitle(imp.status)}
            </Badge.Root>
          )}
        </CardTitle>
      }
    >
      <ScreenState
        data={выгрузки.data}
        error={выгрузки.error}
        subject="выгрузки мессенджера"
        isEmpty={() => !imp}
        onRetry={() => void выгрузки.refetch()}
        loading={<Скелет />}
        empty={
          <EmptyState
            icon={RiInbox2Line}
            title="Этой выгрузки больше нет"
            description="Она либо уничтожена по сроку хранения, либо ссылка устарела. Предложения, по которым уже приняли решения, при этом остались на месте."
          />
        }
      >
        {() => <ТелоВыгрузки imp={imp!} />}
      </ScreenState>
    </DetailPane>
  );
}

function записьПредложения(d: BlacklistDraftOut) {
  if (d.entry_id) {
    return (
      <LinkButton.Root variant="primary" size="medium" underline asChild>
        <Link to={hiringHref('blacklist', undefined, d.entry_id)}>Открыть запись чёрного списка</Link>
      </LinkButton.Root>
    );
  }
  return null;
}

function нетЗаписи(d: BlacklistDraftOut): string {
  if (d.verdict === 'to_blacklist') return 'запись не связана с предложением';
  if (d.verdict === 'pending') return 'решения ещё нет';
  return 'записи нет: решение было другим';
}

function ТелоПредложения({ draft }: { draft: BlacklistDraftOut }) {
  const ждёт = draft.verdict === 'pending';
  return (
    <div className="flex flex-col gap-4 p-5 узко:p-4">
      <p className="text-paragraph-sm text-text-sub-600">
        Это предложение, а не запись. Автоматического пути из переписки в чёрный список нет: причину и
        правовое основание назначает человек, и до его решения этого человека сверка не находит.
      </p>
      <FieldList title="Что распознала модель">
        <FieldRow
          label="Имя"
          value={непусто(draft.full_name) ? draft.full_name : null}
          missing="в сообщении не нашлось"
        />
        <FieldRow
          label="Телефон"
          value={непусто(draft.phone_normalized) ? draft.phone_normalized : null}
          missing="в сообщении не нашлось"
        />
        <FieldRow
          label="Предложенная причина"
          value={непусто(draft.suggested_reason_title) ? draft.suggested_reason_title : null}
          missing="модель причину не назвала"
          note="При решении её можно оставить или сменить: последнее слово за человеком."
        />
        <FieldRow
          label="Замечание модели"
          value={
            непусто(draft.model_note) ? <span className="whitespace-pre-wrap">{draft.model_note}</span> : null
          }
          missing="замечаний нет"
        />
      </FieldList>
      <FieldList title="Решение">
        <FieldRow label="Решение" value={draft.verdict_title} />
        <FieldRow
          label="Когда принято"
          value={деньМомента(draft.decided_at)}
          missing={ждёт ? 'решения ещё нет' : 'дата не записана'}
        />
        <FieldRow
          label="Кто принял"
          value={ждёт ? null : 'видно в журнале действий'}
          missing="решения ещё нет"
        />
        <FieldRow label="Заведённая запись" value={записьПредложения(draft)} missing={нетЗаписи(draft)} />
      </FieldList>
      <Block title="Исходное сообщение" note="Так оно выглядело в переписке">
        <p
          className="whitespace-pre-wrap break-words text-paragraph-sm text-text-strong-950"
          data-сообщение=""
        >
          {непусто(draft.raw_text)
            ? draft.raw_text
            : 'Текст сообщения не сохранён: проверить, что именно распознала модель, не по чему.'}
        </p>
      </Block>
    </div>
  );
}

function ProposalCard({ route, draftId }: { route: HiringRoute; draftId: string }) {
  const список = useDraftsQuery(draftsQueryFromRoute(route.search));
  const draft = список.data?.items.find((d) => d.id === draftId);
  const безОтбора: SearchState = { ...route.search, filters: {} };
  return (
    <DetailPane
      title={
        <CardTitle icon={RiSparkling2Line} name={draft ? имяПредложения(draft) : 'Предложение'}>
          {draft && <VerdictBadge draft={draft} />}
        </CardTitle>
      }
      actions={
        draft?.verdict === 'pending' ? (
          <Button.Root variant="primary" mode="filled" size="small" asChild>
            <Link to={openPanelHref(route, PANEL_DRAFT_DECISION, draft.id)}>
              <Button.Icon as={RiScales3Line} />
              Принять решение
            </Link>
          </Button.Root>
        ) : undefined
      }
    >
      <ScreenState
        data={список.data}
        error={список.error}
        subject="предложения из выгрузки мессенджера"
        isEmpty={() => !draft}
        onRetry={() => void список.refetch()}
        loading={<Скелет />}
        empty={
          <EmptyState
            icon={RiSparkling2Line}
            title="Этого предложения нет под текущим отбором"
            description="Ссылка ведёт на предложение из другой выгрузки или с другим решением. Снимите отбор — и оно вернётся в список."
            action={
              <LinkButton.Root variant="primary" size="medium" underline asChild>
                <Link to={hiringHref(route.view, безОтбора, route.rowId)} replace>
                  Снять отбор
                </Link>
              </LinkButton.Root>
            }
          />
        }
      >
        {() => <ТелоПредложения draft={draft!} />}
      </ScreenState>
    </DetailPane>
  );
}

export function DraftDetail({ route }: { route: HiringRoute }) {
  if (route.rowId) return <ProposalCard key={route.rowId} route={route} draftId={route.rowId} />;
  const imp = filterValue(route.search, FILTER_IMPORT);
  if (imp) return <ExportCard key={imp} importId={imp} />;
  return (
    <DetailPane>
      <div className="flex h-full items-center justify-center">
        <EmptyState
          icon={RiSparkling2Line}
          title="Предложение не выбрано"
          description="Выберите предложение в списке слева — здесь откроется исходное сообщение, то, что из него достала модель, и решение по нему. Выберите выгрузку в отборе — откроется её карточка с разбором."
        />
      </div>
    </DetailPane>
  );
}
