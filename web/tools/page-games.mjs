// Plays whole games in the page with the bot in real time, each in a fresh browser (its own profile, so
// its own player and first-shot tutorial), submitting to a leaderboard server, and prints one line per
// game with the server's verdict as the page's summary reports it.
//
//   node web/tools/page-games.mjs PAGE_URL BOARD_URL [GAMES] [PARALLEL] [SKILL] [MODE] [WxH@R]
//
// Needs puppeteer-core (web/tools/browser-test.sh --prepare installs it) and /usr/bin/chromium.
import puppeteer from 'puppeteer-core';

const [page0, board, games = '20', parallel = '4', skill = '0.2', mode = 'Game', size = '540x960@1'] =
  process.argv.slice(2);
const [, width, height, ratio = '1'] = size.match(/^(\d+)x(\d+)(?:@(\d+(?:\.\d+)?))?$/) ?? [];
if (!page0 || !board || !width) {
  console.error('usage: page-games.mjs PAGE_URL BOARD_URL [GAMES] [PARALLEL] [SKILL] [MODE] [WxH@R]');
  process.exit(2);
}
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

async function play(seed) {
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
    headless: 'new',
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
  });
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: Number(width), height: Number(height), deviceScaleFactor: Number(ratio),
                             isMobile: true, hasTouch: true });
    const query = new URLSearchParams({ scene: mode, seed: String(seed), autoplay: '1', 'autoplay-skill': skill,
                                        leaderboard: board });
    await page.goto(`${page0}?${query}`, { waitUntil: 'load' });
    let s = null;
    for (const end = Date.now() + 600000; Date.now() < end;) {
      s = JSON.parse(await page.evaluate(
        () => (typeof window.dunkstormSummary === 'function' ? window.dunkstormSummary() : 'null')));
      const verdict = s?.leaderboard?.lastVerdict;
      if (verdict === 'accepted' || verdict === 'rejected') break;
      await sleep(500);
    }
    const l = s?.leaderboard ?? {};
    return `game ${seed}: ${l.lastVerdict ?? 'no summary'} submitted ${l.submitted} score ${s?.match?.score} ` +
           `level ${s?.match?.level} outcome ${s?.match?.outcome} frames ${s?.frames}`;
  } catch (e) {
    return `game ${seed}: the page failed (${e.message})`;
  } finally {
    await browser.close();
  }
}

let next = 1;
const worker = async () => {
  while (next <= Number(games)) console.log(await play(next++));
};
await Promise.all(Array.from({ length: Number(parallel) }, worker));
