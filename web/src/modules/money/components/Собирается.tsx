// What the section shows where a view or a panel is still to be built.
// Decisions:
// - A view still to come names itself and what it will hold and sends no request: the tab strip,
//   the address and the panel stack already work around it, and a person who follows a link
//   learns where he is instead of seeing a blank.
// - A panel still to come says so under its real title; its address is already the real one, so a
//   link sent today opens the finished panel later.
import { RiToolsLine } from '@remixicon/react';
import { EmptyState } from '@/shared/ui/screen-state';

export function ВидСобирается({ название, что }: { название: string; что: string }) {
  return (
    <div
      className="flex min-h-0 min-w-0 flex-1 items-center justify-center overflow-auto bg-bg-weak-50"
      data-заглушка=""
    >
      <EmptyState
        icon={RiToolsLine}
        title={`«${название}» ещё собирается`}
        description={`Здесь будет ${что}. Вкладка и её адрес уже настоящие: ссылка откроет этот же экран, когда он будет готов.`}
      />
    </div>
  );
}

export function ПанельСобирается({ название }: { название: string }) {
  return (
    <p className="text-paragraph-sm text-text-sub-600" data-заглушка="">
      Панель «{название}» ещё собирается. Адрес уже настоящий: ссылка откроет эту же панель, когда она будет
      готова.
    </p>
  );
}
