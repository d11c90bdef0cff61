// The screen of an address the route table does not know (three segments, or four whose third is
// not "r"), shown inside the shell so the rail stays and one press leads on.
import { RiCompassLine } from '@remixicon/react';
import { EmptyState } from '@/shared/ui/screen-state';

export function NotFoundScreen() {
  return (
    <div className="flex h-full min-h-0 flex-1 items-center justify-center overflow-auto bg-bg-weak-50">
      <EmptyState
        icon={RiCompassLine}
        title="Страница не найдена"
        description="Такого адреса в системе нет. Проверьте ссылку или откройте стартовый экран через полосу разделов слева."
      />
    </div>
  );
}
