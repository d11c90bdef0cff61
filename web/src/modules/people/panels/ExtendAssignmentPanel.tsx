// The panel "Продление назначения" (`asgn-extend:<assignment id>`): the same assignment gets a new
// last day, or none; tariff, history and first-shift mark stay, no second assignment appears.
// Decisions:
// - Assignment and person are read from the card under the panel, under its own keys; opened
//   elsewhere, both are unknown, the panel speaks generally and the server decides.
// - The rule that offers the button decides here too: impossible means only the reason, no form.
// - "По" starts empty (no end), the one choice "Закрыть" can undo; for a fired person dismissed
//   after the end it starts at the dismissal day, applied once if the card comes late and nothing
//   is typed.
// - The same day, an earlier one, a day past a known dismissal or a half-typed date is refused.
// - 409 `busy_elsewhere` offers "Продлить всё равно" (the request confirmed); an edit drops it.
//   It is offered only over a request this opening sent, which it repeats: told on reopening, the
//   refusal of a press sent before the close once offered it with nothing to confirm, and its press
//   went out plain and was refused again.
// - No key and no basis: the server takes the same day silently. The press outlives the panel
//   (`people.extend:<assignment id>`).
// - Success without warnings closes with a toast; with warnings the panel stays and says them.
import { RiCheckboxCircleFill, RiErrorWarningFill } from '@remixicon/react';
import { useEffect, useRef, useState } from 'react';
import { ЗАНЯТ_НА_ДРУГОМ_ПОСТУ, type AssignmentOut, type ExtendIn } from '@/shared/api/endpoints/people';
import type { PanelContentProps } from '@/layout/panel-registry';
import { useAuthStore } from '@/shared/auth/store';
import { ApiError } from '@/shared/errors/api-error';
import {
  давноКончилось,
  датаПоНедописана,
  ДАТА_ПО_НЕДОПИСАНА,
  последствиеДатыПо,
  разрывБольшеМесяца,
  вСозданнуюВедомость,
} from '@/shared/people/последний-день';
import { fieldError, NOT_SENT, PanelForm, useOneAction } from '@/shared/forms';
import { can } from '@/shared/rbac/permissions';
import { formatDateOnly, formatDayAfter } from '@/shared/time/format';
import * as Alert from '@/shared/ui/alert';
import * as Button from '@/shared/ui/button';
import { DateField, todayIso } from '@/shared/ui/date-field';
import { drawOr } from '@/shared/ui/unreadable';
import { WarningsNotice } from '../components/AssignmentResult';
import { ПРАВО_ПРАВКИ } from '../dictionaries';
import { дата, текстОбязателен, ТекстСервера } from '../показ';
import { useAssignmentInOpenCard, useExtendAssignmentMutation } from '../queries';
import { отказПоДате, пределУвольнения, почемуНельзяПродлить } from '../продление';

export const ТЕКСТЫ_ПРОДЛЕНИЯ = {
  отказБезПрава:
    'Продлевать назначения может тот, у кого есть право на правку карточек: кадры, финансовый отдел, администратор. Попросите администратора выдать его.',
  безПрава:
    'Права на правку карточек у вас нет: форму можно заполнить, но продление не сохранится. Право выдаёт администратор.',
  ждём: 'Назначение уже продлевается, ждём ответ сервера. Второй запрос не отправляем.',
  неизвестно:
    'Назначение открыто по ссылке, без карточки человека: что с ним сейчас, проверит сервер при продлении.',
  всёРавно: 'Продлить всё равно',
} as const;

/** What the extension does, in one sentence, before the pay-sheet sentence. */
export function чтоБудет(датаКонца: string | null | undefined, сегодня: string): string {
  if (!датаКонца)
    return 'Человек вернётся в табель этого поста со дня после прежнего последнего, по тому же тарифу; второго назначения не появится.';
  if (датаКонца < сегодня)
    return `С ${formatDayAfter(датаКонца)} человек снова будет в табеле этого поста, по тому же тарифу; второго назначения не появится.`;
  return `Человек останется в табеле этого поста и после ${formatDateOnly(датаКонца)}, по тому же тарифу; второго назначения не появится.`;
}

/** The hint under "По". */
export function подсказкаПо(по: string, предел: string | null): string {
  const последствие = последствиеДатыПо(по);
  if (предел) {
    const граница = `Человек уволен ${formatDateOnly(предел)}: продлить можно не дальше этого дня.`;
    return последствие ? `${последствие} ${граница}` : граница;
  }
  if (!последствие)
    return 'Пустое поле значит «без даты окончания»: человек будет на посту, пока назначение не закроют кнопкой «Закрыть». Так продление можно отыграть.';
  return `${последствие} Сдвинуть этот день раньше потом будет нечем: если не уверены, оставьте поле пустым.`;
}

function Что({ a }: { a: AssignmentOut | undefined }) {
  if (!a) return <p className="text-paragraph-sm text-text-sub-600">{ТЕКСТЫ_ПРОДЛЕНИЯ.неизвестно}</p>;
  return (
    <p className="text-label-sm text-text-strong-950">
      <ТекстСервера>
        {drawOr(() => текстОбязателен(a.site_name), 'site_name', a.id)} ·{' '}
        {drawOr(() => текстОбязателен(a.post_name), 'post_name', a.id)}
        {drawOr(
          () => {
            const по = дата(a.date_to ?? null);
            return по ? `, сейчас по ${по}` : '';
          },
          'date_to',
          a.id,
        )}
      </ТекстСервера>
    </p>
  );
}

