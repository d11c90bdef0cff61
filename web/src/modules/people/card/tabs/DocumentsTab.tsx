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
import { RiAddLine, RiFileTextLine } from '@remixicon/react';
import { Link } from 'react-router';
import type { DocumentOut, EmployeeOut } from '@/shared/api/endpoints/people';
import { useAuthStore } from '@/shared/auth/store';
import type { ApiError } from '@/shared/errors/api-error';
import { can } from '@/shared/rbac/permissions';
import { countLabel, type PluralForms } from '@/shared/text/plural';
import { formatDateOnly } from '@/shared/time/format';
import * as Badge from '@/shared/ui/badge';
import * as Button from '@/shared/ui/button';
import { todayIso } from '@/shared/ui/date-field';
import { FieldList, FieldRow } from '@/shared/ui/field-row';
import { EmptyState, ScreenState, Skeleton } from '@/shared/ui/screen-state';
import { docTypeTitle, ПРАВО_ПРАВКИ } from '../../dictionaries';
import { useDocumentsQuery } from '../../queries';
import { openPanelHref, PANEL_DOCUMENT, type PeopleRoute } from '../../route';

const ФОРМЫ_ДОКУМЕНТОВ: PluralForms = ['документ', 'документа', 'документов'];

/** Whether the document's last day lies before today (both year-month-day). */
export function срокИстёк(expiresAt: string | null | undefined, сегодня: string): boolean {
  return Boolean(expiresAt) && expiresAt!.slice(0, 10) < сегодня;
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
            {d.items.map((док) => (
              <Документ key={док.id} док={док} сегодня={сегодня} />
            ))}
          </>
        )}
      </ScreenState>
    </div>
  );
}

function Документ({ док, сегодня }: { док: DocumentOut; сегодня: string }) {
  return (
    <section data-документ={док.id} className="flex flex-col gap-2">
      <h3 className="flex flex-wrap items-center gap-2 text-label-sm text-text-strong-950">
        {docTypeTitle(док.doc_type)}
        {!док.is_active && (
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
          value={док.number_last4 ? `\u2026${док.number_last4}` : null}
          missing="номер не заведён: сверить документ глазами не по чему"
        />
        <FieldRow label="Кем выдан" value={док.issued_by || null} missing="не заполнено" />
        <FieldRow
          label="Дата выдачи"
          value={док.issued_at ? formatDateOnly(док.issued_at) : null}
          missing="не заполнена"
        />
        <FieldRow
          label="Действует до"
          value={док.expires_at ? formatDateOnly(док.expires_at) : null}
          missing="срок не указан: система не предупредит, когда документ истечёт"
        />
        {док.guard_category !== null && (
          <FieldRow
            label="Разряд"
            value={`${док.guard_category} разряд`}
            note="разряд из удостоверения ограничивает, на какие посты человека можно ставить"
          />
        )}
      </FieldList>
    </section>
  );
}
