// The page's frame rate in play: opens the game scene with the bot playing in headless Chromium on a
// phone viewport (software WebGL, SwiftShader), waits until play is under way, then counts the game's
// frames over a stretch of wall time. Prints one JSON line and saves a screenshot at the end.
//
//   node web/tools/page-fps.mjs URL [WIDTHxHEIGHT[@RATIO]] [SCREENSHOT.png] [SECONDS]
//
// Needs puppeteer-core (web/tools/package.json, installed by browser-test.sh --prepare) and /usr/bin/chromium.
import puppeteer from 'puppeteer-core';

const [url, size = '360x800@3', screenshot, seconds = '8'] = process.argv.slice(2);
const [, width, height, ratio = '1'] = (size ?? '').match(/^(\d+)x(\d+)(?:@(\d+(?:\.\d+)?))?$/) ?? [];
if (!url || !width) {
  console.error('usage: page-fps.mjs URL [WIDTHxHEIGHT[@RATIO]] [SCREENSHOT.png] [SECONDS]');
  process.exit(2);
}
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
  headless: 'new',
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
});
let status = 1;
try {
  const page = await browser.newPage();
  page.on('console', (m) => console.error(`[page] ${m.text()}`));
  page.on('pageerror', (e) => console.error(`[page error] ${e.message}`));
  await page.setViewport({
    width: Number(width), height: Number(height), deviceScaleFactor: Number(ratio), isMobile: true, hasTouch: true,
  });
  const summary = async () => JSON.parse(await page.evaluate(
    () => (typeof window.dunkstormSummary === 'function' ? window.dunkstormSummary() : 'null')));
  await page.goto(url, { waitUntil: 'load' });
  // Play is under way once the intro and the countdown are over (7 s of game time).
  const deadline = Date.now() + 120000;
  let first = null;
  while (Date.now() < deadline) {
    first = await summary();
    if (first && first.gameTime >= 7.5) break;
    await sleep(100);
  }
  if (!first || first.gameTime < 7.5) throw new Error('play did not start within two minutes');
  const t0 = Date.now();
  await sleep(Number(seconds) * 1000);
  const last = await summary();
  const wall = (Date.now() - t0) / 1000;
  const canvas = await page.evaluate(() => {
    const c = document.getElementById('canvas') ?? document.querySelector('canvas');  // the game's, over the scene's
    return c ? [c.width, c.height] : null;
  });
  console.log(JSON.stringify({ fps: (last.frames - first.frames) / wall, canvas, size }));
  if (screenshot) await page.screenshot({ path: screenshot });
  status = 0;
} catch (e) {
  console.error(`page-fps: ${e.message}`);
} finally {
  await browser.close();
}
process.exit(status);
