// The card's tab «Реквизиты»: where the person's pay is transferred (the active application with
// its scan, the payout marks, earlier applications) and the printable blank.
// Decisions:
// - Only the blank prints, and it shows in every state of the list, empty and failed included,
//   since HR prints it for signature at hiring, before any application exists.
// - The scan shows at once through the kit's authenticated picture (the session's door, the
//   configured server), never a bare picture element on a relative address.
// - Without the right to create applications the button's place says who does it.
// - Mark amounts are whole roubles without the sign; a reversal is its own line with its sign,
//   never subtracted silently.
// - A list that came as something else reads as empty; each application and mark stands in its
//   own boundary and each field is read on its own. The application's details may be absent, as
//   the contract lets them: an absent bank reads «банк в заявлении не указан», never the marker.
import { RiAddLine, RiBankCardLine } from '@remixicon/react';
import { useNavigate } from 'react-router';
import type { ApplicationOut, FactOut } from '@/shared/api/endpoints/payouts';
import type { EmployeeOut } from '@/shared/api/endpoints/people';
import { useAuthStore } from '@/shared/auth/store';
import type { ApiError } from '@/shared/errors/api-error';
import { DASH } from '@/shared/money/decimal';
import { formatKopecks } from '@/shared/money/format';
import { can } from '@/shared/rbac/permissions';
import { countLabel } from '@/shared/text/plural';
import { formatDateDMY, parseMoment } from '@/shared/time/format';
import { AttachmentImage } from '@/shared/ui/attachment';
import * as Badge from '@/shared/ui/badge';
import { Block } from '@/shared/ui/block';
import * as Button from '@/shared/ui/button';
import { FieldList, FieldRow } from '@/shared/ui/field-row';
import { EmptyState, ScreenState, Skeleton } from '@/shared/ui/screen-state';
import { drawOr, RecordBoundary } from '@/shared/ui/unreadable';
import { дата, необязательное, поле, текст, ТекстСервера } from '../../показ';
import { usePayoutApplicationsQuery, usePayoutFactsQuery } from '../../queries';
import { openPanelHref, PANEL_PAYOUT, type PeopleRoute } from '../../route';
import { БланкЗаявления } from './БланкЗаявления';
import { ПРАВО_РЕКВИЗИТОВ } from './права';
import { кудаПереводить, названиеСпособа, строкаВыплаты, строкаСторно } from './правила';

const ФОРМЫ_ЗАЯВЛЕНИЯ = ['заявление', 'заявления', 'заявлений'] as const;
const НЕТ_ПРАВА = 'Заявление заводит администратор или финансовый отдел';

