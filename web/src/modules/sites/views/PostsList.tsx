// The list column of the posts view: the posts of one site, the `site` filter being its required
// context.
// Decisions:
// - Without a site nothing is asked: a list of "all posts at once" does not exist, since the hours
//   of one site are never added to another's. The column says so and leads to the registry.
// - Above the list the site's name links to its card on the posts tab. A name that failed to load
//   says so and shows the id, instead of "загружаем название…" for ever.
// - A row carries the short badge "часы не сходятся" when the hours exceed what the guards can
//   stand; the full sentence is in the post card. The badge is orange with dark words: orange
//   letters on near-white do not read.
// - The hours are shown exactly as decimal text (`formatHours`), never through a float.
import { RiShieldLine } from '@remixicon/react';
import type { ReactNode } from 'react';
import { Link } from 'react-router';
import { ListPane } from '@/layout/ListPane';
import type { ApiError } from '@/shared/errors/api-error';
import type { PostOut } from '@/shared/api/endpoints/org';
import { formatHours, hoursWord } from '@/shared/hours/format';
import { usePostsQuery, useSiteQuery } from '@/shared/org/queries';
import { countLabel } from '@/shared/text/plural';
import { parseMoment } from '@/shared/time/format';
import * as Badge from '@/shared/ui/badge';
import * as LinkButton from '@/shared/ui/link-button';
import { ListRow, ListSkeleton } from '@/shared/ui/list-row';
import { EmptyState, ScreenState } from '@/shared/ui/screen-state';
import { ОХРАННИКИ, ПОСТЫ } from '../components/слова';
import { лишниеЧасыПоста } from '../post-hours';
import { безОтборов, FILTER_SITE, siteCardHref, sitesHref, фильтр, type SitesRoute } from '../route';

/** The second line of a post row. */
export function подписьПоста(p: Pick<PostOut, 'hours_per_day' | 'simultaneous_guards'>): string {
  return `${formatHours(p.hours_per_day)} ${hoursWord(p.hours_per_day)} в сутки · ${countLabel(p.simultaneous_guards, ОХРАННИКИ)} одновременно`;
}

export function РазрядБейдж({ разряд }: { разряд: number }) {
  return (
    <Badge.Root color="blue" variant="lighter" size="medium">
      {разряд} разряд
    </Badge.Root>
  );
}

export function PostsList({ route, viewSwitcher }: { route: SitesRoute; viewSwitcher: ReactNode }) {
  const siteId = фильтр(route.search, FILTER_SITE) || undefined;
  const список = usePostsQuery(siteId);
  const data = siteId ? список.data : undefined;

  if (!siteId) {
    return (
      <ListPane width="имена" caption="Посты" viewSwitcher={viewSwitcher}>
        <EmptyState
          icon={RiShieldLine}
          title="Выберите объект"
          description="Пост принадлежит объекту, и списка «все посты сразу» не бывает: часы одного объекта нельзя складывать с часами другого. Откройте объект в реестре — его посты появятся здесь."
          action={
            <LinkButton.Root variant="primary" size="medium" underline asChild>
              <Link to={sitesHref('objects')}>К реестру объектов</Link>
            </LinkButton.Root>
          }
        />
      </ListPane>
    );
  }

  return (
    <ListPane
      width="имена"
      caption={data ? countLabel(data.total, ПОСТЫ) : 'Посты'}
      sliceAt={parseMoment(data?.generated_at)}
      viewSwitcher={viewSwitcher}
      note={<SiteName route={route} siteId={siteId} />}
    >
      <ScreenState
        data={data}
        error={список.error as ApiError | null}
        subject="список постов объекта"
        isEmpty={(d) => d.items.length === 0}
        onRetry={() => void список.refetch()}
        loading={<ListSkeleton rows={4} />}
        empty={
          <EmptyState
            icon={RiShieldLine}
            title="У объекта нет ни одного поста"
            description="Пока постов нет, расчётный норматив часов равен нулю и график смен строить не из чего. Заведите пост в карточке объекта, вкладка «Посты»."
            action={
              <LinkButton.Root variant="primary" size="medium" underline asChild>
                <Link to={siteCardHref(route.search, siteId, 'posts')}>Открыть карточку объекта</Link>
              </LinkButton.Root>
            }
          />
        }
      >
        {(d) =>
          d.items.map((p) => (
            <ListRow
              key={p.id}
              to={sitesHref(route.view, route.search, p.id)}
              selected={route.rowId === p.id}
              title={p.name}
              subtitle={подписьПоста(p)}
              badge={
                <span className="flex items-center gap-1">
                  {лишниеЧасыПоста(p.hours_per_day, p.simultaneous_guards) !== null && (
                    <Badge.Root color="orange" variant="light" size="medium">
                      часы не сходятся
                    </Badge.Root>
                  )}
                  {p.required_guard_category != null && <РазрядБейдж разряд={p.required_guard_category} />}
                </span>
              }
            />
          ))
        }
      </ScreenState>
    </ListPane>
  );
}

function SiteName({ route, siteId }: { route: SitesRoute; siteId: string }) {
  const объект = useSiteQuery(siteId);
  const имя =
    объект.data?.name ?? (объект.error ? `название не загрузилось (${siteId})` : 'загружаем название…');
  return (
    <p className="min-w-0 truncate text-paragraph-sm text-text-sub-600">
      Объект:{' '}
      <Link
        to={siteCardHref(безОтборов(route.search), siteId, 'posts')}
        className="text-label-sm text-text-strong-950 underline-offset-2 hover:underline"
      >
        {имя}
      </Link>
    </p>
  );
}
