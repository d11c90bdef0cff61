// temporary screenshot helper (not committed)
import { chromium } from 'playwright-core';
import { createFakeServer } from './test/fake-server/server';
import { serveDist } from './test/static-server';
const [, , login = 'admin', path = '/settings/general', out = '/tmp/shots/a.png', w = '1280', h = '2400'] = process.argv;
const server = await createFakeServer({ port: 0 });
const app = await serveDist(new URL('./dist', import.meta.url).pathname);
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--headless', '--no-sandbox', '--disable-gpu'] });
const ctx = await browser.newContext({ viewport: { width: Number(w), height: 800 }, locale: 'ru-RU' });
await ctx.addInitScript((u: string) => { if (!sessionStorage.getItem('s')) { sessionStorage.setItem('s', '1'); localStorage.setItem('zarn.server-address', u); } }, server.url);
const page = await ctx.newPage();
page.on('pageerror', (e) => console.log('pageerror', e.message));
await page.goto(new URL(`/login?next=${encodeURIComponent(path)}`, app.url).href);
await page.getByLabel('Имя входа').fill(login);
await page.getByLabel('Фраза для входа', { exact: true }).fill(`zarn-${login}`);
await page.getByRole('button', { name: 'Войти' }).click();
await page.waitForURL((u) => u.pathname !== '/login');
await page.waitForTimeout(2500);
const extra = process.env.SHOT_STEPS;
if (extra) { await (new Function('page', `return (async () => { ${extra} })()`))(page); await page.waitForTimeout(1500); }
await page.setViewportSize({ width: Number(w), height: Number(h) });
await page.waitForTimeout(500);
await page.screenshot({ path: out, fullPage: true });
await browser.close(); await server.close(); await app.close();