/** A day or a moment of the answer as DD.MM.YYYY; "—" when there is none; another form throws. */
function датаСервера(значение: unknown): string {
  if (typeof значение === 'string' && значение.length > 10) {
    const m = parseMoment(значение);
    if (!m) throw new Error('ожидался момент времени');
    return formatDateDMY(m);
  }
  return дата(значение) ?? DASH;
}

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
      <БланкЗаявления />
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
  const действующее = список.find((з) => з?.is_active === true);
  const история = список.filter((з) => з !== действующее);
  return (
    <div className="flex max-w-3xl flex-col gap-4">
      <div className="flex items-center justify-between gap-3">
        <span className="text-label-sm text-text-strong-950">
          {countLabel(список.length, ФОРМЫ_ЗАЯВЛЕНИЯ)} за всё время
        </span>
        {кнопка ?? <span className="text-paragraph-xs text-text-sub-600">{НЕТ_ПРАВА}</span>}
      </div>
      {действующее && (
        <RecordBoundary resetKey={действующее} record={действующее.id}>
          <Действующее з={действующее} employee={employee} />
        </RecordBoundary>
      )}
      <PayoutMarks employeeId={employee.id} />
      {история.length > 0 && (
        <section className="flex flex-col gap-2">
          <h3 className="text-label-sm text-text-strong-950">
            История: {countLabel(история.length, ФОРМЫ_ЗАЯВЛЕНИЯ)}
          </h3>
          <ul className="flex flex-col divide-y divide-stroke-soft-200" aria-label="Прежние заявления">
            {история.map((з, i) => (
              <li key={з?.id ?? i} className="flex justify-between gap-3 py-2 text-paragraph-sm">
                <RecordBoundary resetKey={з} record={з?.id}>
                  <ПрежнееЗаявление з={з} />
                </RecordBoundary>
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
              {список.map((ф: FactOut, i) => (
                <li key={ф?.id ?? i} className="flex items-start justify-between gap-3 py-2">
                  <RecordBoundary resetKey={ф} record={ф?.id}>
                    <Отметка ф={ф} />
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

function ПрежнееЗаявление({ з }: { з: ApplicationOut }) {
  const id = з.id;
  return (
    <>
      <ТекстСервера className="min-w-0 text-text-strong-950">
        {drawOr(() => названиеСпособа(з.method), 'method', id)},{' '}
        {drawOr(() => кудаПереводить(з), 'card_last4', id)}
      </ТекстСервера>
      <span className="shrink-0 text-text-sub-600">
        {drawOr(() => датаСервера(з.application_date ?? з.created_at), 'application_date', id)}
      </span>
    </>
  );
}

function Отметка({ ф }: { ф: FactOut }) {
  const сторно = drawOr(() => строкаСторно(ф), 'reversal_basis', ф.id);
  return (
    <>
      <div className="flex min-w-0 flex-col">
        <ТекстСервера className="text-paragraph-sm text-text-strong-950">
          {drawOr(() => строкаВыплаты(ф, датаСервера(ф.paid_at)), 'paid_at', ф.id)}
        </ТекстСервера>
        {сторно && <ТекстСервера className="text-paragraph-xs text-text-sub-600">{сторно}</ТекстСервера>}
      </div>
      <span className="shrink-0 text-label-sm tabular-nums text-text-strong-950">
        {drawOr(() => formatKopecks(ф.amount), 'amount', ф.id)}
      </span>
    </>
  );
}

function Действующее({ з, employee }: { з: ApplicationOut; employee: EmployeeOut }) {
  const id = з.id;
  const есть = (значение: unknown) => значение !== null && значение !== undefined && значение !== '';
  const имя = typeof employee.display_name === 'string' ? `, ${employee.display_name}` : '';
  return (
    <section className="flex flex-col gap-2" aria-label="Действующее заявление">
      <div className="flex items-center gap-2">
        <h3 className="text-label-md text-text-strong-950">Действующее</h3>
        <Badge.Root color="green" variant="lighter" size="medium">
          {drawOr(() => названиеСпособа(з.method), 'method', id)}
        </Badge.Root>
      </div>
      <FieldList>
        <FieldRow label="Куда переводить" value={поле(() => кудаПереводить(з), 'card_last4', id)} />
        <FieldRow
          label="Банк"
          value={поле(() => необязательное(з, 'bank_name', текст), 'bank_name', id)}
          missing="банк в заявлении не указан"
        />
        {есть(з.recipient_name) && (
          <FieldRow
            label="Получатель"
            value={поле(() => необязательное(з, 'recipient_name', текст), 'recipient_name', id)}
            note="перевод третьему лицу"
          />
        )}
        <FieldRow
          label="Дата заявления"
          value={поле(() => необязательное(з, 'application_date', дата), 'application_date', id)}
          missing="дата в заявлении не проставлена"
        />
        {есть(з.bik) && (
          <FieldRow label="БИК банка" value={поле(() => необязательное(з, 'bik', текст), 'bik', id)} />
        )}
        {есть(з.corr_account) && (
          <FieldRow
            label="Корреспондентский счёт"
            value={поле(() => необязательное(з, 'corr_account', текст), 'corr_account', id)}
          />
        )}
        {есть(з.settlement_account) && (
          <FieldRow
            label="Расчётный счёт"
            value={поле(() => необязательное(з, 'settlement_account', текст), 'settlement_account', id)}
            note="официальный бланк"
          />
        )}
        <FieldRow
          label="Скан заявления"
          value={drawOr(
            () => {
              const файл = з.doc_file_id;
              if (файл !== null && файл !== undefined && typeof файл !== 'string')
                throw new Error('ожидался номер файла');
              return файл ? (
                <AttachmentImage
                  url={`/api/v1/files/${encodeURIComponent(файл)}`}
                  alt={`Заявление о реквизитах${имя}`}
                  что="скан заявления"
                />
              ) : null;
            },
            'doc_file_id',
            id,
          )}
          missing="Подписанный бланк не приложен. Реквизиты работают, но подтвердить, что человек их подавал, будет нечем."
        />
      </FieldList>
    </section>
  );
}
