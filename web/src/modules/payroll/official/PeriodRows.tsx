// The rows of one official period under the screen's header: the review and totals bars, the
// filter strip, the lines that explain and report, the paste plan, the grid and the strip that
// gives many rows one state.
// Decisions:
// - This view is mounted anew for every period (the screen keys it by the period id), so a parsed
//   paste or a selection can never be applied to another period. The grid query itself lives in
//   the screen, so the previous period's rows stay on screen while the next period loads; they are
//   then neither editable nor openable, and every attempt says ПЕРИОД_ЕЩЁ_ЕДЕТ.
// - Row writes go one after another: each waits until the previous one has settled and the grid
//   has been asked again. A row body is built from the period's unfiltered grid asked again just
//   before the write, with exactly the edited fields replaced: the bulk write overwrites the whole
//   row and carries no version, so a body without the percent would lift the withholding, and a
//   body from an older copy would put back a colleague's change. A paste sends ONE body per row,
//   however many of its cells were pasted, so bodies for one person cannot overwrite each other.
// - The percent and the state are checked against the row's version as the screen shows it (after
//   the screen's own previous writes), so only a colleague's change is refused as a conflict.
// - The information strip and the result line are cleared by every new action, so an old
//   explanation never hangs over a grid it no longer describes.
// - The bulk-state strip stands UNDER the grid: above it, every widening of the selection would
//   push the grid down, and the next press would land on another row.
// - Every write goes through the action layer: a cell's write is an item of its own (row and
//   column), queued behind the screen's earlier writes and pressed when its turn comes; a second
//   write of the same cell while the first travels, and a second press of «Присвоить» while it is
//   pending, send nothing and say so in the information strip.
// - An answer one server version off fails only where it is wrong: the bars and the caption stand
//   in their own boundaries, a row that is not a record stays out of the grid and is named under
//   it with the marker, a state that cannot be read is offered nowhere, and a grid without its
//   period shows the marker in place of the rows while the header keeps working.
import { RiCloseLine, RiFilterOffLine, RiLockLine } from '@remixicon/react';
import { useQueryClient } from '@tanstack/react-query';
import { useRef, useState, type ReactNode } from 'react';
import { NOT_SENT, RefusalLine, useOneAction, useOneActionPerItem, type PerItemAction } from '@/shared/forms';
import type {
  OfficialGridOut,
  OfficialRowOut,
  RowIn,
  SkippedOut,
  StateOptionOut,
} from '@/shared/api/endpoints/official';
import { decimalString, kopecks } from '@/shared/api/types';
import { DataGrid, ПланВставки, type PastePlan } from '@/shared/grid';
import { moneyErrorText, parseRublesToKopecks } from '@/shared/money/parse';
import type { SearchState } from '@/shared/routing/search';
import { isolate } from '@/shared/text/isolate';
import { countLabel } from '@/shared/text/plural';
import { formatDataAsOf } from '@/shared/time/format';
import * as Alert from '@/shared/ui/alert';
import * as Button from '@/shared/ui/button';
import { CompactButton } from '@/shared/ui/compact-button';
import { ErrorAlert } from '@/shared/ui/error-alert';
import { EmptyState, GridSkeleton, ScreenState } from '@/shared/ui/screen-state';
import { SearchFilter } from '@/shared/ui/search-filter';
import { NO_VALUE, SelectField } from '@/shared/ui/select-field';
import { FILTER_ROW_STATE, PANEL_REVIEW, PANEL_TRANCHES } from '../route';
import {
  НеПрочитанные,
  СтрокаИлиМетка,
  idПоКлючу,
  разобрать,
  текстИлиПрочерк,
  запись,
  нужныйТекст,
} from '../чтение';
import { поле, целое } from '../sheets/чтение';
import { ПРАВИТ_ФИНОТДЕЛ, ПРЕДМЕТ_СУММЫ, buildColumns, validateCell } from './columns';
import {
  officialKeys,
  useSetRowState,
  useSetRowWrit,
  useSetStates,
  useUpsertRows,
  свежаяСеткаПериода,
} from './queries';
import { ReviewBar } from './ReviewBar';
import { RowsCaption, СТРОКИ, TotalsBar } from './TotalsBar';
import { всеСтроки, сПанелью, сПоиском, сСостоянием } from './адрес';

