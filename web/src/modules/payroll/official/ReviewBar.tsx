// The answer to the screen's first question, from the same answer as the grid: can the period be
// closed, and what is worth a look.
// Decisions:
// - Only unpaid tranches block closing (a closed period could never carry them out); carry,
//   overpayments and refusals are ordinary facts of a month and do not turn the answer into "no".
// - When there is nothing to check the words say so and no counter is shown: a zero reads as a
//   count that was never made.
// - A count or sum that cannot be read shows the marker in the sentence; an unreadable count of
//   unpaid tranches is never taken for "closing may go".
import { RiCheckboxCircleFill, RiErrorWarningFill } from '@remixicon/react';
import type { ReviewPanelOut } from '@/shared/api/endpoints/official';
import { countLabel } from '@/shared/text/plural';
import * as Button from '@/shared/ui/button';
import { NAME_BOX } from '@/shared/org/names';
import { запись, рублями, текстИлиПрочерк } from '../чтение';
import { показать, счёт } from '../sheets/чтение';
import { ТРАНШИ } from './TotalsBar';

export function ReviewBar({ review, onReview }: { review: ReviewPanelOut; onReview: () => void }) {
  запись(review, 'review');
  if (review.nothing_to_check === true) {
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
  // An unreadable count of unpaid tranches is not "nothing blocks": the line says it cannot be read.
  const мешает = review.unpaid_tranches !== 0;
  return (
    <div className="flex items-center gap-3 text-paragraph-sm text-text-strong-950" data-разбор="">
      {мешает ? (
        <RiErrorWarningFill className="size-5 shrink-0 text-warning-base" aria-hidden />
      ) : (
        <RiCheckboxCircleFill className="size-5 shrink-0 text-success-base" aria-hidden />
      )}
      <p className="min-w-0">
        {мешает ? (
          показать(
            () =>
              `Закрытию мешает: ${countLabel(счёт(review.unpaid_tranches, 'unpaid_tranches'), ТРАНШИ)} не проведено на ${рублями(review.unpaid_total, 'unpaid_total')}.`,
          )
        ) : (
          <>
            Закрывать можно.
            {показать(() => {
              const что = текстИлиПрочерк(review.summary, 'summary');
              return что ? (
                <span className="text-text-sub-600">
                  {' '}
                  Стоит посмотреть: <span className={NAME_BOX}>{что}</span>.
                </span>
              ) : null;
            })}
          </>
        )}
      </p>
      <Button.Root type="button" variant="neutral" mode="stroke" size="xxsmall" onClick={onReview}>
        Разобрать
      </Button.Root>
    </div>
  );
}
