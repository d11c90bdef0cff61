// The panel «Не попали в табель»: people whose card says they are on shift but who have no current
// or future assignment, with the extension of their last assignments in one batch; and the button
// of the timesheet's action strip that leads to it with the site's count.
// Decisions:
// - The list is closed to the same right that extends (the card's edit right): without it the
//   button is not drawn, the panel shows only whom to ask, and no request leaves.
// - Opened from a site's timesheet the panel ticks, once, every extendable row that did not end
//   long ago; from the cases queue (all sites) nothing is ticked, since some of them really left.
//   Later refreshes never change the ticks: from then on they are the person's.
// - Ticks of rows that left the list (extended ones) stay in memory but enter neither the counts
//   nor a request, so the button never counts people already extended.
// - The date "По" is one for the batch and empty by default: empty is no end date, the only choice
//   that can be undone later with "Закрыть" in the card. A date typed only in part is refused in
//   words rather than sent as "no end".
// - A row that cannot be extended has no checkbox at all, not even a disabled one: it would lead
//   nowhere and say nothing. It says why and links to the person's assignments instead.
// - The result of the last extension stands outside the list until the panel closes, so the list's
//   empty state after an extension does not hide the people the server skipped.
// - The extension goes through the action layer, remembered by the panel's id: a second press while
//   the request is pending is refused in words and sends nothing, and the panel opened again says
//   what became of a press made before it was closed. The server's text for the date stands under
//   the date field.
// - The button stands in the action strip that already exists: a line arriving above the grid
//   after it would shift the cell under the cursor. Its request starts with the grid's.
// - Names, posts, sites and reasons from the server are isolated for direction, in their own line
//   or inside a sentence: a right-to-left override in one once reversed the words beside it here
//   while every other screen isolated it.
import { RiCheckboxCircleLine, RiCheckLine, RiErrorWarningLine, RiUserLine } from '@remixicon/react';
import { useState } from 'react';
import { Link, useLocation, useNavigate } from 'react-router';
import type { BulkExtendOut, OnShiftUnassignedOut } from '@/shared/api/endpoints/people';
import { useAuthStore } from '@/shared/auth/store';
import { EarlierPress, NOT_SENT, ServerRefusal, fieldError, useOneAction } from '@/shared/forms';
import {
  ДАТА_ПО_НЕДОПИСАНА,
  давноКончилось,
  датаПоНедописана,
  вСозданнуюВедомость,
  последствиеДатыПо,
} from '@/shared/people/последний-день';
import { can } from '@/shared/rbac/permissions';
import { buildSearch, parseSearch, pushPanel } from '@/shared/routing/search';
import { isolate } from '@/shared/text/isolate';
import { countLabel } from '@/shared/text/plural';
import { formatDateOnly } from '@/shared/time/format';
import type { Period } from '@/shared/time/period';
import * as Alert from '@/shared/ui/alert';
import * as Button from '@/shared/ui/button';
import * as Checkbox from '@/shared/ui/checkbox';
import { DateField, todayIso } from '@/shared/ui/date-field';
import * as LinkButton from '@/shared/ui/link-button';
import { EmptyState, ErrorState, Skeleton } from '@/shared/ui/screen-state';
import { useExtendAssignmentsBulk, useOnShiftUnassigned } from '../queries';
import { PANEL_TS_UNASSIGNED } from '../route';
import {
  кончилосьДавно,
  можноПродлить,
  неПопали,
  опознавательОбъекта,
  поОбъектам,
  разобратьОпознаватель,
} from './не-попали';
import { ПРАВО_ПРОДЛЕВАТЬ } from './права';

export const НЕТ_ПРАВА_ПРОДЛЕВАТЬ =
  'Продлевать назначения могут кадры, финансовый отдел и администратор: нужно право на правку карточек людей. Попросите администратора выдать его.';
export const УЖЕ_ПРОДЛЕВАЕМ = 'Уже продлеваем, ждём ответ сервера. Второй запрос не отправляем.';
export const НИКТО_НЕ_ОТМЕЧЕН = 'Отметьте хотя бы одного человека: продлеваются только отмеченные.';
export const ПОЯСНЕНИЕ =
  'Назначение у них кончилось или его не было, а в карточке «на вахте»: в табеле их нет, и в ведомость их не возьмут, пока назначение не продлят или человека не поставят на пост. Если у человека вахта правда кончилась, смените ему состояние в реестре людей.';

