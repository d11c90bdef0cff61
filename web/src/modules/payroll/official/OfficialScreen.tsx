// The official contour («Официально», /payroll/official): the period in the screen's own header
// (the grid spans the whole section width, so the choice cannot live in a list pane), the linked
// pay-sheet month, the export and the period actions, the creation strip, and under them the
// period's rows.
// Decisions:
// - Without the view right nothing is asked of the server and the contour is not named beyond its
//   refusal.
// - A period named in the address is shown or said to be absent, never replaced by the newest: a
//   named period missing from the registry is looked for once more, since it may have been created
//   a moment ago (see ./период). A failed registry stands at the top, also above a period still
//   shown from the cache, and is never presented as an empty registry.
// - The grid query lives here, not in the period's view: the previous period's rows stay on screen
//   while the next one loads, with the time of their own slice, and the view below refuses to edit
//   or open them. The view itself is mounted anew per period.
// - «Проставить проценты» counts the rows whose percent changed against the period's UNFILTERED
//   grid asked just before the press: the shown grid may be narrowed by a state, and rows hidden
//   by it would otherwise count as changed. Rows with a percent before the press are not work done.
// - A created period opens by its id in the address, so the screen never offers to create the same
//   period again while the registry is being asked anew.
// - Every action goes through the action layer: a second press while its request is pending, or
//   while the changed data is read again, is refused with words and sends nothing; creating a
//   period carries the form's idempotency key, so a repeat after a lost answer gets the same one.
// - The closing bar stands last among the actions and gets the close preview only when the answer
//   on hand is this period's own, with the preview's failure, so it never closes blind.
// - A period of the registry that cannot be read (no id, title, start day or state) is offered
//   nowhere and is named under the header with the marker: sums typed into a period the screen
//   cannot tell would land on the wrong people's money. The closing bar and the linked month stand
//   in their own boundaries.
import { UnreadableField } from '@/shared/api/types';
import { RiListUnordered } from '@remixicon/react';
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { useLocation, useNavigate } from 'react-router';
import {
  exportOfficialPeriod,
  type OfficialGridOut,
  type OfficialPeriodOut,
} from '@/shared/api/endpoints/official';
import { useAuthStore } from '@/shared/auth/store';
import { ApiError } from '@/shared/errors/api-error';
import { can } from '@/shared/rbac/permissions';
import { ExportButton } from '@/shared/reports/ExportButton';
import { buildSearch, type SearchState } from '@/shared/routing/search';
import { formatPeriodTitle } from '@/shared/time/period';
import * as Button from '@/shared/ui/button';
import { todayIso } from '@/shared/ui/date-field';
import { RefusalLine, ServerRefusal, useOneAction } from '@/shared/forms';
import { EmptyState, ErrorState, GridSkeleton } from '@/shared/ui/screen-state';
import { NO_VALUE, SelectField } from '@/shared/ui/select-field';
import { Toolbar, ToolbarField } from '@/shared/ui/toolbar';
import { ОтказВида } from '../ОтказВида';
import { FILTER_ROW_STATE, PANEL_IMPORT, PANEL_REVIEW } from '../route';
import { ClosePeriodBar } from './ClosePeriodBar';
import { периодИзАдреса } from './panels/context';
import { useApplyWrits, useClosePreview, useCreatePeriod, useGrid, usePeriods } from './queries';
import { EDIT_PERMISSION, VIEW_PERMISSION } from './права';
import { PeriodRows } from './PeriodRows';
import { сПанелью, сПериодом } from './адрес';
import { выбратьПериод, подписьПредложения, предложитьПериод, сдвинуть } from './период';
import { НеПрочитанные, СтрокаИлиМетка, нужныйТекст, разобрать, словоСостояния } from '../чтение';
import { показать, попытка, поле, счёт, целое } from '../sheets/чтение';

/** A period of the registry that the screen can offer: its id, title, start day and state read. */
function читаемыйПериод(p: unknown): OfficialPeriodOut {
  нужныйТекст(поле(p, 'id'), 'id');
  нужныйТекст(поле(p, 'title'), 'title');
  const начало = нужныйТекст(поле(p, 'date_from'), 'date_from');
  if (!/^\d{4}-\d{2}-\d{2}/u.test(начало)) throw new UnreadableField('date_from', начало);
  нужныйТекст(поле(p, 'status'), 'status');
  return p as OfficialPeriodOut;
}

export { предложитьПериод, сдвинуть, подписьПредложения } from './период';
export { ПЕРИОД_ЕЩЁ_ЕДЕТ } from './PeriodRows';

