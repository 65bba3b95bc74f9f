// Opens one of our pages in headless Chromium on a phone-sized touch viewport, waits for its report
// function, prints the report (JSON) and saves a screenshot.
//
//   node web/tools/page-report.mjs URL REPORT_FUNCTION [SCREENSHOT.png] [WIDTHxHEIGHT[@RATIO]]
//
// Needs puppeteer-core (npm, no browser download) and /usr/bin/chromium. Exits non-zero when the page does
// not answer within 60 s or its report says "ok": false.
import puppeteer from 'puppeteer-core';

const [url, report, screenshot, size = '540x960@1'] = process.argv.slice(2);
if (!url || !report) {
  console.error('usage: page-report.mjs URL REPORT_FUNCTION [SCREENSHOT.png] [WIDTHxHEIGHT[@RATIO]]');
  process.exit(2);
}
const [, width, height, ratio = '1'] = size.match(/^(\d+)x(\d+)(?:@(\d+(?:\.\d+)?))?$/) ?? [];
if (!width) {
  console.error(`bad size ${size}`);
  process.exit(2);
}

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
  const started = Date.now();
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(`typeof window.${report} === 'function'`, { timeout: 60000 });
  // Let it draw a few frames on the browser's frame callback before reading the report.
  await page.evaluate(() => new Promise((done) => {
    let left = 40;
    const tick = () => (--left > 0 ? requestAnimationFrame(tick) : done());
    requestAnimationFrame(tick);
  }));
  const text = await page.evaluate(`window.${report}()`);
  console.log(text);
  console.error(`answered ${Date.now() - started} ms after navigation`);
  if (screenshot) await page.screenshot({ path: screenshot });
  status = JSON.parse(text).ok === false ? 1 : 0;
} catch (e) {
  console.error(`page-report: ${e.message}`);
} finally {
  await browser.close();
}
process.exit(status);
