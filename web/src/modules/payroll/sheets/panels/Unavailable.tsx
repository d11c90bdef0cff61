// A block that cannot be offered because what it stands on did not arrive: the reason in words and
// a retry that reads it again.
// Decisions:
// - Nothing is offered over an unknown count: a list or form drawn over a failed read would be
//   false exactly where the person decides.
import { RiRefreshLine } from '@remixicon/react';
import * as Button from '@/shared/ui/button';

export function Unavailable({ текст, повторить }: { текст: string; повторить: () => void }) {
  return (
    <div className="flex flex-col items-start gap-2" data-недоступно="">
      <p className="text-paragraph-sm text-text-strong-950">{текст}</p>
      <Button.Root type="button" variant="neutral" mode="stroke" size="xsmall" onClick={повторить}>
        <Button.Icon as={RiRefreshLine} />
        Повторить
      </Button.Root>
    </div>
  );
}
