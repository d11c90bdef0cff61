// The one button that saves a spreadsheet the server builds: it checks the export right, saves
// through the platform layer (save dialog, browser download, tablet share sheet) and says in
// words what happened.
// Decisions:
// - It never greys out and never stays silent: a press that cannot succeed says why and what to
//   do, in a line under the button until the next press.
// - The right is `core.report.export`, apart from viewing, since a file leaves the system and
//   outlives a withdrawn right; `требуетПраво` false serves one's own payslip and settlement.
// - A second press while running is refused with words; the running mark is a ref too, so two
//   presses in one frame cannot both pass.
// - The file name is the door's, passed on untouched, never invented.
// - A closed save dialog is not an error: it says no place was chosen, and no toast follows.
// - Success is a toast naming the file (through the confirmation display), since the program's
//   window shows no download bar and people would press again. The name is the one the file was
//   saved under, which the person may have typed in the dialog, not the name proposed: it tells
//   which of two exports finished. The screen places the button.
import { RiDownloadLine } from '@remixicon/react';
import { useRef, useState } from 'react';
import type { FileResponse } from '@/shared/api/types';
import { useAuthStore } from '@/shared/auth/store';
import { сохранитьФайл } from '@/shared/desktop';
import { can } from '@/shared/rbac/permissions';
import * as Button from '@/shared/ui/button';
import * as Hint from '@/shared/ui/hint';
import { подтвердить } from '@/shared/ui/toast/подтверждение';
import { текстВнутриФразы } from './текст-ошибки';

export const EXPORT_PERMISSION = 'core.report.export';

export const НЕТ_ПРАВА_ВЫГРУЖАТЬ =
  'Выгрузку открывает право на отчёты. Попросите администратора выдать его — либо попросите файл у того, у кого право есть.';
export const УЖЕ_СОБИРАЕТСЯ = 'Файл уже собирается на сервере. Второй запрос не отправляем.';
export const МЕСТО_НЕ_ВЫБРАНО = 'Место не выбрано — файл не сохранён. Нажмите ещё раз, если он нужен.';

export function неВыгрузилось(error: unknown): string {
  return `Не выгрузилось: ${текстВнутриФразы(error, 'сервер не отдал файл')}. Повторите — если не поможет, скажите администратору.`;
}

export interface ExportButtonProps {
  /** Asks the server for the file, with the same selection as on screen. */
  собрать: () => Promise<FileResponse>;
  /** What is exported, for the label "Выгрузить {что}"; absent: "Выгрузить в Excel". */
  что?: string;
  /** False where the export needs no report right (one's own payslip and settlement). */
  требуетПраво?: boolean;
}

interface Отказ {
  текст: string;
  ошибка: boolean;
}

export function ExportButton({ собрать, что, требуетПраво = true }: ExportButtonProps) {
  const permissions = useAuthStore((s) => s.permissions);
  const идёт = useRef(false);
  const [занята, setЗанята] = useState(false);
  const [отказ, setОтказ] = useState<Отказ | null>(null);

  async function нажать() {
    if (требуетПраво && !can(permissions, EXPORT_PERMISSION)) {
      setОтказ({ текст: НЕТ_ПРАВА_ВЫГРУЖАТЬ, ошибка: true });
      return;
    }
    if (идёт.current) {
      setОтказ({ текст: УЖЕ_СОБИРАЕТСЯ, ошибка: false });
      return;
    }
    идёт.current = true;
    setОтказ(null);
    setЗанята(true);
    try {
      const файл = await собрать();
      const сохранён = await сохранитьФайл(файл.blob, файл.filename);
      if (сохранён === null) setОтказ({ текст: МЕСТО_НЕ_ВЫБРАНО, ошибка: false });
      else подтвердить({ что: 'Файл сохранён', подробность: сохранён });
    } catch (error) {
      setОтказ({ текст: неВыгрузилось(error), ошибка: true });
    } finally {
      идёт.current = false;
      setЗанята(false);
    }
  }

  return (
    <div className="flex flex-col items-start">
      <Button.Root
        type="button"
        variant="neutral"
        mode="stroke"
        size="xsmall"
        aria-busy={занята || undefined}
        onClick={() => void нажать()}
      >
        <Button.Icon as={RiDownloadLine} />
        {занята ? 'Собираем файл…' : что ? `Выгрузить ${что}` : 'Выгрузить в Excel'}
      </Button.Root>
      <div aria-live="polite" className="mt-1 empty:mt-0">
        {отказ && <Hint.Root hasError={отказ.ошибка}>{отказ.текст}</Hint.Root>}
      </div>
    </div>
  );
}
