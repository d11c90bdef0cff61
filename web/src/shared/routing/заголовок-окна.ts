// The window title: the current section's title followed by " — Зарн", or the program's name alone.
// It is what tells two program windows apart in the taskbar and two tabs apart in a browser.
// Decisions:
// - The section screen sets it whenever the section changes; the sign-in screen puts the bare
//   program name back, so a person signed out from the people section does not read «Люди — Зарн»
//   above the sign-in form. No other screen sets it.
import { useEffect } from 'react';

const ЗАГОЛОВОК_ПРОГРАММЫ = 'Зарн';

/** The window title for a section title, or the program's name. */
function заголовокОкна(раздел: string | undefined): string {
  return раздел ? `${раздел} — ${ЗАГОЛОВОК_ПРОГРАММЫ}` : ЗАГОЛОВОК_ПРОГРАММЫ;
}

/** Sets the window title while mounted and whenever the section title changes. */
export function useWindowTitle(раздел: string | undefined): void {
  useEffect(() => {
    document.title = заголовокОкна(раздел);
  }, [раздел]);
}
