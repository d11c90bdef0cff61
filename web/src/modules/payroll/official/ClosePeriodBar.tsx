// The closing bar of the period screen's header: closing a period with the numbers of what moves
// into the next one, and reopening a closed period on a written basis.
// Decisions:
// - The button is never greyed out: without the right a press says who closes; while something
//   blocks closing the window names it and leads to the review.
// - «Закрыть период» in the window is offered only once the preview of THIS period has arrived
//   and lists no blocker. While it has not arrived the window says it is counting; when its
//   request failed the window says so, shows the envelope and «Повторить». Closing blind would move
//   money nobody has seen.
// - After the action the result stays in the window until it is closed, and the bar keeps its face
//   meanwhile: right after closing it shows "Закрыт" with the result, right after reopening the
//   report. Closing the window (any way) resets the mutation, which is what turns the bar.
// - Reopening is offered only once its preview is known and lists no blocker: a preview that has
//   not answered does not mean that nothing blocks.
// - Both confirmations go through the action layer, remembered by the period: a second press while
//   the request travels is refused with words and sends nothing, and the window opened again says
//   what became of a press made before it was closed. The server's text for the basis stands
//   under the basis field.
import { RiArrowGoBackLine, RiLockLine } from '@remixicon/react';
import { useState } from 'react';
import type {
  ClosePreviewOut,
  CloseOut,
  OfficialPeriodOut,
  ReopenOut,
} from '@/shared/api/endpoints/official';
import { useAuthStore } from '@/shared/auth/store';
import { formatKopecks } from '@/shared/money/format';
import { can } from '@/shared/rbac/permissions';
import { countLabel, type PluralForms } from '@/shared/text/plural';
import { formatDateDMY } from '@/shared/time/format';
import * as Button from '@/shared/ui/button';
import { EarlierPress, NOT_SENT, RefusalLine, ServerRefusal, fieldError, useOneAction } from '@/shared/forms';
import { ErrorAlert } from '@/shared/ui/error-alert';
import * as Modal from '@/shared/ui/modal';
import { TextField } from '@/shared/ui/text-field';
import { useClosePeriod, useReopenPeriod, useReopenPreview } from './queries';
import { CLOSE_PERMISSION, REOPEN_PERMISSION } from './права';

const СТРОКАМ: PluralForms = ['строке', 'строкам', 'строкам'];
const ЛЮДЯМ: PluralForms = ['человека', 'человек', 'человек'];

export const ТЕКСТЫ_ЗАКРЫТИЯ = {
  безПраваЗакрыть:
    'Закрывает период финансовый отдел или администратор. Скопируйте ссылку на этот период и передайте им.',
  безПраваОткрыть:
    'Переоткрывает администратор. Скопируйте ссылку на этот период из адресной строки и передайте ему вместе с причиной.',
  основание:
    'Основание обязательно: без него в журнале останется откат переноса без единого слова о том, почему.',
} as const;

export interface ClosePeriodBarProps {
  период: OfficialPeriodOut;
  /** The close preview of this very period; undefined while it has not arrived. */
  предпросмотр: ClosePreviewOut | undefined;
  /** The preview request's failure, when it failed. */
  ошибкаПредпросмотра?: unknown;
  повторитьПредпросмотр?: () => void;
  onOpenReview: () => void;
  onGoToPeriod: (periodId: string) => void;
}

/** Which face the bar shows: closed or a reopen report on screen, and no close result. */
export function лицоПанели(
  период: Pick<OfficialPeriodOut, 'status'>,
  итогЗакрытия: unknown,
  отчётОткрытия: unknown,
): 'закрытие' | 'открытие' {
  return (период.status === 'closed' || отчётОткрытия != null) && итогЗакрытия == null
    ? 'открытие'
    : 'закрытие';
}

export function ClosePeriodBar(props: ClosePeriodBarProps) {
  const закрыть = useClosePeriod(props.период.id);
  const открыть = useReopenPeriod(props.период.id);
  const лицо = лицоПанели(props.период, закрыть.data, открыть.data);
  return лицо === 'закрытие' ? (
    <CloseFace {...props} закрыть={закрыть} />
  ) : (
    <ReopenFace период={props.период} открыть={открыть} />
  );
}

