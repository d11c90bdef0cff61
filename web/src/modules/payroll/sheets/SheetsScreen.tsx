// The pay-sheet view «Ведомости» (/payroll/sheets): the month's registry on the left and, on the
// remaining width, the month overview or the selected sheet; above both the header with the list
// toggle, the month, the linked official period and the period actions.
// Decisions:
// - The right is tested here, not by the frame: a link opened without it explains itself, and
//   nothing is asked of the server.
// - Everything that shapes the screen lives in the address; the screen keeps only the two slice
//   moments (registry and grid), remembered so the «данные на …» mark never vanishes while the
//   previous numbers are still on screen.
// - Two registry requests run: the filtered one feeds the list and the overview, the unfiltered
//   one tells whether the month truly has no sheet and counts the sites still without one (a
//   filtered answer would report a site as lacking a sheet whose sheet merely failed the filter).
// - The sheet is requested by the id in the address, not through a registry row: a filter narrows
//   the list, not the selection, so a state filter never closes the sheet being worked in.
// - A narrow window shows one surface at a time: the list, or the sheet, or, for a month without
//   any sheet, the overview that explains it. A sheet open there has «К списку».
// - The official periods are asked only with the official right; the label of the linked period
//   is a pure decision (./связанный-период).
// - Whether the month has sheets (and so «Пересчитать весь период») is read from the month's own
//   answer only: the previous month's rows kept on screen while the new month loads once offered
//   a recalculation of a month that may have no sheet at all.
// - An answer of another server version fails in its own place: a slice moment that is no moment
//   shows no mark (never "now"), the server's dictionary of states keeps only its text titles, and
//   the open sheet stands in a boundary of its own, so a sheet that cannot be drawn shows the
//   marker with «Повторить» beside a working registry.
import { useRef } from 'react';
import { useLocation, useNavigate } from 'react-router';
import type { PayrollGridOut, PayrollOut } from '@/shared/api/endpoints/payroll';
import { useAuthStore } from '@/shared/auth/store';
import { useSitesQuery } from '@/shared/org/queries';
import { can } from '@/shared/rbac/permissions';
import { buildSearch, type SearchState } from '@/shared/routing/search';
import { parseMoment } from '@/shared/time/format';
import { isolate } from '@/shared/text/isolate';
import { formatPeriodKey } from '@/shared/time/period';
import * as Button from '@/shared/ui/button';
import { EmptyState, ErrorState, GridSkeleton } from '@/shared/ui/screen-state';
import { useСреда } from '@/shared/среда';
import { ТянущаясяКолонка } from '@/layout/ТянущаясяКолонка';
import { RiFileList3Line } from '@remixicon/react';
import { usePeriods } from '../official/queries';
import { PANEL_SHEET_GENERATE, PANEL_SHEET_RECALC } from '../route';
import { ОтказВида } from '../ОтказВида';
import {
  безВедомости,
  безОтборов,
  выбраннаяВедомость,
  месяцВедомостей,
  отборРеестра,
  переключательДенег,
  сВедомостью,
  сдвинутьМесяц,
  сОтборомРеестра,
  соСписком,
  сПанелью,
  сПоискомРеестра,
  списокСвёрнут,
} from './адрес';
import { разделитьОбъекты } from './объекты-периода';
import { useRegistry, useSheetGrid } from './queries';
import { РеестрПериода } from './РеестрПериода';
import { порядокРеестра, сузить } from './реестр';
import { связанныйПериод } from './связанный-период';
import { СводкаПериода } from './СводкаПериода';
import { Сетка } from './Сетка';
import { ШапкаПериода } from './ШапкаПериода';
import { Запись, маркер, поле, текстИлиНет } from './чтение';

export { порядокРеестра, сводкаМесяца, подписьПересчёта, СОСТОЯНИЯ_ПО_УМОЛЧАНИЮ } from './реестр';
export { связанныйПериод } from './связанный-период';

export function SheetsScreen({ search }: { search: SearchState }) {
  const права = useAuthStore((s) => s.permissions);
  if (!can(права, 'core.payroll.view')) {
    return (
      <ОтказВида
        заголовок="Ведомости вам не показываются"
        описание="Ведомость видят финансовый отдел, руководство, операционное руководство и администратор. Табель и объекты при этом могут быть доступны: это разные права."
        дальше="Нужна по работе — попросите администратора добавить право."
      />
    );
  }
  return <SheetsArea search={search} права={права} />;
}

