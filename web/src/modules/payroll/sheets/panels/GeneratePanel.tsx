// «Создать ведомость» (panel `sheet-generate`, id a month or a month~site): the month's site sheets
// created for the ticked sites, each site its own sheet, at once recalculated (money comes from
// recalculation, never from creation), then the one new sheet opened or the result told; every
// remaining site at once behind a confirmation that names the number; and the month's
// administrative sheet of one legal entity.
// Decisions:
// - Nothing is ticked in advance, except once the site an address names when it still has no
//   sheet; later refreshes never tick again. Ticking all by default would make unticking sixty
//   sites the normal path, and created sheets cannot be deleted.
// - One idempotency key per fingerprint of the content (month and sorted site ids): the form's key
//   with the fingerprint's digest (создание.ts). The same ticks pressed again after a lost answer,
//   in this panel or in the panel opened again, go with the same key and the server returns the
//   first report instead of a second batch; other ticks get another key.
// - An empty list of sites never reaches the server, which reads an empty or missing list as
//   every active site. Only a viewer without the site list creates by month alone, after the
//   confirmation that says the number is unknown.
// - A registry that failed shows no list: a zero there would stand for an unknown count, and
//   ticking sites over it would be false exactly where the person decides.
// - Creation and its recalculation are the form layer's actions under the month's identity: while
//   either travels or its data is read again, ticks do nothing, the main button and the
//   confirmation refuse in words and send nothing, the list is marked busy and the confirmation
//   cannot be closed (a closed window would read as a cancellation while sheets are being made). A
//   panel closed meanwhile and opened again says what became of the press.
// - The administrative sheet carries its form's key (a sheet once made cannot be deleted, and a
//   repeat after a lost answer must get back the first one) and refuses a second press in words.
//   Its form is offered only once the month's registry has been read: while it loads, or after it
//   failed, the block says so instead of offering a sheet that may already exist.
import {
  RiArrowDownSLine,
  RiBuilding2Line,
  RiCheckboxCircleFill,
  RiErrorWarningFill,
  RiRefreshLine,
} from '@remixicon/react';
import { useEffect, useMemo, useRef, useState } from 'react';
import { Link, useLocation, useNavigate } from 'react-router';
import type { PanelContentProps } from '@/layout/panel-registry';
import type { GenerateOut, PayrollOut, RecalcPeriodOut } from '@/shared/api/endpoints/payroll';
import type { SiteOut } from '@/shared/api/endpoints/org';
import { useAuthStore } from '@/shared/auth/store';
import { ApiError } from '@/shared/errors/api-error';
import {
  EarlierPress,
  fieldError,
  RefusalLine,
  ServerRefusal,
  PENDING_TEXT,
  READING_TEXT,
  useOneAction,
} from '@/shared/forms';
import { useLegalEntitiesQuery, useSitesQuery } from '@/shared/org/queries';
import { can } from '@/shared/rbac/permissions';
import { countLabel } from '@/shared/text/plural';
import { buildSearch, parseSearch, pushPanel, type SearchState } from '@/shared/routing/search';
import { formatPeriodKey, formatPeriodTitle, type Period } from '@/shared/time/period';
import * as Button from '@/shared/ui/button';
import { описаниеПоля } from '@/shared/ui/field-shell';
import * as Hint from '@/shared/ui/hint';
import * as LinkButton from '@/shared/ui/link-button';
import * as Modal from '@/shared/ui/modal';
import { RowCheckbox } from '@/shared/ui/row-checkbox';
import { NO_VALUE, SelectField } from '@/shared/ui/select-field';
import { Skeleton } from '@/shared/ui/screen-state';
import { TextField } from '@/shared/ui/text-field';
import { useСреда } from '@/shared/среда';
import { FILTER_PERIOD, PANEL_SHEET_RECALC } from '../../route';
import { сВедомостью } from '../адрес';
import { ключПоиска, названиеПодходит, отпечатокСоздания, разделитьОбъекты } from '../объекты-периода';
import { useCreatePayroll, useGeneratePayrolls, useRecalcPeriod, useRegistry } from '../queries';
import { месяцИОбъектРасчёта } from './ид-панели';
import { Отчёт } from './Отчёт';
import {
  DICTIONARY_PERMISSION,
  EDIT_PERMISSION,
  ДОЛГО_ЧЕРЕЗ_МС,
  ОБЪЕКТЫ,
  ПОДВЕСТИ_ЧЕРЕЗ_МС,
  ПОКАЗАТЬ_ЗАВЕДЁННЫХ,
  ПОЛЕ_ПОИСКА,
  ПРИЧИНА_НЕ_НАЗВАНА,
  ТЕКСТЫ_СОЗДАНИЯ,
  безДенег,
  заведеноСейчас,
  ключСоздания,
  открытьСразу,
  перешли,
  пересчитыватьЛи,
  подписьКнопки,
  подписьСозданной,
  подтверждениеВсех,
  поКодам,
  составИтога,
  строкаСобрано,
  телоСоздания,
} from './создание';

