// The block «Реквизиты компании»: the legal entity's requisites printed in the header of the
// pay-sheet export and of the form a guard signs when he receives money. The company usually has
// one legal entity, made at installation and edited about once a year, so it lives here.
// Decisions:
// - A missing company is created with its name alone: the rest comes from the charter and may take
//   time, while work must start today; what is missing is visible in the form afterwards.
// - The form takes the record's values afresh when the record changes in the cache (after a save,
//   on return to the section), but only while it holds no unsaved edits and no save is on its
//   way: a refetch on window focus must not wipe what the person is typing.
// - "Сохранено" is shown only once the refreshed record has come back and agrees with the form, so
//   the note never claims what the server has not confirmed.
// - The right (`core.dictionary.manage`) is checked on pressing and said in words; a person
//   without it sees the form and no creation form.
// - Both writes go through the action layer: the creation carries its form's key (a retry after a
//   lost answer makes one company), the form remembers its press by the record, and the server's
//   field texts stand under their fields.
// - Each company's form is read where it is drawn and fails alone with the marker: a requisite that
//   came as a number must not take the block down, nor be edited and saved over.
import { RiBuilding2Line } from '@remixicon/react';
import { useState } from 'react';
import type { LegalEntityOut } from '@/shared/api/endpoints/org';
import { readList } from '@/shared/api/types';
import { isolate } from '@/shared/text/isolate';
import { useAuthStore } from '@/shared/auth/store';
import type { ApiError } from '@/shared/errors/api-error';
import {
  useCreateLegalEntityMutation,
  useLegalEntitiesQuery,
  usePatchLegalEntityMutation,
} from '@/shared/org/queries';
import { can } from '@/shared/rbac/permissions';
import { Block } from '@/shared/ui/block';
import { EmptyState, ScreenState, Skeleton } from '@/shared/ui/screen-state';
import { TextField } from '@/shared/ui/text-field';
import { RecordBoundary } from '@/shared/ui/unreadable';
import { cn } from '@/utils/cn';
import { fieldError, useOneAction } from '@/shared/forms';
import { Outcome } from './components/Outcome';
import { SendButton } from './components/SendButton';
import { ЕЩЁ_ИДЁТ, Refusal, runChecked, useClearOnLeave } from './press';
import { recordId, recordKey } from '@/layout/server-record';
import {
  ПОЛЯ,
  ШИРИНА_КЛАСС,
  значенияИз,
  совпадаетСЗаписью,
  телоПравки,
  type ЗначенияРеквизитов,
  type ПолеРеквизитов,
} from './requisites';

export const ПРАВО_ПРАВИТЬ = 'core.dictionary.manage';

const ПОЛЕ_НАЗВАНИЯ = ['name'] as const;
const ИМЕНА_ПОЛЕЙ = ПОЛЯ.map((п) => п.поле);

export const ТЕКСТЫ_РЕКВИЗИТОВ = {
  безПрава: 'Реквизиты меняет администратор: они уходят в подписанный документ и в банковскую шапку.',
  безНазвания: 'Название обязательно: с него начинается шапка каждой ведомости.',
  безИзменений: 'Ничего не изменилось.',
  сохранено: 'Сохранено. Новые реквизиты попадут в следующую выгрузку ведомости.',
} as const;

function useCanManage(): boolean {
  return can(
    useAuthStore((s) => s.permissions),
    ПРАВО_ПРАВИТЬ,
  );
}

export function LegalEntityRequisitesBlock() {
  const можно = useCanManage();
  const юрлица = useLegalEntitiesQuery();
  return (
    <Block
      title="Реквизиты компании"
      icon={RiBuilding2Line}
      note="Печатаются в шапке выгрузки и печатной формы ведомости"
    >
      <ScreenState
        data={юрлица.data}
        error={юрлица.error as ApiError | null}
        subject="реквизиты компании"
        isEmpty={(d) => readList(d.items).length === 0}
        loading={<Skeleton className="h-56 w-full" />}
        empty={
          <EmptyState
            icon={RiBuilding2Line}
            title="Компания ещё не заведена"
            description="Без неё не заводится ни один объект и не печатается ни одна ведомость: ведомость принадлежит компании. Достаточно названия, остальное допишете потом."
            action={можно ? <CreateLegalEntity /> : undefined}
          />
        }
        onRetry={() => void юрлица.refetch()}
      >
        {(d) => (
          <div className="flex flex-col divide-y divide-stroke-soft-200">
            {readList(d.items).map((запись, i) => (
              <div key={recordKey(запись, i)} className="py-5 first:pt-0 last:pb-0">
                <RecordBoundary record={recordId(запись)} resetKey={запись}>
                  <RequisitesForm запись={запись} можно={можно} />
                </RecordBoundary>
              </div>
            ))}
          </div>
        )}
      </ScreenState>
    </Block>
  );
}

