// The one tab strip of the section, for its views and for the person card's tabs: tabs as wide as
// their words, scrolling sideways with arrows only when there is something to scroll (the kit's
// card strip), never a segmented control, whose equal shares let a long title overlap its
// neighbour. Choosing the current tab does nothing.
import { CardTabTrigger, CardTabsList } from '@/shared/ui/card-tabs';
import * as TabMenu from '@/shared/ui/tab-menu-horizontal';

export interface Вкладка<V extends string> {
  value: V;
  title: string;
}

export function ПолосаВкладок<V extends string>({
  value,
  вкладки,
  подпись,
  onChange,
}: {
  value: V;
  вкладки: readonly Вкладка<V>[];
  подпись: string;
  onChange: (value: V) => void;
}) {
  return (
    <TabMenu.Root
      value={value}
      onValueChange={(next) => {
        const найдена = вкладки.find((в) => в.value === next);
        if (найдена && найдена.value !== value) onChange(найдена.value);
      }}
    >
      <CardTabsList подпись={подпись}>
        {вкладки.map((в) => (
          <CardTabTrigger key={в.value} value={в.value}>
            {в.title}
          </CardTabTrigger>
        ))}
      </CardTabsList>
    </TabMenu.Root>
  );
}
