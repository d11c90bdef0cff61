// What the frame needs of each section to draw it: its icon and its lazily loaded screen. The
// application owns the one registry of these (`web/src/app/sections`) and hands it to the shell;
// the rail, the section screen and anything mounted inside the shell read it from here.
// Decisions:
// - The frame never imports a section or the application: before this the rail and the section
//   screen imported the application's icon map and every section's screen, so the lowest frame
//   file pulled in the top of the tree and a section could reach its neighbours through it. Now
//   the layout names only the shape it is given, and the lint zones keep it that way.
// - A registry is a record over every section slug, so a section without an icon or a screen is a
//   type error where the registry is written, not a blank link in the rail.
// - A screen is loaded as its own chunk (the sign-in screen does not carry every section's code);
//   the panel registry is told while one loads (`ждатьЗагрузку`), so the panel stack waits for the
//   section's registrations instead of calling its panels unknown.
// - Reading the registry outside the shell is a programming error and says so at once, instead of
//   a rail without icons.
import type { RemixiconComponentType } from '@remixicon/react';
import {
  createContext,
  lazy,
  useContext,
  type ComponentType,
  type LazyExoticComponent,
  type ReactNode,
} from 'react';
import type { SectionSlug } from '@/shared/rbac/sections';
import { ждатьЗагрузку } from './panel-registry';

export type ЭкранРаздела = LazyExoticComponent<ComponentType<{ view?: string }>>;

export interface РазделОболочки {
  /** The icon of the rail and the palette: a section looks the same wherever it is named. */
  значок: RemixiconComponentType;
  /** The section's screen, loaded on first use. */
  экран: ЭкранРаздела;
  /** The screen takes no view (the cases queue is one list). */
  безПредставления?: boolean;
}

export type РеестрРазделов = Readonly<Record<SectionSlug, РазделОболочки>>;

/** A section screen loaded as its own chunk from the module `импорт` gives, under the export `имя`. */
export function экранРаздела<M>(импорт: () => Promise<M>, имя: keyof M): ЭкранРаздела {
  return lazy(() =>
    ждатьЗагрузку(импорт()).then((m) => ({ default: m[имя] as ComponentType<{ view?: string }> })),
  );
}

const Реестр = createContext<РеестрРазделов | null>(null);

export function ПоставщикРазделов({ разделы, children }: { разделы: РеестрРазделов; children: ReactNode }) {
  return <Реестр.Provider value={разделы}>{children}</Реестр.Provider>;
}

/** The registry the application handed to the shell. */
export function useSectionRegistry(): РеестрРазделов {
  const разделы = useContext(Реестр);
  if (!разделы) throw new Error('Реестр разделов читают только внутри оболочки (AppShell)');
  return разделы;
}
