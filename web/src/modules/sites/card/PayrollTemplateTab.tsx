// The pay-sheet template tab of the site card: which template the site's pay sheet is built from,
// an own template or inheritance, and the columns of the template in force.
// Decisions:
// - Which template applies is this site's matter (chosen at once); a template's columns are the
//   shared template's, edited only after the tab says how many sites the edit touches.
// - A template is shared when it is the default or assigned more than once, since the server's
//   counters miss sites that reach the default through the third level.
// - The column editor is keyed by the template in force, so edits never carry into another.
// - Order is the list's order. A cleared heading sends null (the catalog's heading), which is
//   never filled into the field, or inheritance would turn into a fixed word.
// - The version goes with the save; a refusal keeps the edited list to compare and save again.
// - Columns that did not arrive while the template counts some offer no editing, since an empty
//   list would strip every sheet built on it.
// - Both changes go through the action layer; titles in sentences are isolated for direction.
import { RiArrowDownLine, RiArrowUpLine, RiCheckboxCircleFill, RiErrorWarningFill } from '@remixicon/react';
import { useState } from 'react';
import type { SiteOut } from '@/shared/api/endpoints/org';
import type { PayrollColumnOut, PayrollTemplateOut } from '@/shared/api/endpoints/payroll';
import type { ApiError } from '@/shared/errors/api-error';
import { fieldError, NOT_SENT, RefusalLine, ServerRefusal, useOneAction } from '@/shared/forms';
import { usePayrollTemplatesQuery, useSiteTypesQuery } from '@/shared/org/queries';
import { countLabel } from '@/shared/text/plural';
import * as Alert from '@/shared/ui/alert';
import { Block } from '@/shared/ui/block';
import * as Button from '@/shared/ui/button';
import * as Checkbox from '@/shared/ui/checkbox';
import { FieldList, FieldRow } from '@/shared/ui/field-row';
import { ScreenState, Skeleton } from '@/shared/ui/screen-state';
import { NO_VALUE, SelectField } from '@/shared/ui/select-field';
import { TextField } from '@/shared/ui/text-field';
import { isolate } from '@/shared/text/isolate';
import { К_ОБЪЕКТАМ, К_ТИПАМ, КОЛОНКИ } from '../components/слова';
import { шаблонОбъекта, шаблонПоУмолчанию, type ИзвестныйШаблон } from '../site-template';
import { useSetSiteTemplate, useSetTemplateColumns } from '../template-queries';
import { имяТипа } from './OverviewTab';

export const СОСТАВ_СОХРАНЁН =
  'Состав сохранён. Ведомости, которые уже утверждены, не меняются: у них свой снимок условий расчёта.';
export const КОЛОНКИ_НЕ_ПРИШЛИ =
  'Колонки этого шаблона не пришли с ответом сервера: показать и править их не из чего. Обновите экран — если повторится, скажите администратору.';
export const ШАБЛОН_СОХРАНЯЕТСЯ =
  'Шаблон объекта уже сохраняется, ждём ответ сервера. Второй запрос не отправляем.';
export const СОСТАВ_СОХРАНЯЕТСЯ = 'Состав уже сохраняется, ждём ответ сервера. Второй запрос не отправляем.';

/** The words of the empty choice: what inheriting gives now. */
export function словаНаследования(
  типыГотовы: boolean,
  шаблонТипа: { типа: string; шаблона: string } | null,
  поУмолчанию: PayrollTemplateOut | undefined,
): string {
  if (!типыГотовы) return 'наследовать';
  if (шаблонТипа) return `наследовать от типа «${isolate(шаблонТипа.типа)}» (${isolate(шаблонТипа.шаблона)})`;
  if (поУмолчанию) return 'наследовать (сейчас — шаблон по умолчанию)';
  return 'наследовать (сейчас шаблона нет ни у типа, ни по умолчанию)';
}

