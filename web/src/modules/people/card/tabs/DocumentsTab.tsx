// The card's tab "Документы": the person's papers with what is missing in each and which have
// expired, and the way to add one.
// Decisions:
// - A role without the right to documents gets the server's refusal shown as the error state with
//   its cause, never an empty list: "no documents" would be a false statement about the person.
// - A document is expired when its last day lies before today's local calendar date, compared as
//   year-month-day text; one that expires today is still valid today.
// - Only the last four characters of a number exist on this side (the full number is kept
//   encrypted on the server), and the line above the list says so, so nobody looks for the rest.
// - "Добавить документ" is offered only with the edit right, beside the count line and as the empty
//   state's action; it pushes the document panel over the current address.
// - Each document draws inside a boundary of its own and reads each field on its own: a value in
//   another form is the marker in its row, the other documents and fields stay.
import { RiAddLine, RiFileTextLine } from '@remixicon/react';
import { Link } from 'react-router';
import type { DocumentOut, EmployeeOut } from '@/shared/api/endpoints/people';
import { useAuthStore } from '@/shared/auth/store';
import type { ApiError } from '@/shared/errors/api-error';
import { can } from '@/shared/rbac/permissions';
import { countLabel, type PluralForms } from '@/shared/text/plural';
import * as Badge from '@/shared/ui/badge';
import * as Button from '@/shared/ui/button';
import { todayIso } from '@/shared/ui/date-field';
import { FieldList, FieldRow } from '@/shared/ui/field-row';
import { EmptyState, ScreenState, Skeleton } from '@/shared/ui/screen-state';
import { drawOr, RecordBoundary } from '@/shared/ui/unreadable';
import { docTypeTitle, ПРАВО_ПРАВКИ } from '../../dictionaries';
import { useDocumentsQuery } from '../../queries';
import { openPanelHref, PANEL_DOCUMENT, type PeopleRoute } from '../../route';
import { дата, текст, целое, поле } from '../../показ';

const ФОРМЫ_ДОКУМЕНТОВ: PluralForms = ['документ', 'документа', 'документов'];

/** Whether the document's last day lies before today (both year-month-day); no day is not expired. */
export function срокИстёк(expiresAt: unknown, сегодня: string): boolean {
  return typeof expiresAt === 'string' && expiresAt !== '' && expiresAt.slice(0, 10) < сегодня;
}

export function DocumentsTab({ employee, route }: { employee: EmployeeOut; route: PeopleRoute }) {
  const документы = useDocumentsQuery(employee.id);
  const можно = can(
    useAuthStore((s) => s.permissions),
    ПРАВО_ПРАВКИ,
  );
  const добавить = можно ? (
    <Button.Root variant="neutral" mode="stroke" size="xsmall" asChild>
      <Link to={openPanelHref(route, PANEL_DOCUMENT, employee.id)}>
        <Button.Icon as={RiAddLine} />
        Добавить документ
      </Link>
    </Button.Root>
  ) : undefined;
  const сегодня = todayIso();

  return (
    <div className="flex max-w-3xl flex-col gap-4 p-5 узко:p-4">
      <ScreenState
        data={документы.data}
        error={документы.error as ApiError | null}
        subject="документы человека"
        isEmpty={(d) => d.items.length === 0}
        onRetry={() => void документы.refetch()}
        loading={
          <div aria-hidden className="flex flex-col gap-4">
            <Skeleton className="h-28 w-full" />
            <Skeleton className="h-28 w-full" />
          </div>
        }
        empty={
          <EmptyState
            icon={RiFileTextLine}
            title="Документов не заведено"
            description="Ни паспорта, ни СНИЛС, ни удостоверения охранника. Без действующего удостоверения человека не поставить на пост, где нужен разряд."
            action={добавить}
          />
        }
      >
        {(d) => (
          <>
            <div className="flex flex-wrap items-center justify-between gap-3">
              <p className="text-paragraph-sm text-text-sub-600">
                {countLabel(d.items.length, ФОРМЫ_ДОКУМЕНТОВ)}. Показаны последние четыре знака номера —
                полный номер система наружу не отдаёт.
              </p>
              {добавить}
            </div>
            {d.items.map((док, i) => (
              <RecordBoundary key={док?.id ?? i} resetKey={док} record={док?.id}>
                <Документ док={док} сегодня={сегодня} />
              </RecordBoundary>
            ))}
          </>
        )}
      </ScreenState>
    </div>
  );
}

function Документ({ док, сегодня }: { док: DocumentOut; сегодня: string }) {
  const id = док.id;
  return (
    <section data-документ={id} className="flex flex-col gap-2">
      <h3 className="flex flex-wrap items-center gap-2 text-label-sm text-text-strong-950">
        {drawOr(() => docTypeTitle(док.doc_type), 'doc_type', id)}
        {док.is_active === false && (
          <Badge.Root color="gray" variant="lighter" size="medium">
            недействующий
          </Badge.Root>
        )}
        {срокИстёк(док.expires_at, сегодня) && (
          <Badge.Root color="red" variant="lighter" size="medium">
            срок истёк
          </Badge.Root>
        )}
      </h3>
      <FieldList>
        <FieldRow
          label="Номер"
          value={поле(
            () => {
              const конец = текст(док.number_last4);
              return конец === null ? null : `\u2026${конец}`;
            },
            'number_last4',
            id,
          )}
          missing="номер не заведён: сверить документ глазами не по чему"
        />
        <FieldRow
          label="Кем выдан"
          value={поле(() => текст(док.issued_by), 'issued_by', id)}
          missing="не заполнено"
        />
        <FieldRow
          label="Дата выдачи"
          value={поле(() => дата(док.issued_at), 'issued_at', id)}
          missing="не заполнена"
        />
        <FieldRow
          label="Действует до"
          value={поле(() => дата(док.expires_at), 'expires_at', id)}
          missing="срок не указан: система не предупредит, когда документ истечёт"
        />
        {док.guard_category !== null && док.guard_category !== undefined && (
          <FieldRow
            label="Разряд"
            value={поле(() => `${целое(док.guard_category)} разряд`, 'guard_category', id)}
            note="разряд из удостоверения ограничивает, на какие посты человека можно ставить"
          />
        )}
      </FieldList>
    </section>
  );
}
