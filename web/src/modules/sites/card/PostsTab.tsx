// The posts tab of the site card: the site's posts with their guards, category and hours, and the
// exact sum of hours a day over the active posts, from which the server computes the norm.
// Decisions:
// - "Новый пост" stands above the list only when there are posts; the empty state carries the
//   same button, never two identical ones.
// - The post's edit stands in its row for `core.dictionary.edit`, next to the sum it feeds.
// - Hours beyond the guards get a full-width line in dark words beside a warning icon.
// - The sum is exact decimal over the active posts (12.1 + 24.2 is 36,3); the norm is never
//   computed here. Unreadable hours or flags make the sum the marker, never a partial sum.
// - A post row reads its own fields: a bad figure shows the marker, an unnamed post fails its row.
import { RiAddLine, RiErrorWarningFill, RiShieldLine } from '@remixicon/react';
import { Link } from 'react-router';
import type { PostOut, SiteOut } from '@/shared/api/endpoints/org';
import type { ApiError } from '@/shared/errors/api-error';
import { sumHours } from '@/shared/hours/format';
import { nameInText } from '@/shared/org/names';
import { usePostsQuery } from '@/shared/org/queries';
import { countLabel } from '@/shared/text/plural';
import * as Button from '@/shared/ui/button';
import * as LinkButton from '@/shared/ui/link-button';
import { EmptyState, ScreenState, Skeleton } from '@/shared/ui/screen-state';
import { Unreadable } from '@/shared/ui/unreadable';
import { ПРАВО_СПРАВОЧНИКОВ, useCan } from '../components/права';
import { ОХРАННИКИ, ПОСТЫ } from '../components/слова';
import {
  idЗаписи,
  Имя,
  нарисовать,
  нужныйТекст,
  СтрокаИлиМетка,
  счёт,
  счётИлиНет,
  флаг,
} from '../components/чтение';
import { лишниеЧасыПоста, сЧасами } from '../post-hours';
import { openEditPostHref, openNewPostHref, postsOfSiteHref, type SitesRoute } from '../route';
import { РазрядБейдж } from '../views/PostsList';

export function PostsTab({ site, route }: { site: SiteOut; route: SitesRoute }) {
  const посты = usePostsQuery(site.id);
  const можноПравить = useCan(ПРАВО_СПРАВОЧНИКОВ);
  const data = посты.data;
  const новый = (
    <Button.Root variant="neutral" mode="stroke" size="small" asChild>
      <Link to={openNewPostHref(route, site.id)}>
        <Button.Icon as={RiAddLine} />
        Новый пост
      </Link>
    </Button.Root>
  );

  return (
    <>
      <div className="flex flex-wrap items-center justify-between gap-3">
        <LinkButton.Root variant="gray" size="medium" underline asChild>
          <Link to={postsOfSiteHref(route.search, site.id)}>Показать посты отдельным списком</Link>
        </LinkButton.Root>
        {data && data.items.length > 0 && новый}
      </div>
      <ScreenState
        data={data}
        error={посты.error as ApiError | null}
        subject="посты объекта"
        isEmpty={(d) => d.items.length === 0}
        onRetry={() => void посты.refetch()}
        loading={
          <div className="flex flex-col gap-2">
            <Skeleton className="h-12 w-full" />
            <Skeleton className="h-12 w-full" />
          </div>
        }
        empty={
          <EmptyState
            icon={RiShieldLine}
            title="Постов у объекта нет"
            description="Пока нет ни одного поста, расчётный норматив часов равен нулю — не «данных нет», а честный ноль по расчёту. Заведите пост, и норматив пересчитается сам."
            action={новый}
          />
        }
      >
        {(d) => (
          <СтрокаИлиМетка record={d} id={site.id} className="py-2">
            <section aria-label="Посты объекта" className="flex flex-col gap-3">
              <h3 className="text-label-sm text-text-strong-950">{countLabel(d.items.length, ПОСТЫ)}</h3>
              <ul className="flex flex-col rounded-xl bg-bg-white-0 ring-1 ring-inset ring-stroke-soft-200">
                {d.items.map((p, i) => (
                  <li
                    key={idЗаписи(p) ?? i}
                    data-пост={idЗаписи(p)}
                    className="flex flex-col gap-2 border-b border-stroke-soft-200 px-4 py-3 last:border-b-0"
                  >
                    <СтрокаИлиМетка record={p} id={idЗаписи(p)} className="">
                      <СтрокаПоста post={p} siteId={site.id} route={route} можноПравить={можноПравить} />
                    </СтрокаИлиМетка>
                  </li>
                ))}
              </ul>
              <div className="flex flex-col gap-1">
                <p className="flex flex-wrap items-baseline justify-between gap-3 text-paragraph-sm text-text-sub-600">
                  <span>Сумма часов в сутки по действующим постам</span>
                  <span className="text-label-sm tabular-nums text-text-strong-950" data-сумма-часов="">
                    {нарисовать(
                      () =>
                        сЧасами(
                          sumHours(
                            d.items
                              .filter((p) => флаг((p as Partial<PostOut> | null)?.is_active, 'is_active'))
                              .map((p) => p.hours_per_day),
                          ),
                        ),
                      site.id,
                      'hours_per_day',
                    )}
                  </span>
                </p>
                <p className="text-paragraph-xs text-text-sub-600">
                  Из этой суммы, умноженной на число дней месяца, сервер считает расчётный норматив объекта —
                  он на вкладке «Норматив».
                </p>
              </div>
            </section>
          </СтрокаИлиМетка>
        )}
      </ScreenState>
    </>
  );
}