/** The outcome of the last creation. */
export interface Итог {
  отчёт: GenerateOut;
  пересчёт: RecalcPeriodOut | null;
  пересчётНеВышел: boolean;
}

/** Where the panel's links lead: a sheet of the month, or the recalculation panel on top. */
interface Адреса {
  ведомость: (payrollId: string) => string;
  пересчёт: () => string;
}

function useSheetAddresses(месяц: Period): Адреса {
  const { pathname, search } = useLocation();
  const ключ = formatPeriodKey(месяц);
  const s = parseSearch(search);
  return {
    ведомость: (payrollId) => {
      const сМесяцем: SearchState = { ...s, filters: { ...s.filters, [FILTER_PERIOD]: ключ } };
      return `${pathname}${buildSearch(сВедомостью(сМесяцем, payrollId))}`;
    },
    пересчёт: () => `${pathname}${buildSearch(pushPanel(s, { view: PANEL_SHEET_RECALC, id: ключ }))}`,
  };
}

export function GeneratePanel({ id }: Pick<PanelContentProps, 'id'>) {
  const { месяц, объект: предвыбор } = месяцИОбъектРасчёта(id);
  const названиеМесяца = formatPeriodTitle(месяц).toLocaleLowerCase('ru');
  const права = useAuthStore((s) => s.permissions);
  const правит = can(права, EDIT_PERMISSION);
  const видитСправочник = can(права, DICTIONARY_PERMISSION);
  const реестр = useRegistry(месяц, {});
  const объекты = useSitesQuery({ active: true }, видитСправочник);
  const создание = useOneAction(useGeneratePayrolls(), {
    remember: `payroll.generate:${formatPeriodKey(месяц)}`,
  });
  const пересчёт = useOneAction(useRecalcPeriod(), {
    remember: `payroll.generate-recalc:${formatPeriodKey(месяц)}`,
  });
  const адреса = useSheetAddresses(месяц);
  const navigate = useNavigate();
  const { ввод } = useСреда();

  const [выбор, setВыбор] = useState<ReadonlySet<string>>(() => new Set());
  const [предвыборПрименён, setПредвыборПрименён] = useState(false);
  const [подвести, setПодвести] = useState<string | null>(null);
  const [поиск, setПоиск] = useState('');
  const [подтверждение, setПодтверждение] = useState(false);
  const [итог, setИтог] = useState<Итог | null>(null);
  const фокусВзят = useRef(false);

  const ведомости: PayrollOut[] | undefined =
    реестр.data && !реестр.isPlaceholderData ? реестр.data.items : undefined;
  const состав = useMemo(
    () => (объекты.data && ведомости ? разделитьОбъекты(объекты.data.items, ведомости) : null),
    [объекты.data, ведомости],
  );

  // The address's site is considered once, during the render in which the composition first
  // exists, so no frame shows the list without its tick.
  if (!предвыборПрименён && состав) {
    setПредвыборПрименён(true);
    if (предвыбор && состав.безВедомости.some((o) => o.id === предвыбор)) {
      setВыбор(new Set([предвыбор]));
      setПодвести(предвыбор);
    }
  }

  useEffect(() => {
    if (!подвести) return;
    const таймер = setTimeout(() => {
      document
        .querySelector(`[data-объект-без-ведомости="${CSS.escape(подвести)}"]`)
        ?.scrollIntoView({ block: 'nearest', inline: 'nearest' });
    }, ПОДВЕСТИ_ЧЕРЕЗ_МС);
    return () => clearTimeout(таймер);
  }, [подвести]);

  const списокВиден = видитСправочник && итог === null;
  useEffect(() => {
    if (фокусВзят.current || !списокВиден || ввод !== 'мышь') return;
    const поле = document.getElementById(ПОЛЕ_ПОИСКА);
    if (!поле) return;
    поле.focus({ preventScroll: true });
    фокусВзят.current = true;
  }, [списокВиден, ввод]);

  const занято = создание.busy || пересчёт.busy;
  const [долго, setДолго] = useState(false);
  useEffect(() => {
    if (!занято) return;
    const таймер = setTimeout(() => setДолго(true), ДОЛГО_ЧЕРЕЗ_МС);
    return () => {
      clearTimeout(таймер);
      setДолго(false);
    };
  }, [занято]);

  const отмеченные = состав ? состав.безВедомости.filter((o) => выбор.has(o.id)) : [];
  const заведеныПоВыбору = состав ? состав.сВедомостью.filter((x) => выбор.has(x.объект.id)).length : 0;
  const объектовые = ведомости
    ? ведомости.filter((в) => !в.is_administrative && в.site_id !== null).length
    : null;

  const закончить = (новый: Итог, ids: string[] | null) => {
    const открыть = открытьСразу(ids, новый.отчёт, новый.пересчёт);
    if (открыть) navigate(адреса.ведомость(открыть));
    else setИтог(новый);
  };

  const пересчитать = (отчёт: GenerateOut, сорт: string[]) => {
    const ушёл = пересчёт.run(() => ({ year: месяц.year, month: месяц.month, site_ids: сорт }), {
      onSuccess: (итогПересчёта) =>
        закончить({ отчёт, пересчёт: итогПересчёта ?? null, пересчётНеВышел: !итогПересчёта }, сорт),
      onError: () => закончить({ отчёт, пересчёт: null, пересчётНеВышел: true }, сорт),
    });
    if (!ушёл) закончить({ отчёт, пересчёт: null, пересчётНеВышел: true }, сорт);
  };

  const создать = (ids: string[] | null, сПересчётом: boolean) => {
    // The recalculation that follows a creation is part of the same press.
    if (пересчёт.busy) return создание.refuse(пересчёт.pending ? PENDING_TEXT : READING_TEXT);
    const отказ = !правит
      ? ТЕКСТЫ_СОЗДАНИЯ.безПрава
      : ids !== null && ids.length === 0
        ? ТЕКСТЫ_СОЗДАНИЯ.ничегоНеОтмечено
        : null;
    if (отказ && !создание.busy) {
      setПодтверждение(false);
      return создание.refuse(отказ);
    }
    const сорт = ids === null ? null : поКодам(ids);
    создание.run(
      (ключФормы) => ({
        body: телоСоздания(месяц, сорт),
        idempotencyKey: ключСоздания(ключФормы, отпечатокСоздания(месяц, сорт)),
      }),
      {
        onSuccess: (отчёт) => {
          setПодтверждение(false);
          if (!отчёт) return;
          if (!пересчитыватьЛи(сорт, сПересчётом, отчёт) || сорт === null)
            закончить({ отчёт, пересчёт: null, пересчётНеВышел: false }, сорт);
          else пересчитать(отчёт, сорт);
        },
        onError: () => setПодтверждение(false),
      },
    );
  };

  const переключить = (siteId: string) => {
    if (занято) return;
    создание.clear();
    setВыбор((было) => {
      const стало = new Set(было);
      if (стало.has(siteId)) стало.delete(siteId);
      else стало.add(siteId);
      return стало;
    });
  };

  const открытьПодтверждение = () => {
    if (!правит) return создание.refuse(ТЕКСТЫ_СОЗДАНИЯ.безПрава);
    создание.refuse(null);
    setПодтверждение(true);
  };

  const безЧисла = !видитСправочник || !состав;
  const текстыВсех = подтверждениеВсех(
    названиеМесяца,
    безЧисла ? null : состав.безВедомости.length,
    безЧисла ? 0 : состав.сВедомостью.length,
    создание.pending,
  );
  const подтвердить = () => {
    if (безЧисла) {
      if (видитСправочник) return;
      создать(null, false);
    } else
      создать(
        состав.безВедомости.map((o) => o.id),
        false,
      );
  };

  const ошибкаСоздания =
    создание.error != null ? (
      <ОшибкаСоздания
        ошибка={создание.error}
        месяц={названиеМесяца}
        объектовых={объектовые}
        перешлиОтмеченных={видитСправочник ? заведеныПоВыбору : 0}
        placed={видитСправочник && состав ? ['site_ids'] : []}
      />
    ) : null;

  return (
    <div className="flex flex-col gap-4" data-создание={id}>
      {итог ? (
        <ИтогСоздания итог={итог} месяц={названиеМесяца} адреса={адреса} />
      ) : видитСправочник ? (
        <>
          <p className="text-paragraph-sm text-text-sub-600">
            За {названиеМесяца}. Отметьте объекты: на каждый будет своя ведомость.
          </p>
          <TextField
            id={ПОЛЕ_ПОИСКА}
            label="Найти объект"
            placeholder="Начните вводить название"
            value={поиск}
            onChange={setПоиск}
          />
          {состав && (
            <p className="text-paragraph-xs text-text-sub-600" aria-live="polite" data-счёт-объектов="">
              Без ведомости: {состав.безВедомости.length} из{' '}
              {состав.безВедомости.length + состав.сВедомостью.length}. Отмечено: {отмеченные.length}
            </p>
          )}
          {реестр.isError && !ведомости ? (
            <Недоступно
              текст={`Сколько ведомостей уже заведено, сейчас не видно: список за ${названиеМесяца} не приехал. Создавать вслепую не стоит: повторите запрос.`}
              повторить={() => void реестр.refetch()}
            />
          ) : объекты.isError && !объекты.data ? (
            <Недоступно
              текст="Список объектов не приехал, поэтому отметить нечего. Повторите запрос."
              повторить={() => void объекты.refetch()}
            />
          ) : !состав ? (
            <div className="flex flex-col gap-1" data-грузится-состав="">
              {Array.from({ length: 6 }, (_, i) => (
                <Skeleton key={i} className="h-11 w-full" />
              ))}
            </div>
          ) : (
            <SiteList
              безВедомости={состав.безВедомости}
              сВедомостью={состав.сВедомостью}
              запрос={ключПоиска(поиск)}
              выбор={выбор}
              занято={занято}
              месяц={названиеМесяца}
              переключить={переключить}
              адреса={адреса}
              всеНажать={открытьПодтверждение}
              ошибка={fieldError(создание.error, 'site_ids')}
            />
          )}
        </>
      ) : (
        <div className="flex flex-col gap-3">
          <p className="text-paragraph-sm text-text-sub-600">
            За {названиеМесяца}. Список объектов вам не показывается, поэтому отметить отдельные объекты
            нельзя.
          </p>
          <p className="text-paragraph-sm text-text-sub-600">
            Сколько объектов без ведомости, отсюда не видно
          </p>
          <div>
            <LinkButton.Root type="button" variant="primary" underline onClick={открытьПодтверждение}>
              Создать на все объекты без ведомости
            </LinkButton.Root>
          </div>
          <RefusalLine text={создание.refusal} />
          <EarlierPress state={создание} />
          {ошибкаСоздания}
        </div>
      )}

      <AdminSheetBlock
        месяц={месяц}
        реестр={
          ведомости
            ? { ведомости }
            : реестр.isError && !реестр.isFetching
              ? { повторить: () => void реестр.refetch() }
              : 'грузится'
        }
      />

      {!итог && видитСправочник && состав && состав.безВедомости.length > 0 && (
        <div
          role="group"
          aria-label="Создание ведомостей"
          className="sticky bottom-0 z-10 -mx-4 -mb-4 flex flex-col gap-2 border-t border-stroke-soft-200 bg-bg-white-0 px-4 py-3 тач:pb-[max(0.75rem,env(safe-area-inset-bottom))]"
          data-полоса-создания=""
        >
          {ошибкаСоздания}
          <RefusalLine text={создание.refusal} />
          <EarlierPress state={создание} />
          {долго && занято && <p className="text-paragraph-xs text-text-sub-600">{ТЕКСТЫ_СОЗДАНИЯ.долго}</p>}
          <div className="flex items-center justify-between gap-3">
            <div>
              {выбор.size > 0 && (
                <LinkButton.Root
                  type="button"
                  variant="gray"
                  onClick={() => {
                    if (занято) return;
                    создание.clear();
                    setВыбор(new Set());
                  }}
                >
                  Снять отметки
                </LinkButton.Root>
              )}
            </div>
            <Button.Root
              type="button"
              size="small"
              onClick={() =>
                создать(
                  отмеченные.map((o) => o.id),
                  true,
                )
              }
            >
              {подписьКнопки(создание.pending, пересчёт.pending, отмеченные.length)}
            </Button.Root>
          </div>
        </div>
      )}

      <Modal.Root
        open={подтверждение}
        onOpenChange={(открыть) => {
          if (!открыть && занято) return;
          setПодтверждение(открыть);
        }}
      >
        <Modal.Content showClose={!занято}>
          <Modal.Header
            icon={RiErrorWarningFill}
            title={текстыВсех.заголовок}
            description={текстыВсех.описание}
          />
          <Modal.Footer className="flex-col-reverse items-stretch sm:flex-row">
            <Button.Root
              type="button"
              variant="neutral"
              mode="stroke"
              size="small"
              className="flex-1"
              onClick={() => {
                if (!занято) setПодтверждение(false);
              }}
            >
              Не создавать
            </Button.Root>
            <Button.Root type="button" size="small" className="flex-1" onClick={подтвердить}>
              {текстыВсех.кнопка}
            </Button.Root>
          </Modal.Footer>
        </Modal.Content>
      </Modal.Root>
    </div>
  );
}