/** The warning before editing a shared template's columns, or null for a template of one site. */
export function предупреждениеОбщего(шаблон: PayrollTemplateOut, этоПоУмолчанию: boolean): string | null {
  const хвост =
    '. Правка состава поменяет ведомость у всех сразу. Нужен свой набор колонок только здесь — сначала назначьте объекту отдельный шаблон.';
  if (этоПоУмолчанию) {
    return 'Это шаблон по умолчанию: по нему считается ведомость каждого объекта, которому не назначен другой шаблон. Правка состава поменяет ведомость у всех сразу. Нужен свой набор колонок только здесь — сначала назначьте объекту отдельный шаблон.';
  }
  if (шаблон.sites_count + шаблон.site_types_count <= 1) return null;
  const типы = шаблон.site_types_count > 0 ? ` и к ${countLabel(шаблон.site_types_count, К_ТИПАМ)}` : '';
  return `Этот шаблон применяется к ${countLabel(шаблон.sites_count, К_ОБЪЕКТАМ)}${типы}${хвост}`;
}

export function PayrollTemplateTab({ site }: { site: SiteOut }) {
  const шаблоны = usePayrollTemplatesQuery();
  return (
    <ScreenState
      data={шаблоны.data}
      error={шаблоны.error as ApiError | null}
      subject="справочник шаблонов ведомости"
      isEmpty={(d) => d.items.length === 0}
      onRetry={() => void шаблоны.refetch()}
      loading={<Skeleton className="h-40 w-full" />}
      empty={
        <p className="text-paragraph-sm text-text-sub-600">
          Шаблонов ведомости в системе нет ни одного. Так не бывает: объектовый и административный засеиваются
          при развёртывании — если их нет, база развёрнута не до конца, и об этом надо сказать администратору.
        </p>
      }
    >
      {(d) => <TemplateChoice site={site} шаблоны={d.items} />}
    </ScreenState>
  );
}

function TemplateChoice({ site, шаблоны }: { site: SiteOut; шаблоны: PayrollTemplateOut[] }) {
  const типы = useSiteTypesQuery();
  const выбор = useOneAction(useSetSiteTemplate(), { pendingText: ШАБЛОН_СОХРАНЯЕТСЯ });
  const тип = типы.data?.items.find((t) => t.id === site.site_type_id);
  const шаблонТипа = тип?.payroll_template_id
    ? шаблоны.find((t) => t.id === тип.payroll_template_id)
    : undefined;
  const поУмолчанию = шаблонПоУмолчанию(шаблоны);
  const р: ИзвестныйШаблон = шаблонОбъекта(site, шаблоны);
  const вСиле = р.откуда === 'нет' ? undefined : р.шаблон;

  const выбрать = (value: string) =>
    выбор.run(() => ({ siteId: site.id, body: { payroll_template_id: value === NO_VALUE ? null : value } }));

  const откуда =
    р.откуда === 'свой'
      ? 'задан этому объекту отдельно: у соседей по типу он не поменяется'
      : р.откуда === 'тип'
        ? `унаследован от типа «${имяТипа(site)}»: поменяют его у типа — поедет и здесь`
        : р.откуда === 'по умолчанию'
          ? 'шаблон по умолчанию: ни своего у объекта, ни унаследованного от типа'
          : undefined;

  return (
    <>
      <Block title="Какой шаблон применяется">
        <div className="flex flex-col gap-4">
          <div className="flex flex-col gap-2">
            <SelectField
              id={`site-template-${site.id}`}
              label="Шаблон этого объекта"
              value={site.own_payroll_template_id ?? NO_VALUE}
              onChange={выбрать}
              options={шаблоны.map((t) => ({ value: t.id, label: t.title }))}
              noneLabel={словаНаследования(
                !типы.isPending,
                шаблонТипа && тип ? { типа: тип.title, шаблона: шаблонТипа.title } : null,
                поУмолчанию,
              )}
              placeholder="выберите шаблон"
              hint="Свой шаблон перебивает унаследованный. Снимете его — объект вернётся к шаблону своего типа, а если типа нет, к шаблону по умолчанию."
              error={fieldError(выбор.error, 'payroll_template_id')}
            />
            <RefusalLine text={выбор.refusal} />
            <ServerRefusal error={выбор.error} placed={['payroll_template_id']} />
          </div>
          <FieldList className="px-0 ring-0">
            <FieldRow
              label="Действует сейчас"
              value={р.откуда === 'нет' ? null : (р.шаблон?.title ?? 'назначен')}
              missing="шаблон не назначен"
              missingNote="ни своего у объекта, ни от типа, ни по умолчанию: ведомость этого объекта собрать не из чего. Выберите шаблон выше."
              note={откуда}
            />
            <FieldRow
              label="Колонок в нём"
              value={вСиле ? countLabel(вСиле.columns_count, КОЛОНКИ) : null}
              missing={
                р.откуда === 'нет'
                  ? 'считать нечего: шаблона нет'
                  : 'не знаем: шаблона нет в списке действующих'
              }
              note={вСиле ? 'видимые и скрытые вместе; скрытая остаётся в шаблоне и в порядке' : undefined}
            />
          </FieldList>
        </div>
      </Block>
      {вСиле && (
        <TemplateColumns key={вСиле.id} шаблон={вСиле} этоПоУмолчанию={вСиле.id === поУмолчанию?.id} />
      )}
    </>
  );
}