export function OfficialScreen({ search }: { search: SearchState }) {
  const права = useAuthStore((s) => s.permissions);
  if (!can(права, VIEW_PERMISSION)) {
    return (
      <ОтказВида
        заголовок="Официальная часть вам не показывается"
        описание="Контур видят финансовый отдел, руководство, операционное руководство и администратор. Остальным он не показывается ни на одном экране, в поиске и в выгрузках."
        дальше="Нужен по работе — попросите администратора добавить право."
      />
    );
  }
  return <OfficialContour search={search} правит={can(права, EDIT_PERMISSION)} />;
}

/** How the percents of writ orders changed the period: the words of the message line. */
export function итогПроцентов(до: OfficialGridOut, после: OfficialGridOut): string {
  const было = new Map(до.rows.map((r) => [поле(r, 'id'), поле(r, 'writ_percent')]));
  const изменилось = после.rows.filter(
    (r) => (было.get(поле(r, 'id')) ?? null) !== (поле(r, 'writ_percent') ?? null),
  ).length;
  const переплат = после.rows.filter((r) => {
    const остаток = поле(r, 'balance');
    return целое(остаток) && остаток < 0;
  }).length;
  const слова =
    изменилось === 0
      ? 'Ничего не изменилось: действующих исполнительных документов нет либо проценты уже стояли.'
      : `Процент проставлен: строк изменилось ${изменилось}.`;
  return переплат > 0
    ? `${слова} Строк с переплатой ${переплат} — на них удержание не встаёт, разберите их вручную.`
    : слова;
}

interface Поиск {
  id: string;
  /** When the answer that lacked the period was received. */
  at: number;
  спросили: boolean;
}