const ЧЕЛОВЕК = ['человек', 'человека', 'человек'] as const;
const ОБЪЕКТАХ = ['объекте', 'объектах', 'объектах'] as const;
const НАЗНАЧЕНИЙ = ['назначение', 'назначения', 'назначений'] as const;

/** The assignments tab of the person's card. */
export const адресНазначений = (employeeId: string) =>
  `/people/employees/r/${encodeURIComponent(employeeId)}?tab=assignments`;

/** The panel's first line over the listed rows. */
export function перваяСтрока(rows: readonly OnShiftUnassignedOut[], дляОбъекта: boolean): string {
  if (дляОбъекта) return `Не попали в табель этого месяца: ${countLabel(rows.length, ЧЕЛОВЕК)}`;
  const сайты = new Set(rows.map((r) => r.site_id).filter((s): s is string => s !== null)).size;
  const где = сайты > 0 ? ` на ${countLabel(сайты, ОБЪЕКТАХ)}` : '';
  return `Люди на вахте без поста: ${countLabel(rows.length, ЧЕЛОВЕК)}${где}`;
}

/** The hint under "По": what an empty or a full date means. */
export function подсказкаДаты(датаПо: string, отмечено: number): string {
  const следствие = последствиеДатыПо(датаПо, отмечено === 1 ? 'человек' : 'люди постов');
  if (!следствие)
    return 'Пустое поле значит «без даты окончания»: так продление можно отыграть кнопкой «Закрыть» в карточке.';
  return `${следствие} Сдвинуть этот день раньше потом будет нечем.`;
}

/** The button of the timesheet's action strip; nothing without the right or with nobody to show. */
export function КнопкаНеПопалиВТабель({ siteId, месяц }: { siteId: string; месяц: Period }) {
  const право = can(
    useAuthStore((s) => s.permissions),
    ПРАВО_ПРОДЛЕВАТЬ,
  );
  const список = useOnShiftUnassigned(siteId, право);
  const { pathname, search } = useLocation();
  const navigate = useNavigate();
  if (!право || !список.data) return null;
  const n = неПопали(список.data.items, месяц).length;
  if (n === 0) return null;
  return (
    <Button.Root
      type="button"
      variant="neutral"
      mode="stroke"
      size="small"
      onClick={() =>
        navigate({
          pathname,
          search: buildSearch(
            pushPanel(parseSearch(search), {
              view: PANEL_TS_UNASSIGNED,
              id: опознавательОбъекта(месяц, siteId),
            }),
          ),
        })
      }
    >
      <Button.Icon as={RiUserLine} />
      Не попали в табель: {countLabel(n, ЧЕЛОВЕК)}
    </Button.Root>
  );
}

export function НеПопалиВТабель({ id }: { id: string }) {
  const право = can(
    useAuthStore((s) => s.permissions),
    ПРАВО_ПРОДЛЕВАТЬ,
  );
  if (!право) {
    return (
      <Alert.Root variant="lighter" status="warning" size="small" data-без-права="">
        <Alert.Icon as={RiErrorWarningLine} />
        {НЕТ_ПРАВА_ПРОДЛЕВАТЬ}
      </Alert.Root>
    );
  }
  return <UnassignedList id={id} />;
}

