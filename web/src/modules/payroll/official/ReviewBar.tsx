// The answer to the screen's first question, from the same answer as the grid: can the period be
// closed, and what is worth a look.
// Decisions:
// - Only unpaid tranches block closing (a closed period could never carry them out); carry,
//   overpayments and refusals are ordinary facts of a month and do not turn the answer into "no".
// - When there is nothing to check the words say so and no counter is shown: a zero reads as a
//   count that was never made.
import { RiCheckboxCircleFill, RiErrorWarningFill } from '@remixicon/react';
import type { ReviewPanelOut } from '@/shared/api/endpoints/official';
import { formatRubles } from '@/shared/money/format';
import { countLabel } from '@/shared/text/plural';
import * as Button from '@/shared/ui/button';
import { ТРАНШИ } from './TotalsBar';

export function ReviewBar({ review, onReview }: { review: ReviewPanelOut; onReview: () => void }) {
  if (review.nothing_to_check) {
    return (
      <div className="flex items-center gap-2 text-paragraph-sm text-text-strong-950" data-разбор="">
        <RiCheckboxCircleFill className="size-5 shrink-0 text-success-base" aria-hidden />
        <p>
          Закрывать можно: ни непроведённых траншей, ни переплат, ни отказов от переноса, ни строк без
          реквизитов.
        </p>
      </div>
    );
  }
  const мешает = review.unpaid_tranches > 0;
  return (
    <div className="flex items-center gap-3 text-paragraph-sm text-text-strong-950" data-разбор="">
      {мешает ? (
        <RiErrorWarningFill className="size-5 shrink-0 text-warning-base" aria-hidden />
      ) : (
        <RiCheckboxCircleFill className="size-5 shrink-0 text-success-base" aria-hidden />
      )}
      <p className="min-w-0">
        {мешает ? (
          `Закрытию мешает: ${countLabel(review.unpaid_tranches, ТРАНШИ)} не проведено на ${formatRubles(review.unpaid_total)}.`
        ) : (
          <>
            Закрывать можно.
            <span className="text-text-sub-600"> Стоит посмотреть: {review.summary}.</span>
          </>
        )}
      </p>
      <Button.Root type="button" variant="neutral" mode="stroke" size="xxsmall" onClick={onReview}>
        Разобрать
      </Button.Root>
    </div>
  );
}
