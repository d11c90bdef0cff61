// The demonstration strip across the whole window above the rail, while the server says this
// installation is a demonstration.
// Decisions:
// - The warning colour and not red: a demonstration is a state, not a fault.
// - It stands above the rail because it concerns the whole run and must never scroll away, and it
//   prints with the page (unlike the rail): a sheet printed from the demonstration must not pass
//   for a real document.
// - Marked as a note, so a screen reader announces it once and not on every move.
import { useAuthStore } from '@/shared/auth/store';

export function DemoBanner() {
  const demo = useAuthStore((s) => s.demoBanner);
  if (!demo) return null;
  return (
    <div
      role="note"
      data-демо=""
      className="shrink-0 bg-warning-base px-4 py-1 text-center text-paragraph-xs text-static-white"
    >
      Демонстрационный стенд: фамилии и суммы выдуманы, это не данные компании
    </div>
  );
}