function Недоступно({ текст, повторить }: { текст: string; повторить: () => void }) {
  return (
    <div className="flex flex-col items-start gap-2" data-недоступно="">
      <p className="text-paragraph-sm text-text-strong-950">{текст}</p>
      <Button.Root type="button" variant="neutral" mode="stroke" size="xsmall" onClick={повторить}>
        <Button.Icon as={RiRefreshLine} />
        Повторить
      </Button.Root>
    </div>
  );
}

/** The element id of the list of sites without a sheet (the field `site_ids` of the body). */
const СПИСОК_ОБЪЕКТОВ = 'sheet-generate-sites';

// The hooks linter knows only Latin capitals, hence the Latin names of components with hooks.
function SiteList({
  безВедомости,
  сВедомостью,
  запрос,
  выбор,
  занято,
  месяц,
  переключить,
  адреса,
  всеНажать,
  ошибка,
}: {
  безВедомости: SiteOut[];
  сВедомостью: { объект: SiteOut; ведомость: PayrollOut }[];
  запрос: string;
  выбор: ReadonlySet<string>;
  занято: boolean;
  месяц: string;
  переключить: (siteId: string) => void;
  адреса: Адреса;
  всеНажать: () => void;
  /** The server's text about the ticked sites. */
  ошибка?: string;
}) {
  const [раскрыто, setРаскрыто] = useState(false);
  const видны = безВедомости.filter((o) => названиеПодходит(o.name, запрос));
  const ищем = запрос !== '';
  const сВедомостьюВидны = сВедомостью.filter((x) => названиеПодходит(x.объект.name, запрос));
  const группаСкрыта = сВедомостью.length === 0 || (ищем && сВедомостьюВидны.length === 0);
  const группаОткрыта = раскрыто || ищем;

  return (
    <div className="flex flex-col gap-3">
      {видны.length > 0 ? (
        <ul
          id={СПИСОК_ОБЪЕКТОВ}
          className="flex flex-col"
          aria-label="Объекты без ведомости"
          aria-busy={занято || undefined}
          aria-describedby={ошибка ? описаниеПоля(СПИСОК_ОБЪЕКТОВ) : undefined}
        >
          {видны.map((o) => (
            <li key={o.id} className="scroll-mb-28" data-объект-без-ведомости={o.id}>
              <label
                htmlFor={`sheet-pick-${o.id}`}
                className="flex min-h-11 cursor-pointer items-center gap-2 rounded-lg px-1 hover:bg-bg-weak-50"
              >
                <RowCheckbox
                  id={`sheet-pick-${o.id}`}
                  label={`Выбрать: ${o.name}`}
                  checked={выбор.has(o.id)}
                  onCheckedChange={() => переключить(o.id)}
                />
                <span className="flex min-w-0 flex-col py-1">
                  <span className="text-paragraph-sm text-text-strong-950">{o.name}</span>
                  {o.city && <span className="text-paragraph-xs text-text-sub-600">{o.city}</span>}
                </span>
              </label>
            </li>
          ))}
        </ul>
      ) : (
        <p className="text-paragraph-sm text-text-sub-600" data-нечего-отметить="">
          {безВедомости.length + сВедомостью.length === 0
            ? 'Действующих объектов нет. Объекты заводятся в разделе «Объекты».'
            : безВедомости.length === 0
              ? `На все объекты за ${месяц} ведомости уже заведены.`
              : 'Объектов без ведомости с таким названием нет.'}
        </p>
      )}
      {ошибка && (
        <Hint.Root hasError id={описаниеПоля(СПИСОК_ОБЪЕКТОВ)} role="alert">
          <Hint.Icon as={RiErrorWarningFill} />
          {ошибка}
        </Hint.Root>
      )}
      {!группаСкрыта && (
        <div className="flex flex-col gap-1">
          <button
            type="button"
            className="flex w-fit items-center gap-1 text-label-sm text-text-sub-600"
            aria-expanded={группаОткрыта}
            onClick={() => setРаскрыто((v) => !v)}
          >
            Ведомость уже есть ({ищем ? сВедомостьюВидны.length : сВедомостью.length})
            <RiArrowDownSLine
              className={`size-4 transition ${группаОткрыта ? 'rotate-180' : ''}`}
              aria-hidden
            />
          </button>
          {группаОткрыта && (
            <ul className="flex flex-col" aria-label="Объекты, где ведомость уже есть">
              {сВедомостьюВидны.map(({ объект, ведомость }) => (
                <li key={объект.id} className="flex min-h-11 items-center justify-between gap-2 px-1">
                  <span className="flex min-w-0 flex-col">
                    <span className="text-paragraph-sm text-text-sub-600">{объект.name}</span>
                    {объект.city && (
                      <span className="text-paragraph-xs text-text-soft-400">{объект.city}</span>
                    )}
                  </span>
                  <Link
                    className="shrink-0 text-label-sm text-primary-base hover:underline"
                    to={адреса.ведомость(ведомость.id)}
                    aria-label={`Открыть ведомость: ${объект.name}`}
                  >
                    Открыть
                  </Link>
                </li>
              ))}
            </ul>
          )}
        </div>
      )}
      {безВедомости.length >= 2 && (
        <div>
          <LinkButton.Root type="button" variant="primary" underline onClick={всеНажать}>
            Создать на все объекты без ведомости ({безВедомости.length})
          </LinkButton.Root>
        </div>
      )}
    </div>
  );
}