export function CreateLegalEntity() {
  const action = useOneAction(useCreateLegalEntityMutation(), { pendingText: ЕЩЁ_ИДЁТ });
  const [название, setНазвание] = useState('');
  const пусто = название.trim() === '';
  return (
    <form
      className="flex w-full max-w-md flex-col gap-2 text-left"
      noValidate
      aria-label="Завести компанию"
      onSubmit={(e) => {
        e.preventDefault();
        if (пусто) return;
        action.run((key) => ({ body: { name: название.trim() }, key }));
      }}
    >
      <TextField
        id="legal-entity-new-name"
        label="Название компании"
        placeholder="ООО ЧОП «Зарн»"
        value={название}
        onChange={setНазвание}
        hint="Как в уставе: ООО ЧОП «Зарн». Печатается в шапке ведомости"
        error={fieldError(action.error, 'name')}
      />
      <Outcome action={action} fields={ПОЛЕ_НАЗВАНИЯ} />
      <SendButton pending={action.pending} pendingText="Завожу…" className="self-start" disabled={пусто}>
        Завести компанию
      </SendButton>
    </form>
  );
}

export function RequisitesForm({ запись, можно }: { запись: LegalEntityOut; можно: boolean }) {
  const action = useOneAction(usePatchLegalEntityMutation(), { remember: `legal:${запись.id}`, pendingText: ЕЩЁ_ИДЁТ });
  useClearOnLeave(action.clear);
  const [значения, setЗначения] = useState<ЗначенияРеквизитов>(() => значенияИз(запись));
  const [основа, setОснова] = useState(запись);
  const [сохранено, setСохранено] = useState(false);

  if (запись !== основа && !action.pending) {
    // The record changed in the cache: take it, unless the person has edits of their own in it.
    const правокНет = совпадаетСЗаписью(основа, значения) || совпадаетСЗаписью(запись, значения);
    setОснова(запись);
    if (правокНет) setЗначения(значенияИз(запись));
  }

  const задать = (поле: ПолеРеквизитов, текст: string) => {
    setСохранено(false);
    setЗначения((v) => ({ ...v, [поле]: текст }));
  };

  const сохранить = () =>
    runChecked(
      action,
      () => {
        if (!можно) return new Refusal(ТЕКСТЫ_РЕКВИЗИТОВ.безПрава);
        if (значения.name.trim() === '') return new Refusal(ТЕКСТЫ_РЕКВИЗИТОВ.безНазвания);
        const тело = телоПравки(запись, значения);
        if (Object.keys(тело).length === 0) return new Refusal(ТЕКСТЫ_РЕКВИЗИТОВ.безИзменений);
        return { id: запись.id, body: тело };
      },
      { onSuccess: () => setСохранено(true) },
    );

  return (
    <form
      className="flex flex-col gap-3"
      noValidate
      aria-label={`Реквизиты: ${isolate(запись.name)}`}
      data-юрлицо={запись.id}
      onSubmit={(e) => {
        e.preventDefault();
        сохранить();
      }}
    >
      <div className="grid grid-cols-4 gap-3 средне:grid-cols-2 узко:grid-cols-1">
        {ПОЛЯ.map((п) => (
          <div key={п.поле} className={cn('min-w-0', ШИРИНА_КЛАСС[п.ширина])}>
            <TextField
              id={`legal-${запись.id}-${п.поле}`}
              label={п.подпись}
              placeholder={п.пример}
              value={значения[п.поле]}
              onChange={(текст) => задать(п.поле, текст)}
              hint={п.подсказка}
              error={fieldError(action.error, п.поле)}
            />
          </div>
        ))}
      </div>
      <Outcome action={action} fields={ИМЕНА_ПОЛЕЙ} />
      {сохранено && совпадаетСЗаписью(запись, значения) && (
        <p className="text-paragraph-xs text-success-base" role="status">
          {ТЕКСТЫ_РЕКВИЗИТОВ.сохранено}
        </p>
      )}
      <SendButton pending={action.pending} pendingText="Сохраняем…" className="self-start">
        Сохранить
      </SendButton>
    </form>
  );
}

export { LegalEntityRequisitesBlock as РеквизитыЮрлица, CreateLegalEntity as ЗавестиЮрлицо };
