// Serves the built interface once for all end-to-end test files and hands its address to them.
import { fileURLToPath } from 'node:url';
import type { TestProject } from 'vitest/node';
import { serveDist, type StaticServer } from '../static-server';

let server: StaticServer | undefined;

export async function setup(project: TestProject) {
  server = await serveDist(fileURLToPath(new URL('../../dist/', import.meta.url)).replace(/\/$/, ''));
  project.provide('appUrl', server.url);
}

export async function teardown() {
  await server?.close();
}

declare module 'vitest' {
  export interface ProvidedContext {
    appUrl: string;
  }
}
