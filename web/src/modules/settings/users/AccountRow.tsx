// One account's row in the users block: the name and details lines, the roles line or its
// editor, the phone-code boxes, the pass-phrase editor, the employee-card chooser and a site
// senior's sites, with the account's «Ещё» menu.
// Decisions:
// - The row draws only what the person may do (`./права`); a removed account has no actions.
// - The answers to a press on this row stand in this row, never in a strip above the list: at the
//   bottom of a long list a strip above is off screen. The panel says which row pressed last, and
//   only that row shows its failure.
// - Each line reads its own fields where it draws them: an account that spoils one line shows the
//   marker in that line and the rest of the row stands.
import { RiSmartphoneLine } from '@remixicon/react';
import type { RoleOut, UserOut } from '@/shared/api/endpoints/users';
import { readList } from '@/shared/api/types';
import { RefusalLine, ServerRefusal, type ActionState } from '@/shared/forms';
import { isolate } from '@/shared/text/isolate';
import { МенюДействий } from '@/shared/ui/action-menu';
import * as Button from '@/shared/ui/button';
import { RowCheckbox } from '@/shared/ui/row-checkbox';
import { drawOr } from '@/shared/ui/unreadable';
import { ServerText } from '@/layout/server-record';
import { ИтогОтзыва, КодВСтроке, type ВыданныйКод } from './Коды';
import {
  имяВСтроке,
  имяУчётной,
  подробностиСтроки,
  пунктыМеню,
  состояниеСтроки,
  строкаРолей,
  ТЕКСТЫ_ПОЛЬЗОВАТЕЛЕЙ,
  убрана,
  type Возможности,
} from './права';
import type { СписокСчёта } from './правки';
import { RolesEditor } from './RolesEditor';
import { SeniorSites } from './SeniorSites';
import { ВыборКарточки } from './ВыборКарточки';
import { PhraseEditor } from './PhraseEditor';

export interface AccountRowProps {
  u: UserOut;
  в: Возможности;
  роли: readonly RoleOut[];
  своя: boolean;
  вПачке: boolean;
  отмечена: boolean;
  отметить: (v: boolean) => void;
  ролиОткрыты: boolean;
  карточкаОткрыта: boolean;
  фразаОткрыта: boolean;
  незашифровано: boolean;
  /** A refused tick of roles or chats in this row. */
  сбой: unknown;
  /** The row's own press: its latch, refusal and failure. */
  действие: ActionState;
  /** Whether the panel's last action was on this row (only its failure is shown). */
  последняя: boolean;
  подсказка: string | null;
  отзыв: number | null;
  код: ВыданныйКод | null;
  закрытьКод: () => void;
  датьКод: () => void;
  поставить: (поле: СписокСчёта, код: string, включить: boolean) => void;
  поставитьОбъект: (siteId: string, включить: boolean) => void;
  связать: (employeeId: string | null) => void;
  закрытьФразу: () => void;
  действия: Parameters<typeof пунктыМеню>[3];
}

/** One account in the list: its lines, its own press and the editors opened in it. */
export function AccountRow(p: AccountRowProps) {
  const { u, в } = p;
  const живая = !убрана(u);
  const сДействиями = в.действия && живая;
  const пункты = сДействиями
    ? пунктыМеню(
        u,
        в,
        { своя: p.своя, ролиОткрыты: p.ролиОткрыты, карточкаОткрыта: p.карточкаОткрыта },
        p.действия,
      )
    : [];
  const рольСтроки = строкаРолей(u, p.роли);
  const имя = имяУчётной(u);
  return (
    <div className="flex flex-col gap-2">
      <div className="flex items-start gap-3">
        {p.вПачке && живая && (
          <RowCheckbox
            id={`bulk-${u.id}`}
            label={`Выбрать: ${isolate(имя)}`}
            checked={p.отмечена}
            onCheckedChange={p.отметить}
          />
        )}
        <div className="flex min-w-0 flex-1 flex-col gap-0.5">
          <p className="text-label-sm text-text-strong-950 [overflow-wrap:anywhere]" data-имя-учётной>
            {drawOr(
              () => (
                <ServerText>{имяВСтроке(u)}</ServerText>
              ),
              undefined,
              u.id,
            )}
            {drawOr(() => состояниеСтроки(u), undefined, u.id)}
          </p>
          <p
            className="text-paragraph-xs text-text-sub-600 [overflow-wrap:anywhere]"
            data-подробности-учётной
          >
            {drawOr(() => подробностиСтроки(u), undefined, u.id)}
          </p>
        </div>
        {сДействиями && (
          <div className="flex shrink-0 items-center gap-2">
            {в.коды && (
              <Button.Root type="button" variant="neutral" mode="stroke" size="xxsmall" onClick={p.датьКод}>
                <Button.Icon as={RiSmartphoneLine} />
                {u.invite_live ? 'Заменить код' : 'Дать код'}
              </Button.Root>
            )}
            <МенюДействий подпись={имя} пункты={пункты} />
          </div>
        )}
      </div>
      <RefusalLine text={p.действие.refusal} />
      {p.последняя && <ServerRefusal error={p.действие.error} />}
      <ServerRefusal error={p.сбой} />
      <RefusalLine text={p.подсказка} />
      {p.отзыв !== null && <ИтогОтзыва сколько={p.отзыв} />}
      {p.код && <КодВСтроке код={p.код} закрыть={p.закрытьКод} />}
      {p.ролиОткрыты && в.менять && живая ? (
        <RolesEditor u={u} роли={p.роли} поставить={p.поставить} />
      ) : (
        <p
          className={
            рольСтроки ? 'text-paragraph-xs text-text-sub-600' : 'text-paragraph-xs text-warning-base'
          }
          data-роли
        >
          {рольСтроки ?? ТЕКСТЫ_ПОЛЬЗОВАТЕЛЕЙ.ролейНет}
        </p>
      )}
      {p.фразаОткрыта && в.менять && живая && (
        <PhraseEditor
          userId={u.id}
          login={u.login}
          незашифровано={p.незашифровано}
          закрыть={p.закрытьФразу}
        />
      )}
      {p.карточкаОткрыта && в.менять && живая && (
        <div className="flex flex-col gap-2 rounded-xl bg-bg-weak-50 p-3" data-редактор-карточки>
          <ВыборКарточки
            id={`card-${u.id}`}
            значение={u.employee_id ?? null}
            выбрать={(id) => p.связать(id)}
            подсказка="По этой связи человек видит СВОИ данные: расчётный лист охраннику, подотчёт старшему. Без неё он войдёт и не увидит ничего."
          />
          {u.employee_id && (
            <Button.Root
              type="button"
              variant="neutral"
              mode="stroke"
              size="xxsmall"
              className="self-start"
              onClick={() => p.связать(null)}
            >
              Отвязать карточку
            </Button.Root>
          )}
        </div>
      )}
      {в.менять && живая && readList(u.roles).includes('field_manager') && (
        <SeniorSites u={u} поставить={p.поставитьОбъект} />
      )}
    </div>
  );
}
