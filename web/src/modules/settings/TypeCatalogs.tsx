// The two type catalogs of the settings: «Типы оформления» (the employment types by which the
// people registry is split into views) and «Типы объектов» (site types, from which a site
// inherits its pay-sheet template).
// Decisions:
// - Neither has a delete: a type is already set on live cards and sites, and deleting it would
//   tear them. A type is switched off instead: it leaves the choices and stays with those who
//   have it.
// - Renaming is safe and allowed: it never touches the machine key (saved registry views live by
//   the key) nor the template. The key is the server's, derived from the title; it is never typed.
// - A site type's template is chosen when the type is made and named in words in its row, since a
//   type is chosen for its columns; this block does not change it afterwards.
// - The right (`core.dictionary.manage`) is checked on pressing and said in words next to the
//   action; a name of spaces only is refused before anything is sent.
// - Both rows share one view with its rename mode and switch; each row keeps its own press through
//   the action layer, remembered by the type, so one row's pending save or refusal never shows on
//   another and a row left while its save travelled says on return what became of it.
// - A new type carries its form's key: a retry after a lost answer once met «Такое название уже
//   есть в справочнике» for the type it had just made. The server's field texts stand under the
//   fields.
// - Each type stands in its own boundary and reads its title, id and switch where it draws them:
//   one type the program cannot read shows the marker in its row (a switch read as "off" would
//   offer to switch on what is on), and the others stay.
import { RiBriefcaseLine, RiBuilding4Line } from '@remixicon/react';
import { useState, type ReactNode } from 'react';
import type { EmploymentTypeOut, SiteTypeOut } from '@/shared/api/endpoints/org';
import { readFlag, readList, readText } from '@/shared/api/types';
import { useAuthStore } from '@/shared/auth/store';
import type { ApiError } from '@/shared/errors/api-error';
import { useEmploymentTypesQuery, usePayrollTemplatesQuery, useSiteTypesQuery } from '@/shared/org/queries';
import { can } from '@/shared/rbac/permissions';
import { Block } from '@/shared/ui/block';
import * as Button from '@/shared/ui/button';
import { EmptyState, ScreenState, Skeleton } from '@/shared/ui/screen-state';
import { NO_VALUE, SelectField } from '@/shared/ui/select-field';
import { TextField } from '@/shared/ui/text-field';
import { RecordBoundary } from '@/shared/ui/unreadable';
import { isolate } from '@/shared/text/isolate';
import { recordId, recordKey, ServerText } from '@/layout/server-record';
import { fieldError, useOneAction, type ActionState, type OneAction } from '@/shared/forms';
import { Outcome } from './components/Outcome';
import { SendButton } from './components/SendButton';
import { ПРАВО_ПРАВИТЬ } from './LegalEntityRequisites';
import { ЕЩЁ_ИДЁТ, Refusal, runChecked, useClearOnLeave } from './press';
import { useSaveEmploymentType, useSaveSiteType } from './queries';

export const ТЕКСТЫ_ТИПОВ = {
  оформлениеБезПрава:
    'Справочники заводит администратор: от типа оформления зависит, кто увидит человека в реестре.',
  оформлениеБезНазвания: 'Название обязательно: его человек видит в карточке и в реестре.',
  объектБезПрава: 'Справочники заводит администратор: от типа объекта зависит состав ведомости.',
  объектБезНазвания: 'Название обязательно: по нему тип выбирают в карточке объекта.',
  переименоватьБезПрава: 'Переименовывать типы может администратор.',
  отключитьБезПрава: 'Отключать типы может администратор.',
  безШаблона: 'шаблон не назначен: объекты этого типа возьмут шаблон по умолчанию',
} as const;

function useCanManage(): boolean {
  return can(
    useAuthStore((s) => s.permissions),
    ПРАВО_ПРАВИТЬ,
  );
}

type ПравкаСтроки = { id: string; body: { title: string } | { is_active: boolean } };

const ПОЛЯ_ОФОРМЛЕНИЯ = ['title'] as const;
const ПОЛЯ_ОБЪЕКТА = ['title', 'payroll_template_id'] as const;

// ── Employment types ─────────────────────────────────────────────────────────────────────