/** One post of the tab; a figure it cannot read shows the marker in its place. */
function СтрокаПоста({
  post: p,
  siteId,
  route,
  можноПравить,
}: {
  post: PostOut;
  siteId: string;
  route: SitesRoute;
  можноПравить: boolean;
}) {
  const id = нужныйТекст(p.id, 'id');
  const имя = нужныйТекст(p.name, 'name');
  const лишние = лишниеЧасыПоста(p.hours_per_day, p.simultaneous_guards);
  const активен = typeof p.is_active === 'boolean' ? p.is_active : null;
  return (
    <>
      <div className="flex items-center gap-3">
        <div className="flex min-w-0 flex-1 flex-col gap-0.5">
          <Имя className="truncate text-label-sm text-text-strong-950">{имя}</Имя>
          <span className="text-paragraph-xs text-text-sub-600">
            {нарисовать(() => countLabel(счёт(p.simultaneous_guards, 'simultaneous_guards'), ОХРАННИКИ), id)}{' '}
            одновременно
            {активен === false && ' · пост не действует'}
            {активен === null && (
              <>
                {' · '}
                <Unreadable field="is_active" record={id} />
              </>
            )}
          </span>
        </div>
        {нарисовать(() => {
          const разряд = счётИлиНет(p.required_guard_category, 'required_guard_category');
          return разряд !== null ? (
            <РазрядБейдж разряд={разряд} />
          ) : (
            <span className="shrink-0 text-paragraph-xs text-text-soft-400">разряд не задан</span>
          );
        }, id)}
        <span className="w-24 shrink-0 text-right text-label-sm tabular-nums text-text-strong-950">
          {нарисовать(() => сЧасами(p.hours_per_day), id, 'hours_per_day')}
        </span>
        {можноПравить && (
          <LinkButton.Root variant="primary" size="small" underline asChild>
            <Link to={openEditPostHref(route, siteId, id)} aria-label={`Править пост «${nameInText(имя)}»`}>
              Править
            </Link>
          </LinkButton.Root>
        )}
      </div>
      {лишние && (
        <p className="flex items-start gap-2 text-paragraph-xs text-text-strong-950">
          <RiErrorWarningFill className="mt-px size-4 shrink-0 text-warning-base" aria-hidden />
          <span>{лишние}</span>
        </p>
      )}
    </>
  );
}
