// The interface's platform layer: which of three places it runs in (the program's window, a
// tablet host, a browser tab) and the three actions that differ there: saving an export, printing
// and a system notification. Plain module, no React; the hook lives in `где-мы`.
// Decisions:
// - The branch comes once per run from the host's answer to `платформа`, never from framework
//   globals, since they change between versions and an export would silently stop saving; the
//   promise is cached, not the value, so one failing call among simultaneous askers cannot
//   overwrite the answer. Any failure means "браузер" for the run (normal in a tab).
// - An enumeration, not a desktop flag, so the tablet never falls into the desktop branch; "linux"
//   is a desktop like "windows".
// - Save and print failures reject with the host's plain text, shown in the buttons' sentence; a
//   dismissed dialog or share sheet is null. The file name is reduced again (a tablet path part).
// - A save resolves with the name of the file written, not a yes: the person saved
//   "my-people.xlsx" and the toast named the proposed «Сотрудники на 18.12.2026.xlsx». In the
//   window it is the name the host wrote (a name typed in the dialog, its extension added there;
//   the chosen path's last part if a host answers none); in a tab and on the tablet, where the
//   person names nothing, the proposed name.
// - The tablet saves to the cache folder and then the share sheet, since its save dialog hands out
//   an empty file and writes outside the sandbox: an empty workbook reported as saved.
import { безопасноеИмяФайла } from '@/shared/api/client';
import { вызватьХост } from './мост';

export type Платформа = 'windows' | 'macos' | 'ipad' | 'linux' | 'браузер';

const ИЗВЕСТНЫЕ: readonly Платформа[] = ['windows', 'macos', 'ipad', 'linux', 'браузер'];
/** The program's cache folder, as the tablet host numbers its folders. */
const ПАПКА_КЭША = 16;

let обещание: Promise<Платформа> | null = null;

/** Asks the host once; any failure or an unknown answer means a browser tab. */
export async function определитьПлатформу(): Promise<Платформа> {
  try {
    const answer = await вызватьХост<unknown>('платформа');
    return ИЗВЕСТНЫЕ.includes(answer as Платформа) ? (answer as Платформа) : 'браузер';
  } catch {
    return 'браузер';
  }
}

/** The platform of this run; every call shares one question to the host. */
export function платформа(): Promise<Платформа> {
  обещание ??= определитьПлатформу();
  return обещание;
}

/** For tests: forget the answer of this run. */
export function забытьПлатформу(): void {
  обещание = null;
}

/** Whether a platform is a computer's window of the program (the tablet is not). */
export function этоДесктоп(п: Платформа): boolean {
  return п === 'windows' || п === 'macos' || п === 'linux';
}

/** Whether this run is in the program's window on a computer. */
export async function десктоп(): Promise<boolean> {
  return этоДесктоп(await платформа());
}

async function байты(blob: Blob): Promise<Uint8Array> {
  return new Uint8Array(await blob.arrayBuffer());
}

function скачатьВоВкладке(blob: Blob, имя: string): string {
  const url = URL.createObjectURL(blob);
  try {
    const link = document.createElement('a');
    link.href = url;
    link.download = имя;
    link.rel = 'noopener';
    link.style.display = 'none';
    document.body.appendChild(link);
    link.click();
    link.remove();
  } finally {
    URL.revokeObjectURL(url);
  }
  return имя;
}

/**
 * Saves a file under a proposed name: the name of the file saved, or null when the person closed
 * the dialog or sheet and nothing was written.
 */
export async function сохранитьФайл(blob: Blob, имя: string): Promise<string | null> {
  const п = await платформа();
  const файл = безопасноеИмяФайла(имя);
  if (п === 'ipad') {
    await вызватьХост(
      'plugin:fs|write_file',
      {},
      {
        body: await байты(blob),
        headers: { path: encodeURIComponent(файл), options: JSON.stringify({ baseDir: ПАПКА_КЭША }) },
      },
    );
    const папка = await вызватьХост<string>('plugin:path|resolve_directory', { directory: ПАПКА_КЭША });
    const путь = await вызватьХост<string>('plugin:path|join', { paths: [папка, файл] });
    const поделились = await вызватьХост<unknown>('plugin:zarnios|share', { payload: { path: путь } });
    return поделились === true ? файл : null;
  }
  if (п === 'браузер') return скачатьВоВкладке(blob, файл);
  const путь = await вызватьХост<string | null>('plugin:dialog|save', {
    options: { defaultPath: файл, filters: [{ name: 'Книга Excel', extensions: ['xlsx'] }] },
  });
  if (путь === null || путь === undefined || путь === '') return null;
  const записан = await вызватьХост<unknown>(
    'plugin:fs|write_file',
    {},
    { body: await байты(blob), headers: { path: encodeURIComponent(путь) } },
  );
  return typeof записан === 'string' && записан !== '' ? записан : (путь.split(/[\\/]/).pop() ?? файл);
}

/** Prints what is on screen; rejects with the host's text on failure. */
export async function напечатать(): Promise<void> {
  const п = await платформа();
  if (п === 'ipad') {
    await вызватьХост('plugin:zarnios|print');
    return;
  }
  if (п === 'браузер') {
    window.print();
    return;
  }
  await вызватьХост('печать_окна');
}

/** A system notification on the computer; true when shown. Nothing else in a tab or on the tablet. */
export async function уведомить(заголовок: string, текст: string): Promise<boolean> {
  const п = await платформа();
  if (!этоДесктоп(п)) return false;
  let разрешено = (await вызватьХост<unknown>('plugin:notification|is_permission_granted')) === true;
  if (!разрешено) {
    разрешено = (await вызватьХост<unknown>('plugin:notification|request_permission')) === 'granted';
  }
  if (!разрешено) return false;
  await вызватьХост('plugin:notification|notify', { options: { title: заголовок, body: текст } });
  return true;
}
