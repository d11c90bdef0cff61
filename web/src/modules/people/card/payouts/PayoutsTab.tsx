// The card's tab «Реквизиты»: where the person's pay is transferred — the active application with
// its scan, the payout marks, the history of earlier applications, and the printable blank.
// Decisions:
// - Everything but the blank is marked not to print: on paper only the blank appears.
// - The blank stands outside the list's states and shows in every state, empty and failed
//   included: HR prints it for signature when a person is hired, before any application exists.
// - The scan is shown at once (it is looked at to see the signature) through the kit's
//   authenticated picture, fetched by the session's door from the configured server: never a bare
//   picture element on a relative address.
// - Without the right to create applications the place of the button says who does it: never a
//   greyed button.
// - Amounts of the marks are whole roubles without the sign (the heading names the unit); a
//   reversal is its own line with the sign it came with, never subtracted silently.
import { RiAddLine, RiBankCardLine } from '@remixicon/react';
import { useNavigate } from 'react-router';
import type { ApplicationOut, FactOut } from '@/shared/api/endpoints/payouts';
import type { EmployeeOut } from '@/shared/api/endpoints/people';
import { useAuthStore } from '@/shared/auth/store';
import type { ApiError } from '@/shared/errors/api-error';
import { formatKopecks } from '@/shared/money/format';
import { can } from '@/shared/rbac/permissions';
import { countLabel } from '@/shared/text/plural';
import { formatDateDMY, formatDateOnly, parseMoment } from '@/shared/time/format';
import { AttachmentImage } from '@/shared/ui/attachment';
import * as Badge from '@/shared/ui/badge';
import { Block } from '@/shared/ui/block';
import * as Button from '@/shared/ui/button';
import { FieldList, FieldRow } from '@/shared/ui/field-row';
import { EmptyState, ScreenState, Skeleton } from '@/shared/ui/screen-state';
import { usePayoutApplicationsQuery, usePayoutFactsQuery } from '../../queries';
import { openPanelHref, PANEL_PAYOUT, type PeopleRoute } from '../../route';
import { PayoutApplicationBlank } from './PayoutApplicationBlank';
import { ПРАВО_РЕКВИЗИТОВ } from './права';
import { кудаПереводить, названиеСпособа, строкаВыплаты, строкаСторно } from './правила';

const ФОРМЫ_ЗАЯВЛЕНИЯ = ['заявление', 'заявления', 'заявлений'] as const;
const НЕТ_ПРАВА = 'Заявление заводит администратор или финансовый отдел';

const датаСервера = (значение: string | null | undefined) => {
  const m = значение && значение.length > 10 ? parseMoment(значение) : null;
  return m ? formatDateDMY(m) : formatDateOnly(значение);
};

export function PayoutsTab({ employee, route }: { employee: EmployeeOut; route: PeopleRoute }) {
  const navigate = useNavigate();
  const можно = can(
    useAuthStore((s) => s.permissions),
    ПРАВО_РЕКВИЗИТОВ,
  );
  const заявления = usePayoutApplicationsQuery(employee.id);
  const новое = () => navigate(openPanelHref(route, PANEL_PAYOUT, employee.id));
  const кнопка = (
    <Button.Root type="button" variant="primary" mode="filled" size="xsmall" onClick={новое}>
      <Button.Icon as={RiAddLine} />
      Новое заявление
    </Button.Root>
  );

  return (
    <div className="flex flex-col gap-4 p-5 узко:p-4">
      <div data-печать="скрыть">
        <ScreenState
          data={заявления.data?.items}
          error={заявления.error as ApiError | null}
          subject="заявления о реквизитах"
          isEmpty={(список) => список.length === 0}
          loading={
            <div aria-hidden className="flex flex-col gap-3">
              <Skeleton className="h-32 w-full max-w-3xl" />
              <Skeleton className="h-24 w-full max-w-3xl" />
            </div>
          }
          empty={
            <EmptyState
              icon={RiBankCardLine}
              title="Реквизитов пока нет"
              description={
                можно
                  ? 'Пока заявления нет, в строке ведомости не будет ни карты, ни телефона, и отметить выплату будет нечем.'
                  : 'Заявление заводит администратор или финансовый отдел. Право выдаёт администратор.'
              }
              action={можно ? кнопка : undefined}
            />
          }
          onRetry={() => void заявления.refetch()}
        >
          {(список) => <Заявления employee={employee} список={список} кнопка={можно ? кнопка : null} />}
        </ScreenState>
      </div>
      <PayoutApplicationBlank />
    </div>
  );
}