export const ПЕРИОД_ЕЩЁ_ЕДЕТ =
  'Период ещё едет: на экране пока строки предыдущего, править и открывать их нельзя. Обычно это доля секунды.';
export const НИЧЕГО_НЕ_ЛОЖИТСЯ =
  'Из вставленного не ложится ничего. Причины перечислены слева: поправьте кусок в книге и вставьте заново.';
export const БЕЗ_СОСТОЯНИЯ = 'Выберите состояние: без него присваивать нечего.';
const КОМУ: readonly [string, string, string] = ['строке', 'строкам', 'строкам'];

/** "Иванов — Уже в этом состоянии; Петров — …". */
export const списокПропусков = (skipped: readonly SkippedOut[]) =>
  skipped
    .map(
      (s) =>
        `${isolate(текстИлиПрочерк(поле(s, 'label'), 'label') ?? '—')} — ${isolate(текстИлиПрочерк(поле(s, 'reason'), 'reason') ?? '—')}`,
    )
    .join('; ');

export function итогВставки(loaded: number, skipped: readonly SkippedOut[]): string {
  const не = skipped.length > 0 ? ` Не легло ${skipped.length}: ${списокПропусков(skipped)}` : '';
  return `Легло строк: ${loaded}.${не}`;
}

export function итогСостояний(title: string, changed: number, skipped: readonly SkippedOut[]): string {
  const не = skipped.length > 0 ? ` Не тронуто ${skipped.length}: ${списокПропусков(skipped)}.` : '';
  return `Состояние «${title}» присвоено ${countLabel(changed, КОМУ)}.${не}`;
}

/** A row body from the row's current values with the pasted or typed fields replaced. */
export function телоСтроки(row: OfficialRowOut, cells: ReadonlyMap<string, string>): RowIn {
  const body: RowIn = {
    employee_id: row.employee_id,
    gross_official: row.gross_official,
    writ_percent: row.writ_percent,
    state: row.state,
    note: row.note,
  };
  for (const [columnId, value] of cells) {
    if (columnId === 'gross') {
      const parsed = parseRublesToKopecks(value);
      if (parsed.ok) body.gross_official = kopecks(parsed.value);
    } else if (columnId === 'percent') {
      body.writ_percent = value === '' ? null : decimalString(value.replace(',', '.'));
    } else if (columnId === 'note') {
      body.note = value === '' ? null : value;
    }
  }
  return body;
}

export interface PeriodRowsProps {
  periodId: string;
  /** The grid answer on screen: this period's, or the previous one's while this one loads. */
  data: OfficialGridOut | undefined;
  error: unknown;
  onRetry: () => void;
  /** When the shown answer was received. */
  срез: number | null;
  правит: boolean;
  search: SearchState;
  перейти: (изменить: (s: SearchState) => SearchState) => void;
}

export function PeriodRows(props: PeriodRowsProps) {
  const { data, error, onRetry } = props;
  return (
    <ScreenState
      data={data}
      error={(error as never) ?? null}
      subject="строки официального периода"
      isEmpty={(d) => d.rows_total === 0}
      loading={<GridSkeleton />}
      empty={
        <ПустойПериод
          title={текстИлиПрочерк(поле(data?.period, 'title'), 'title') ?? ''}
          можно={props.правит && data?.can_edit === true}
        />
      }
      onRetry={onRetry}
    >
      {(d) => (
        <СтрокаИлиМетка record={d} id={idПоКлючу(d?.period, 'id')} className="px-5 py-3">
          <Rows {...props} data={d} />
        </СтрокаИлиМетка>
      )}
    </ScreenState>
  );
}

function ПустойПериод({ title, можно }: { title: string; можно: boolean }) {
  return (
    <div className="flex flex-1 items-center justify-center">
      <EmptyState
        illustration="период"
        title={`В периоде ${title} ещё нет ни одной строки`}
        description={
          можно
            ? 'Нажмите «Загрузить суммы» вверху справа и вставьте фамилии и суммы из книги: программа сопоставит их с людьми и покажет отчёт до записи.'
            : 'Строки заводятся загрузкой сумм из книги. Суммы загружает финансовый отдел.'
        }
      />
    </div>
  );
}

