// The update bar at the bottom of the window: "Готова новая версия …" with "Обновить" and
// "Позже", shown once a newer version is downloaded (or, on the tablet, out in the store).
// Decisions:
// - It stands above the router, below the routed screens (the root lays it out): updates are found
//   on the sign-in screen too, after a session expired overnight. Its own row under the content,
//   never over it: the footers of lists hold the bulk actions about money. At the bottom, not the
//   top: the top is for what must be seen at once (the demonstration bar); an update can wait.
// - The bar starts the update watch when it mounts and stops it when it goes: the watch lives as
//   long as the page.
// - "Позже" only moves `отложеноДо`; the store changes only on actions, so the bar sets its own
//   timer for the moment the pause ends and shows again by itself then.
// - Hidden while the update panel is open: the same action in two places reads as two actions.
// - The role `note`: a screen reader announces it once without interrupting.
// - Written under a Latin name and exported under the product's (the hooks lint rule).
import { useEffect, useState } from 'react';
import { Button } from '@/shared/ui/button';
import {
  useОбновление,
  открытьМагазин,
  следитьЗаОбновлениями,
  установитьОбновление,
} from '@/shared/desktop/обновление';
import { useОкноОбновленияОткрыто } from './ЧтоНового/хуки';

export function ПлашкаОбновления() {
  const этап = useОбновление((s) => s.этап);
  const версия = useОбновление((s) => s.версия);
  const отложеноДо = useОбновление((s) => s.отложеноДо);
  const отложить = useОбновление((s) => s.отложить);
  const окноОткрыто = useОкноОбновленияОткрыто((s) => s.открыто);
  const [, разбудить] = useState(0);

  useEffect(() => следитьЗаОбновлениями(), []);

  useEffect(() => {
    const осталось = отложеноДо - Date.now();
    if (осталось <= 0) return;
    const таймер = setTimeout(() => разбудить((n) => n + 1), осталось);
    return () => clearTimeout(таймер);
  }, [отложеноДо]);

  if (этап === 'нет' || версия === null || Date.now() < отложеноДо || окноОткрыто) return null;
  const вМагазине = этап === 'в-магазине';
  const ставится = этап === 'ставится';
  return (
    <div
      role="note"
      data-плашка-обновления=""
      data-печать="скрыть"
      className="flex shrink-0 flex-wrap items-center justify-center gap-x-3 gap-y-2 border-t border-stroke-soft-200 bg-bg-white-0 px-4 py-2 text-center text-paragraph-sm text-text-strong-950 тач:pb-[max(0.5rem,env(safe-area-inset-bottom))]"
    >
      <span>
        {вМагазине
          ? `Вышла новая версия «Zuvuz Erozoveruz» ${версия}. Обновить можно в App Store, это меньше минуты: ваши данные на сервере и останутся на месте.`
          : `Готова новая версия ${версия}. Обновление займёт около полуминуты, программа откроется снова.`}
      </span>
      <span className="flex items-center gap-2">
        <Button.Root
          variant="primary"
          mode="filled"
          size="xsmall"
          disabled={ставится}
          onClick={() => (вМагазине ? открытьМагазин() : void установитьОбновление())}
        >
          {ставится ? 'Устанавливаю…' : 'Обновить'}
        </Button.Root>
        <Button.Root variant="neutral" mode="ghost" size="xsmall" disabled={ставится} onClick={отложить}>
          Позже
        </Button.Root>
      </span>
    </div>
  );
}