function Заявления({
  employee,
  список,
  кнопка,
}: {
  employee: EmployeeOut;
  список: ApplicationOut[];
  кнопка: React.ReactNode | null;
}) {
  const действующее = список.find((з) => з.is_active);
  const история = список.filter((з) => !з.is_active);
  return (
    <div className="flex max-w-3xl flex-col gap-4">
      <div className="flex items-center justify-between gap-3">
        <span className="text-label-sm text-text-strong-950">
          {countLabel(список.length, ФОРМЫ_ЗАЯВЛЕНИЯ)} за всё время
        </span>
        {кнопка ?? <span className="text-paragraph-xs text-text-sub-600">{НЕТ_ПРАВА}</span>}
      </div>
      {действующее && (
        <section className="flex flex-col gap-2" aria-label="Действующее заявление">
          <div className="flex items-center gap-2">
            <h3 className="text-label-md text-text-strong-950">Действующее</h3>
            <Badge.Root color="green" variant="lighter" size="medium">
              {названиеСпособа(действующее.method)}
            </Badge.Root>
          </div>
          <FieldList>
            <FieldRow label="Куда переводить" value={кудаПереводить(действующее)} />
            <FieldRow
              label="Банк"
              value={действующее.bank_name || null}
              missing="банк в заявлении не указан"
            />
            {действующее.recipient_name && (
              <FieldRow label="Получатель" value={действующее.recipient_name} note="перевод третьему лицу" />
            )}
            <FieldRow
              label="Дата заявления"
              value={действующее.application_date ? formatDateOnly(действующее.application_date) : null}
              missing="дата в заявлении не проставлена"
            />
            {действующее.bik && <FieldRow label="БИК банка" value={действующее.bik} />}
            {действующее.corr_account && (
              <FieldRow label="Корреспондентский счёт" value={действующее.corr_account} />
            )}
            {действующее.settlement_account && (
              <FieldRow
                label="Расчётный счёт"
                value={действующее.settlement_account}
                note="официальный бланк"
              />
            )}
            <FieldRow
              label="Скан заявления"
              value={
                действующее.doc_file_id ? (
                  <AttachmentImage
                    url={`/api/v1/files/${encodeURIComponent(действующее.doc_file_id)}`}
                    alt={`Заявление о реквизитах, ${employee.display_name}`}
                    что="скан заявления"
                  />
                ) : null
              }
              missing="Подписанный бланк не приложен. Реквизиты работают, но подтвердить, что человек их подавал, будет нечем."
            />
          </FieldList>
        </section>
      )}
      <PayoutMarks employeeId={employee.id} />
      {история.length > 0 && (
        <section className="flex flex-col gap-2">
          <h3 className="text-label-sm text-text-strong-950">
            История: {countLabel(история.length, ФОРМЫ_ЗАЯВЛЕНИЯ)}
          </h3>
          <ul className="flex flex-col divide-y divide-stroke-soft-200" aria-label="Прежние заявления">
            {история.map((з) => (
              <li key={з.id} className="flex justify-between gap-3 py-2 text-paragraph-sm">
                <span className="text-text-strong-950">
                  {названиеСпособа(з.method)}, {кудаПереводить(з)}
                </span>
                <span className="text-text-sub-600">{датаСервера(з.application_date ?? з.created_at)}</span>
              </li>
            ))}
          </ul>
        </section>
      )}
    </div>
  );
}

function PayoutMarks({ employeeId }: { employeeId: string }) {
  const факты = usePayoutFactsQuery(employeeId);
  return (
    <Block title="Выплаты" note="₽" flush>
      <div className="px-5 py-3">
        <ScreenState
          data={факты.data?.items}
          error={факты.error as ApiError | null}
          subject="отметки о выплатах"
          isEmpty={(список) => список.length === 0}
          loading={<Skeleton aria-hidden className="h-10 w-full" />}
          empty={
            <p className="text-paragraph-sm text-text-sub-600">
              Отметок о выплатах ещё нет. Они появляются, когда финансовый отдел отмечает выплату по
              ведомости.
            </p>
          }
          onRetry={() => void факты.refetch()}
        >
          {(список) => (
            <ul className="flex flex-col divide-y divide-stroke-soft-200" aria-label="Отметки о выплатах">
              {список.map((ф: FactOut) => {
                const сторно = строкаСторно(ф);
                return (
                  <li key={ф.id} className="flex items-start justify-between gap-3 py-2">
                    <div className="flex flex-col">
                      <span className="text-paragraph-sm text-text-strong-950">
                        {строкаВыплаты(ф, датаСервера(ф.paid_at))}
                      </span>
                      {сторно && <span className="text-paragraph-xs text-text-sub-600">{сторно}</span>}
                    </div>
                    <span className="text-label-sm tabular-nums text-text-strong-950">
                      {formatKopecks(ф.amount)}
                    </span>
                  </li>
                );
              })}
            </ul>
          )}
        </ScreenState>
      </div>
    </Block>
  );
}