/** The last non-zero moment, kept while the screen is mounted. */
function useLastMoment(момент: number | null): number | null {
  const память = useRef<number | null>(null);
  if (момент !== null && момент > 0) память.current = момент;
  return память.current;
}

function SheetsArea({ search, права }: { search: SearchState; права: readonly string[] }) {
  const правит = can(права, 'core.payroll.edit');
  const видитОфициальное = can(права, 'core.official.view');
  const видитСправочник = can(права, 'core.dictionary.view');
  const { pathname } = useLocation();
  const navigate = useNavigate();
  const перейти = (s: SearchState) => navigate({ pathname, search: buildSearch(s) });
  const { ширина } = useСреда();
  const узко = ширина === 'узко' || ширина === 'мало';

  const месяц = месяцВедомостей(search);
  const ключМесяца = formatPeriodKey(месяц);
  const отбор = отборРеестра(search);
  const реестр = useRegistry(месяц, отбор);
  const весьМесяц = useRegistry(месяц, {});
  const объекты = useSitesQuery({ active: true }, видитСправочник);
  const выбрана = выбраннаяВедомость(search);
  const сетка = useSheetGrid(выбрана);
  const периоды = usePeriods(undefined, видитОфициальное);

  const момент = поле(реестр.data, 'generated_at');
  const срезРеестра = useLastMoment(
    typeof момент === 'string' ? (parseMoment(момент)?.getTime() ?? null) : null,
  );
  const срезСетки = useLastMoment(сетка.dataUpdatedAt || null);
  // The server's dictionary of states from the last grid answer received.
  const словарь = useRef<Record<string, string> | null>(null);
  const состояния = словарьСостояний(поле(сетка.data, 'status_options'));
  if (состояния) словарь.current = состояния;

  const items = реестр.data?.items ?? [];
  const показаны = сузить(порядокРеестра(items, отбор.kind === 'site'), search.q, переключательДенег(search));
  const всеВМесяце = весьМесяц.data && !весьМесяц.isPlaceholderData ? весьМесяц.data.items : undefined;
  const месяцПуст = всеВМесяце !== undefined && всеВМесяце.length === 0;
  const естьВМесяце = (всеВМесяце?.length ?? 0) > 0;
  const безЛиста =
    видитСправочник && объекты.data && всеВМесяце && !месяцПуст
      ? разделитьОбъекты(объекты.data.items, всеВМесяце).безВедомости.length
      : null;

  const ответ: PayrollGridOut | undefined = выбрана ? сетка.data : undefined;
  const открыта =
    (поле(ответ, 'payroll') as PayrollOut | undefined) ??
    (выбрана ? (items.find((в) => поле(в, 'id') === выбрана) ?? null) : null);
  const свёрнут = списокСвёрнут(search);
  const открыть = (kind: string, id: string) => перейти(сПанелью(search, kind, id));
  const создать = () => открыть(PANEL_SHEET_GENERATE, ключМесяца);

  const показатьСписок = !свёрнут && !(узко && (выбрана !== null || месяцПуст));
  const показатьПраво = !узко || выбрана !== null || месяцПуст;

  return (
    <div className="flex min-h-0 flex-1 flex-col bg-bg-weak-50" data-экран="sheets">
      <ШапкаПериода
        месяц={месяц}
        открыта={открыта}
        естьВМесяце={естьВМесяце}
        списокСвёрнут={свёрнут}
        правит={правит}
        период={связанныйПериод(
          видитОфициальное ? периоды.data?.items : null,
          месяц,
          открыта,
          периоды.isError,
        )}
        кСписку={узко && выбрана !== null ? () => перейти(безВедомости(search)) : null}
        шаг={(сдвиг) => перейти(сдвинутьМесяц(search, сдвиг))}
        переключитьСписок={() => перейти(соСписком(search, !свёрнут))}
        создать={создать}
        пересчитать={() => открыть(PANEL_SHEET_RECALC, ключМесяца)}
      />
      <div className="flex min-h-0 flex-1">
        {показатьСписок && (
          <ТянущаясяКолонка
            ключ="sheets"
            подпись="Ширина списка ведомостей"
            className="flex min-h-0 w-list shrink-0 flex-col border-r border-stroke-soft-200 bg-bg-white-0 широко:w-list-names узко:w-full узко:shrink узко:border-r-0"
          >
            <РеестрПериода
              ведомости={показаны}
              всего={items}
              выбрана={выбрана}
              грузится={реестр.isPending}
              ошибка={реестр.error}
              срез={срезРеестра}
              отбор={отбор}
              поиск={search.q ?? ''}
              деньги={переключательДенег(search)}
              безВедомости={безЛиста}
              правит={правит}
              состояния={словарь.current}
              поставитьОтбор={(ключ, значение) => перейти(сОтборомРеестра(search, ключ, значение))}
              поставитьПоиск={(текст) => перейти(сПоискомРеестра(search, текст))}
              сброситьОтборы={() => перейти(безОтборов(search))}
              создать={создать}
              повторить={() => void реестр.refetch()}
              ссылка={(id) => `${pathname}${buildSearch(сВедомостью(search, id))}`}
            />
          </ТянущаясяКолонка>
        )}
        {показатьПраво && (
          <div className="flex min-h-0 min-w-0 flex-1 flex-col" data-справа="">
            {выбрана === null ? (
              <СводкаПериода
                месяц={месяц}
                ведомости={items}
                грузится={реестр.isPending}
                ошибка={реестр.error}
                правит={правит}
                естьВМесяце={естьВМесяце}
                повторить={() => void реестр.refetch()}
                создать={создать}
                сброситьОтборы={() => перейти(безОтборов(search))}
              />
            ) : ответ ? (
              <Запись
                запись={ответ}
                вместо={(error) => <НеЧитается error={error} повторить={() => void сетка.refetch()} />}
              >
                <Ведомость
                  ключ={выбрана}
                  ответ={ответ}
                  срез={срезСетки}
                  правит={правит}
                  открыть={открыть}
                  повторить={() => void сетка.refetch()}
                />
              </Запись>
            ) : сетка.error ? (
              <ErrorState
                subject="строки ведомости"
                error={сетка.error}
                onRetry={() => void сетка.refetch()}
              />
            ) : (
              <div className="p-5">
                <GridSkeleton />
              </div>
            )}
          </div>
        )}
      </div>
    </div>
  );
}

