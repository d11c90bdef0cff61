// The three panels of what's new, deliberately one file (they share the link to the history and
// register together in `./панели`): the update panel (what is in the version that waits to be
// installed, from the feed), the after-installation panel (what came with the version just
// installed, from the history compiled in) and the history of versions.
// Decisions:
// - The update panel installs only what it describes: opened by a link while the program has
//   updated already or has not asked the server yet, it says so and offers the history, never an
//   install button (it would install something other than what is written).
// - While the update panel is open the bar at the bottom hides (two identical "Обновить" buttons
//   side by side read as two different actions); the panel sets the flag for as long as it is
//   mounted.
// - An update whose release said nothing still shows a sentence, not an empty panel (it would read
//   as a fault).
// - The after-installation panel counts as told when it is drawn (and again for another version),
//   not when something is pressed.
import { useEffect } from 'react';
import {
  useОбновление,
  установитьОбновление,
  открытьМагазин,
  сравнитьВерсии,
} from '@/shared/desktop/обновление';
import {
  ВЕРСИЯ_ПРОГРАММЫ,
  группыЗаписи,
  историяДо,
  отметитьРассказ,
  разобратьЗаметки,
  чтоНовогоВ,
} from '@/shared/desktop/что-нового';
import { formatDateOnly } from '@/shared/time/format';
import { Button } from '@/shared/ui/button';
import { LinkButton } from '@/shared/ui/link-button';
import { СписокВерсий, СписокИзменений } from './СписокИзменений';
import { useОкноОбновленияОткрыто, useОткрытьИсторию } from './хуки';

function HistoryLink({ children }: { children: string }) {
  const открытьИсторию = useОткрытьИсторию();
  return (
    <LinkButton.Root variant="primary" underline onClick={открытьИсторию} className="self-start">
      {children}
    </LinkButton.Root>
  );
}

export function ОкноОбновления({ версия }: { версия: string }) {
  const задать = useОкноОбновленияОткрыто((s) => s.задать);
  const этап = useОбновление((s) => s.этап);
  const предложена = useОбновление((s) => s.версия);
  const заметки = useОбновление((s) => s.заметки);

  useEffect(() => {
    задать(true);
    return () => задать(false);
  }, [задать]);

  if (этап === 'нет' || предложена !== версия) {
    return (
      <div className="flex flex-col gap-4">
        <p className="text-paragraph-sm text-text-strong-950">
          {сравнитьВерсии(версия, ВЕРСИЯ_ПРОГРАММЫ) <= 0
            ? `Версия ${версия} у вас уже стоит. Что в ней изменилось, написано в истории обновлений.`
            : `Версия ${версия} ещё не готова к установке. Программа проверяет обновления сама и покажет значок «Есть обновление», когда всё будет готово.`}
        </p>
        <HistoryLink>История обновлений</HistoryLink>
      </div>
    );
  }

  const группы = разобратьЗаметки(заметки);
  const вМагазине = этап === 'в-магазине';
  const ставится = этап === 'ставится';
  return (
    <div className="flex flex-col gap-5">
      {группы.length > 0 ? (
        <СписокИзменений группы={группы} />
      ) : (
        <p className="text-paragraph-sm text-text-sub-600">
          Список изменений программа покажет сразу после обновления.
        </p>
      )}
      <div className="flex flex-col gap-2">
        <Button.Root
          variant="primary"
          mode="filled"
          size="medium"
          className="w-full"
          disabled={ставится}
          onClick={() => (вМагазине ? открытьМагазин() : void установитьОбновление())}
        >
          {вМагазине ? 'Открыть в App Store' : ставится ? 'Устанавливаю…' : 'Обновить'}
        </Button.Root>
        <p className="text-paragraph-xs text-text-sub-600">
          {вМагазине
            ? 'Обновление ставит App Store, это меньше минуты: ваши данные на сервере и останутся на месте.'
            : 'Обновление займёт около полуминуты, программа закроется и откроется снова.'}
        </p>
      </div>
    </div>
  );
}

export function ОкноЧтоНового({ версия }: { версия: string }) {
  useEffect(() => {
    отметитьРассказ(версия);
  }, [версия]);
  const записи = чтоНовогоВ(версия);
  const одна = записи.length === 1 ? записи[0] : undefined;
  return (
    <div className="flex flex-col gap-5">
      {записи.length === 0 ? (
        <p className="text-paragraph-sm text-text-sub-600">Список изменений этой версии не записан.</p>
      ) : одна ? (
        <div className="flex flex-col gap-3">
          {одна.дата && (
            <p className="text-paragraph-xs text-text-sub-600">Вышла {formatDateOnly(одна.дата)}</p>
          )}
          <СписокИзменений группы={группыЗаписи(одна)} />
        </div>
      ) : (
        <СписокВерсий записи={записи} />
      )}
      <HistoryLink>Вся история обновлений</HistoryLink>
    </div>
  );
}

export function ОкноИстории() {
  const записи = историяДо();
  const естьСвоя = записи.some((з) => сравнитьВерсии(з.версия, ВЕРСИЯ_ПРОГРАММЫ) === 0);
  return (
    <div className="flex flex-col gap-4">
      {!естьСвоя && (
        <p className="text-paragraph-sm text-text-strong-950">У вас версия {ВЕРСИЯ_ПРОГРАММЫ}.</p>
      )}
      {записи.length === 0 ? (
        <p className="text-paragraph-sm text-text-sub-600">
          Список изменений появится со следующего обновления.
        </p>
      ) : (
        <СписокВерсий записи={записи} />
      )}
    </div>
  );
}
