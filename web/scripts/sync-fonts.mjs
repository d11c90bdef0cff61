// Copies the Inter typeface from its npm package into public/fonts, one variable-weight file per
// subset, under the stable names the stylesheet and the packaged content expect
// (/fonts/inter-<subset>.woff2).
// Decision: the files are copied from node_modules at build time rather than committed, so the
// typeface's version is the one the lock file names; nothing is downloaded at build time.
import { copyFileSync, mkdirSync, existsSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const web = join(dirname(fileURLToPath(import.meta.url)), '..');
const source = join(web, 'node_modules', '@fontsource-variable', 'inter', 'files');
const target = join(web, 'public', 'fonts');
export const SUBSETS = ['cyrillic-ext', 'cyrillic', 'latin-ext', 'latin'];

mkdirSync(target, { recursive: true });
for (const subset of SUBSETS) {
  const from = join(source, `inter-${subset}-wght-normal.woff2`);
  if (!existsSync(from)) {
    console.error(`the Inter package has no file for the subset ${subset}: ${from}`);
    process.exit(1);
  }
  copyFileSync(from, join(target, `inter-${subset}.woff2`));
}
