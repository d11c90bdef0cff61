// The staffing tab of the site card: people required by the active posts against people assigned
// today, said in words.
// Decisions:
// - The difference is a sentence, never a signed number: "−2" reads as an error or a debt.
// - A screen that names a shortage offers to close it: the post-staffing wizard of the people
//   section opens beside the sentence, through the address only.
// - A figure the server sent as something else shows the marker, and no sentence is said from
//   it: the required people once read "NaN" and the shortage "Назначено на NaN человек больше".
import { RiUserAddLine } from '@remixicon/react';
import { Link } from 'react-router';
import type { SiteOut, StaffingOut } from '@/shared/api/endpoints/org';
import type { ApiError } from '@/shared/errors/api-error';
import { useStaffingQuery } from '@/shared/org/queries';
import { countLabel } from '@/shared/text/plural';
import * as Button from '@/shared/ui/button';
import { FieldList, FieldRow } from '@/shared/ui/field-row';
import { ScreenState, Skeleton } from '@/shared/ui/screen-state';
import { ЛЮДИ, НЕ_ХВАТАЕТ_ЛЮДЕЙ } from '../components/слова';
import { нарисовать, СтрокаИлиМетка, счёт, этоСчёт } from '../components/чтение';
import { openStaffPostHref, type SitesRoute } from '../route';

/** The staffing in words. */
export function укомплектованность({
  required,
  assigned,
}: Pick<StaffingOut, 'required' | 'assigned'>): string {
  const разница = assigned - required;
  if (разница === 0) {
    return 'Объект укомплектован: назначено ровно столько людей, сколько требуется действующими постами.';
  }
  if (разница < 0) {
    return `Недобор: не хватает ${countLabel(-разница, НЕ_ХВАТАЕТ_ЛЮДЕЙ)}. Пока недобор не закрыт, посты придётся закрывать переработками уже назначенных.`;
  }
  return `Назначено на ${countLabel(разница, НЕ_ХВАТАЕТ_ЛЮДЕЙ)} больше, чем требуется постами. Проверьте, не остались ли живыми назначения тех, кто уже ушёл с объекта.`;
}

export function StaffingTab({ site, route }: { site: SiteOut; route: SitesRoute }) {
  const штат = useStaffingQuery(site.id);
  return (
    <ScreenState
      data={штат.data}
      error={штат.error as ApiError | null}
      subject="укомплектованность объекта"
      isEmpty={() => false}
      onRetry={() => void штат.refetch()}
      loading={<Skeleton className="h-40 w-full" />}
      empty={null}
    >
      {(s) => (
        <СтрокаИлиМетка record={s} id={site.id} className="py-2">
          <Штат штат={s} site={site} route={route} />
        </СтрокаИлиМетка>
      )}
    </ScreenState>
  );
}

function Штат({ штат: s, site, route }: { штат: StaffingOut; site: SiteOut; route: SitesRoute }) {
  const известно = этоСчёт(s.required) && этоСчёт(s.assigned);
  return (
    <>
      <FieldList>
        <FieldRow
          label="Требуется по постам"
          value={нарисовать(() => countLabel(счёт(s.required, 'required'), ЛЮДИ), site.id)}
          note="сумма «одновременно охранников» по действующим постам объекта"
        />
        <FieldRow
          label="Назначено сегодня"
          value={нарисовать(() => countLabel(счёт(s.assigned, 'assigned'), ЛЮДИ), site.id)}
          note="люди с живым назначением на этот объект на сегодняшний день"
        />
      </FieldList>
      {известно && (
        <div className="flex flex-wrap items-center gap-3">
          <p className="min-w-0 flex-1 text-paragraph-sm text-text-strong-950" role="status">
            {укомплектованность(s)}
          </p>
          {s.assigned < s.required && (
            <Button.Root variant="primary" mode="filled" size="small" asChild>
              <Link to={openStaffPostHref(route, site.id)}>
                <Button.Icon as={RiUserAddLine} />
                Поставить людей на пост
              </Link>
            </Button.Root>
          )}
        </div>
      )}
    </>
  );
}
