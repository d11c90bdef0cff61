// Build constants defined in vite.config.ts.
/// <reference types="vite/client" />
declare const __APP_VERSION__: string;
declare const __DEFAULT_SERVER_ADDRESS__: string;