function UnassignedList({ id }: { id: string }) {
  const { siteId, месяц } = разобратьОпознаватель(id);
  const список = useOnShiftUnassigned(siteId, true);
  const продление = useOneAction(useExtendAssignmentsBulk(), {
    pendingText: УЖЕ_ПРОДЛЕВАЕМ,
    remember: `timesheet.extend:${id}`,
  });
  const [отмечены, setОтмечены] = useState<ReadonlySet<string>>(new Set());
  const [начато, setНачато] = useState(false);
  const [датаПо, setДатаПо] = useState('');
  const [набрано, setНабрано] = useState('');
  const [отказ, setОтказ] = useState<string | null>(null);
  const [итог, setИтог] = useState<BulkExtendOut | null>(null);
  const сегодня = todayIso();

  const rows = список.data ? неПопали(список.data.items, месяц) : null;
  if (rows && !начато) {
    setНачато(true);
    if (siteId !== null) {
      setОтмечены(
        new Set(
          rows
            .filter((r) => можноПродлить(r) && !кончилосьДавно(r, месяц, сегодня))
            .map((r) => r.assignment_id!),
        ),
      );
    }
  }
  const продлеваемые = (rows ?? []).filter(можноПродлить);
  const отмеченные = продлеваемые.filter((r) => отмечены.has(r.assignment_id!));
  const всеОтмечены = продлеваемые.length > 0 && отмеченные.length === продлеваемые.length;

  const переключить = (assignmentId: string) => {
    setОтказ(null);
    продление.refuse(null);
    setОтмечены((prev) => {
      const next = new Set(prev);
      if (next.has(assignmentId)) next.delete(assignmentId);
      else next.add(assignmentId);
      return next;
    });
  };
  const отметитьВсех = () => {
    setОтказ(null);
    продление.refuse(null);
    setОтмечены((prev) => {
      const next = new Set(prev);
      for (const r of продлеваемые) {
        if (всеОтмечены) next.delete(r.assignment_id!);
        else next.add(r.assignment_id!);
      }
      return next;
    });
  };
  const продлить = () =>
    продление.run(
      () => {
        const причина =
          отмеченные.length === 0
            ? НИКТО_НЕ_ОТМЕЧЕН
            : датаПоНедописана(датаПо, набрано)
              ? ДАТА_ПО_НЕДОПИСАНА
              : null;
        setОтказ(причина);
        if (причина) return NOT_SENT;
        return { assignment_ids: отмеченные.map((r) => r.assignment_id!), date_to: датаПо || null };
      },
      { onSuccess: (ответ) => ответ && setИтог(ответ) },
    );
  const словаОтказа = отказ ?? продление.refusal;

  return (
    <div className="flex min-h-full flex-col gap-3" data-не-попали="">
      {rows && rows.length > 0 && (
        <p className="text-label-sm text-text-strong-950" data-первая-строка="">
          {перваяСтрока(rows, siteId !== null)}
        </p>
      )}
      <p className="text-paragraph-sm text-text-sub-600">{ПОЯСНЕНИЕ}</p>
      {rows === null ? (
        список.error ? (
          <ErrorState
            subject="список людей без поста"
            error={список.error}
            onRetry={() => void список.refetch()}
          />
        ) : (
          <div className="flex flex-col gap-2" aria-busy="true">
            {Array.from({ length: 5 }, (_, i) => (
              <Skeleton key={i} className="h-8 w-full" />
            ))}
          </div>
        )
      ) : rows.length === 0 ? (
        <EmptyState
          icon={RiCheckboxCircleLine}
          title={
            siteId === null
              ? 'Все люди на вахте стоят на постах'
              : 'На этом объекте все люди на вахте стоят на постах'
          }
          description={
            siteId === null
              ? 'Ни у кого в состоянии «на вахте» назначение не кончилось: табель и ведомость их возьмут.'
              : 'Ни у кого из них назначение не кончилось раньше конца месяца: все они в табеле.'
          }
        />
      ) : (
        <div className="flex flex-col gap-3">
          {продлеваемые.length > 0 && (
            <LinkButton.Root type="button" variant="primary" className="w-fit" onClick={отметитьВсех}>
              {всеОтмечены ? 'Снять отметки' : `Отметить всех (${продлеваемые.length})`}
            </LinkButton.Root>
          )}
          {поОбъектам(rows).map((g) => (
            <section key={g.title} role="group" aria-label={isolate(g.title)} className="flex flex-col gap-1">
              <h3 className="text-subheading-xs uppercase text-text-soft-400 [overflow-wrap:anywhere] [unicode-bidi:isolate]">
                {g.title}
              </h3>
              {g.rows.map((r) => (
                <Строка
                  key={r.employee_id}
                  row={r}
                  давно={кончилосьДавно(r, месяц, сегодня)}
                  отмечен={r.assignment_id !== null && отмечены.has(r.assignment_id)}
                  переключить={переключить}
                />
              ))}
            </section>
          ))}
        </div>
      )}
      {итог && <Итог итог={итог} />}
      {продлеваемые.length > 0 && (
        <div
          role="group"
          aria-label="Продление отмеченных"
          className="sticky bottom-0 mt-auto flex flex-col gap-2 border-t border-stroke-soft-200 bg-bg-white-0 py-3"
        >
          <DateField
            id="ts-unassigned-date-to"
            label="По"
            value={датаПо}
            onChange={(iso, typed) => {
              setДатаПо(iso);
              setНабрано(typed);
            }}
            hint={подсказкаДаты(датаПо, отмеченные.length)}
            error={fieldError(продление.error, 'date_to')}
          />
          <EarlierPress state={продление} />
          <ServerRefusal error={продление.error} placed={['date_to']} />
          {словаОтказа && (
            <p className="text-paragraph-xs text-error-base" role="alert" data-отказ="">
              {словаОтказа}
            </p>
          )}
          <div className="flex justify-end">
            <Button.Root
              type="button"
              size="small"
              onClick={продлить}
              aria-busy={продление.busy || undefined}
            >
              {продление.busy
                ? 'Продлеваем…'
                : отмеченные.length === 0
                  ? 'Продлить отмеченных'
                  : `Продлить ${countLabel(отмеченные.length, НАЗНАЧЕНИЙ)}`}
            </Button.Root>
          </div>
        </div>
      )}
    </div>
  );
}