export function EmploymentTypesBlock() {
  const типы = useEmploymentTypesQuery();
  const [новый, setНовый] = useState(false);
  return (
    <Block
      title="Типы оформления"
      icon={RiBriefcaseLine}
      note="По ним реестр людей делится на два представления со счётчиками"
      action={
        <FormToggle открыта={новый} переключить={() => setНовый((v) => !v)}>
          {новый ? 'Не заводить оформление' : 'Завести тип оформления'}
        </FormToggle>
      }
    >
      <div className="flex flex-col gap-4">
        {новый && <NewEmploymentType закрыть={() => setНовый(false)} />}
        <ScreenState
          data={типы.data}
          error={типы.error as ApiError | null}
          subject="типы оформления"
          isEmpty={(d) => readList(d.items).length === 0}
          loading={<Skeleton className="h-24 w-full" />}
          empty={
            <EmptyState
              icon={RiBriefcaseLine}
              title="Типов оформления нет"
              description="Их состав заполняете вы: правовые основания оформления мы за вас не выбираем. Пока справочник пуст, реестр людей не делится по оформлению и человека в карточке не к чему отнести."
            />
          }
          onRetry={() => void типы.refetch()}
        >
          {(d) => (
            <ul className="flex flex-col divide-y divide-stroke-soft-200" aria-label="Типы оформления">
              {readList(d.items).map((т, i) => (
                <li key={recordKey(т, i)} className="py-3 first:pt-0 last:pb-0">
                  <RecordBoundary record={recordId(т)} resetKey={т}>
                    <EmploymentTypeRow тип={т} />
                  </RecordBoundary>
                </li>
              ))}
            </ul>
          )}
        </ScreenState>
      </div>
    </Block>
  );
}

function NewEmploymentType({ закрыть }: { закрыть: () => void }) {
  const можно = useCanManage();
  const action = useOneAction(useSaveEmploymentType(), { pendingText: ЕЩЁ_ИДЁТ });
  const [название, setНазвание] = useState('');
  const завести = () =>
    runChecked(
      action,
      (key) => {
        if (!можно) return new Refusal(ТЕКСТЫ_ТИПОВ.оформлениеБезПрава);
        if (название.trim() === '') return new Refusal(ТЕКСТЫ_ТИПОВ.оформлениеБезНазвания);
        return { body: { title: название.trim() }, key };
      },
      {
        onSuccess: () => {
          setНазвание('');
          закрыть();
        },
      },
    );
  return (
    <NewTypeForm
      название="Новый тип оформления"
      завести={завести}
      кнопка="Завести оформление"
      action={action}
      fields={ПОЛЯ_ОФОРМЛЕНИЯ}
    >
      <TextField
        id="employment-type-new-title"
        label="Название"
        placeholder="Например: по трудовому договору"
        value={название}
        onChange={setНазвание}
        error={fieldError(action.error, 'title')}
      />
    </NewTypeForm>
  );
}

function EmploymentTypeRow({ тип }: { тип: EmploymentTypeOut }) {
  const action = useOneAction<ПравкаСтроки>(useSaveEmploymentType(), {
    remember: `types.employment:${тип.id}`,
    pendingText: ЕЩЁ_ИДЁТ,
  });
  return (
    <TypeRow
      тип={тип}
      action={action}
      подсказкаИмени="Его человек видит в карточке и в реестре. Ссылки на реестр по этому типу переименование переживут."
      безНазвания={ТЕКСТЫ_ТИПОВ.оформлениеБезНазвания}
    />
  );
}

// ── Site types ───────────────────────────────────────────────────────────────────────────

