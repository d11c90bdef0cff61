// The body of a card tab whose content is not in the program yet: the tab's trigger already stands
// in its place among the eight, and its body says plainly that there is nothing here yet, so an
// empty area is never taken for a failed load.
import { RiTimeLine } from '@remixicon/react';
import { EmptyState } from '@/shared/ui/screen-state';

export function ЗаготовкаВкладки({ название, что }: { название: string; что: string }) {
  return (
    <div className="p-5 узко:p-4">
      <EmptyState
        icon={RiTimeLine}
        title={`Вкладка «${название}» пока пуста`}
        description={`Здесь будут ${что}. Они появятся в одном из ближайших обновлений программы.`}
      />
    </div>
  );
}