function OfficialContour({ search, правит }: { search: SearchState; правит: boolean }) {
  const { pathname } = useLocation();
  const navigate = useNavigate();
  const перейти = useCallback(
    (изменить: (s: SearchState) => SearchState) =>
      navigate({ pathname, search: buildSearch(изменить(search)) }),
    [navigate, pathname, search],
  );

  const named = периодИзАдреса(search.filters);
  const реестр = usePeriods(undefined, true);
  const разбор = useMemo(
    () => (реестр.data ? разобрать(реестр.data.items, читаемыйПериод) : null),
    [реестр.data],
  );
  const items = разбор?.строки;

  // A named period missing from the registry: note the answer that lacked it, ask once more.
  const [поиск, setПоиск] = useState<Поиск | null>(null);
  const нетВРеестре = named !== null && items !== undefined && !items.some((p) => p.id === named);
  useEffect(() => {
    if (нетВРеестре && поиск?.id !== named)
      setПоиск({ id: named!, at: реестр.dataUpdatedAt, спросили: false });
  }, [нетВРеестре, named, поиск?.id, реестр.dataUpdatedAt]);
  const { refetch: спроситьРеестр, isFetching: реестрЕдет, isError: реестрСбой } = реестр;
  useEffect(() => {
    if (!поиск || поиск.id !== named || поиск.спросили || реестрЕдет || реестрСбой) return;
    if (реестр.dataUpdatedAt > поиск.at) return;
    setПоиск({ ...поиск, спросили: true });
    void спроситьРеестр();
  }, [поиск, named, реестрЕдет, реестрСбой, реестр.dataUpdatedAt, спроситьРеестр]);

  const выбор = выбратьПериод(
    named,
    { items, failed: реестрСбой, answeredAt: реестр.dataUpdatedAt },
    поиск && поиск.id === named ? поиск.at : null,
  );
  const period = выбор.вид === 'период' ? выбор.period : null;
  const periodId = period?.id ?? null;

  const сетка = useGrid(periodId, { state: search.filters[FILTER_ROW_STATE], q: search.q });
  // Asked in advance, so the closing window opens with its numbers; an answer kept from another
  // period is never handed to the bar as this period's.
  const закрытие = useClosePreview(periodId, period !== null && period.status !== 'closed');
  const предпросмотр = закрытие.isPlaceholderData ? undefined : закрытие.data;
  // Each answer keeps the moment it was received, also while it stays on screen for the next period.
  const времена = useRef(new WeakMap<object, number>());
  if (сетка.data && !сетка.isPlaceholderData && !времена.current.has(сетка.data)) {
    времена.current.set(сетка.data, сетка.dataUpdatedAt);
  }
  const срез = сетка.data ? (времена.current.get(сетка.data) ?? null) : null;

  const [сообщение, setСообщение] = useState<string | null>(null);
  const [полосаОткрыта, setПолосаОткрыта] = useState(false);
  const [сдвиг, setСдвиг] = useState(0);
  const сегодня = todayIso();
  const предложение = сдвинуть(предложитьПериод(items ?? [], сегодня), сдвиг);

  const создание = useOneAction(useCreatePeriod());
  const завести = (закрытьПолосу: boolean) => {
    setСообщение(null);
    создание.run((idempotencyKey) => ({ year: предложение.year, month: предложение.month, idempotencyKey }), {
      onSuccess: (новый) => {
        if (!новый) return;
        if (закрытьПолосу) setПолосаОткрыта(false);
        setСдвиг(0);
        setСообщение(`Период ${новый.title} заведён и открыт.`);
        перейти((s) => сПериодом(s, новый.id));
      },
    });
  };

  const проценты = useOneAction(useApplyWrits(periodId ?? 'нет'));
  const проставить = () => {
    if (!periodId) return;
    setСообщение(null);
    проценты.run(() => undefined, {
      onSuccess: (ответ) => {
        if (ответ) setСообщение(итогПроцентов(ответ.до, ответ.после));
      },
    });
  };

  const опции = (items ?? []).map((p) => ({
    value: p.id,
    label: `${p.title} · ${попытка(() => словоСостояния(p.status_title, p.status, 'status'), p.status)}`,
  }));
  const реестрОшибка = реестр.error instanceof ApiError ? реестр.error : null;

  return (
    <div className="flex min-h-0 flex-1 flex-col bg-bg-weak-50" data-экран="official">
      <Toolbar
        actions={
          period && (
            <>
              <ExportButton что="период" собрать={() => exportOfficialPeriod(period.id, period.title)} />
              {правит && (
                <Button.Root
                  type="button"
                  variant="primary"
                  mode="lighter"
                  size="small"
                  aria-expanded={полосаОткрыта}
                  onClick={() => {
                    setПолосаОткрыта((v) => !v);
                    setСдвиг(0);
                    создание.refuse(null);
                  }}
                >
                  Завести период
                </Button.Root>
              )}
              {правит && period.can_edit && (
                <>
                  <Button.Root
                    type="button"
                    variant="neutral"
                    mode="stroke"
                    size="small"
                    onClick={() => перейти((s) => сПанелью(s, PANEL_IMPORT, period.id))}
                  >
                    Загрузить суммы
                  </Button.Root>
                  <Button.Root
                    type="button"
                    variant="neutral"
                    mode="stroke"
                    size="small"
                    onClick={проставить}
                    aria-busy={проценты.busy || undefined}
                  >
                    {проценты.busy ? 'Проставляем…' : 'Проставить проценты'}
                  </Button.Root>
                </>
              )}
              <СтрокаИлиМетка record={предпросмотр ?? period} id={period.id} as="span">
                <ClosePeriodBar
                  период={period}
                  предпросмотр={предпросмотр}
                  ошибкаПредпросмотра={закрытие.error}
                  повторитьПредпросмотр={() => void закрытие.refetch()}
                  onOpenReview={() => перейти((s) => сПанелью(s, PANEL_REVIEW, period.id))}
                  onGoToPeriod={(id) => перейти((s) => сПериодом(s, id))}
                />
              </СтрокаИлиМетка>
            </>
          )
        }
      >
        <div className="w-72">
          <SelectField
            id="official-period"
            label="Официальный период"
            value={periodId ?? NO_VALUE}
            onChange={(id) => перейти((s) => сПериодом(s, id))}
            options={опции}
            placeholder="выберите период"
            pending={реестр.isPending}
            failed={реестрСбой && !items}
            failedError={реестрОшибка}
            emptyNote="Официальных периодов ещё нет."
          />
        </div>
        {period && (
          <ToolbarField label="Связанная ведомость">
            <span className="flex max-w-44 flex-col">
              <span>
                {показать(() =>
                  formatPeriodTitle({
                    year: счёт(period.payroll_year, 'payroll_year'),
                    month: счёт(period.payroll_month, 'payroll_month'),
                  }),
                )}
              </span>
              <span className="text-paragraph-xs text-text-sub-600">
                связь задаётся настройкой, а не считается в уме
              </span>
            </span>
          </ToolbarField>
        )}
      </Toolbar>
      {полосаОткрыта && правит && (
        <div
          className="flex flex-col gap-2 border-b border-stroke-soft-200 bg-bg-white-0 px-5 py-3"
          data-полоса-периода=""
        >
          <div className="flex flex-wrap items-center gap-2">
            <span className="text-label-sm text-text-strong-950">Заведём период</span>
            <Button.Root
              type="button"
              variant="neutral"
              mode="ghost"
              size="xxsmall"
              aria-label="Месяцем раньше"
              onClick={() => setСдвиг((n) => n - 1)}
            >
              ←
            </Button.Root>
            <span className="min-w-48 text-center text-paragraph-sm tabular-nums">
              {подписьПредложения(предложение)}
            </span>
            <Button.Root
              type="button"
              variant="neutral"
              mode="ghost"
              size="xxsmall"
              aria-label="Месяцем позже"
              onClick={() => setСдвиг((n) => n + 1)}
            >
              →
            </Button.Root>
            <Button.Root
              type="button"
              size="xsmall"
              onClick={() => завести(true)}
              aria-busy={создание.busy || undefined}
            >
              {создание.busy ? 'Заводим…' : 'Завести'}
            </Button.Root>
            <Button.Root
              type="button"
              variant="neutral"
              mode="stroke"
              size="xsmall"
              onClick={() => {
                setПолосаОткрыта(false);
                setСдвиг(0);
                создание.refuse(null);
              }}
            >
              Отмена
            </Button.Root>
          </div>
          <RefusalLine text={создание.refusal} />
          <ServerRefusal error={создание.error} />
        </div>
      )}
      {(сообщение !== null || проценты.refusal !== null || проценты.error != null) && (
        <div className="flex flex-col gap-2 px-5 pt-3">
          {сообщение && (
            <p role="status" className="text-paragraph-sm text-text-strong-950" data-сообщение="">
              {сообщение}
            </p>
          )}
          <RefusalLine text={проценты.refusal} />
          <ServerRefusal error={проценты.error} />
        </div>
      )}
      {разбор && разбор.сбои.length > 0 && (
        <div className="px-5 pt-3">
          <НеПрочитанные
            сбои={разбор.сбои}
            что="Периоды, которые не удалось прочитать, в списке не показаны"
          />
        </div>
      )}
      {реестрСбой && (
        <ErrorState
          subject="реестр официальных периодов"
          error={реестр.error}
          onRetry={() => void спроситьРеестр()}
        />
      )}
      {выбор.вид === 'ждём' && (
        <div className="px-5 py-3">
          <GridSkeleton />
        </div>
      )}
      {выбор.вид === 'пусто' && (
        <ПустойРеестр
          правит={правит}
          подпись={подписьПредложения(предложение)}
          ждём={создание.busy}
          ошибка={создание.error}
          отказ={создание.refusal}
          завести={() => завести(false)}
        />
      )}
      {выбор.вид === 'нет-такого' && (
        <НетПериода newest={выбор.newest} открыть={(p) => перейти((s) => сПериодом(s, p.id))} />
      )}
      {period && (
        <PeriodRows
          key={period.id}
          periodId={period.id}
          data={сетка.data}
          error={сетка.error}
          onRetry={() => void сетка.refetch()}
          срез={срез}
          правит={правит}
          search={search}
          перейти={перейти}
        />
      )}
    </div>
  );
}

