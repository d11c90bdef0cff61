// Block "Где не хватает людей" of the summary: the share of sites whose posts are closed, the
// shortage in heads and in hours, the totals by customer and the list of short sites. The money
// section's tile of understaffed sites leads here with `f.focus=staffing`.
// Decisions:
// - Heads answer whom to look for today; hours, from the month's timesheets, answer how much the
//   company will not receive under its contracts. So the month is part of the request.
// - The focus flash belongs to the block with its data: the ref is handed to the block only once
//   the answer is there, so the scroll lands on the block as it will stand, and it happens once per
//   mount of the view (choosing another month keeps the key and does not flash again).
// - The export asks for what the block shows: the scope and the chosen month. Without the month the
//   file held the current month's hours under a screen of another month.
// - Each figure, the share and each row read their own fields: one that cannot be read shows the
//   marker in its place. A short site whose shortage cannot be read stays in the list with the
//   marker, never dropped as if it were staffed.
import { RiBuilding2Line } from '@remixicon/react';
import {
  exportStaffing,
  type ReportScope,
  type SiteStaffing,
  type StaffingGroup,
  type StaffingOut,
} from '@/shared/api/endpoints/reports';
import { ДоляОтЦелого } from '@/shared/reports/ДоляОтЦелого';
import { ExportButton } from '@/shared/reports/ExportButton';
import type { Period } from '@/shared/time/period';
import * as Badge from '@/shared/ui/badge';
import { Block, useФокус } from '@/shared/ui/block';
import { Metric, MetricRow } from '@/shared/ui/metric';
import { useStaffing } from '../queries';
import { Имя, СтрокаИлиМетка, idПоКлючу, нужныйТекст } from '../чтение';
import { показать, попытка, поле, счёт } from '../sheets/чтение';
import {
  гдеОбъект,
  доляОбъектов,
  местаПоПостам,
  наОбъектах,
  примечаниеТребуется,
  часыНедобора,
  ПОСТОВ_НЕТ_НИГДЕ,
} from './сводка';
import { ПустойБлок, СостоянияБлока, Список, СтрокаСписка } from './части';

export function StaffingBlock({
  период,
  scope,
  фокус,
}: {
  период: Period;
  scope: ReportScope;
  фокус: boolean;
}) {
  const параметры = { ...scope, year: период.year, month: период.month };
  const запрос = useStaffing(параметры);
  const { ссылка, className } = useФокус(фокус);
  return (
    <Block
      ref={запрос.data ? ссылка : undefined}
      className={className}
      title="Где не хватает людей"
      icon={RiBuilding2Line}
      action={
        <span data-печать="скрыть">
          <ExportButton что="недобор" собрать={() => exportStaffing(параметры)} />
        </span>
      }
    >
      <div data-блок="укомплектованность">
        <СостоянияБлока
          запрос={запрос}
          subject="укомплектованность объектов"
          пусто={(d) => d.items.length === 0}
          empty={
            <ПустойБлок
              icon={RiBuilding2Line}
              title="Объектов пока нет"
              description="Объекты и посты заводятся в разделе «Объекты»: пока их нет, укомплектовывать нечего."
            />
          }
        >
          {(d) => <Укомплектованность d={d} />}
        </СостоянияБлока>
      </div>
    </Block>
  );
}

function Доля({ d }: { d: StaffingOut }) {
  const доля = доляОбъектов(d);
  return (
    <ДоляОтЦелого
      value={доля.закрыто}
      max={доля.сПостами}
      подпись={доля.подпись}
      когдаНеизвестно={ПОСТОВ_НЕТ_НИГДЕ}
    />
  );
}

/** A site short of people, or one whose shortage cannot be read (its row shows the marker). */
const короткий = (i: unknown) => попытка(() => счёт(поле(i, 'deficit'), 'deficit') > 0, true);

function Укомплектованность({ d }: { d: StaffingOut }) {
  const группы = d.by_customer ?? [];
  const короткие = d.items.filter(короткий);
  return (
    <div className="flex flex-col gap-5">
      <СтрокаИлиМетка record={d} id={undefined} as="p">
        <Доля d={d} />
      </СтрокаИлиМетка>
      <MetricRow columns={3}>
        <Metric
          label="Не хватает людей"
          value={показать(() => String(счёт(d.total_deficit, 'total_deficit')))}
          note={показать(() => наОбъектах(d.understaffed_sites))}
          tone="важный"
        />
        <Metric
          label="Требуется по постам"
          value={показать(() => String(счёт(d.total_required, 'total_required')))}
          note={показать(() => примечаниеТребуется(d))}
        />
        <ЧасыНедобора d={d} />
      </MetricRow>
      {группы.length > 1 && (
        <div className="rounded-xl bg-bg-weak-50 px-4 py-1">
          <Список label="По заказчикам">
            {группы.map((g, место) => {
              const id = idПоКлючу(g, 'key');
              return (
                <СтрокаИлиМетка key={id ?? `#${место}`} record={g} id={id} as="li" className="py-2.5">
                  <Группа g={g} />
                </СтрокаИлиМетка>
              );
            })}
          </Список>
        </div>
      )}
      {короткие.length > 0 ? (
        <Список label="Объекты с недобором">
          {короткие.map((i, место) => {
            const id = idПоКлючу(i, 'site_id');
            return (
              <СтрокаИлиМетка key={id ?? `#${место}`} record={i} id={id} as="li" className="py-2.5">
                <КороткийОбъект i={i} />
              </СтрокаИлиМетка>
            );
          })}
        </Список>
      ) : (
        <p className="text-paragraph-sm text-text-sub-600">
          Недобора нет: на всех объектах людей столько, сколько требуют посты.
        </p>
      )}
    </div>
  );
}

function ЧасыНедобора({ d }: { d: StaffingOut }) {
  const часы = попытка(() => часыНедобора(d), null);
  if (часы === null)
    return <Metric label="Недобор в часах" value={показать(() => часыНедобора(d).значение)} />;
  return <Metric label="Недобор в часах" value={часы.значение} note={часы.подпись} />;
}

function Группа({ g }: { g: StaffingGroup }) {
  return (
    <СтрокаСписка
      data-заказчик={g.key}
      название={<Имя>{нужныйТекст(g.title, 'title')}</Имя>}
      справа={местаПоПостам(g)}
    />
  );
}

function КороткийОбъект({ i }: { i: SiteStaffing }) {
  const назначено = счёт(i.assigned, 'assigned');
  const требуется = счёт(i.required, 'required');
  const недобор = счёт(i.deficit, 'deficit');
  return (
    <СтрокаСписка
      data-недобор={i.site_id}
      название={<Имя>{нужныйТекст(i.site_name, 'site_name')}</Имя>}
      подпись={гдеОбъект(i)}
      справа={
        <>
          <span>
            {назначено} из {требуется}
          </span>
          <Badge.Root variant="lighter" color="red" size="medium">
            {`\u2212${недобор}`}
          </Badge.Root>
        </>
      }
    />
  );
}
