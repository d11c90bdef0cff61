// The review bar above the pay sheet: one sentence that says whether the sheet may go for approval
// and what needs attention first, with the way into the review panel and to the tariffs.
// Decisions:
// - Exactly one of three forms: not yet calculated (an information icon, never a green tick: the
//   amounts are unknown, not zero), nothing to check (a sentence of its own, never a count of
//   zero), or what to sort out, with the counts from the server's flags.
// - «Заполнить тариф» comes before «Разобрать» and stands on a partly calculated sheet too:
//   refilling tariffs is the one thing a recalculation cannot do.
import { RiCheckboxCircleFill, RiErrorWarningFill, RiInformationFill } from '@remixicon/react';
import * as Button from '@/shared/ui/button';
import { словаРазбора, type SheetReview } from './итоги';

export function ReviewBar({
  review,
  onOpen,
  onTariffs,
}: {
  review: SheetReview;
  onOpen: () => void;
  onTariffs?: () => void;
}) {
  const с = словаРазбора(review, onTariffs !== undefined);
  const Icon =
    с.вид === 'не-считали'
      ? RiInformationFill
      : с.вид === 'чисто'
        ? RiCheckboxCircleFill
        : RiErrorWarningFill;
  const цвет =
    с.вид === 'не-считали'
      ? 'text-information-base'
      : с.вид === 'чисто'
        ? 'text-success-base'
        : 'text-warning-base';
  return (
    <div
      className="flex items-center gap-3 border-b border-stroke-soft-200 bg-bg-weak-50 px-5 py-2.5 text-paragraph-sm text-text-strong-950"
      data-разбор={с.вид}
    >
      <Icon className={`size-5 shrink-0 ${цвет}`} aria-hidden />
      <p className="min-w-0 flex-1">
        {с.вид === 'замечания' ? (
          <>
            {с.главное}
            {с.дальше && <span className="text-text-sub-600"> — {с.дальше}</span>}.
          </>
        ) : (
          <>
            {с.главное}
            {с.дальше && <span className="ml-2 text-text-sub-600">{с.дальше}</span>}
          </>
        )}
      </p>
      {с.заполнитьТариф && (
        <Button.Root type="button" variant="neutral" mode="stroke" size="xxsmall" onClick={onTariffs}>
          Заполнить тариф
        </Button.Root>
      )}
      {с.разобрать && (
        <Button.Root type="button" variant="neutral" mode="stroke" size="xxsmall" onClick={onOpen}>
          Разобрать
        </Button.Root>
      )}
    </div>
  );
}
