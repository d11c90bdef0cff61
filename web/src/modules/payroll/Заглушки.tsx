// What the section shows where a screen or a panel is still to be built, the registration of such
// panels, and the refusal a screen gives when it is opened by a link without its right.
// Decisions:
// - A screen still to come names itself and what it will hold, over the whole area, and sends no
//   request: the tabs, addresses and panel stack of the section already work around it, and a
//   person who follows a link learns where they are instead of seeing a blank.
// - A panel still to come says so in its body under its real title; its address is already the
//   real one, so a link sent today opens the finished panel later.
// - A refusal is a centred empty state with a lock, the reason and the next step in words, never a
//   disabled screen: the tab is absent from the strip, but a link can still lead here.
import { RiLockLine, RiToolsLine } from '@remixicon/react';
import { registerPanel } from '@/layout/panel-registry';
import { EmptyState } from '@/shared/ui/screen-state';

export function ЭкранСобирается({ название, что }: { название: string; что: string }) {
  return (
    <div
      className="flex min-h-0 flex-1 items-center justify-center overflow-auto bg-bg-weak-50"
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

/** Registers panel kinds under their real titles, each body saying that it is still to come. */
export function зарегистрироватьЗаглушки(
  панели: ReadonlyArray<readonly [kind: string, title: string]>,
): void {
  for (const [kind, title] of панели) {
    registerPanel(kind, { title: () => title, render: () => <ПанельСобирается название={title} /> });
  }
}
