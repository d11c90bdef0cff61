// «Создать ведомость» (panel `sheet-generate`, id a month or a month~site): the month's sites to
// tick for their own sheets, every remaining site at once behind a confirmation that names the
// number, and the month's administrative sheet below.
// Decisions:
// - Nothing is ticked in advance, except once the site an address names when it still has no
//   sheet; later refreshes never tick again. Ticking all by default would make unticking sixty
//   sites the normal path, and created sheets cannot be deleted.
// - A registry that failed shows no list: a zero there would stand for an unknown count.
// - While a creation or its recalculation travels or its data is read again, ticks do nothing,
//   the list is marked busy and the confirmation cannot be closed (a closed window would read as a
//   cancellation while sheets are being made).
import { RiErrorWarningFill } from '@remixicon/react';
import { useEffect, useMemo, useRef, useState } from 'react';
import type { PanelContentProps } from '@/layout/panel-registry';
import type { PayrollOut } from '@/shared/api/endpoints/payroll';
import { useAuthStore } from '@/shared/auth/store';
import { EarlierPress, fieldError, RefusalLine } from '@/shared/forms';
import { useSitesQuery } from '@/shared/org/queries';
import { can } from '@/shared/rbac/permissions';
import { formatPeriodTitle } from '@/shared/time/period';
import * as Button from '@/shared/ui/button';
import * as LinkButton from '@/shared/ui/link-button';
import * as Modal from '@/shared/ui/modal';
import { Skeleton } from '@/shared/ui/screen-state';
import { TextField } from '@/shared/ui/text-field';
import { useСреда } from '@/shared/среда';
import { ключПоиска, разделитьОбъекты } from '../объекты-периода';
import { useRegistry } from '../queries';
import { AdminSheetBlock } from './AdminSheetBlock';
import { ИтогСоздания, ОшибкаСоздания } from './ИтогСоздания';
import { месяцИОбъектРасчёта } from './ид-панели';
import { useSheetAddresses } from './sheet-addresses';
import { SiteList } from './SiteList';
import { Unavailable } from './Unavailable';
import { useCreateAndRecalculate } from './useCreateAndRecalculate';
import {
  DICTIONARY_PERMISSION,
  EDIT_PERMISSION,
  ДОЛГО_ЧЕРЕЗ_МС,
  ПОДВЕСТИ_ЧЕРЕЗ_МС,
  ПОЛЕ_ПОИСКА,
  ТЕКСТЫ_СОЗДАНИЯ,
  подписьКнопки,
  подтверждениеВсех,
} from './создание';
export function GeneratePanel({ id }: Pick<PanelContentProps, 'id'>) {
  const { месяц, объект: предвыбор } = месяцИОбъектРасчёта(id);
  const названиеМесяца = formatPeriodTitle(месяц).toLocaleLowerCase('ru');
  const права = useAuthStore((s) => s.permissions);
  const правит = can(права, EDIT_PERMISSION);
  const видитСправочник = can(права, DICTIONARY_PERMISSION);
  const реестр = useRegistry(месяц, {});
  const объекты = useSitesQuery({ active: true }, видитСправочник);
  const адреса = useSheetAddresses(месяц);
  const { ввод } = useСреда();

  const [выбор, setВыбор] = useState<ReadonlySet<string>>(() => new Set());
  const [предвыборПрименён, setПредвыборПрименён] = useState(false);
  const [подвести, setПодвести] = useState<string | null>(null);
  const [поиск, setПоиск] = useState('');
  const [подтверждение, setПодтверждение] = useState(false);
  const { создание, пересчёт, итог, занято, создать } = useCreateAndRecalculate(
    месяц,
    правит,
    адреса,
    () => setПодтверждение(false),
  );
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
            <Unavailable
              текст={`Сколько ведомостей уже заведено, сейчас не видно: список за ${названиеМесяца} не приехал. Создавать вслепую не стоит: повторите запрос.`}
              повторить={() => void реестр.refetch()}
            />
          ) : объекты.isError && !объекты.data ? (
            <Unavailable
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

