// The badge of a change or a verdict beside a large figure: red for bad, green for good, grey for
// level, always in the light style. Colour carries meaning or is not used.
import * as Badge from '@/shared/ui/badge';
import type { МеткаДельты, ТонДельты } from './дельта';

const ЦВЕТ: Record<ТонДельты, 'red' | 'green' | 'gray'> = { плохо: 'red', хорошо: 'green', ровно: 'gray' };

export function БейджТона({ text, tone }: МеткаДельты) {
  return (
    <Badge.Root variant="light" color={ЦВЕТ[tone]} size="medium" data-тон={tone}>
      {text}
    </Badge.Root>
  );
}
