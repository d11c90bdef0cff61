// The post card in the detail column of the posts view: the post's hours a day, the guard category
// it needs, its simultaneous guards, its schedule and whether it is active.
// Decisions:
// - The server has no read of one post; the card takes its row from the site's post list, which
//   the list column has already loaded under the same key.
// - When the hours exceed what the guards can stand, the whole sentence stands first, as a
//   warning: the list has room only for the short badge, and what is wrong and what to do is read
//   here.
// - The schedule is shown by the server's title, else by its code (the interface keeps no
//   dictionary of schedules), else by what a missing schedule means.
// - Each field reads its own value: one the server sent as something else shows the marker.
import { RiErrorWarningFill, RiPencilLine, RiSearchLine, RiShieldLine } from '@remixicon/react';
import { Link } from 'react-router';
import type { PostOut } from '@/shared/api/endpoints/org';
import type { ApiError } from '@/shared/errors/api-error';
import { DetailPane } from '@/layout/DetailPane';
import { usePostsQuery } from '@/shared/org/queries';
import * as Alert from '@/shared/ui/alert';
import * as Button from '@/shared/ui/button';
import { FieldList, FieldRow } from '@/shared/ui/field-row';
import { EmptyState, ScreenState, Skeleton } from '@/shared/ui/screen-state';
import { Unreadable } from '@/shared/ui/unreadable';
import { ПРАВО_СПРАВОЧНИКОВ, useCan } from '../components/права';
import {
  idЗаписи,
  Имя,
  нарисовать,
  нужныйТекст,
  СтрокаИлиМетка,
  счёт,
  счётИлиНет,
  текстИлиНет,
} from '../components/чтение';
import { лишниеЧасыПоста, сЧасами } from '../post-hours';
import { безОтборов, openEditPostHref, siteCardHref, type SitesRoute } from '../route';

export function PostCard({ postId, siteId, route }: { postId: string; siteId: string; route: SitesRoute }) {
  const посты = usePostsQuery(siteId);
  const можноПравить = useCan(ПРАВО_СПРАВОЧНИКОВ);
  const пост = посты.data?.items.find((p) => idЗаписи(p) === postId);

  return (
    <DetailPane
      title={
        <span className="flex min-w-0 items-center gap-2">
          <RiShieldLine className="size-5 shrink-0 text-text-sub-600" aria-hidden />
          <Имя className="truncate">
            {пост ? нарисовать(() => нужныйТекст(пост.name, 'name'), postId) : 'Пост'}
          </Имя>
        </span>
      }
      actions={
        <>
          {пост && можноПравить && (
            <Button.Root variant="neutral" mode="stroke" size="small" asChild>
              <Link to={openEditPostHref(route, siteId, postId)}>
                <Button.Icon as={RiPencilLine} />
                Править
              </Link>
            </Button.Root>
          )}
          <Button.Root variant="neutral" mode="stroke" size="small" asChild>
            <Link to={siteCardHref(безОтборов(route.search), siteId, 'posts')}>Карточка объекта</Link>
          </Button.Root>
        </>
      }
    >
      <ScreenState
        data={посты.data}
        error={посты.error as ApiError | null}
        subject="карточка поста"
        isEmpty={() => !пост}
        onRetry={() => void посты.refetch()}
        loading={
          <div className="p-5">
            <Skeleton className="h-48 w-full" />
          </div>
        }
        empty={
          <EmptyState
            icon={RiSearchLine}
            title="Этого поста нет у выбранного объекта"
            description="Ссылка ведёт на пост другого объекта либо на пост, который уже убрали. Выберите объект заново — его посты появятся в списке слева."
          />
        }
      >
        {() =>
          пост && (
            <СтрокаИлиМетка record={пост} id={postId} className="p-5">
              <Пост пост={пост} />
            </СтрокаИлиМетка>
          )
        }
      </ScreenState>
    </DetailPane>
  );
}

function Пост({ пост }: { пост: PostOut }) {
  const id = пост.id;
  const лишние = лишниеЧасыПоста(пост.hours_per_day, пост.simultaneous_guards);
  const активен = typeof пост.is_active === 'boolean' ? пост.is_active : null;
  return (
    <div className="flex flex-col gap-4 p-5 узко:p-4">
      {лишние && (
        <Alert.Root variant="lighter" status="warning" size="small" role="status">
          <Alert.Icon as={RiErrorWarningFill} />
          <p className="text-text-strong-950">{лишние}</p>
        </Alert.Root>
      )}
      <FieldList>
        <FieldRow
          label="Часов в сутки"
          value={нарисовать(() => сЧасами(пост.hours_per_day), id, 'hours_per_day')}
          note="это слагаемое расчётного норматива объекта за месяц"
        />
        <FieldRow
          label="Требуемый разряд охранника"
          value={нарисовать(() => {
            const разряд = счётИлиНет(пост.required_guard_category, 'required_guard_category');
            return разряд !== null ? `${разряд} разряд` : null;
          }, id)}
          missing="разряд не задан: на пост подойдёт охранник с любым разрядом"
        />
        <FieldRow
          label="Одновременно на посту"
          value={нарисовать(() => String(счёт(пост.simultaneous_guards, 'simultaneous_guards')), id)}
          note="из этого числа складывается требуемая укомплектованность объекта"
        />
        <FieldRow
          label="Режим смен"
          value={нарисовать(() => {
            const режим =
              текстИлиНет(пост.schedule_type_title, 'schedule_type_title') ??
              текстИлиНет(пост.schedule_type, 'schedule_type');
            return режим === null ? null : <Имя>{режим}</Имя>;
          }, id)}
          missing="режим не задан: график смен по этому посту не построится"
        />
        <FieldRow
          label="Состояние"
          value={
            активен === null ? (
              <Unreadable field="is_active" record={id} />
            ) : активен ? (
              'действует'
            ) : (
              'не действует'
            )
          }
          note={
            активен === false
              ? 'недействующий пост не участвует ни в нормативе, ни в укомплектованности'
              : undefined
          }
        />
      </FieldList>
    </div>
  );
}
