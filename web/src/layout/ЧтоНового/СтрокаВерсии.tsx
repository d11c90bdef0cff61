// The version line: "Программа 1.0.25 · История обновлений", at the bottom of the settings section
// and in the own-login dialog (the settings are not open to every role; the dialog is). The number
// is needed to name the version in a conversation, the history answers what changed.
// Decision: self-contained, with the action given by the place it stands in (the dialog closes
// itself first, then opens the history).
import { ВЕРСИЯ_ПРОГРАММЫ } from '@/shared/desktop/что-нового';
import { cn } from '@/utils/cn';

export function СтрокаВерсии({ открыть, className }: { открыть: () => void; className?: string }) {
  return (
    <p className={cn('text-paragraph-xs text-text-sub-600', className)} data-строка-версии="">
      Программа {ВЕРСИЯ_ПРОГРАММЫ} ·{' '}
      <button
        type="button"
        onClick={открыть}
        className="цель-тача underline decoration-dotted underline-offset-2 transition duration-200 ease-out hover:text-text-strong-950 focus:outline-none focus-visible:text-text-strong-950"
      >
        История обновлений
      </button>
    </p>
  );
}