function ОшибкаСоздания({
  ошибка,
  месяц,
  объектовых,
  перешлиОтмеченных,
  placed,
}: {
  ошибка: unknown;
  месяц: string;
  объектовых: number | null;
  перешлиОтмеченных: number;
  /** The fields whose server texts stand elsewhere (the site list). */
  placed: readonly string[];
}) {
  return (
    <div className="flex flex-col gap-2" data-ошибка-создания="">
      <ServerRefusal error={ошибка} placed={placed} />
      <div className="flex flex-col gap-1 rounded-lg bg-bg-weak-50 p-3 text-paragraph-sm text-text-strong-950">
        {объектовых !== null && <p>{заведеноСейчас(месяц, объектовых)}</p>}
        {перешлиОтмеченных > 0 && <p>{перешли(перешлиОтмеченных)}</p>}
        <p>{ТЕКСТЫ_СОЗДАНИЯ.повторитьБезопасно}</p>
      </div>
    </div>
  );
}

function ИтогСоздания({ итог, месяц, адреса }: { итог: Итог; месяц: string; адреса: Адреса }) {
  const { отчёт, пересчёт, пересчётНеВышел } = итог;
  const { созданные, пропущенные } = составИтога(отчёт);
  const ничего = (отчёт.sites ?? []).length === 0 && отчёт.created === 0;
  const коробка = пересчёт ? null : безДенег(созданные, пересчётНеВышел);
  return (
    <div className="flex flex-col gap-4" data-итог-создания="">
      <div className="flex items-start gap-2 rounded-lg bg-success-lighter p-3" role="status">
        <RiCheckboxCircleFill className="mt-0.5 size-5 shrink-0 text-success-base" aria-hidden />
        <div className="flex flex-col gap-0.5">
          <p className="text-label-sm text-text-strong-950">{отчёт.summary}</p>
          <p className="text-paragraph-xs text-text-sub-600" data-собрано="">
            {строкаСобрано(отчёт)}
          </p>
        </div>
      </div>
      {ничего && (
        <p className="text-paragraph-sm text-text-strong-950">
          Ни одной ведомости не заведено: отмеченных объектов нет среди действующих. Закройте окно и откройте
          заново.
        </p>
      )}
      {созданные.length > 0 && (
        <div className="flex flex-col gap-1">
          <ul className="flex flex-col divide-y divide-stroke-soft-200" aria-label="Заведённые ведомости">
            {созданные.slice(0, ПОКАЗАТЬ_ЗАВЕДЁННЫХ).map((s) => (
              <li
                key={s.site_id}
                className="flex items-center justify-between gap-2 py-2"
                data-заведена={s.payroll_id}
              >
                <span className="flex min-w-0 flex-col">
                  <span className="text-paragraph-sm text-text-strong-950">{s.site_name}</span>
                  <span className="text-paragraph-xs text-text-sub-600">{подписьСозданной(s, пересчёт)}</span>
                </span>
                <Link
                  className="shrink-0 text-label-sm text-primary-base hover:underline"
                  to={адреса.ведомость(s.payroll_id!)}
                >
                  Открыть
                </Link>
              </li>
            ))}
          </ul>
          {созданные.length > ПОКАЗАТЬ_ЗАВЕДЁННЫХ && (
            <p className="text-paragraph-sm text-text-sub-600">
              и ещё {созданные.length - ПОКАЗАТЬ_ЗАВЕДЁННЫХ}: они в списке ведомостей месяца
            </p>
          )}
        </div>
      )}
      {пересчёт && <Отчёт итог={пересчёт} />}
      {коробка && (
        <div
          className="flex flex-col items-start gap-2 rounded-lg p-3 ring-1 ring-inset ring-stroke-soft-200"
          data-без-денег=""
        >
          <p className="text-paragraph-sm text-text-strong-950">{коробка}</p>
          <Button.Root asChild size="small">
            <Link to={адреса.пересчёт()}>
              <Button.Icon as={RiRefreshLine} />
              Подтянуть часы за {месяц}
            </Link>
          </Button.Root>
        </div>
      )}
      {пропущенные.length > 0 && (
        <div className="flex flex-col gap-1">
          <h3 className="text-label-md text-text-strong-950">
            Пропущено: {countLabel(пропущенные.length, ОБЪЕКТЫ)}
          </h3>
          <ul className="flex flex-col divide-y divide-stroke-soft-200" aria-label="Пропущенные объекты">
            {пропущенные.map((s) => (
              <li
                key={s.site_id}
                className="flex items-center justify-between gap-2 py-2"
                data-пропущен={s.site_id}
              >
                <span className="flex min-w-0 flex-col">
                  <span className="text-paragraph-sm text-text-strong-950">{s.site_name}</span>
                  <span className="text-paragraph-xs text-text-sub-600">
                    {s.reason || ПРИЧИНА_НЕ_НАЗВАНА}
                  </span>
                </span>
                {s.payroll_id && (
                  <Link
                    className="shrink-0 text-label-sm text-primary-base hover:underline"
                    to={адреса.ведомость(s.payroll_id)}
                  >
                    Открыть
                  </Link>
                )}
              </li>
            ))}
          </ul>
        </div>
      )}
    </div>
  );
}