type Закрытие = ReturnType<typeof useClosePeriod>;
type Открытие = ReturnType<typeof useReopenPeriod>;

function CloseFace({
  период,
  предпросмотр,
  ошибкаПредпросмотра,
  повторитьПредпросмотр,
  onOpenReview,
  onGoToPeriod,
  закрыть,
}: ClosePeriodBarProps & { закрыть: Закрытие }) {
  const право = can(
    useAuthStore((s) => s.permissions),
    CLOSE_PERMISSION,
  );
  const [окно, setОкно] = useState(false);
  const [строка, setСтрока] = useState<string | null>(null);
  const действие = useOneAction(закрыть, { remember: `official.close:${период.id}` });
  const итог: CloseOut | undefined = закрыть.data;

  const нажать = () => {
    if (!право) return setСтрока(ТЕКСТЫ_ЗАКРЫТИЯ.безПраваЗакрыть);
    setСтрока(null);
    setОкно(true);
  };
  const закрытьОкно = () => {
    setОкно(false);
    действие.clear();
    закрыть.reset();
  };
  const подтвердить = () => действие.run(() => период.version);
  const известен = !итог && предпросмотр !== undefined;
  const мешает = известен && предпросмотр.blockers.length > 0;

  return (
    <div className="flex items-center gap-2" data-полоса-закрытия="закрытие">
      {период.status === 'closed' ? (
        <span className="flex items-center gap-1 text-label-sm text-text-sub-600">
          <RiLockLine className="size-4" aria-hidden />
          Закрыт
        </span>
      ) : (
        <Button.Root type="button" variant="primary" size="small" onClick={нажать}>
          Закрыть период
        </Button.Root>
      )}
      {строка && <span className="max-w-72 text-paragraph-xs text-text-sub-600">{строка}</span>}
      <Modal.Root open={окно || итог !== undefined} onOpenChange={(open) => !open && закрытьОкно()}>
        <Modal.Content>
          <Modal.Header title={`Закрыть период ${период.title}?`} />
          <Modal.Body
            className="flex flex-col gap-2 text-paragraph-sm text-text-strong-950"
            data-окно-закрытия=""
          >
            <ТелоЗакрытия
              итог={итог}
              предпросмотр={предпросмотр}
              ошибка={ошибкаПредпросмотра}
              повторить={повторитьПредпросмотр}
              перейти={onGoToPeriod}
            />
            <EarlierPress state={действие} />
            <RefusalLine text={действие.refusal} />
            <ServerRefusal error={действие.error} />
          </Modal.Body>
          <Modal.Footer>
            <Button.Root type="button" variant="neutral" mode="stroke" size="small" onClick={закрытьОкно}>
              {итог ? 'Закрыть окно' : 'Отмена'}
            </Button.Root>
            {мешает && (
              <Button.Root
                type="button"
                size="small"
                onClick={() => {
                  закрытьОкно();
                  onOpenReview();
                }}
              >
                Разобрать
              </Button.Root>
            )}
            {известен && !мешает && (
              <Button.Root
                type="button"
                size="small"
                onClick={подтвердить}
                aria-busy={действие.busy || undefined}
              >
                {действие.busy ? 'Закрываем…' : 'Закрыть период'}
              </Button.Root>
            )}
          </Modal.Footer>
        </Modal.Content>
      </Modal.Root>
    </div>
  );
}