/** The server's titles of the states, text ones only; null when there are none. */
export function словарьСостояний(значение: unknown): Record<string, string> | null {
  if (typeof значение !== 'object' || значение === null || Array.isArray(значение)) return null;
  const пары = Object.entries(значение).filter(
    (п): п is [string, string] => typeof п[1] === 'string' && п[1].trim() !== '',
  );
  return пары.length > 0 ? Object.fromEntries(пары) : null;
}

/** A sheet whose answer cannot be drawn: the marker and a way to ask again. */
function НеЧитается({ error, повторить }: { error: unknown; повторить: () => void }) {
  return (
    <div
      className="m-auto flex flex-col items-center gap-3 p-5 text-paragraph-sm"
      data-ведомость-не-читается=""
    >
      {маркер(error, 'ведомость')}
      <Button.Root type="button" variant="neutral" mode="stroke" size="small" onClick={повторить}>
        Повторить
      </Button.Root>
    </div>
  );
}

function Ведомость({
  ключ,
  ответ,
  срез,
  правит,
  открыть,
  повторить,
}: {
  ключ: string;
  ответ: PayrollGridOut;
  срез: number | null;
  правит: boolean;
  открыть: (kind: string, id: string) => void;
  повторить: () => void;
}) {
  if (!ответ.employees || ответ.employees.length === 0) {
    const строк = поле(ответ.totals, 'rows_count');
    if (typeof строк !== 'number' || строк > 0)
      return (
        <EmptyState
          className="m-auto"
          icon={RiFileList3Line}
          title="Строки ведомости не приехали"
          description={
            typeof строк === 'number'
              ? `Итоги говорят, что строк в ней ${строк}, а самих строк в ответе нет. Это сбой, а не пустая ведомость: повторите запрос.`
              : 'Ни строк, ни их числа в ответе нет. Это сбой, а не пустая ведомость: повторите запрос.'
          }
          action={
            <Button.Root type="button" variant="neutral" mode="stroke" size="small" onClick={повторить}>
              Повторить
            </Button.Root>
          }
        />
      );
    return (
      <EmptyState
        className="m-auto"
        icon={RiFileList3Line}
        title={`В ведомости ${isolate(текстИлиНет(ответ.payroll.site_name, 'site_name')) ?? 'аппарата управления'} нет ни одной строки`}
        description="Строки собираются из назначений на объект за этот месяц. Если людей на объекте нет, ведомость останется пустой — это не ошибка расчёта."
      />
    );
  }
  return (
    <Сетка
      key={ключ}
      ответ={ответ}
      текущая={ответ.payroll.id === ключ}
      срез={срез}
      правит={правит}
      открыть={открыть}
    />
  );
}
