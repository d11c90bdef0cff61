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
// - A row reads its own fields: hours or guards it cannot read show the marker in their place, a
//   post it cannot name fails its own row.
import { RiShieldLine } from '@remixicon/react';
import type { ReactNode } from 'react';
import { Link } from 'react-router';
import { ListPane } from '@/layout/ListPane';
import type { ApiError } from '@/shared/errors/api-error';
import type { PostOut } from '@/shared/api/endpoints/org';
import { NAME_BOX, nameInText } from '@/shared/org/names';
import { usePostsQuery, useSiteQuery } from '@/shared/org/queries';
import { countLabel } from '@/shared/text/plural';
import * as Badge from '@/shared/ui/badge';
import * as LinkButton from '@/shared/ui/link-button';
import { ListRow, ListSkeleton } from '@/shared/ui/list-row';
import { EmptyState, ScreenState } from '@/shared/ui/screen-state';
import { cnExt } from '@/utils/cn';
import { ОХРАННИКИ, ПОСТЫ } from '../components/слова';
import {
  idЗаписи,
  нарисовать,
  нужныйТекст,
  подписьСписка,
  срезСписка,
  СтрокаИлиМетка,
  счёт,
  счётИлиНет,
} from '../components/чтение';
import { лишниеЧасыПоста, сЧасами } from '../post-hours';
import { безОтборов, FILTER_SITE, siteCardHref, sitesHref, фильтр, type SitesRoute } from '../route';

/** The second line of a post row; a figure it cannot read shows the marker in its place. */
export function подписьПоста(
  p: Pick<PostOut, 'hours_per_day' | 'simultaneous_guards'>,
  id: string | undefined,
): ReactNode {
  return (
    <>
      {нарисовать(() => сЧасами(p.hours_per_day), id, 'hours_per_day')} в сутки ·{' '}
      {нарисовать(() => countLabel(счёт(p.simultaneous_guards, 'simultaneous_guards'), ОХРАННИКИ), id)}{' '}
      одновременно
    </>
  );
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
      caption={подписьСписка(data, ПОСТЫ, 'Посты')}
      sliceAt={срезСписка(data)}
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
          d.items.map((p, i) => (
            <СтрокаИлиМетка key={idЗаписи(p) ?? i} record={p} id={idЗаписи(p)}>
              <СтрокаПоста post={p} route={route} />
            </СтрокаИлиМетка>
          ))
        }
      </ScreenState>
    </ListPane>
  );
}

/** One post of the list; a field it cannot draw fails this row only. */
function СтрокаПоста({ post: p, route }: { post: PostOut; route: SitesRoute }) {
  const id = нужныйТекст(p.id, 'id');
  return (
    <ListRow
      to={sitesHref(route.view, route.search, id)}
      selected={route.rowId === id}
      title={nameInText(нужныйТекст(p.name, 'name'))!}
      subtitle={подписьПоста(p, id)}
      badge={
        <span className="flex items-center gap-1">
          {лишниеЧасыПоста(p.hours_per_day, p.simultaneous_guards) !== null && (
            <Badge.Root color="orange" variant="light" size="medium">
              часы не сходятся
            </Badge.Root>
          )}
          {нарисовать(() => {
            const разряд = счётИлиНет(p.required_guard_category, 'required_guard_category');
            return разряд !== null && <РазрядБейдж разряд={разряд} />;
          }, id)}
        </span>
      }
    />
  );
}

function SiteName({ route, siteId }: { route: SitesRoute; siteId: string }) {
  const объект = useSiteQuery(siteId);
  const data = объект.data;
  const имя = data
    ? нарисовать(() => нужныйТекст(data.name, 'name'), siteId)
    : объект.error
      ? `название не загрузилось (${siteId})`
      : 'загружаем название…';
  return (
    <p className="min-w-0 truncate text-paragraph-sm text-text-sub-600">
      Объект:{' '}
      <Link
        to={siteCardHref(безОтборов(route.search), siteId, 'posts')}
        className={cnExt('text-label-sm text-text-strong-950 underline-offset-2 hover:underline', NAME_BOX)}
      >
        {имя}
      </Link>
    </p>
  );
}