function Rows({
  periodId,
  data,
  срез,
  правит,
  search,
  перейти,
}: PeriodRowsProps & { data: OfficialGridOut }) {
  const client = useQueryClient();
  const своя = нужныйТекст(поле(запись(data.period, 'period'), 'id'), 'period') === periodId;
  const правится = правит && своя && data.can_edit;
  const состояние = search.filters[FILTER_ROW_STATE] ?? '';
  const q = search.q ?? '';
  const filtered = состояние !== '' || q.trim() !== '';
  // The states the server's dictionary gives that can be read; one that cannot is offered nowhere.
  const состояния = data.states.filter(
    (s): s is StateOptionOut => typeof поле(s, 'code') === 'string' && typeof поле(s, 'title') === 'string',
  );
  // Rows that are records go to the grid (a bad field marks its own cell); the rest are named under it.
  const строки = разобрать(data.rows, (r) => {
    нужныйТекст(поле(запись(r, 'rows'), 'id'), 'id');
    return r as OfficialRowOut;
  });

  const [пояснение, setПояснение] = useState<string | null>(null);
  const [итог, setИтог] = useState<string | null>(null);
  const [план, setПлан] = useState<PastePlan<OfficialRowOut> | null>(null);
  const [выделены, setВыделены] = useState<OfficialRowOut[]>([]);
  const [дляВыделенных, setДляВыделенных] = useState<string>(NO_VALUE);

  const upsert = useUpsertRows(periodId);
  const writ = useSetRowWrit();
  const rowState = useSetRowState();
  const states = useSetStates();
  const строкиПиши = useOneActionPerItem(upsert);
  const процентПиши = useOneActionPerItem(writ);
  const состояниеПиши = useOneActionPerItem(rowState);
  const присвоение = useOneAction(states);

  const очередь = useRef<Promise<void>>(Promise.resolve());

  const очистить = () => {
    setПояснение(null);
    setИтог(null);
  };

  /** Runs row writes one after another; a failure is shown by its mutation's error. */
  const вОчередь = (job: () => Promise<unknown>) => {
    очередь.current = очередь.current.then(job).then(
      () => undefined,
      () => undefined,
    );
  };

  /**
   * Presses one item's write when its turn in the queue comes and waits until it has settled; a
   * press the layer refuses (the same cell still on its way) says why in the information strip.
   */
  const нажать = <I, R>(
    действие: PerItemAction<I, R>,
    item: string,
    input: () => I,
    послеЗаписи?: (answer: R | undefined) => void,
  ) =>
    new Promise<void>((done) => {
      const ушёл = действие.run(item, input, {
        onSuccess: (answer) => {
          послеЗаписи?.(answer);
          done();
        },
        onError: () => done(),
      });
      if (!ушёл) {
        const отказ = действие.of(item).refusal;
        if (отказ) setПояснение(отказ);
        done();
      }
    });

  /** The row as the screen shows it now, after its own earlier writes. */
  const наЭкране = (row: OfficialRowOut): OfficialRowOut =>
    client
      .getQueryData<OfficialGridOut>(officialKeys.сетка(periodId, { state: состояние, q }))
      ?.rows.find((r) => поле(r, 'id') === row.id) ?? row;

  /** One body per row from the freshest unfiltered grid; one bulk write. */
  const записать = (
    item: string,
    правки: ReadonlyMap<OfficialRowOut, Map<string, string>>,
    послеЗаписи?: (loaded: number, skipped: SkippedOut[]) => void,
  ) =>
    вОчередь(async () => {
      const свежая = await свежаяСеткаПериода(client, periodId).catch(() => undefined);
      const тела = [...правки].map(([row, cells]) =>
        телоСтроки(свежая?.rows.find((r) => поле(r, 'id') === row.id) ?? наЭкране(row), cells),
      );
      await нажать(
        строкиПиши,
        item,
        () => тела,
        (ответ) => {
          if (ответ) послеЗаписи?.(ответ.loaded, ответ.skipped);
        },
      );
    });

  const старое = (): boolean => {
    if (своя) return false;
    setИтог(null);
    setПояснение(ПЕРИОД_ЕЩЁ_ЕДЕТ);
    return true;
  };

  const открытьСтроку = (row: OfficialRowOut) => {
    if (старое()) return;
    перейти((s) => сПанелью(s, PANEL_TRANCHES, row.id));
  };

  const сменитьСостояние = (row: OfficialRowOut, code: string) => {
    if (старое()) return;
    очистить();
    вОчередь(() =>
      нажать(состояниеПиши, row.id, () => ({ rowId: row.id, state: code, version: наЭкране(row).version })),
    );
  };

  const сохранить = (row: OfficialRowOut, columnId: string, value: string) => {
    очистить();
    if (columnId === 'percent') {
      вОчередь(() =>
        нажать(процентПиши, row.id, () => ({
          rowId: row.id,
          percent: value === '' ? null : decimalString(value.replace(',', '.')),
          version: наЭкране(row).version,
        })),
      );
      return;
    }
    if (columnId === 'gross') {
      const parsed = parseRublesToKopecks(value);
      if (!parsed.ok) {
        setПояснение(moneyErrorText(parsed.reason, ПРЕДМЕТ_СУММЫ));
        return;
      }
    }
    if (columnId === 'gross' || columnId === 'note')
      записать(`${row.id}:${columnId}`, new Map([[row, new Map([[columnId, value]])]]));
  };

  const вставить = (p: PastePlan<OfficialRowOut>) => {
    очистить();
    setПлан(p);
  };

  const применить = () => {
    const p = план;
    if (!p) return;
    очистить();
    if (p.accepted.length === 0) {
      setПояснение(НИЧЕГО_НЕ_ЛОЖИТСЯ);
      return;
    }
    setПлан(null);
    const поСтрокам = new Map<string, { row: OfficialRowOut; cells: Map<string, string> }>();
    for (const a of p.accepted) {
      const entry = поСтрокам.get(a.row.id) ?? { row: a.row, cells: new Map<string, string>() };
      entry.cells.set(a.columnId, a.value);
      поСтрокам.set(a.row.id, entry);
    }
    записать('вставка', new Map([...поСтрокам.values()].map((e) => [e.row, e.cells])), (loaded, skipped) =>
      setИтог(итогВставки(loaded, skipped)),
    );
  };

  const присвоить = () => {
    const выбрано = состояния.find((s) => s.code === дляВыделенных);
    присвоение.run(
      () => {
        очистить();
        if (!выбрано) {
          setПояснение(БЕЗ_СОСТОЯНИЯ);
          return NOT_SENT;
        }
        return { periodId, rowIds: выделены.map((r) => r.id), state: выбрано.code };
      },
      {
        onSuccess: (ответ) => {
          if (ответ && выбрано) setИтог(итогСостояний(выбрано.title, ответ.changed, ответ.skipped));
        },
      },
    );
  };

  const замок = текстИлиПрочерк(data.blocked_reason, 'blocked_reason');
  const blockedReason = правится ? null : !своя ? ПЕРИОД_ЕЩЁ_ЕДЕТ : (замок ?? ПРАВИТ_ФИНОТДЕЛ);
  const columns = buildColumns({
    weeks: data.weeks.filter(целое),
    states: состояния,
    canEdit: правится,
    blockedReason,
    showCarried: поле(поле(data.period, 'totals'), 'carried_out') !== 0,
    onOpenRow: открытьСтроку,
    onChangeState: сменитьСостояние,
    filtered,
  });

  const ошибки = [upsert.error, writ.error, rowState.error, states.error].filter(Boolean);

  return (
    <div className="flex min-h-0 flex-1 flex-col gap-3 px-5 py-3 узко:px-4" data-период={data.period.id}>
      <СтрокаИлиМетка record={data.review} id={undefined} as="p">
        <ReviewBar
          review={data.review}
          onReview={() => {
            if (!старое()) перейти((s) => сПанелью(s, PANEL_REVIEW, periodId));
          }}
        />
      </СтрокаИлиМетка>
      <СтрокаИлиМетка record={data.period} id={periodId} as="p">
        <TotalsBar totals={data.period.totals} />
      </СтрокаИлиМетка>
      <div className="flex flex-wrap items-end gap-x-5 gap-y-3">
        <div className="w-64">
          <p className="mb-1 text-label-sm text-text-strong-950">Фамилия</p>
          <SearchFilter
            label="Фамилия"
            placeholder="начните вводить фамилию"
            value={q}
            onApply={(text) => перейти((s) => сПоиском(s, text))}
          />
        </div>
        <div className="w-56">
          <SelectField
            id="official-state"
            label="Состояние"
            value={состояние || NO_VALUE}
            onChange={(v) => перейти((s) => сСостоянием(s, v === NO_VALUE ? null : v))}
            options={состояния.map((s) => ({ value: s.code, label: s.title }))}
            noneLabel="все состояния"
            placeholder="все состояния"
          />
        </div>
        <div className="ml-auto flex flex-col items-end gap-0.5">
          <RowsCaption grid={data} />
          {срез !== null && (
            <p className="text-paragraph-xs text-text-sub-600" data-срез="">
              {formatDataAsOf(new Date(срез))}
            </p>
          )}
        </div>
      </div>
      {замок && (
        <p className="flex items-center gap-2 text-paragraph-sm text-warning-base">
          <RiLockLine className="size-4 shrink-0" aria-hidden />
          <span className="min-w-0 [overflow-wrap:anywhere] [unicode-bidi:isolate]">{замок}</span>
        </p>
      )}
      {пояснение && (
        <Alert.Root variant="lighter" status="information" size="small" role="status" data-пояснение="">
          <div className="flex items-start gap-2">
            <p className="min-w-0 flex-1">{пояснение}</p>
            <CompactButton.Root
              variant="ghost"
              size="medium"
              aria-label="Убрать пояснение"
              onClick={() => setПояснение(null)}
            >
              <CompactButton.Icon as={RiCloseLine} />
            </CompactButton.Root>
          </div>
        </Alert.Root>
      )}
      {итог && (
        <p role="status" className="text-paragraph-sm text-text-strong-950" data-итог="">
          {итог}
        </p>
      )}
      {ошибки.map((e, i) => (
        <ErrorAlert key={i} error={e} />
      ))}
      {план && <ПланВставки план={план} применить={применить} отменить={() => setПлан(null)} />}
      <НеПрочитанные сбои={строки.сбои} что="Строки, которые не удалось показать" />
      {data.rows_shown === 0 ? (
        <ПустойОтбор
          всего={data.rows_total}
          action={
            <Button.Root
              type="button"
              variant="neutral"
              mode="stroke"
              size="small"
              onClick={() => перейти(всеСтроки)}
            >
              Показать все строки
            </Button.Root>
          }
        />
      ) : (
        <div className="flex min-h-0 flex-1 flex-col overflow-hidden rounded-xl bg-bg-white-0 ring-1 ring-stroke-soft-200">
          <DataGrid
            rows={строки.строки}
            columns={columns}
            rowKey={(r) => r.id}
            rowLabel={(r) => нужныйТекст(r.employee_name, 'employee_name')}
            validate={validateCell}
            onCommit={правится ? сохранить : undefined}
            onPaste={правится ? вставить : undefined}
            onBlocked={(reason) => {
              setИтог(null);
              setПояснение(reason);
            }}
            onSelectionChange={setВыделены}
            emptyText="Строк нет."
          />
        </div>
      )}
      {правится && выделены.length > 1 && (
        <div className="flex flex-wrap items-center gap-3" data-выделенные="">
          <p className="text-label-sm text-text-strong-950">
            Выделено {countLabel(выделены.length, СТРОКИ)} · присвоить состояние
          </p>
          <div className="w-56">
            <SelectField
              id="official-bulk-state"
              label={<span className="sr-only">Состояние для выделенных строк</span>}
              value={дляВыделенных}
              onChange={setДляВыделенных}
              options={состояния.map((s) => ({ value: s.code, label: s.title }))}
              placeholder="выберите состояние"
            />
          </div>
          <Button.Root
            type="button"
            size="xsmall"
            onClick={присвоить}
            aria-busy={присвоение.busy || undefined}
          >
            {присвоение.busy ? 'Присваиваем…' : 'Присвоить'}
          </Button.Root>
          <RefusalLine text={присвоение.refusal} />
        </div>
      )}
    </div>
  );
}

function ПустойОтбор({ всего, action }: { всего: unknown; action: ReactNode }) {
  return (
    <div className="flex flex-1 items-center justify-center">
      <EmptyState
        icon={RiFilterOffLine}
        title="По этому отбору строк нет"
        description={
          целое(всего)
            ? `В периоде ${countLabel(всего, СТРОКИ)}, но ни одна не подходит под отбор.`
            : 'Ни одна строка периода не подходит под отбор.'
        }
        action={action}
      />
    </div>
  );
}
