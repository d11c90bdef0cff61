// The badge of a funnel stage: its title in its colour; a code outside the eight shows as it came,
// in grey, so a new stage of the service is seen rather than hidden. A stage that is no code at
// all (null, a number) is unreadable: the marker takes its place.
import * as Badge from '@/shared/ui/badge';
import { candidateStatusColor, candidateStatusTitle } from '../dictionaries';
import { serviceCode, drawField } from './read-fields';

export function StageBadge({ status }: { status: unknown }) {
  return drawField(() => <StageTitle status={serviceCode(status, 'status')} />, undefined);
}

function StageTitle({ status }: { status: string }) {
  return (
    <Badge.Root variant="lighter" size="medium" color={candidateStatusColor(status)} data-этап={status}>
      {candidateStatusTitle(status)}
    </Badge.Root>
  );
}