/** The month's registry as the administrative block sees it: read, still loading, or failed. */
type Реестр = { ведомости: PayrollOut[] } | 'грузится' | { повторить: () => void };

function AdminSheetBlock({ месяц, реестр }: { месяц: Period; реестр: Реестр }) {
  const права = useAuthStore((s) => s.permissions);
  const юрлица = useLegalEntitiesQuery();
  const заведение = useOneAction(useCreatePayroll(), {
    remember: `payroll.admin-sheet:${formatPeriodKey(месяц)}`,
    pendingText: ТЕКСТЫ_СОЗДАНИЯ.аппаратЗаводится,
  });
  const [юрлицо, setЮрлицо] = useState(NO_VALUE);
  const [заведена, setЗаведена] = useState<PayrollOut | null>(null);
  const ведомости = typeof реестр === 'object' && 'ведомости' in реестр ? реестр.ведомости : null;
  const есть = ведомости?.some((в) => в.is_administrative || в.site_id === null) ?? false;

  const завести = () => {
    if (!заведение.busy) {
      if (!can(права, EDIT_PERMISSION)) return заведение.refuse(ТЕКСТЫ_СОЗДАНИЯ.аппаратБезПрава);
      if (юрлицо === NO_VALUE) return заведение.refuse(ТЕКСТЫ_СОЗДАНИЯ.аппаратБезЮрлица);
    }
    заведение.run(
      (key) => ({
        body: { year: месяц.year, month: месяц.month, site_id: null, legal_entity_id: юрлицо },
        idempotencyKey: key,
      }),
      { onSuccess: (ответ) => setЗаведена(ответ ?? null) },
    );
  };

  return (
    <section className="flex flex-col gap-3 border-t border-stroke-soft-200 pt-4" data-аппарат="">
      {заведена ? (
        <p className="flex items-start gap-1.5 text-paragraph-sm text-text-strong-950" role="status">
          <RiCheckboxCircleFill className="mt-0.5 size-4 shrink-0 text-success-base" aria-hidden />
          Заведена: {заведена.legal_entity_name}, {заведена.period_title}. Она стоит первой в списке слева.
        </p>
      ) : есть ? (
        <p className="flex items-start gap-1.5 text-paragraph-sm text-text-sub-600">
          <RiBuilding2Line className="mt-0.5 size-4 shrink-0" aria-hidden />
          Ведомость аппарата управления за этот месяц уже заведена, она стоит первой в списке слева. В ней
          оклады, а не часы.
        </p>
      ) : (
        <>
          <div className="flex flex-col gap-1">
            <h3 className="text-label-md text-text-strong-950">Аппарат управления</h3>
            <p className="text-paragraph-sm text-text-sub-600">
              Отдельная ведомость для офиса: объекта у неё нет, в ней оклады, а не часы. Выберите юрлицо, на
              которое её завести.
            </p>
          </div>
          <EarlierPress state={заведение} />
          {реестр === 'грузится' ? (
            <p className="text-paragraph-sm text-text-sub-600" role="status" data-аппарат-ждёт="">
              {ТЕКСТЫ_СОЗДАНИЯ.аппаратПроверяем}
            </p>
          ) : 'повторить' in реестр ? (
            <Недоступно текст={ТЕКСТЫ_СОЗДАНИЯ.аппаратНеВидно} повторить={реестр.повторить} />
          ) : (
            <>
              <SelectField
                id="sheet-admin-entity"
                label="Юридическое лицо"
                value={юрлицо}
                onChange={(v) => {
                  setЮрлицо(v);
                  заведение.refuse(null);
                }}
                options={(юрлица.data?.items ?? []).map((l) => ({
                  value: l.id,
                  label: l.short_name || l.name,
                }))}
                placeholder="выберите юрлицо"
                pending={юрлица.isPending}
                failed={юрлица.isError}
                failedError={юрлица.error instanceof ApiError ? юрлица.error : null}
                emptyNote="Юридических лиц в справочнике нет: их заводит администратор."
                error={fieldError(заведение.error, 'legal_entity_id')}
              />
              <div>
                <Button.Root type="button" variant="neutral" mode="stroke" size="small" onClick={завести}>
                  {заведение.pending ? 'Заводим…' : 'Завести ведомость аппарата управления'}
                </Button.Root>
              </div>
              <RefusalLine text={заведение.refusal} />
              <ServerRefusal error={заведение.error} placed={['legal_entity_id']} />
            </>
          )}
        </>
      )}
    </section>
  );
}
