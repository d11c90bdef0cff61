// The version line at the bottom of the general view: the program's build version, so that a
// person can name it in a conversation with support.
import { cn } from '@/utils/cn';

export function СтрокаВерсииРаздела({ className }: { className?: string }) {
  return (
    <p className={cn('text-paragraph-xs text-text-sub-600', className)} data-строка-версии="">
      Программа {__APP_VERSION__}
    </p>
  );
}
