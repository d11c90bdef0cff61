// The staffing tab of the site card: people required by the active posts against people assigned
// today, said in words.
// Decisions:
// - The difference is a sentence, never a signed number: "−2" reads as an error or a debt.
// - A screen that names a shortage offers to close it: the post-staffing wizard of the people
//   section opens beside the sentence, through the address only.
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
        <>
          <FieldList>
            <FieldRow
              label="Требуется по постам"
              value={countLabel(s.required, ЛЮДИ)}
              note="сумма «одновременно охранников» по действующим постам объекта"
            />
            <FieldRow
              label="Назначено сегодня"
              value={countLabel(s.assigned, ЛЮДИ)}
              note="люди с живым назначением на этот объект на сегодняшний день"
            />
          </FieldList>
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
        </>
      )}
    </ScreenState>
  );
}
