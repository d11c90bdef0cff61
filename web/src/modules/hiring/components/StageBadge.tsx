// The badge of a funnel stage: its title in its colour; a code outside the eight shows as it came,
// in grey, so a new stage of the service is seen rather than hidden.
import * as Badge from '@/shared/ui/badge';
import { candidateStatusColor, candidateStatusTitle } from '../dictionaries';

export function StageBadge({ status }: { status: string }) {
  return (
    <Badge.Root variant="lighter" size="medium" color={candidateStatusColor(status)} data-этап={status}>
      {candidateStatusTitle(status)}
    </Badge.Root>
  );
}
