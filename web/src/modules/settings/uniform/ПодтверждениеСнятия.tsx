// The confirmation of taking a uniform item out of issue, drawn in the item's row.
// Decisions:
// - It stands in the row, not in a dialog: the removal is reversible, and dialogs are kept for
//   what cannot be undone.
// - It names how many times the item was issued: an item never issued is simply removed from the
//   choice; one issued before cannot be erased, since its name stands in those people's debts.
// - The press is remembered by the item: closed while the write travelled, opened again it says
//   what became of it.
import type { UniformItem } from '@/shared/api/endpoints/losses';
import { readCount, readText } from '@/shared/api/types';
import { useOneAction } from '@/shared/forms';
import { isolate } from '@/shared/text/isolate';
import { countLabel } from '@/shared/text/plural';
import * as Button from '@/shared/ui/button';
import { Outcome } from '../components/Outcome';
import { ЕЩЁ_ИДЁТ, useClearOnLeave } from '../press';
import { useSetUniformItemActive } from '../queries';

const РАЗ = ['раз', 'раза', 'раз'] as const;

export function ПодтверждениеСнятия({ позиция: п, закрыть }: { позиция: UniformItem; закрыть: () => void }) {
  const выдача = useOneAction(useSetUniformItemActive(), {
    remember: `uniform.remove:${п.id}`,
    pendingText: ЕЩЁ_ИДЁТ,
  });
  useClearOnLeave(выдача.clear);
  const n = п.issues_count == null ? 0 : readCount(п.issues_count, 'issues_count');
  const title = isolate(readText(п.title, 'title'));
  const убрать = () =>
    выдача.run(() => ({ id: п.id, title: п.title, is_active: false }), { onSuccess: закрыть });
  return (
    <div
      className="flex flex-col gap-2 rounded-xl bg-bg-weak-50 p-4"
      role="group"
      aria-label={`Убрать «${title}»`}
    >
      {n === 0 ? (
        <>
          <p className="text-paragraph-sm text-text-strong-950">
            «{title}» ещё никому не выдавали. Уберём из справочника: при выдаче её больше не предложат.
          </p>
          <p className="text-paragraph-xs text-text-sub-600">
            Передумаете — вернёте её здесь же, строкой «Убрано из выдачи» под списком.
          </p>
        </>
      ) : (
        <>
          <p className="text-paragraph-sm text-text-strong-950">
            «{title}» выдавали {countLabel(n, РАЗ)}. Стереть совсем нельзя: её название стоит в долгах этих
            людей, и они остались бы с суммой без предмета.
          </p>
          <p className="text-paragraph-xs text-text-sub-600">
            Уберём из выбора: новые выдачи по ней делать будет нельзя, история и долги останутся как есть.
            Вернуть можно здесь же.
          </p>
        </>
      )}
      <div className="flex flex-wrap gap-2">
        <Button.Root
          type="button"
          variant="error"
          size="xsmall"
          aria-busy={выдача.pending || undefined}
          onClick={убрать}
        >
          {выдача.pending ? 'Убираем…' : n === 0 ? 'Убрать' : 'Убрать из выбора'}
        </Button.Root>
        <Button.Root type="button" variant="neutral" mode="stroke" size="xsmall" onClick={закрыть}>
          Не убирать
        </Button.Root>
      </div>
      <Outcome action={выдача} />
    </div>
  );
}
