// The candidate card's tab «Оформление»: can this person be promoted now and what is missing; for
// a hired person, where the employee lives and whether the ticket was compensated.
// Decisions:
// - Requirements are a list of answers, blacklist first, then paperwork; only an exact match and
//   missing names are unmet, since a possible match and a missing application are confirmed in
//   the dialog with HR's basis. The button never disables: the server names the exact refusal.
// - The dialog stays mounted in place while open, even once the tab turns hired under it, so its
//   outcome is read by the person who pressed; its typing belongs to the card (`оформление`).
// - «Компенсация билета»: 404 means none applied, any other failure that asking failed; never one
//   answer, and not retried.
// - The employee card's address is the people section's agreed literal: sections never import
//   each other.
import { RiCheckboxCircleFill, RiCloseCircleFill } from '@remixicon/react';
import { Link } from 'react-router';
import { formatRubles } from '@/shared/money/format';
import { Block } from '@/shared/ui/block';
import { FieldList, FieldRow } from '@/shared/ui/field-row';
import * as LinkButton from '@/shared/ui/link-button';
import type { CandidateOut } from '../api/candidates';
import { useCan } from '../components/gate';
import { датаИлиНет, моментПолностью, непусто } from '../components/когда';
import { useTicketCompensationQuery } from '../queries';
import { employeeHref } from '../route';
import { PromoteDialog, type PromoteDialogProps } from './PromoteDialog';

export interface Требование {
  название: string;
  ответ: string;
  выполнено: boolean;
  дальше?: string;
}

export const НЕТ_ПРАВА_ОФОРМЛЯТЬ =
  'Перевод в сотрудники выполняют кадры: у них есть отдельное право на это действие, у рекрутёра его нет намеренно — оформление заводит карточку в реестре людей и запускает табель. Когда кандидат готов, передайте его кадрам; всё, что нужно для решения, перечислено выше.';

/** The three promotion requirements of a card, in the order they are shown. */
export function требованияОформления(
  candidate: Pick<CandidateOut, 'blacklist_result' | 'last_name' | 'first_name' | 'application_file_id'>,
): Требование[] {
  const список: Требование[] = [];
  switch (candidate.blacklist_result) {
    case 'exact':
      список.push({
        название: 'Чёрный список',
        ответ: 'Точное совпадение: оформление заблокировано',
        выполнено: false,
        дальше:
          'Решение по совпадению принимает ответственный за чёрный список, а не система. Если это другой человек — запись надо снять либо поправить данные кандидата.',
      });
      break;
    case 'possible':
      список.push({
        название: 'Чёрный список',
        ответ: 'Возможное совпадение: нужно явное подтверждение',
        выполнено: true,
        дальше:
          'Оформление пройдёт, но подтверждение останется в журнале сверок вместе с вашим именем. Посмотрите найденную запись прежде, чем подтверждать.',
      });
      break;
    case 'clear':
      список.push({ название: 'Чёрный список', ответ: 'Чисто', выполнено: true });
      break;
    default:
      список.push({
        название: 'Чёрный список',
        ответ: 'Сверки ещё не было',
        выполнено: true,
        дальше:
          'Сверка пройдёт сама при оформлении. Запустить её заранее можно на вкладке «Обзор» — тогда неприятность выяснится до разговора с человеком, а не после.',
      });
  }
  список.push(
    непусто(candidate.last_name) && непусто(candidate.first_name)
      ? { название: 'Фамилия и имя', ответ: 'заполнены', выполнено: true }
      : {
          название: 'Фамилия и имя',
          ответ: 'не заполнены',
          выполнено: false,
          дальше:
            'В реестр сотрудников человек заводится по фамилии и имени. Заполните их в карточке — площадка отдаёт имя не всегда.',
        },
  );
  список.push(
    candidate.application_file_id
      ? { название: 'Основание', ответ: 'приложено заявление о приёме на работу', выполнено: true }
      : {
          название: 'Основание',
          ответ: 'нужно заявление либо подтверждение кадров',
          выполнено: true,
          дальше:
            'По трудовому договору нужно приложенное заявление, по иным типам оформления довольно подтверждения кадров — его вписывают при оформлении.',
        },
  );
  return список;
}