export function SiteTypesBlock() {
  const типы = useSiteTypesQuery();
  const шаблоны = usePayrollTemplatesQuery();
  const [новый, setНовый] = useState(false);
  const названиеШаблона = (id: unknown) => {
    const название =
      typeof id === 'string' ? readList(шаблоны.data?.items).find((ш) => ш?.id === id)?.title : null;
    return typeof название === 'string' && название !== '' ? название : ТЕКСТЫ_ТИПОВ.безШаблона;
  };
  return (
    <Block
      title="Типы объектов"
      icon={RiBuilding4Line}
      note="От типа объект наследует шаблон ведомости: набор денежных колонок"
      action={
        <FormToggle открыта={новый} переключить={() => setНовый((v) => !v)}>
          {новый ? 'Не заводить объект' : 'Завести тип объекта'}
        </FormToggle>
      }
    >
      <div className="flex flex-col gap-4">
        {новый && <NewSiteType закрыть={() => setНовый(false)} />}
        <ScreenState
          data={типы.data}
          error={типы.error as ApiError | null}
          subject="типы объектов"
          isEmpty={(d) => readList(d.items).length === 0}
          loading={<Skeleton className="h-24 w-full" />}
          empty={
            <EmptyState
              icon={RiBuilding4Line}
              title="Типов объектов нет"
              description="Пока их нет, каждому объекту шаблон ведомости придётся назначать отдельно: наследовать его неоткуда."
            />
          }
          onRetry={() => void типы.refetch()}
        >
          {(d) => (
            <ul className="flex flex-col divide-y divide-stroke-soft-200" aria-label="Типы объектов">
              {readList(d.items).map((т, i) => (
                <li key={recordKey(т, i)} className="py-3 first:pt-0 last:pb-0">
                  <RecordBoundary record={recordId(т)} resetKey={т}>
                    <SiteTypeRow тип={т} шаблон={названиеШаблона(т.payroll_template_id)} />
                  </RecordBoundary>
                </li>
              ))}
            </ul>
          )}
        </ScreenState>
      </div>
    </Block>
  );
}

function NewSiteType({ закрыть }: { закрыть: () => void }) {
  const можно = useCanManage();
  const шаблоны = usePayrollTemplatesQuery();
  const action = useOneAction(useSaveSiteType(), { pendingText: ЕЩЁ_ИДЁТ });
  const [название, setНазвание] = useState('');
  const [шаблон, setШаблон] = useState(NO_VALUE);
  const завести = () =>
    runChecked(
      action,
      (key) => {
        if (!можно) return new Refusal(ТЕКСТЫ_ТИПОВ.объектБезПрава);
        if (название.trim() === '') return new Refusal(ТЕКСТЫ_ТИПОВ.объектБезНазвания);
        return {
          body: { title: название.trim(), payroll_template_id: шаблон === NO_VALUE ? null : шаблон },
          key,
        };
      },
      {
        onSuccess: () => {
          setНазвание('');
          setШаблон(NO_VALUE);
          закрыть();
        },
      },
    );
  const варианты = readList(шаблоны.data?.items)
    .filter((ш) => typeof ш?.id === 'string' && typeof ш.title === 'string')
    .sort((a, b) => a.title.localeCompare(b.title, 'ru'))
    .map((ш) => ({ value: ш.id, label: ш.title }));
  return (
    <NewTypeForm
      название="Новый тип объекта"
      завести={завести}
      кнопка="Завести тип объекта"
      action={action}
      fields={ПОЛЯ_ОБЪЕКТА}
    >
      <TextField
        id="site-type-new-title"
        label="Название"
        placeholder="Например: вахтовый посёлок"
        value={название}
        onChange={setНазвание}
        error={fieldError(action.error, 'title')}
      />
      <SelectField
        id="site-type-new-template"
        label="Шаблон ведомости"
        value={шаблон}
        onChange={setШаблон}
        options={варианты}
        noneLabel="Без шаблона"
        placeholder="Выберите шаблон"
        pending={шаблоны.isPending}
        failed={шаблоны.isError}
        failedError={шаблоны.error as ApiError | null}
        error={fieldError(action.error, 'payroll_template_id')}
      />
    </NewTypeForm>
  );
}

function SiteTypeRow({ тип, шаблон }: { тип: SiteTypeOut; шаблон: string }) {
  const action = useOneAction<ПравкаСтроки>(useSaveSiteType(), {
    remember: `types.site:${тип.id}`,
    pendingText: ЕЩЁ_ИДЁТ,
  });
  return (
    <TypeRow
      тип={тип}
      под={шаблон}
      action={action}
      подсказкаИмени="По нему тип выбирают в карточке объекта. Шаблон ведомости от переименования не меняется."
      безНазвания={ТЕКСТЫ_ТИПОВ.объектБезНазвания}
    />
  );
}

// ── Shared parts ─────────────────────────────────────────────────────────────────────────

function FormToggle({
  открыта,
  переключить,
  children,
}: {
  открыта: boolean;
  переключить: () => void;
  children: ReactNode;
}) {
  return (
    <Button.Root
      type="button"
      variant="neutral"
      mode="stroke"
      size="xsmall"
      aria-expanded={открыта}
      onClick={переключить}
    >
      {children}
    </Button.Root>
  );
}