interface Колонка {
  code: string;
  title: string;
  catalog_title: string;
  kind_title: string;
  is_overridden: boolean;
  title_override: string | null;
  is_visible: boolean;
  source_note: string | null;
  behaviour_hint: string | null;
}

const изКолонки = (c: PayrollColumnOut): Колонка => ({
  code: c.code,
  title: c.title,
  catalog_title: c.catalog_title,
  kind_title: c.kind_title,
  is_overridden: c.is_overridden,
  title_override: c.title_override,
  is_visible: c.is_visible,
  source_note: c.source_note,
  behaviour_hint: c.behaviour_hint,
});

/** The list with the item at `i` swapped with its neighbour; unchanged at the edges. */
export function сдвинуть<T>(список: readonly T[], i: number, шаг: -1 | 1): T[] {
  const j = i + шаг;
  if (j < 0 || j >= список.length) return [...список];
  const next = [...список];
  [next[i], next[j]] = [next[j]!, next[i]!];
  return next;
}

function TemplateColumns({
  шаблон,
  этоПоУмолчанию,
}: {
  шаблон: PayrollTemplateOut;
  этоПоУмолчанию: boolean;
}) {
  const сохранение = useOneAction(useSetTemplateColumns(), { pendingText: СОСТАВ_СОХРАНЯЕТСЯ });
  const [правка, setПравка] = useState<Колонка[] | null>(null);
  const [открыта, setОткрыта] = useState<string | null>(null);
  const [сохранено, setСохранено] = useState(false);
  const предупреждение = предупреждениеОбщего(шаблон, этоПоУмолчанию);

  if (!шаблон.columns) {
    return (
      <Block title="Какие в нём колонки">
        <p className="text-paragraph-sm text-text-sub-600">
          {шаблон.columns_count > 0 ? КОЛОНКИ_НЕ_ПРИШЛИ : 'В шаблоне нет ни одной колонки.'}
        </p>
      </Block>
    );
  }

  const колонки = правка ?? шаблон.columns.map(изКолонки);
  const изменить = (next: Колонка[]) => {
    setПравка(next);
    setСохранено(false);
  };
  const сохранить = () =>
    сохранение.run(
      () =>
        колонки.length === 0
          ? NOT_SENT
          : {
              templateId: шаблон.id,
              body: {
                version: шаблон.version,
                columns: колонки.map((c) => ({
                  column_code: c.code,
                  title_override: c.title_override?.trim() || null,
                  is_visible: c.is_visible,
                })),
              },
            },
      {
        onSuccess: () => {
          setПравка(null);
          setОткрыта(null);
          setСохранено(true);
        },
      },
    );

  return (
    <Block
      title="Какие в нём колонки"
      note={шаблон.title}
      action={
        правка ? (
          <Button.Root
            variant="primary"
            mode="filled"
            size="xsmall"
            type="button"
            onClick={сохранить}
            aria-busy={сохранение.busy || undefined}
          >
            {сохранение.busy ? 'Сохраняем…' : 'Сохранить состав'}
          </Button.Root>
        ) : undefined
      }
      flush
    >
      <div className="flex flex-col gap-3 p-5 узко:p-4">
        {предупреждение && (
          <Alert.Root variant="lighter" status="warning" size="small" role="status">
            <Alert.Icon as={RiErrorWarningFill} />
            <p className="text-text-strong-950">{предупреждение}</p>
          </Alert.Root>
        )}
        <RefusalLine text={сохранение.refusal} />
        <ServerRefusal error={сохранение.error} />
        {сохранено && !правка && (
          <Alert.Root variant="lighter" status="success" size="small" role="status">
            <Alert.Icon as={RiCheckboxCircleFill} />
            <p>{СОСТАВ_СОХРАНЁН}</p>
          </Alert.Root>
        )}
        <ol className="flex flex-col rounded-xl ring-1 ring-inset ring-stroke-soft-200">
          {колонки.map((c, i) => {
            const id = `column-${шаблон.id}-${c.code}`;
            const поставить = (изменения: Partial<Колонка>) =>
              изменить(колонки.map((x) => (x.code === c.code ? { ...x, ...изменения } : x)));
            return (
              <li
                key={c.code}
                data-колонка={c.code}
                className="flex flex-col gap-2 border-b border-stroke-soft-200 px-4 py-3 last:border-b-0"
              >
                <div className="flex items-center gap-3">
                  <Checkbox.Root
                    id={id}
                    checked={c.is_visible}
                    onCheckedChange={(v) => поставить({ is_visible: v === true })}
                    aria-label={`Показывать колонку «${isolate(c.title)}»`}
                  />
                  <div className="flex min-w-0 flex-1 flex-col gap-0.5">
                    <span className="truncate text-label-sm text-text-strong-950">{c.title}</span>
                    <span className="text-paragraph-xs text-text-sub-600">
                      {c.kind_title}
                      {c.is_overridden ? ' · заголовок заказчика' : ''}
                      {c.is_visible ? '' : ' · скрыта в ведомости'}
                    </span>
                  </div>
                  <Button.Root
                    variant="neutral"
                    mode="ghost"
                    size="xxsmall"
                    type="button"
                    aria-expanded={открыта === c.code}
                    onClick={() => setОткрыта(открыта === c.code ? null : c.code)}
                  >
                    {открыта === c.code ? 'Свернуть' : 'Переименовать'}
                  </Button.Root>
                  <Button.Root
                    variant="neutral"
                    mode="ghost"
                    size="xxsmall"
                    type="button"
                    aria-label={`Выше: «${isolate(c.title)}»`}
                    onClick={() => {
                      if (i > 0) изменить(сдвинуть(колонки, i, -1));
                    }}
                  >
                    <Button.Icon as={RiArrowUpLine} />
                    Выше
                  </Button.Root>
                  <Button.Root
                    variant="neutral"
                    mode="ghost"
                    size="xxsmall"
                    type="button"
                    aria-label={`Ниже: «${isolate(c.title)}»`}
                    onClick={() => {
                      if (i < колонки.length - 1) изменить(сдвинуть(колонки, i, 1));
                    }}
                  >
                    <Button.Icon as={RiArrowDownLine} />
                    Ниже
                  </Button.Root>
                </div>
                {открыта === c.code && (
                  <TextField
                    id={`${id}-title`}
                    label={`Заголовок в бланке · по каталогу «${isolate(c.catalog_title)}»`}
                    value={c.title_override ?? ''}
                    onChange={(v) => поставить({ title_override: v.trim() === '' ? null : v })}
                    placeholder={c.catalog_title}
                    hint={c.source_note ?? c.behaviour_hint ?? undefined}
                  />
                )}
              </li>
            );
          })}
        </ol>
      </div>
    </Block>
  );
}
