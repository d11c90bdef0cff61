// The confirmation of removing a user account, opened from the account's «Ещё» menu in the users
// block. It names the consequences instead of asking whether the person is sure, and asks no
// written basis: removing ten training accounts in a row must stay easy.
// Decisions:
// - The dialog holds no state: its owner opens it (`кого`), tells it that the removal is on its
//   way (`идёт`) and what failed (`ошибка`), and closes it. Every way of closing calls `закрыть`.
// - While the removal is on its way the confirm button says so and a second press is refused in
//   words by the owner's `убрать`; the dialog stays open until the owner closes it.
// - The name stands as its own phrase ("{name}, вход «login»"): surnames are not declined here.
import { RiDeleteBinLine } from '@remixicon/react';
import * as Button from '@/shared/ui/button';
import { ErrorAlert } from '@/shared/ui/error-alert';
import * as Modal from '@/shared/ui/modal';
import { Отказ } from './components/Отказ';

export const ПОСЛЕДСТВИЯ_УДАЛЕНИЯ = [
  'Запись пропадёт из списка.',
  'Имя входа освободится: его сразу можно выдать другому человеку.',
  'Код для телефона, если он у человека на руках, перестанет работать. Открытые окна программы закроются.',
  'Всё, что человек делал раньше, останется: деньги, ведомости, переписка и журнал. Без этого цифры перестали бы сходиться.',
] as const;

export interface УдалениеУчётнойЗаписиProps {
  кого: { display_name: string; login: string } | null;
  идёт: boolean;
  ошибка: unknown;
  /** A refusal in words, such as a second press while the removal is on its way. */
  отказ?: string | null;
  закрыть: () => void;
  убрать: () => void;
}

export function AccountRemovalDialog({
  кого,
  идёт,
  ошибка,
  отказ,
  закрыть,
  убрать,
}: УдалениеУчётнойЗаписиProps) {
  return (
    <Modal.Root open={кого !== null} onOpenChange={(open) => !open && закрыть()}>
      <Modal.Content className="max-w-[28rem]">
        <Modal.Header
          icon={RiDeleteBinLine}
          title="Убрать учётную запись?"
          description={
            кого
              ? `${кого.display_name}, вход «${кого.login}». Вернуть запись этим экраном будет нельзя.`
              : undefined
          }
        />
        <Modal.Body className="flex flex-col gap-3 text-paragraph-sm text-text-strong-950">
          <ul className="flex list-disc flex-col gap-1.5 pl-5">
            {ПОСЛЕДСТВИЯ_УДАЛЕНИЯ.map((строка) => (
              <li key={строка}>{строка}</li>
            ))}
          </ul>
          <p className="text-text-sub-600">
            Если человек уезжает и вернётся, лучше не убирать его, а закрыть доступ: тогда имя входа остаётся
            за ним.
          </p>
          <Отказ текст={отказ} />
          {ошибка !== null && ошибка !== undefined && <ErrorAlert error={ошибка} />}
        </Modal.Body>
        <Modal.Footer>
          <Button.Root
            type="button"
            variant="neutral"
            mode="stroke"
            size="small"
            className="flex-1"
            onClick={закрыть}
          >
            Отмена
          </Button.Root>
          <Button.Root
            type="button"
            variant="error"
            size="small"
            className="flex-1"
            aria-busy={идёт || undefined}
            onClick={убрать}
          >
            {идёт ? 'Убираем…' : 'Убрать из системы'}
          </Button.Root>
        </Modal.Footer>
      </Modal.Content>
    </Modal.Root>
  );
}

export { AccountRemovalDialog as УдалениеУчётнойЗаписи };