function NewTypeForm({
  название,
  завести,
  кнопка,
  action,
  fields,
  children,
}: {
  название: string;
  завести: () => void;
  кнопка: string;
  action: ActionState & { pending: boolean };
  fields: readonly string[];
  children: ReactNode;
}) {
  return (
    <form
      className="flex flex-col gap-2 rounded-xl bg-bg-weak-50 p-4"
      noValidate
      aria-label={название}
      onSubmit={(e) => {
        e.preventDefault();
        завести();
      }}
    >
      <div className="grid grid-cols-[repeat(auto-fit,minmax(14rem,1fr))] items-start gap-3">{children}</div>
      <Outcome action={action} fields={fields} />
      <SendButton pending={action.pending} pendingText="Заводим…" className="self-start">
        {кнопка}
      </SendButton>
    </form>
  );
}

function TypeRow({
  тип,
  под,
  action,
  подсказкаИмени,
  безНазвания,
}: {
  тип: { id: string; title: string; is_active: boolean };
  под?: string;
  action: OneAction<ПравкаСтроки, unknown>;
  подсказкаИмени: string;
  безНазвания: string;
}) {
  readText(тип.id, 'id');
  const title = readText(тип.title, 'title');
  const включён = readFlag(тип.is_active, 'is_active');
  const можно = useCanManage();
  useClearOnLeave(action.clear);
  const [правка, setПравка] = useState(false);
  const [название, setНазвание] = useState(тип.title);

  const отменить = () => {
    setНазвание(тип.title);
    action.clear();
    setПравка(false);
  };
  const переименовать = () =>
    runChecked(
      action,
      () => {
        if (!можно) return new Refusal(ТЕКСТЫ_ТИПОВ.переименоватьБезПрава);
        if (название.trim() === '') return new Refusal(безНазвания);
        return { id: тип.id, body: { title: название.trim() } };
      },
      { onSuccess: () => setПравка(false) },
    );
  const переключить = () =>
    runChecked(action, () =>
      можно ? { id: тип.id, body: { is_active: !включён } } : new Refusal(ТЕКСТЫ_ТИПОВ.отключитьБезПрава),
    );

  return (
    <div className="flex flex-col gap-2" role="group" aria-label={isolate(title)} data-тип={тип.id}>
      {правка ? (
        <form
          className="flex flex-wrap items-start gap-3"
          noValidate
          aria-label={`Переименовать: ${isolate(title)}`}
          onSubmit={(e) => {
            e.preventDefault();
            переименовать();
          }}
        >
          <div className="min-w-64 flex-1">
            <TextField
              id={`type-${тип.id}-title`}
              label="Название"
              value={название}
              onChange={setНазвание}
              hint={подсказкаИмени}
              error={fieldError(action.error, 'title')}
            />
          </div>
          <div className="mt-6 flex gap-2">
            <SendButton pending={action.pending} pendingText="Сохраняем…">
              Сохранить
            </SendButton>
            <Button.Root type="button" variant="neutral" mode="stroke" size="small" onClick={отменить}>
              Отмена
            </Button.Root>
          </div>
        </form>
      ) : (
        <div className="flex flex-wrap items-start justify-between gap-3">
          <div className="flex min-w-0 flex-col gap-0.5">
            <span className="text-label-sm text-text-strong-950">
              <ServerText>{title}</ServerText>
              {!включён && <span className="text-paragraph-sm text-text-sub-600"> · отключён</span>}
            </span>
            {под && <ServerText className="text-paragraph-xs text-text-sub-600">{под}</ServerText>}
          </div>
          <div className="flex flex-wrap gap-2">
            <Button.Root
              type="button"
              variant="neutral"
              mode="stroke"
              size="xxsmall"
              onClick={() => {
                setНазвание(тип.title);
                action.clear();
                setПравка(true);
              }}
            >
              Переименовать
            </Button.Root>
            <Button.Root
              type="button"
              variant="neutral"
              mode="stroke"
              size="xxsmall"
              aria-busy={action.pending || undefined}
              onClick={переключить}
            >
              {включён ? 'Отключить' : 'Включить'}
            </Button.Root>
          </div>
        </div>
      )}
      <Outcome action={action} fields={правка ? ПОЛЯ_ОФОРМЛЕНИЯ : undefined} />
    </div>
  );
}

export { EmploymentTypesBlock as СправочникТиповОформления, SiteTypesBlock as СправочникТиповОбъектов };