/** A person's name from the server in its own line: isolated for direction, long words wrap. */
const ИМЯ = 'text-paragraph-sm text-text-strong-950 [overflow-wrap:anywhere] [unicode-bidi:isolate]';

function вторая(row: OnShiftUnassignedOut): string {
  return [isolate(row.post_name), row.date_to ? `по ${formatDateOnly(row.date_to)}` : null]
    .filter(Boolean)
    .join(' · ');
}

function Строка({
  row,
  давно,
  отмечен,
  переключить,
}: {
  row: OnShiftUnassignedOut;
  давно: boolean;
  отмечен: boolean;
  переключить: (assignmentId: string) => void;
}) {
  if (!можноПродлить(row)) {
    return (
      <div className="flex items-start gap-2 py-1" data-строка-без-продления={row.employee_id}>
        <RiErrorWarningLine className="mt-0.5 size-4 shrink-0 text-warning-base" aria-hidden />
        <div className="flex min-w-0 flex-col gap-0.5">
          <span className={ИМЯ}>{row.employee_name}</span>
          <span className="text-paragraph-xs text-text-sub-600">
            {[вторая(row), isolate(row.extend_blocked_reason)].filter(Boolean).join(' · ')}
          </span>
          <Link
            className="text-paragraph-xs text-primary-base hover:underline"
            to={адресНазначений(row.employee_id)}
          >
            {row.next_action ?? 'Открыть карточку'}
          </Link>
        </div>
      </div>
    );
  }
  const boxId = `ts-unassigned-${row.assignment_id}`;
  return (
    <div className="flex flex-col py-1" data-строка-продления={row.assignment_id}>
      <label htmlFor={boxId} className="flex cursor-pointer items-start gap-2">
        <Checkbox.Root
          id={boxId}
          className="mt-0.5"
          checked={отмечен}
          onCheckedChange={() => переключить(row.assignment_id!)}
          aria-label={`Отметить: ${isolate(row.employee_name)}`}
        />
        <span className="flex min-w-0 flex-col gap-0.5">
          <span className={ИМЯ}>{row.employee_name}</span>
          {вторая(row) && <span className="text-paragraph-xs text-text-sub-600">{вторая(row)}</span>}
          {давно && row.date_to && (
            <span className="text-paragraph-xs text-warning-dark">{давноКончилось(row.date_to)}</span>
          )}
        </span>
      </label>
      {давно && (
        <Link
          className="ml-6 text-paragraph-xs text-primary-base hover:underline"
          to={адресНазначений(row.employee_id)}
        >
          Открыть карточку и поставить заново
        </Link>
      )}
    </div>
  );
}

function Итог({ итог }: { итог: BulkExtendOut }) {
  const summary = итог.summary ? итог.summary[0]!.toLocaleUpperCase('ru') + итог.summary.slice(1) : '';
  return (
    <div
      role="status"
      className="flex flex-col gap-1 rounded-lg bg-bg-weak-50 p-3 text-paragraph-sm"
      data-итог-продления=""
    >
      <p className="flex items-start gap-2 text-text-strong-950">
        <RiCheckLine className="mt-0.5 size-4 shrink-0 text-success-base" aria-hidden />
        {summary}
      </p>
      {итог.extended > 0 && (
        <p className="text-text-sub-600">
          Продлённые уже в табеле: внесите им часы. {вСозданнуюВедомость('люди')}
        </p>
      )}
      {итог.skipped.map((s) => (
        <p key={s.assignment_id} className="flex items-start gap-2 text-text-sub-600">
          <RiErrorWarningLine className="mt-0.5 size-4 shrink-0 text-error-base" aria-hidden />
          <span>
            <strong className="text-text-strong-950 [unicode-bidi:isolate]">{s.label}</strong>:{' '}
            {isolate(s.reason)}
          </span>
        </p>
      ))}
    </div>
  );
}