function ОтветТребования({ т }: { т: Требование }) {
  const Значок = т.выполнено ? RiCheckboxCircleFill : RiCloseCircleFill;
  return (
    <span className="flex items-start gap-1.5" data-выполнено={т.выполнено ? 'да' : 'нет'}>
      <Значок
        className={
          т.выполнено ? 'mt-0.5 size-4 shrink-0 text-success-base' : 'mt-0.5 size-4 shrink-0 text-error-base'
        }
        aria-label={т.выполнено ? 'выполнено' : 'не выполнено'}
      />
      <span>{т.ответ}</span>
    </span>
  );
}

function TicketCompensation({ candidateId }: { candidateId: string }) {
  const билет = useTicketCompensationQuery(candidateId, true);
  if (билет.isPending) {
    return <FieldRow label="Компенсация билета" value={null} pending />;
  }
  if (!билет.data) {
    const спроситьНеУдалось = билет.error != null && билет.error.status !== 404;
    return (
      <FieldRow
        label="Компенсация билета"
        value={
          спроситьНеУдалось
            ? `Спросить не удалось: ${билет.error!.envelope.message}. Обновите экран.`
            : 'Пока не применялась. Правило считает система по отработанной вахте: найм показывает факт и сам билетный долг не трогает.'
        }
      />
    );
  }
  const факт = билет.data;
  return (
    <>
      <FieldRow label="Сумма" value={formatRubles(факт.amount_kopecks)} />
      <FieldRow
        label="Когда применена"
        value={моментПолностью(факт.applied_at)}
        missing="время не пришло"
        note={непусто(факт.note) ? факт.note : undefined}
      />
    </>
  );
}

function Оформлен({ candidate }: { candidate: CandidateOut }) {
  return (
    <>
      <Block title="Оформлен" flush>
        <FieldList className="rounded-none px-5 ring-0">
          <FieldRow
            label="Дата приёма"
            value={датаИлиНет(candidate.hired_at)}
            missing="дата не проставлена"
          />
          <FieldRow
            label="Карточка сотрудника"
            value={
              <LinkButton.Root variant="primary" size="medium" underline asChild>
                <Link to={employeeHref(candidate.employee_id!)}>Открыть в разделе «Люди»</Link>
              </LinkButton.Root>
            }
            note="Дальше человек живёт там: тариф, назначение на объект, табель и расчёт."
          />
        </FieldList>
      </Block>
      <Block title="Компенсация билета" flush>
        <FieldList className="rounded-none px-5 ring-0">
          <TicketCompensation candidateId={candidate.id} />
        </FieldList>
      </Block>
    </>
  );
}

export function HiringTab({
  candidate,
  оформление,
}: {
  candidate: CandidateOut;
  /** The promotion form's typed values, kept by the card above its tabs. */
  оформление: Pick<PromoteDialogProps, 'поля' | 'onПоля'>;
}) {
  const можноОформлять = useCan('hiring.candidate.promote');
  const нанят = candidate.employee_id != null && candidate.employee_id !== '';
  const требования = требованияОформления(candidate);
  const готово = требования.every((т) => т.выполнено);
  return (
    <div className="flex flex-col gap-4 p-5 узко:p-4">
      {нанят ? (
        <Оформлен key="оформлен" candidate={candidate} />
      ) : (
        <Block key="требования" title="Что нужно для оформления" flush>
          <FieldList className="rounded-none px-5 ring-0">
            {требования.map((т) => (
              <FieldRow
                key={т.название}
                label={т.название}
                value={<ОтветТребования т={т} />}
                note={т.дальше}
              />
            ))}
          </FieldList>
        </Block>
      )}
      {можноОформлять ? (
        <PromoteDialog key="диалог" candidate={candidate} готово={готово} {...оформление} />
      ) : (
        !нанят && (
          <p key="нет-права" className="text-paragraph-sm text-text-sub-600">
            {НЕТ_ПРАВА_ОФОРМЛЯТЬ}
          </p>
        )
      )}
    </div>
  );
}
