// Plays the game's page in headless Chromium on a phone-sized touch viewport and reports what it saw:
// the time to the first frame, the menu after a tap, touch flicks until a basket, the stored records
// after a reload, the remote configuration and a banner advert over fetch, a turn to landscape. Screenshots go to OUT_DIR.
// On the phone's size it also loads the page on a 4G profile, checks a clean console, the menu without a
// quit, installability, the safe-area insets, an offline reload that plays, two tabs and missing storage.
//
//   node web/tools/browser-play.mjs BASE_URL OUT_DIR [WIDTHxHEIGHT[@RATIO]]
//
// Needs puppeteer-core (npm, no browser download) and /usr/bin/chromium. Exits non-zero when a step fails.
import puppeteer from 'puppeteer-core';

const [base, outDir, size = '540x960@1'] = process.argv.slice(2);
const [, width, height, ratio = '1'] = (size ?? '').match(/^(\d+)x(\d+)(?:@(\d+(?:\.\d+)?))?$/) ?? [];
if (!base || !outDir || !width) {
  console.error('usage: browser-play.mjs BASE_URL OUT_DIR [WIDTHxHEIGHT[@RATIO]]');
  process.exit(2);
}
const tag = `${width}x${height}@${ratio}`;
// The flick table runs at one size (WEB_TEST_FLICKS names it; the default is the phone's).
const flickTable = (process.env.WEB_TEST_FLICKS ?? '540x960@1') === tag;
// The page's life as a phone's (WEB_TEST_PHONE names the size).
const phone = (process.env.WEB_TEST_PHONE ?? '360x800@3') === tag;
// A 4G profile: 9 Mbit/s down, 150 ms round trip.
const fourG = { offline: false, latency: 150, downloadThroughput: 9e6 / 8, uploadThroughput: 3e6 / 8 };
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
// A screenshot of the viewport alone: one taken beyond it sets the page's size for a moment, and the canvas
// resized right after it (the phone turned) is then captured with its top rows black.
const snap = (p, name) => p.screenshot({ path: `${outDir}/${name}.png`, captureBeyondViewport: false });
// A leaderboard server of the same sources (browser-test.sh starts one when it finds it built): the game
// played by touch is submitted to it and must be accepted, and the menu's panel shows its board.
const board = process.env.WEB_TEST_BOARD ?? '';
const boardQuery = board ? `&leaderboard=${encodeURIComponent(board)}` : '';

const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
  headless: 'new',
  // As a phone's browser: sound only after a touch. (Headless Chromium here lets the audio context run
  // before one all the same, so only "running after the first touch" is checked.)
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
         '--autoplay-policy=user-gesture-required'],
});
const failures = [];
let passes = 0;
const check = (ok, what) => {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (ok) ++passes; else failures.push(what);
};

