// Build constants defined in vite.config.ts.
/// <reference types="vite/client" />
declare const __ВЕРСИЯ_ПРОГРАММЫ__: string;
declare const __DEFAULT_SERVER_ADDRESS__: string;
/** The update watch's pauses of the whole-chain test build; null in every other build. */
declare const __ПАУЗЫ_ОБНОВЛЕНИЯ__: { пауза: number; период: number } | null;
/** The tablet's app store: its lookup, the store page and the program's number there. */
declare const __МАГАЗИН__: { поиск: string; страница: string; номер: string };
