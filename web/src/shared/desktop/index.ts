// The interface's platform layer: which of the three places it runs in (the program's window, a
// tablet host, a browser tab) and the three actions that differ there: saving an export, printing
// and a system notification. Plain module, no React; the hook lives in `где-мы`.
// Decisions:
// - The branch is chosen once per run from the host's own answer to `платформа`, never from the
//   presence of framework globals, which change between versions and would fail silently (an
//   export would simply stop saving). The promise is cached, not the value: several modules ask
//   at start at once, and one failing call must not overwrite the right answer with "браузер".
// - Any failure of the question (no host, no bridge, a rejection) means "браузер" for the rest of
//   the run: in a tab that is the normal path, not an error.
// - The platform is an enumeration, not a desktop flag, so the tablet never falls silently into
//   the desktop branch. "linux" (this program's host here) counts as a desktop like "windows".
// - Save and print failures are not caught: they reject with the host's plain text, which the
//   buttons show inside their own sentence. A dismissed dialog or share sheet is no failure: false.
// - The proposed file name is reduced to a bare name once more here, because on the tablet it
//   becomes part of a path inside the program's folder.
// - On the tablet the save dialog is not used although the command exists there: its tablet side
//   hands out an empty file and the write lands outside the sandbox, so the person would see the
//   file reported as saved and get an empty workbook. The file goes to the cache folder and then
//   to the share sheet.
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

function скачатьВоВкладке(blob: Blob, имя: string): boolean {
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
  return true;
}

/** Saves a file under a name: true when saved, false when the person closed the dialog or sheet. */
export async function сохранитьФайл(blob: Blob, имя: string): Promise<boolean> {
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
    return поделились === true;
  }
  if (п === 'браузер') return скачатьВоВкладке(blob, файл);
  const путь = await вызватьХост<string | null>('plugin:dialog|save', {
    options: { defaultPath: файл, filters: [{ name: 'Книга Excel', extensions: ['xlsx'] }] },
  });
  if (путь === null || путь === undefined || путь === '') return false;
  await вызватьХост(
    'plugin:fs|write_file',
    {},
    { body: await байты(blob), headers: { path: encodeURIComponent(путь) } },
  );
  return true;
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