try {
  const page = await browser.newPage();
  const consoleErrors = [];
  page.on('console', (m) => {
    if (m.type() !== 'error') return;
    console.error(`[page] ${m.text()}`);
    consoleErrors.push(m.text());
  });
  page.on('pageerror', (e) => { console.error(`[page error] ${e.message}`); consoleErrors.push(e.message); });
  page.on('response', (r) => { if (r.status() >= 400) consoleErrors.push(`${r.status()} ${r.url()}`); });
  const cdp = await page.createCDPSession();
  // Fingers made inside the page on timers, as a finger's events arrive between frames.
  const installFingers = () => {
    const down = new Map();
    const send = (type, id, x, y) => {
      const canvas = document.getElementById('canvas');
      const t = new Touch({ identifier: id, target: canvas, clientX: x, clientY: y, pageX: x, pageY: y,
                            screenX: x, screenY: y, radiusX: 4, radiusY: 4, force: 1 });
      if (type === 'touchend') down.delete(id); else down.set(id, t);
      const all = [...down.values()];
      canvas.dispatchEvent(new TouchEvent(type, { touches: all, targetTouches: all, changedTouches: [t],
                                                  bubbles: true, cancelable: true }));
    };
    window.testFinger = (type, id, x, y) => send(type, id, x, y);
    // A flick of `moves` moves over `ms`, from (x0, y0) to (x1, y1); resolves with its real length in ms.
    window.testFlick = (x0, y0, x1, y1, moves, ms) => new Promise((done) => {
      const t0 = performance.now();
      send('touchstart', 2, x0, y0);
      for (let i = 1; i <= moves; ++i) {
        setTimeout(() => {
          const f = i / moves;
          send('touchmove', 2, x0 + (x1 - x0) * f, y0 + (y1 - y0) * f);
          if (i === moves) { send('touchend', 2, x1, y1); done(performance.now() - t0); }
        }, (ms * i) / moves);
      }
    });
  };
  await page.evaluateOnNewDocument(installFingers);
  await page.setViewport({
    width: Number(width), height: Number(height), deviceScaleFactor: Number(ratio), isMobile: true, hasTouch: true,
  });
  const summary = async () => JSON.parse(await page.evaluate(
    () => (typeof window.dunkstormSummary === 'function' ? window.dunkstormSummary() : 'null')));
  // Polls the summary until `test` holds or `ms` pass; returns the last summary.
  const until = async (test, ms) => {
    const end = Date.now() + ms;
    let last = null;
    while (Date.now() < end) {
      last = await summary();
      if (last && test(last)) return last;
      await sleep(100);
    }
    return last;
  };
  const open = async (query) => {
    const started = Date.now();
    await page.goto(`${base}${query}`, { waitUntil: 'load' });
    const first = await until((s) => s.frames > 0, 60000);
    return { first, ms: Date.now() - started };
  };

  // The menu: the loading scene, then a tap (which also lets sound start). On the phone, the first visit
  // is on a 4G profile: the shell's loading screen within half a second, then the game's first picture.
  if (phone) await cdp.send('Network.emulateNetworkConditions', fourG);
  const started = Date.now();
  await page.goto(base, { waitUntil: 'domcontentloaded' });
  if (phone) {
    await sleep(600);
    await snap(page, `loading-4g-${tag}`);
  }
  const first = await until((s) => s.frames > 0, 60000);
  const ms = Date.now() - started;
  check(first?.frames > 0, `first frame ${ms} ms after navigation`);
  if (phone) {
    const times = await page.evaluate(() => ({
      visible: performance.getEntriesByName('first-contentful-paint')[0]?.startTime ?? -1,
      picture: window.dunkstormShownAt ?? -1,
      bytes: [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')]
        .reduce((sum, e) => sum + (e.transferSize || 0), 0),
      progress: document.getElementById('percent')?.textContent,
    }));
    await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1,
                                                         uploadThroughput: -1 });
    // Its figures are printed, not bounded (a busy machine moves them): the shell must show before the game.
    check(times.visible >= 0 && times.picture > 0 && times.visible < times.picture,
          `4G profile: first visible content ${Math.round(times.visible)} ms, the game's first picture ` +
          `${Math.round(times.picture)} ms, ${(times.bytes / 1e6).toFixed(2)} MB over the wire`);
  }
  const audio = () => page.evaluate(() => window.Module?.SDL2?.audioContext?.state ?? 'none');
  const audioBefore = await audio();
  await page.touchscreen.tap(Number(width) / 2, Number(height) / 2);
  await sleep(300);
  const audioAfter = await audio();
  check(audioAfter === 'running', `sound after the first touch: ${audioBefore} before, ${audioAfter} after`);
  const menu = await until((s) => s.scene === 'MainMenu', 20000);
  check(menu?.scene === 'MainMenu', `main menu reached (scene ${menu?.scene})`);
  await sleep(1500);
  await snap(page, `menu-${tag}`);
  const startErrors = consoleErrors.slice();

  // Play by touch: flick the waiting ball where the page says it flies through the rim, until a basket.
  await open(`?scene=Game&seed=7${boardQuery}`);
  // Drawable pixels (origin bottom left) to the page's CSS pixels (origin top left).
  const cssX = (shot, p) => (p[0] / shot.screen[0]) * Number(width);
  const cssY = (shot, p) => (1 - p[1] / shot.screen[1]) * Number(height);
  let played = null;
  let flicks = 0;
  let tutorialsClosed = 0;
  // A fresh profile shows the first-shot tutorial once the first ball waits: no flick before it is up (a
  // slow software-rendered frame can hold it back a while).
  await until((s) => s.tutorialShown === true, 15000);
  for (const end = Date.now() + 60000; Date.now() < end && !(played?.match?.baskets > 0);) {
    // The tutorial up: a tap on its close button, as a person would; no flick while it shows.
    const close = JSON.parse(await page.evaluate(() => window.dunkstormTarget('TutorCloseArea')));
    if (close) {
      await sleep(500);
      if (tutorialsClosed === 0) await snap(page, `tutorial-${tag}`);
      await page.touchscreen.tap(cssX(close, close.at), cssY(close, close.at));
      ++tutorialsClosed;
      await sleep(300);
      continue;
    }
    if ((await summary())?.tutorialShown) { await sleep(100); continue; }
    const shot = JSON.parse(await page.evaluate(() => window.dunkstormShot()));
    if (!shot) { await sleep(100); played = await summary(); continue; }
    const [x0, y0, x1, y1] = [cssX(shot, shot.ball), cssY(shot, shot.ball), cssX(shot, shot.release), cssY(shot, shot.release)];
    // A quick flick: the game throws by itself 0.3 s after the press, wherever the finger is then.
    await page.touchscreen.touchStart(x0, y0);
    await sleep(40);
    await page.touchscreen.touchMove((x0 + x1) / 2, (y0 + y1) / 2);
    await page.touchscreen.touchMove(x1, y1);
    await page.touchscreen.touchEnd();
    ++flicks;
    if (flicks === 1) await snap(page, `flick-${tag}`);
    played = await until((s) => s.match?.baskets > 0, 2500);
  }
  check(played?.match?.baskets > 0,
    `a basket scored by touch (${flicks} flicks, ${tutorialsClosed} taps on the tutorial, score ${played?.match?.score})`);
  await sleep(300);
  await snap(page, `play-${tag}`);
  // On a software GPU the 3D scene is drawn on the canvas beneath the game's, at the render scale (half to
  // all of the drawable) and stretched over the same box, and shows through the overlay: the middle of the
  // screen (the court, the hoop, the stands) is a picture of many colours, not one flat fill.
  const layers = await page.evaluate(() => {
    const [under, game] = ['under', 'canvas'].map((id) => document.getElementById(id));
    const box = (c) => { const r = c.getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; };
    return { under: [under.width, under.height], game: [game.width, game.height], boxes: [box(under), box(game)] };
  });
  const share = layers.under.map((v, i) => v / layers.game[i]);
  const picture = await page.evaluate(async (png) => {
    const image = new Image();
    image.src = `data:image/png;base64,${png}`;
    await image.decode();
    const c = new OffscreenCanvas(image.width, image.height);
    const g = c.getContext('2d');
    g.drawImage(image, 0, 0);
    const top = Math.round(image.height * 0.4), rows = Math.round(image.height * 0.4);
    const data = g.getImageData(0, top, image.width, rows).data;
    const counts = new Map();
    for (let i = 0; i < data.length; i += 4) {
      const key = ((data[i] >> 4) << 8) | ((data[i + 1] >> 4) << 4) | (data[i + 2] >> 4);
      counts.set(key, (counts.get(key) ?? 0) + 1);
    }
    return { colours: counts.size, commonest: Math.max(...counts.values()) / (data.length / 4) };
  }, await page.screenshot({ encoding: 'base64', captureBeyondViewport: false }));
  check(share[0] >= 0.45 && share[0] <= 1 && Math.abs(share[0] - share[1]) < 0.01 &&
        layers.boxes[0].join() === layers.boxes[1].join() && picture.colours > 64 && picture.commonest < 0.5,
        `the scene beneath the game's canvas: ${layers.under.join('x')} under ${layers.game.join('x')}, ` +
        `the same box (${layers.boxes.map((b) => b.join(',')).join(' / ')}); the middle of the screen in ` +
        `${picture.colours} colours, the commonest ${(100 * picture.commonest).toFixed(0)} %`);

  // The level runs out (40 s and its bonus seconds) and the game stores its records.
  const ended = await until((s) => s.settings?.HighScore !== undefined, 90000);
  const stored = ended?.settings ?? {};
  console.log(`records before the reload: ${JSON.stringify(stored)} (outcome ${ended?.match?.outcome})`);
  await snap(page, `over-${tag}`);
  if (board) {
    // Sent in the background at the game's end, over the page's fetch to another origin.
    const judged = await until((s) => ['accepted', 'rejected'].includes(s.leaderboard?.lastVerdict), 30000);
    const l = judged?.leaderboard ?? {};
    check(l.lastVerdict === 'accepted' && l.submitted === 1 && l.waiting === 0,
          `the game submitted to the leaderboard and accepted by its replay (${JSON.stringify(l)})`);
  } else {
    console.log('skip the leaderboard: no server built (make server)');
  }
  await sleep(1500);  // at least one write-back to IndexedDB

  const again = (await open(`?scene=MainMenu${boardQuery}`)).first;
  // The records of a played game (the session's own values, such as its start time, may change).
  const records = ['HighScore', 'MaxLevel', 'TotalShoots', 'TotalSuccessShoots', 'TutorAvailability'];
  const kept = records.every((key) => stored[key] !== undefined &&
    JSON.stringify(again?.settings?.[key]) === JSON.stringify(stored[key]));
  check(kept, `records kept across a reload: ${JSON.stringify(again?.settings)}`);
  if (board) {
    // The menu's leaderboard button shows the board the page fetched: this player's game on it.
    const fetched = await until((s) => s.leaderboard?.board?.offline === false && s.leaderboard.rank !== null, 15000);
    const button = JSON.parse(await page.evaluate(() => window.dunkstormTarget('LeaderBoardBtn')));
    if (button) await page.touchscreen.tap(cssX(button, button.at), cssY(button, button.at));
    await sleep(800);
    await snap(page, `leaderboard-${tag}`);
    check(button && fetched?.leaderboard?.board?.offline === false && Number.isInteger(fetched.leaderboard.rank),
          `the menu's leaderboard panel holds the fetched board (${JSON.stringify(fetched?.leaderboard?.board)}, ` +
          `rank ${fetched?.leaderboard?.rank})`);
  }

  // Flicks in a table of styles (move count, duration), their touch events made inside the page on timers
  // as a finger's events arrive between frames (the debugging protocol's own touch dispatch waits for a
  // frame at each event, which stretches a short flick past the 0.3 s rule), at normal speed and with the
  // processor throttled until the page draws about 30 and 10 frames a second, without and with a second
  // finger resting in a corner, pressed first. Each flick must score.
  if (flickTable) {
    const styles = [{ moves: 2, ms: 70 }, { moves: 6, ms: 160 }, { moves: 12, ms: 280 }];
    const lateMs = 300;
    const speeds = [{ name: 'normal', fps: 0 }, { name: 'throttled', fps: 30 }, { name: 'throttled', fps: 10 }];
    // Frames a second the page draws, over `ms`.
    const frameRate = (ms) => page.evaluate((ms) => new Promise((done) => {
      let n = 0;
      const t0 = performance.now();
      const tick = () => {
        ++n;
        if (performance.now() - t0 < ms) requestAnimationFrame(tick); else done(n * 1000 / (performance.now() - t0));
      };
      requestAnimationFrame(tick);
    }), ms);
    const waitShot = async () => {
      for (let tries = 0; tries < 2; ++tries) {
        for (const end = Date.now() + 8000; Date.now() < end;) {
          const shot = JSON.parse(await page.evaluate(() => window.dunkstormShot()));
          if (shot) return shot;
          await sleep(100);
        }
        await open('?scene=Game&seed=7');  // the level ended: a new game
      }
      return null;
    };
    await open('?scene=Game&seed=7');
    const rows = [];
    for (const speed of speeds) {
      let rate = 1;
      let fps = 0;
      await waitShot();
      if (speed.fps) {
        // Raised from a guess until the page draws within a third of the target.
        rate = 4;
        for (let i = 0; i < 5; ++i) {
          await cdp.send('Emulation.setCPUThrottlingRate', { rate });
          fps = await frameRate(1000);
          if (Math.abs(fps - speed.fps) < speed.fps / 3) break;
          rate = Math.min(60, Math.max(1, rate * (fps / speed.fps)));
        }
      }
      for (const resting of [false, true]) {
        const [cornerX, cornerY] = [12, Number(height) - 12];
        if (resting) await page.evaluate((x, y) => window.testFinger('touchstart', 1, x, y), cornerX, cornerY);
        const results = [];
        for (const style of styles) {
          const shot = await waitShot();
          if (!shot) { results.push({ text: 'no ball waits' }); continue; }
          const before = (await summary())?.match?.baskets ?? 0;
          const real = await page.evaluate((...a) => window.testFlick(...a), cssX(shot, shot.ball), cssY(shot, shot.ball),
                                           cssX(shot, shot.release), cssY(shot, shot.release), style.moves, style.ms);
          // Thrown: the ball leaves the shot zone (a blocked flick leaves it waiting there).
          let thrown = false;
          for (const end = Date.now() + 2000; Date.now() < end && !thrown;) {
            thrown = (await page.evaluate(() => window.dunkstormShot())) === 'null';
            if (!thrown) await sleep(50);
          }
          const scored = thrown && ((await until((s) => (s.match?.baskets ?? 0) > before, 4000))?.match?.baskets ?? 0) > before;
          // Slow frames hold the page's timers back: a flick whose events came later than the 0.3 s rule
          // allows is thrown from wherever the finger was then (still on the ball, it only drops), so its
          // outcome is printed, not judged (a ball must still wait for the next flick of the row).
          const late = real > lateMs;
          results.push({ thrown, scored, late,
                         text: `${style.moves} moves/${style.ms} ms (${Math.round(real)} ms${late ? ', late' : ''}): ` +
                               (scored ? 'scored' : thrown ? 'missed' : 'not thrown') });
        }
        if (resting) await page.evaluate((x, y) => window.testFinger('touchend', 1, x, y), cornerX, cornerY);
        const measured = await frameRate(1000);
        const label = `${speed.name}${speed.fps ? ` (rate ${rate.toFixed(1)})` : ''} at ${measured.toFixed(0)} fps` +
                      `${resting ? ', a finger resting' : ''}`;
        rows.push(label);
        check(results.every((r) => r.late || (r.thrown && r.scored)),
              `flicks ${label}: ${results.map((r) => r.text).join('; ')}`);
      }
      if (speed.fps) await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
    }
  }

  // Remote configuration over the browser's fetch, from test/remote-config.json beside the page (the
  // server of browser-test.sh writes it: the admob switch on, the interstitials off).
  const configUrl = new URL('test/remote-config.json', new URL(base, 'http://localhost/')).href;
  await open(`?scene=Game&remote-config=${encodeURIComponent(configUrl)}`);
  const configured = await until((s) => s.ads?.origin === 'remote', 10000);
  check(configured?.ads?.origin === 'remote' && configured.ads.allowAdmob === true &&
        configured.ads.allowAllInterstitials === false,
        `remote configuration fetched: ${JSON.stringify(configured?.ads)}`);

  // A house advert over fetch: the game's bottom banner, from the advert server in test/ads/ beside the page
  // (browser-test.sh writes its banner.json and banner.png). The game shows it when a game starts after
  // this session fetched a configuration that switches it on, as a player gets there: the menu, then a tap
  // on its play button. It counts as shown only once its image is fetched and decoded in the page.
  const adsUrl = new URL('test/ads', new URL(base, 'http://localhost/')).href;
  await open(`?remote-config=${encodeURIComponent(configUrl)}&ad-server=${encodeURIComponent(adsUrl)}`);
  await page.touchscreen.tap(Number(width) / 2, Number(height) / 2);
  const menuAgain = await until((s) => s.scene === 'MainMenu' && s.ads?.origin === 'remote', 20000);
  let play = null;
  for (const end = Date.now() + 10000; Date.now() < end && !play;) {
    play = JSON.parse(await page.evaluate(() => window.dunkstormTarget('StartMainModeBtn')));
    if (!play) await sleep(100);
  }
  if (menuAgain?.scene === 'MainMenu' && play) {
    await sleep(500);
    await page.touchscreen.tap(cssX(play, play.at), cssY(play, play.at));
  }
  const advert = await until((s) => s.scene === 'Game' && s.ads?.bannerShown === true, 15000);
  check(advert?.ads?.bannerShown === true,
        `banner advert shown in a game started from the menu: ${JSON.stringify(advert?.ads)}`);
  await sleep(500);
  await snap(page, `advert-${tag}`);

  if (phone) {
    // A clean start's console: no error but the game's own error-level log lines (the page's info lines
    // go to the console's log), no missing file (the favicon, the manifest's icons).
    const other = startErrors.filter((e) => !/^\[(error|critical)\] /.test(e));
    check(other.length === 0, `a clean start's console: ${other.length ? other.join(' | ') : 'no other error'}` +
          ` (${startErrors.length - other.length} of the game's error lines)`);

    // The menu in a page: no quit button, and the back key leaves the game running on the menu.
    await open('?scene=MainMenu&lang=uk');
    await until((s) => s.scene === 'MainMenu', 10000);
    await sleep(500);
    const quit = JSON.parse(await page.evaluate(() => window.dunkstormTarget('QuitBtn')));
    await page.keyboard.press('Escape');
    await sleep(500);
    const before = (await summary())?.frames ?? 0;
    await sleep(500);
    const afterBack = await summary();
    const lang = await page.evaluate(() => document.documentElement.lang);
    check(quit === null && afterBack?.scene === 'MainMenu' && afterBack.frames > before && lang === 'uk',
          `the menu in a page: quit ${quit ? 'shown' : 'not shown'}, after the back key scene ${afterBack?.scene} ` +
          `with frames going on (${before} -> ${afterBack?.frames}), <html lang="${lang}">`);

    // Installable, from the manifest and icons the build wrote.
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    check(installabilityErrors.length === 0,
          `installable: ${installabilityErrors.map((e) => e.errorId).join(', ') || 'no installability error'}`);

    // A notch: the buttons along the top edge move down by the inset, out of it.
    await open('?scene=Game&seed=7');
    const topButtons = ['PauseBtn', 'SoundBtn'];
    // Both read in one evaluation, so from one frame: two evaluations may have a frame between them, the
    // one that applies the inset, and then show one button moved and the other not yet.
    const centres = async () => (await page.evaluate((names) => names.map((n) => window.dunkstormTarget(n)), topButtons))
      .map((text) => {
        const t = JSON.parse(text);
        return t ? cssY(t, t.at) : NaN;
      });
    for (const end = Date.now() + 10000; Date.now() < end && (await centres()).some(Number.isNaN);) await sleep(200);
    const plain = await centres();
    const notch = 47;
    await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: notch, topMax: notch } });
    let inset = plain;
    // The game looks at the safe area every few frames, and a software-drawn phone screen is slow.
    for (const end = Date.now() + 8000; Date.now() < end && inset.every((y, i) => y === plain[i]);) {
      await sleep(200);
      inset = await centres();
    }
    await sleep(300);
    await snap(page, `notch-${tag}`);
    await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: {} });
    check(topButtons.every((_, i) => Math.abs(inset[i] - plain[i] - notch) < 1.5),
          `a ${notch} px top inset moves the top buttons down by it: ` +
          topButtons.map((n, i) => `${n} ${plain[i]?.toFixed(1)} -> ${inset[i]?.toFixed(1)}`).join(', '));

    // Offline after one visit: the service worker's copy starts the game and a flick plays.
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.reload({ waitUntil: 'load' });
    const controlled = await page.evaluate(() => !!navigator.serviceWorker.controller);
    await fetch(new URL('__network?off=1', base));
    let offline = null;
    let offlineFlick = 'no ball';
    try {
      offline = (await open('?scene=Game&seed=7')).first;
      for (const end = Date.now() + 15000; Date.now() < end;) {
        const shot = JSON.parse(await page.evaluate(() => window.dunkstormShot()));
        if (!shot) { await sleep(200); continue; }
        const baskets = (await summary())?.match?.baskets ?? 0;
        await page.evaluate((...a) => window.testFlick(...a), cssX(shot, shot.ball), cssY(shot, shot.ball),
                            cssX(shot, shot.release), cssY(shot, shot.release), 4, 120);
        const after = await until((s) => (s.match?.baskets ?? 0) > baskets, 4000);
        offlineFlick = (after?.match?.baskets ?? 0) > baskets ? 'scored' : 'missed';
        if (offlineFlick === 'scored') break;
      }
    } finally {
      await fetch(new URL('__network?off=0', base));
    }
    check(controlled && offline?.frames > 0 && offlineFlick === 'scored',
          `offline reload: ${controlled ? 'served by the service worker' : 'no service worker'}, ` +
          `${offline?.frames > 0 ? 'the game runs' : 'no game'}, a flick ${offlineFlick}`);
    await snap(page, `offline-${tag}`);

    // Two tabs: the second says the game is open elsewhere; "play here" makes the first save and stand
    // aside, and the second finds every record.
    await open('?scene=MainMenu');
    const records = (await summary())?.settings ?? {};
    const second = await browser.newPage();
    await second.setViewport({ width: Number(width), height: Number(height), deviceScaleFactor: Number(ratio),
                               isMobile: true, hasTouch: true });
    await second.goto(base, { waitUntil: 'load' });
    let elsewhere = false;
    for (const end = Date.now() + 5000; Date.now() < end && !elsewhere;) {
      elsewhere = await second.evaluate(() => window.dunkstormElsewhere === true);
      if (!elsewhere) await sleep(100);
    }
    await snap(second, `second-tab-${tag}`);
    await second.tap('#play-here');
    let firstAside = false;
    for (const end = Date.now() + 10000; Date.now() < end && !firstAside;) {
      firstAside = await page.evaluate(() => window.dunkstormElsewhere === true);
      if (!firstAside) await sleep(100);
    }
    let taken = null;
    for (const end = Date.now() + 60000; Date.now() < end && !(taken?.frames > 0);) {
      taken = JSON.parse(await second.evaluate(
        () => (typeof window.dunkstormSummary === 'function' ? window.dunkstormSummary() : 'null')));
      if (!(taken?.frames > 0)) await sleep(200);
    }
    const recordKeys = ['HighScore', 'MaxLevel', 'TotalShoots', 'TotalSuccessShoots'];
    const same = recordKeys.every((k) => JSON.stringify(taken?.settings?.[k]) === JSON.stringify(records[k]));
    await second.close();
    check(elsewhere && firstAside && taken?.frames > 0 && same,
          `two tabs: the second ${elsewhere ? 'says the game is open elsewhere' : 'did not say so'}, the first ` +
          `${firstAside ? 'stood aside' : 'went on'}, the second plays with ${JSON.stringify(taken?.settings)}`);

    // A new build put up on the server replaces the old at the next visit: the page comes under the new
    // version, the game runs, and the service worker keeps the new version's files and drops the old ones.
    const versionOf = (p) => p.evaluate(() => document.documentElement.innerHTML.match(/var VERSION = '(\w+)'/)?.[1]);
    const cachesOf = (p) => p.evaluate(() => caches.keys());
    await page.evaluate(() => navigator.serviceWorker.ready);
    const oldVersion = await versionOf(page);
    const oldCaches = await cachesOf(page);
    await fetch(new URL('__build?next=1', base));
    let renewed = null;
    let newVersion = null;
    let newCaches = [];
    try {
      renewed = (await open('?scene=MainMenu')).first;
      newVersion = await versionOf(page);
      for (const end = Date.now() + 30000; Date.now() < end;) {
        newCaches = await cachesOf(page);
        if (newCaches.length === 1 && newCaches[0] === `dunkstorm-${newVersion}`) break;
        await sleep(200);
      }
    } finally {
      await fetch(new URL('__build?next=0', base));
    }
    check(oldCaches.join() === `dunkstorm-${oldVersion}` && newVersion && newVersion !== oldVersion &&
          renewed?.frames > 0 && newCaches.join() === `dunkstorm-${newVersion}`,
          `a new build at the next visit: version ${oldVersion} -> ${newVersion}, ` +
          `${renewed?.frames > 0 ? 'the game runs' : 'no game'}, kept [${oldCaches}] -> [${newCaches}]`);

    // No storage, or a quota too small for the records: the game plays all the same, says once on screen
    // that it keeps no records, and the console says why, once.
    const noStorage = [
      { what: 'no IndexedDB',
        script: () => { Object.defineProperty(window, 'indexedDB', { value: undefined, configurable: true }); } },
      { what: 'storage blocked',
        script: () => {
          IDBFactory.prototype.open = () => { throw new DOMException('Access to storage is blocked', 'SecurityError'); };
        } },
      { what: 'a quota of 1 byte', quota: 1 },
    ];
    for (const { what, script, quota } of noStorage) {
      const context = await browser.createBrowserContext();
      const blocked = await context.newPage();
      const warnings = [];
      blocked.on('console', (m) => { if (/records cannot be kept/.test(m.text())) warnings.push(m.text()); });
      await blocked.setViewport({ width: Number(width), height: Number(height), deviceScaleFactor: Number(ratio),
                                  isMobile: true, hasTouch: true });
      if (script) await blocked.evaluateOnNewDocument(script);
      if (quota) {
        const blockedCdp = await blocked.createCDPSession();
        await blockedCdp.send('Storage.overrideQuotaForOrigin', { origin: new URL(base).origin, quotaSize: quota });
      }
      await blocked.goto(`${base}?scene=MainMenu`, { waitUntil: 'load' });
      let seen = null;
      for (const end = Date.now() + 60000; Date.now() < end && !(seen?.frames > 0 && seen.texts?.RecordsNoticeText);) {
        seen = JSON.parse(await blocked.evaluate(
          () => (typeof window.dunkstormSummary === 'function' ? window.dunkstormSummary() : 'null')));
        await sleep(200);
      }
      await sleep(2500);  // more copies back refused: still told once, and the frames go on
      const later = JSON.parse(await blocked.evaluate(
        () => (typeof window.dunkstormSummary === 'function' ? window.dunkstormSummary() : 'null')));
      await snap(blocked, `no-storage-${what.replace(/\W+/g, '-')}-${tag}`);
      await context.close();
      check(seen?.frames > 0 && later?.frames > seen.frames && seen.recordsKept === false &&
            !!seen.texts?.RecordsNoticeText && warnings.length === 1,
            `${what}: the game plays (frames ${seen?.frames ?? 0} -> ${later?.frames ?? 0}), ` +
            `says "${seen?.texts?.RecordsNoticeText}", ` +
            `the console ${warnings.length === 1 ? `says why: ${warnings[0]}` : `said why ${warnings.length} times`}`);
    }

    // The smallest phone: the ball waits on its screen, below the top buttons.
    await page.setViewport({ width: 320, height: 568, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    await open('?scene=Game&seed=7');
    let small = null;
    for (const end = Date.now() + 20000; Date.now() < end && !small;) {
      small = JSON.parse(await page.evaluate(() => window.dunkstormShot()));
      if (!small) await sleep(200);
    }
    const pauseAt = JSON.parse(await page.evaluate(() => window.dunkstormTarget('PauseBtn')));
    await sleep(300);
    await snap(page, `game-320x568@2`);
    const smallBall = small ? [(small.ball[0] / small.screen[0]) * 320, (1 - small.ball[1] / small.screen[1]) * 568] : [];
    const smallTop = pauseAt ? (1 - pauseAt.at[1] / pauseAt.screen[1]) * 568 : NaN;
    check(smallBall[0] > 0 && smallBall[0] < 320 && smallBall[1] > smallTop && smallBall[1] < 568,
          `320x568: the ball waits at ${smallBall.map((v) => v.toFixed(0)).join(', ') || 'nowhere'}, ` +
          `the top buttons at y ${smallTop.toFixed(0)}`);
    await page.setViewport({ width: Number(width), height: Number(height), deviceScaleFactor: Number(ratio),
                             isMobile: true, hasTouch: true });
  }

  // The phone turned: the same page in landscape.
  await page.setViewport({
    width: Number(height), height: Number(width), deviceScaleFactor: Number(ratio), isMobile: true, hasTouch: true,
  });
  await sleep(1500);
  await snap(page, `landscape-${tag}`);
} catch (e) {
  check(false, `browser-play: ${e.message}`);
} finally {
  await browser.close();
}
console.log(`${passes} passed, ${failures.length} failed`);
process.exit(failures.length ? 1 : 0);
