// The card's tab "Обзор": the blocked final settlement when there is one, the duplicate warning left
// by the card's creation, then three field lists: who the person is, how he is employed and where
// he works, and his money obligations.
// Decisions:
// - Name and state are not repeated: they stand in the card's header.
// - A field the person's role may not see is absent from the answer and has no row; a field that
//   is null is not filled and shows its short missing text, with its consequence only then.
// - The site is a link into the register of the same view filtered by that site alone: the people
//   standing beside this one, not the current search narrowed further.
// - The transfer flag of old debts is asked only by a holder of the right to see debts; without it
//   the money rows speak as if the past were unknown (see ../обзор).
// - Every value is read on its own (../../показ): one the server sent in another form is the
//   marker in its field, the fields around it stay, and nothing shows "undefined разряд". The
//   final settlement and the money rows are blocks of their own for the same reason.
import { RiBuilding2Line } from '@remixicon/react';
import { Link } from 'react-router';
import { hasField, type EmployeeOut } from '@/shared/api/endpoints/people';
import { useAuthStore } from '@/shared/auth/store';
import { состояниеПереноса, useПереносДолгов } from '@/shared/debts/перенос';
import { can } from '@/shared/rbac/permissions';
import { formatPhone } from '@/shared/text/phone';
import * as Badge from '@/shared/ui/badge';
import { FieldList, FieldRow } from '@/shared/ui/field-row';
import { drawOr, RecordBoundary } from '@/shared/ui/unreadable';
import { DuplicateNotice } from '../../components/DuplicateNotice';
import { statusTitle, ПРАВО_ДОЛГОВ } from '../../dictionaries';
import { useDuplicateWarning } from '../../queries';
import { FILTER_SITE, peopleHref, type PeopleRoute } from '../../route';
import { FinalSettlementNotice } from '../FinalSettlementNotice';
import { да, дата, необязательное, поле, текст, ТекстСервера } from '../../показ';
import { заметкаУвольнения, разряд, строкиДенег } from '../обзор';

export const ЗАМЕТКА_ДУБЛЯ_В_КАРТОЧКЕ =
  'Карточка уже создана — это предупреждение, а не отказ. Если это тот же человек, перенесите данные в найденную карточку и уволите лишнюю; если однофамилец, ничего делать не нужно.';

export function OverviewTab({ employee: e, route }: { employee: EmployeeOut; route: PeopleRoute }) {
  const предупреждение = useDuplicateWarning(e.id);
  const видитДолги = can(
    useAuthStore((s) => s.permissions),
    ПРАВО_ДОЛГОВ,
  );
  const перенос = useПереносДолгов(видитДолги);
  const прошлоеИзвестно = видитДолги && состояниеПереноса(перенос) === 'перенесены';
  const id = e.id;
  const объект = () => {
    const имя = текст(e.site_name);
    if (!e.site_id || имя === null) return null;
    return (
      <Link
        to={peopleHref(route.view, { filters: { [FILTER_SITE]: e.site_id }, panels: [] })}
        className="inline-flex min-w-0 items-center gap-1 text-primary-base underline-offset-4 hover:underline"
      >
        <RiBuilding2Line className="size-4 shrink-0" aria-hidden />
        <ТекстСервера>{имя}</ТекстСервера>
      </Link>
    );
  };
  const регион = () => {
    if (e.region === undefined) return null;
    const т = текст(e.region);
    return т === null ? null : `регион объекта: ${т}`;
  };

  return (
    <div className="flex max-w-3xl flex-col gap-4 p-5 узко:p-4">
      <RecordBoundary resetKey={e}>
        <FinalSettlementNotice employeeId={e.id} />
      </RecordBoundary>
      {предупреждение && <DuplicateNotice report={предупреждение} note={ЗАМЕТКА_ДУБЛЯ_В_КАРТОЧКЕ} />}
      <FieldList title="Кто это">
        {hasField(e, 'birth_date') && (
          <FieldRow
            label="Дата рождения"
            value={поле(() => необязательное(e, 'birth_date', дата), 'birth_date', id)}
            missing="не заполнена"
          />
        )}
        <FieldRow
          label="Телефон"
          value={поле(() => formatPhone(текст(e.phone_normalized)), 'phone_normalized', id)}
          missing="не указан"
          missingNote="связаться с человеком можно только через объект"
        />
        {e.phone_extra !== null && e.phone_extra !== undefined && (
          <FieldRow
            label="Дополнительный телефон"
            value={поле(() => formatPhone(текст(e.phone_extra)), 'phone_extra', id)}
          />
        )}
        <FieldRow label="Город" value={поле(() => текст(e.city), 'city', id)} missing="не указан" />
        <FieldRow
          label="Табельный номер"
          value={поле(() => текст(e.personnel_no), 'personnel_no', id)}
          missing="не присвоен"
          missingNote="в ведомость человек попадёт по фамилии"
        />
      </FieldList>
      <FieldList title="Как оформлен и где работает">
        {e.status === 'fired' && (
          <FieldRow
            label="Статус занятости"
            value={statusTitle(e.status)}
            note={drawOr(() => заметкаУвольнения(e.fired_at), 'fired_at', id)}
          />
        )}
        <FieldRow
          label="Тип оформления"
          value={поле(() => текст(e.employment_type_title), 'employment_type_title', id)}
          missing="не проставлен"
          missingNote="человек не попадёт ни в одно представление по оформлению"
        />
        <FieldRow
          label="Дата приёма"
          value={поле(() => дата(e.hired_at), 'hired_at', id)}
          missing="не заполнена"
          missingNote="стаж и первая вахта считаться не будут"
        />
        <FieldRow
          label="Объект"
          value={drawOr(объект, 'site_name', id)}
          missing="назначения на сегодня нет"
          missingNote="человек числится, но не стоит ни на одном посту"
          note={поле(регион, 'region', id) ?? undefined}
        />
        <FieldRow
          label="Разряд"
          value={поле(() => разряд(e.guard_category), 'guard_category', id)}
          missing="нет действующего удостоверения"
          missingNote="на посты с требованием разряда не поставить"
        />
      </FieldList>
      <RecordBoundary resetKey={e}>
        <Деньги e={e} прошлоеИзвестно={прошлоеИзвестно} />
      </RecordBoundary>
    </div>
  );
}

function Деньги({ e, прошлоеИзвестно }: { e: EmployeeOut; прошлоеИзвестно: boolean }) {
  const деньги = строкиДенег(
    { has_debt: да(e.has_debt), ticket_compensation_used: да(e.ticket_compensation_used) },
    прошлоеИзвестно,
  );
  return (
    <FieldList title="Деньги и обязательства">
      {деньги.map((строка) => (
        <FieldRow
          key={строка.label}
          label={строка.label}
          value={
            строка.тревога ? (
              <Badge.Root color="red" variant="lighter" size="medium">
                {строка.value}
              </Badge.Root>
            ) : (
              строка.value
            )
          }
          note={строка.note}
        />
      ))}
    </FieldList>
  );
}