function ТелоЗакрытия({
  итог,
  предпросмотр: п,
  ошибка,
  повторить,
  перейти,
}: {
  итог: CloseOut | undefined;
  предпросмотр: ClosePreviewOut | undefined;
  ошибка: unknown;
  повторить: (() => void) | undefined;
  перейти: (periodId: string) => void;
}) {
  if (итог) {
    return (
      <>
        <p role="status" data-итог-закрытия="">
          Период закрыт. Перенесено {formatKopecks(итог.carried_total)} по{' '}
          {countLabel(итог.carried_rows, СТРОКАМ)} на {countLabel(итог.carried_people, ЛЮДЯМ)} в период{' '}
          {итог.next_period_title}.
        </p>
        <p className="text-text-sub-600">
          В новом периоде эти деньги стоят отдельными строками без процента по исполнительному документу:
          удержание уже применили там, где деньги начислялись.
        </p>
        <Button.Root
          type="button"
          variant="neutral"
          mode="stroke"
          size="small"
          className="w-fit"
          onClick={() => перейти(итог.next_period_id)}
        >
          Перейти в период {итог.next_period_title}
        </Button.Root>
      </>
    );
  }
  if (!п) {
    if (ошибка != null) {
      return (
        <>
          <p>Не удалось посчитать, что перенесётся</p>
          <ErrorAlert error={ошибка} />
          {повторить && (
            <Button.Root
              type="button"
              variant="neutral"
              mode="stroke"
              size="small"
              className="w-fit"
              onClick={повторить}
            >
              Повторить
            </Button.Root>
          )}
        </>
      );
    }
    return <p className="text-text-sub-600">Считаем, что перенесётся. Это занимает мгновение.</p>;
  }
  if (п.blockers.length > 0) {
    return (
      <>
        <p>Закрыть пока нельзя, вот почему:</p>
        <ul className="list-disc pl-5" data-помехи="">
          {п.blockers.map((b) => (
            <li key={b}>{b}</li>
          ))}
        </ul>
        <p className="text-text-sub-600">
          Заведённый транш в закрытом периоде провести будет нечем — сторож базы не даст, и деньги повиснут
          заведёнными навсегда.
        </p>
      </>
    );
  }
  return (
    <>
      <p>
        Строк в периоде {п.rows_total}, погашено полностью {п.settled_rows}.
      </p>
      <p className="text-label-md" data-перенесётся="">
        Перенесётся {formatKopecks(п.carry_total)} по {countLabel(п.carry_rows, СТРОКАМ)} на{' '}
        {countLabel(п.carry_people, ЛЮДЯМ)} в период {п.next_period_title}.
      </p>
      {п.refused_rows > 0 && (
        <p>
          Отказов от переноса {п.refused_rows} на {formatKopecks(п.refused_total)} — эти деньги в новый период
          не уйдут.
        </p>
      )}
      {п.overpaid_rows > 0 && (
        <p className="text-warning-base">
          Переплат {п.overpaid_rows} на {formatKopecks(п.overpaid_total)} — они не переносятся, их разбирают
          вручную.
        </p>
      )}
      <p className="text-text-sub-600">
        После закрытия транши в этом периоде не заводятся и не проводятся. Переоткрыть может только
        администратор, и переоткрытие пишется в журнал.
      </p>
    </>
  );
}

/** "Закрыт · Лебедева Марина Сергеевна · 16.08.2026": the name and the day when known. */
export function меткаЗакрытия(период: Pick<OfficialPeriodOut, 'closed_by_name' | 'closed_at'>): string {
  const части = ['Закрыт'];
  if (период.closed_by_name) части.push(период.closed_by_name);
  const момент = период.closed_at ? Date.parse(период.closed_at) : Number.NaN;
  if (!Number.isNaN(момент)) части.push(formatDateDMY(new Date(момент)));
  return части.join(' · ');
}

