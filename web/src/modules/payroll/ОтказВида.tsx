// The refusal a view of the section gives when it is opened by a link without its right.
// Decision: a refusal is a centred empty state with a lock, the reason and the next step in words,
// never a disabled screen: the tab is absent from the strip, but a link can still lead here.
import { RiLockLine } from '@remixicon/react';
import { EmptyState } from '@/shared/ui/screen-state';

export function ОтказВида({
  заголовок,
  описание,
  дальше,
}: {
  заголовок: string;
  описание: string;
  дальше: string;
}) {
  return (
    <div className="flex min-h-0 flex-1 items-center justify-center overflow-auto bg-bg-weak-50">
      <EmptyState
        icon={RiLockLine}
        title={заголовок}
        description={
          <>
            <p>{описание}</p>
            <p className="mt-2">{дальше}</p>
          </>
        }
      />
    </div>
  );
}