export function ExtendAssignmentPanel({ id, onClose }: PanelContentProps) {
  const { assignment, employee } = useAssignmentInOpenCard(id);
  const можно = can(
    useAuthStore((s) => s.permissions),
    ПРАВО_ПРАВКИ,
  );
  const продлить = useExtendAssignmentMutation();
  const action = useOneAction(продлить, {
    pendingText: ТЕКСТЫ_ПРОДЛЕНИЯ.ждём,
    remember: `people.extend:${id}`,
  });
  const [по, setПо] = useState('');
  const [набрано, setНабрано] = useState('');
  const [ошибкаПоля, setОшибкаПоля] = useState<string | null>(null);
  const [итог, setИтог] = useState<AssignmentOut | null>(null);
  const [запрос, setЗапрос] = useState<ExtendIn | null>(null);
  const тронуто = useRef(false);
  const предел = assignment ? пределУвольнения(assignment, employee) : null;

  useEffect(() => {
    if (предел && !тронуто.current) {
      тронуто.current = true;
      setПо(предел);
    }
  }, [предел]);

  const причина = почемуНельзяПродлить(assignment, employee);
  if (причина) {
    return (
      <div className="flex flex-col gap-4">
        <Что a={assignment} />
        <Alert.Root variant="lighter" status="warning" size="small">
          <Alert.Icon as={RiErrorWarningFill} />
          {причина}
        </Alert.Root>
        <div>
          <Button.Root type="button" variant="neutral" mode="stroke" size="small" onClick={onClose}>
            Закрыть
          </Button.Root>
        </div>
      </div>
    );
  }

  if (итог) {
    return (
      <div className="flex flex-col gap-4">
        <Alert.Root variant="lighter" status="success" size="small">
          <Alert.Icon as={RiCheckboxCircleFill} />
          {drawOr(
            () => {
              const по = дата(итог.date_to ?? null);
              return по
                ? `Назначение продлено: теперь последний день ${по}.`
                : 'Назначение продлено: теперь без даты окончания.';
            },
            'date_to',
            итог.id,
          )}
        </Alert.Root>
        <WarningsNotice warnings={итог.warnings} сделано="Назначение уже продлено" />
        <div>
          <Button.Root type="button" variant="primary" mode="filled" size="small" onClick={onClose}>
            Готово
          </Button.Root>
        </div>
      </div>
    );
  }

  const нажать = (подтверждено: boolean) => {
    if (!можно) return action.refuse(ТЕКСТЫ_ПРОДЛЕНИЯ.отказБезПрава);
    action.run(
      () => {
        let body: ExtendIn;
        if (подтверждено && запрос) body = { ...запрос, confirm_busy_elsewhere: true };
        else {
          const новый = по || null;
          const нельзя = датаПоНедописана(по, набрано)
            ? ДАТА_ПО_НЕДОПИСАНА
            : отказПоДате(новый, assignment?.date_to, предел);
          setОшибкаПоля(нельзя);
          if (нельзя) return NOT_SENT;
          body = { date_to: новый };
        }
        setЗапрос(body);
        return { assignmentId: id, body, ...(assignment ? { было: assignment.date_to } : {}) };
      },
      {
        onSuccess: (a) => {
          if (a && (a.warnings?.length ?? 0) > 0) setИтог(a);
          else onClose();
        },
      },
    );
  };

  const ошибка = action.error;
  const занят = ApiError.is(ошибка) && ошибка.code === ЗАНЯТ_НА_ДРУГОМ_ПОСТУ && запрос !== null;
  const сегодня = todayIso();
  const давно = assignment?.date_to && разрывБольшеМесяца(assignment.date_to, сегодня);

  return (
    <div className="flex flex-col gap-4">
      <Что a={assignment} />
      <p className="text-paragraph-sm text-text-sub-600">
        {чтоБудет(assignment?.date_to, сегодня)} {вСозданнуюВедомость('человек')}
      </p>
      <PanelForm
        label="Продление назначения"
        action={action}
        onSubmit={() => нажать(false)}
        onCancel={onClose}
        noRight={
          можно ? null : { warning: ТЕКСТЫ_ПРОДЛЕНИЯ.безПрава, refusal: ТЕКСТЫ_ПРОДЛЕНИЯ.отказБезПрава }
        }
        fields={['date_to']}
        errorAction={
          занят ? (
            <Button.Root
              type="button"
              variant="neutral"
              mode="stroke"
              size="xsmall"
              onClick={() => нажать(true)}
            >
              {ТЕКСТЫ_ПРОДЛЕНИЯ.всёРавно}
            </Button.Root>
          ) : undefined
        }
        submitText="Продлить"
        busyText="Продлеваем…"
      >
        {давно && (
          <Alert.Root variant="lighter" status="warning" size="small">
            <Alert.Icon as={RiErrorWarningFill} />
            {давноКончилось(assignment!.date_to!)}
          </Alert.Root>
        )}
        <DateField
          id={`продление-по-${id}`}
          label="По"
          value={по}
          onChange={(iso, typed) => {
            тронуто.current = true;
            setПо(iso);
            setНабрано(typed);
            setОшибкаПоля(null);
            if (!action.busy) {
              action.clear();
              setЗапрос(null);
            }
          }}
          error={ошибкаПоля ?? fieldError(ошибка, 'date_to')}
          hint={подсказкаПо(по, предел)}
        />
      </PanelForm>
    </div>
  );
}