function ПустойРеестр({
  правит,
  подпись,
  ждём,
  ошибка,
  отказ,
  завести,
}: {
  правит: boolean;
  подпись: string;
  ждём: boolean;
  ошибка: unknown;
  отказ: string | null;
  завести: () => void;
}) {
  return (
    <div className="flex flex-1 items-center justify-center p-6">
      <EmptyState
        illustration="обмен"
        title="Официальных периодов ещё нет"
        description="Период идёт с 15 по 15 число и не совпадает с месяцем ведомости. Заведите первый — границы посчитает программа, ошибиться на день в них невозможно."
        action={
          правит ? (
            <div className="flex flex-col items-center gap-2">
              <Button.Root type="button" size="small" onClick={завести} aria-busy={ждём || undefined}>
                {ждём ? 'Заводим…' : `Завести период ${подпись}`}
              </Button.Root>
              <RefusalLine text={отказ} />
              <ServerRefusal error={ошибка} />
            </div>
          ) : (
            <p className="text-paragraph-sm text-text-sub-600">
              Периоды заводит финансовый отдел или администратор.
            </p>
          )
        }
      />
    </div>
  );
}

function НетПериода({
  newest,
  открыть,
}: {
  newest: OfficialPeriodOut | null;
  открыть: (p: OfficialPeriodOut) => void;
}) {
  return (
    <div className="flex flex-1 items-center justify-center p-6">
      <EmptyState
        icon={RiListUnordered}
        title="Периода по этой ссылке нет в списке"
        description="Ссылка ведёт на официальный период, которого программа не нашла: его не заводили, или ссылку скопировали не целиком. Другой период вместо него сами не открываем, чтобы суммы не легли не туда."
        action={
          newest && (
            <Button.Root
              type="button"
              variant="neutral"
              mode="stroke"
              size="small"
              onClick={() => открыть(newest)}
            >
              Открыть {newest.title}
            </Button.Root>
          )
        }
      />
    </div>
  );
}