function ReopenFace({ период, открыть }: { период: OfficialPeriodOut; открыть: Открытие }) {
  const право = can(
    useAuthStore((s) => s.permissions),
    REOPEN_PERMISSION,
  );
  const предпросмотр = useReopenPreview(период.id, право);
  const [окно, setОкно] = useState(false);
  const [основание, setОснование] = useState('');
  const [ошибка, setОшибка] = useState<string | null>(null);
  const действие = useOneAction(открыть, { remember: `official.reopen:${период.id}` });
  const отчёт: ReopenOut | undefined = открыть.data;
  const п = предпросмотр.data && !предпросмотр.isPlaceholderData ? предпросмотр.data : undefined;
  const можно = !отчёт && п !== undefined && п.blockers.length === 0 && !предпросмотр.isError;

  const закрытьОкно = () => {
    setОкно(false);
    действие.clear();
    открыть.reset();
  };
  const подтвердить = () =>
    действие.run(() => {
      const basis = основание.trim();
      setОшибка(basis.length < 3 ? ТЕКСТЫ_ЗАКРЫТИЯ.основание : null);
      return basis.length < 3 ? NOT_SENT : { version: период.version, basis };
    });

  return (
    <div className="flex items-center gap-2" data-полоса-закрытия="открытие">
      {период.status === 'closed' && (
        <span className="flex items-center gap-1 text-label-sm text-text-sub-600" data-метка-закрытия="">
          <RiLockLine className="size-4" aria-hidden />
          {меткаЗакрытия(период)}
        </span>
      )}
      {!право && (
        <span className="max-w-72 text-paragraph-xs text-text-sub-600">
          {ТЕКСТЫ_ЗАКРЫТИЯ.безПраваОткрыть}
        </span>
      )}
      {право && период.status === 'closed' && (
        <Button.Root type="button" variant="error" mode="stroke" size="small" onClick={() => setОкно(true)}>
          <Button.Icon as={RiArrowGoBackLine} />
          Переоткрыть
        </Button.Root>
      )}
      <Modal.Root open={окно || отчёт !== undefined} onOpenChange={(open) => !open && закрытьОкно()}>
        <Modal.Content>
          <Modal.Header title={`Переоткрыть период ${период.title}?`} />
          <Modal.Body
            className="flex flex-col gap-2 text-paragraph-sm text-text-strong-950"
            data-окно-открытия=""
          >
            {!отчёт &&
              (предпросмотр.isError ? (
                <>
                  <p>Не удалось выяснить, что вернётся при переоткрытии.</p>
                  <ErrorAlert error={предпросмотр.error} />
                  <p className="text-text-sub-600">
                    Пока это неизвестно, переоткрывать нельзя: откат тронул бы деньги, о которых мы сейчас
                    ничего не знаем. Обновите экран и попробуйте снова.
                  </p>
                </>
              ) : !п ? (
                <p className="text-text-sub-600">Считаем, что вернётся. Это занимает мгновение.</p>
              ) : п.blockers.length > 0 ? (
                <>
                  <p>Переоткрыть нельзя, вот почему:</p>
                  <ul className="list-disc pl-5" data-помехи="">
                    {п.blockers.map((b) => (
                      <li key={b}>{b}</li>
                    ))}
                  </ul>
                  {п.paid_people.length > 0 && (
                    <p>
                      По перенесённым строкам уже выплачивали: {п.paid_people.join(', ')} — всего{' '}
                      {formatKopecks(п.paid_total)}. Выданные деньги не откатываются ничем, а молчаливый откат
                      превратил бы выплату в фантом.
                    </p>
                  )}
                  <p className="text-text-sub-600">
                    Если суммы всё-таки неверны, снимите их сторно в том периоде, куда они перенеслись, — с
                    основанием, как любую денежную запись.
                  </p>
                </>
              ) : (
                <>
                  <p>
                    Вернётся {formatKopecks(п.carried_total)} по {countLabel(п.carried_rows, СТРОКАМ)}.
                  </p>
                  <p className="text-text-sub-600">
                    Откат идёт сторно, а не удалением: транш переноса гасится обратной записью, строка
                    переноса в следующем периоде обнуляется и получает пометку с вашим основанием.
                  </p>
                </>
              ))}
            {можно && (
              <TextField
                id={`основание-открытия-${период.id}`}
                label="Основание переоткрытия"
                required
                value={основание}
                onChange={setОснование}
                placeholder="ошиблись в сумме по двум людям, правим до сдачи ведомости"
                error={ошибка ?? fieldError(действие.error, 'basis')}
              />
            )}
            <EarlierPress state={действие} />
            <ServerRefusal error={действие.error} placed={можно ? ['basis'] : []} />
            {отчёт && (
              <p role="status" data-итог-открытия="">
                Период вернулся в работу. Отменено переносом {formatKopecks(отчёт.reverted_total)} по{' '}
                {countLabel(отчёт.reverted_rows, СТРОКАМ)} в следующем периоде.
              </p>
            )}
            <RefusalLine text={действие.refusal} />
          </Modal.Body>
          <Modal.Footer>
            <Button.Root type="button" variant="neutral" mode="stroke" size="small" onClick={закрытьОкно}>
              {отчёт ? 'Закрыть окно' : 'Отмена'}
            </Button.Root>
            {можно && (
              <Button.Root
                type="button"
                variant="error"
                size="small"
                onClick={подтвердить}
                aria-busy={действие.busy || undefined}
              >
                {действие.busy ? 'Переоткрываем…' : 'Переоткрыть'}
              </Button.Root>
            )}
          </Modal.Footer>
        </Modal.Content>
      </Modal.Root>
    </div>
  );
}
