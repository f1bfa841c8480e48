// The web game in a real browser: Debian's chromium, headless, WebGL2 on its software
// renderer, driven by playwright-core. tools/web-test builds the site, serves it and runs
// this with the site's address and a picture of the menu from the desktop build.
//
//   node browser_test.js URL REFERENCE.png [REPORT.json]
//
// It plays one game as a player on a phone would: the page loads, the menu shows (the
// picture looks like the desktop's menu, not a blank canvas), sound starts with the first
// tap, the tap starts a run, swipes move the hero between lanes, hiding the tab pauses
// the run, a crash leads to the results, and a reload finds the progress. The browser's
// console must show no error all along. The figures (load time, frame times) go to REPORT.
'use strict';

const assert = require('assert');
const fs = require('fs');
const zlib = require('zlib');
const { chromium } = require('playwright-core');

const [url, referencePng, reportFile] = process.argv.slice(2);
if (!url || !referencePng) {
  console.error('usage: node browser_test.js URL REFERENCE.png [REPORT.json]');
  process.exit(2);
}

// --- PNG reading (8-bit RGB or RGBA, no interlace: what chromium and the game write) ---
function decodePng(buf) {
  assert.strictEqual(buf.readUInt32BE(0), 0x89504e47, 'not a PNG');
  let pos = 8;
  let width = 0, height = 0, channels = 0;
  const idat = [];
  while (pos < buf.length) {
    const len = buf.readUInt32BE(pos);
    const type = buf.toString('ascii', pos + 4, pos + 8);
    const data = buf.subarray(pos + 8, pos + 8 + len);
    if (type === 'IHDR') {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      assert.strictEqual(data[8], 8, 'PNG bit depth');
      channels = { 2: 3, 6: 4 }[data[9]];
      assert(channels, 'PNG colour type ' + data[9]);
      assert.strictEqual(data[12], 0, 'interlaced PNG');
    } else if (type === 'IDAT') {
      idat.push(data);
    }
    pos += 12 + len;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const out = Buffer.alloc(width * height * 3);
  let prev = Buffer.alloc(stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; i++) {
      const a = i >= channels ? line[i - channels] : 0;
      const b = prev[i];
      const c = i >= channels ? prev[i - channels] : 0;
      let add = 0;
      if (filter === 1) add = a;
      else if (filter === 2) add = b;
      else if (filter === 3) add = (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        add = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[i] = (line[i] + add) & 255;
    }
    for (let x = 0; x < width; x++)
      for (let k = 0; k < 3; k++) out[(y * width + x) * 3 + k] = line[x * channels + k];
    prev = line;
  }
  return { width, height, rgb: out };
}

// The picture in blocks of a 24 x 40 grid (20 x 20 pixels at 480 x 800), each its mean
// colour: the layout and colours of a page count, a few pixels of sway hardly do.
function blocks(img) {
  const gw = 24, gh = 40, out = [];
  for (let by = 0; by < gh; by++)
    for (let bx = 0; bx < gw; bx++) {
      const sum = [0, 0, 0];
      let n = 0;
      for (let y = Math.floor((by * img.height) / gh); y < Math.floor(((by + 1) * img.height) / gh); y++)
        for (let x = Math.floor((bx * img.width) / gw); x < Math.floor(((bx + 1) * img.width) / gw); x++) {
          for (let k = 0; k < 3; k++) sum[k] += img.rgb[(y * img.width + x) * 3 + k];
          n++;
        }
      out.push(sum.map((v) => v / n));
    }
  return out;
}

// The share of blocks whose colours differ plainly (over 40 of 441) between two pictures.
// The desktop's menu and the browser's differ in about one block in two hundred; the
// run's first seconds (the same route, sky and hero) in one in ten, a loading screen or
// a blank canvas in most.
function pictureDifference(a, b) {
  const ba = blocks(a), bb = blocks(b);
  let differ = 0;
  for (let i = 0; i < ba.length; i++) if (Math.hypot(...ba[i].map((v, k) => v - bb[i][k])) > 40) differ++;
  return differ / ba.length;
}

function distinctColours(img) {
  const seen = new Set();
  for (let i = 0; i < img.rgb.length; i += 3 * 7) seen.add((img.rgb[i] << 16) | (img.rgb[i + 1] << 8) | img.rgb[i + 2]);
  return seen.size;
}

// --- the game, read through its exported test hooks ---
async function summary(page) {
  return page.evaluate(() =>
    typeof Module !== 'undefined' && Module.calledRun ? JSON.parse(UTF8ToString(Module._bruvask_summary())) : null);
}

async function waitFor(page, what, test, timeoutMs) {
  const until = Date.now() + timeoutMs;
  let last = null;
  for (;;) {
    last = await summary(page);
    if (last && test(last)) return last;
    if (Date.now() > until)
      throw new Error('timed out waiting for ' + what + '; the game shows ' +
                      (last ? `scene ${last.scene}, page ${last.page}, state ${last.statusGame}` : 'nothing yet'));
    await page.waitForTimeout(50);
  }
}

const lane = (page) => page.evaluate(() => Module._bruvask_hero_lane());

// A finger's swipe across the middle of the screen, in CSS pixels, through touch events.
async function swipe(page, cdp, dx, dy) {
  const v = page.viewportSize();
  const x = v.width / 2, y = v.height / 2;
  const point = (f) => [{ x: x + dx * f, y: y + dy * f, id: 1 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(0) });
  for (const f of [0.25, 0.5, 0.75, 1]) {
    await page.waitForTimeout(16);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point(f) });
  }
  await page.waitForTimeout(16);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

async function tap(page, cdp, x, y) {
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y, id: 1 }] });
  await page.waitForTimeout(50);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

// Two quick taps, the second in the game's frame after the first. Each touch sent from
// outside waits for the browser's next frame to be taken, and at the software renderer's
// pace four of them outlast the game's quarter second for a double tap; so these are
// raised in the page, the way the browser raises a finger's, one pair per frame.
async function doubleTap(page, x, y) {
  await page.evaluate(([x, y]) => new Promise((resolve) => {
    const fire = (type, on) => {
      const t = new Touch({ identifier: 7, target: canvas, clientX: x, clientY: y });
      canvas.dispatchEvent(new TouchEvent(type, { bubbles: true, cancelable: true, touches: on ? [t] : [],
                                                  targetTouches: on ? [t] : [], changedTouches: [t] }));
    };
    const tapOnce = () => {
      fire('touchstart', true);
      fire('touchend', false);
    };
    tapOnce();
    requestAnimationFrame(() => {
      tapOnce();
      requestAnimationFrame(() => resolve());
    });
  }), [x, y]);
}

async function waitForLane(page, want, timeoutMs) {
  const until = Date.now() + timeoutMs;
  let now;
  while ((now = await lane(page)) !== want) {
    if (Date.now() > until) throw new Error(`the hero is in lane ${now}, not ${want}, after the swipe`);
    await page.waitForTimeout(30);
  }
}

const RESULT_PAGES = ['bonusFirstBox', 'containHighScore', 'containAchievement', 'containOpenBox'];
const MENU = (s) => s.scene === 'MainGame' && s.page === 'containUIMenu' && s.statusGame === 0;

async function main() {
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    // WebGL2 through SwiftShader, and sound held back until a gesture, as on a phone.
    args: ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--ignore-gpu-blocklist',
           '--autoplay-policy=document-user-activation-required', '--no-sandbox'],
    ignoreDefaultArgs: ['--autoplay-policy=no-user-gesture-required'],
  });
  const problems = [];
  const report = {};
  let lastPage = null;
  const watch = (page) => {
    lastPage = page;
    page.on('console', (m) => {
      if (m.type() === 'error') problems.push('console error: ' + m.text());
    });
    page.on('pageerror', (e) => problems.push('page error: ' + e.message));
  };
  try {
    const context = await browser.newContext({ viewport: { width: 480, height: 800 }, hasTouch: true, isMobile: true });
    const page = await context.newPage();
    watch(page);
    const cdp = await context.newCDPSession(page);
    // Until the first tap the game is watched from inside the page: the test's own calls
    // into the page count as the user's gestures, which would let sound start early.
    await page.addInitScript(() => {
      setInterval(() => {
        if (!window.Module || !Module.calledRun) return;
        const s = JSON.parse(UTF8ToString(Module._bruvask_summary()));
        console.debug('bruvask-probe ' + JSON.stringify({ scene: s.scene, page: s.page, statusGame: s.statusGame,
                                                          banked: s.banked, audio: Module.bruvaskAudioState() }));
      }, 50);
    });
    let probed = null;
    const probeWaiters = [];
    page.on('console', (m) => {
      if (m.type() !== 'debug' || !m.text().startsWith('bruvask-probe ')) return;
      probed = JSON.parse(m.text().slice('bruvask-probe '.length));
      for (const w of probeWaiters.splice(0)) w();
    });
    const probe = async (what, test, timeoutMs) => {
      const until = Date.now() + timeoutMs;
      while (!(probed && test(probed))) {
        if (Date.now() > until) throw new Error('timed out waiting for ' + what + '; last seen ' + JSON.stringify(probed));
        await new Promise((r) => probeWaiters.push(r));
      }
      return probed;
    };

    // Loads, and the menu is up and answering.
    const opened = Date.now();
    await page.goto(url);
    const fresh = await probe('the menu', MENU, 30000);
    report.secondsToMenu = (Date.now() - opened) / 1000;
    console.log(`web-test: menu after ${report.secondsToMenu.toFixed(2)} s`);
    await page.waitForTimeout(3000);  // the menu's opening moves settle

    const shot = decodePng(await page.screenshot());
    const reference = decodePng(fs.readFileSync(referencePng));
    const difference = pictureDifference(shot, reference);
    const colours = distinctColours(shot);
    report.menuDifference = difference;
    console.log(`web-test: menu picture differs from the desktop's in ${(difference * 100).toFixed(1)}% of its ` +
                `blocks, ${colours} colours`);
    assert(colours > 200, `the menu picture has ${colours} colours: a blank or flat canvas`);
    assert(difference < 0.04, `the menu picture differs from the desktop's menu in ${(difference * 100).toFixed(1)}% ` +
                              'of its blocks (4% at most)');

    // Sound waits for the first tap, which starts a run.
    assert.strictEqual((await probe('a fresh look', () => true, 1000)).audio, 'suspended', 'sound started before any tap');
    const v = page.viewportSize();
    await tap(page, cdp, v.width / 2, v.height / 2);
    await waitFor(page, 'a run', (s) => s.statusGame === 2, 15000);
    await page.waitForFunction(() => Module.bruvaskAudioState() === 'running', null, { timeout: 5000 });

    // Swipes move the hero: left from the middle, then right twice.
    assert.strictEqual(await lane(page), 0, 'a run starts in the middle lane');
    await swipe(page, cdp, -150, 0);
    await waitForLane(page, -1, 3000);
    await swipe(page, cdp, 150, 0);
    await waitForLane(page, 0, 3000);
    await swipe(page, cdp, 150, 0);
    await waitForLane(page, 1, 3000);

    // Hiding the tab pauses the run at once (a hidden tab gets no frames to do it in).
    await page.evaluate(() => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    const hidden = await summary(page);
    assert(hidden.pagesShown.includes('mesPauseGame'), 'hiding the tab did not pause: ' + hidden.pagesShown);
    await page.evaluate(() => {
      delete document.hidden;
      delete document.visibilityState;
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await page.keyboard.press('Escape');  // the pause pop-up's own way back to the run
    await waitFor(page, 'the run again', (s) => s.statusGame === 2 && s.page === 'containUIPlay', 15000);

    // Frame times in the run, from the game's own clock (the step and its drawing).
    // Frame times of the run, from the game's own clock.
    const statsAt = await page.evaluate(() => {
      const at = Module._malloc(40);
      Module._bruvask_frame_stats(at);
      return at;
    });
    await page.waitForTimeout(3000);
    const frames = await page.evaluate((p) => {
      const n = Module._bruvask_frame_stats(p);
      const v = (i) => HEAPF64[(p >> 3) + i];
      return { frames: n, intervalP50: v(0), intervalP99: v(1), workP50: v(2), workP99: v(3), renderScale: v(4) };
    }, statsAt);
    report.runFrames = frames;
    console.log(`web-test: ${frames.frames} frames in 3 s of a run; between frames p50 ` +
                `${frames.intervalP50.toFixed(1)} ms, p99 ${frames.intervalP99.toFixed(1)} ms; the game's work p50 ` +
                `${frames.workP50.toFixed(1)} ms, p99 ${frames.workP99.toFixed(1)} ms; render scale ${frames.renderScale}`);

    // The rest of the first-run guide (a jump, a roll, the hoverboard by a double tap, the
    // head start button at the lower left); then, left alone, the hero crashes, the
    // save-me box runs out and the results follow.
    await swipe(page, cdp, 0, -150);
    await page.waitForTimeout(1500);
    await swipe(page, cdp, 0, 150);
    await page.waitForTimeout(1000);
    // The guide asks for each step when the one before is done, a moment later: these two
    // are tried until the game takes them, as a player would.
    const takes = async (what, act, taken) => {
      for (let i = 0; i < 6; i++) {
        await act();
        const until = Date.now() + 1500;
        while (Date.now() < until) {
          if (taken(await summary(page))) return;
          await page.waitForTimeout(50);
        }
      }
      throw new Error(what + ': the game did not take it');
    };
    const before = (await summary(page)).banked;
    await takes('a double tap', () => doubleTap(page, v.width / 2, v.height / 2),
                (s) => s.banked.boards === before.boards - 1);
    await takes('the head start button', () => tap(page, cdp, (70 / 480) * v.width, v.height - (150 / 800) * v.height),
                (s) => s.banked.headStarts === before.headStarts - 1);
    const over = await waitFor(page, 'the results after a crash',
                               (s) => RESULT_PAGES.includes(s.page), 120000);
    console.log(`web-test: crashed, ${over.page} shown, score ${over.score}`);
    await page.waitForFunction(() => Module.bruvaskStorage.idle(), null, { timeout: 10000 });
    const stored = await page.evaluate(() => Array.from(FS.readFile('/data/prefs.dat')));
    assert(stored.length > 0, 'nothing saved');
    // The browser's storage holds the store as the game last wrote it.
    const kept = await page.evaluate(() => new Promise((resolve, reject) => {
      const open = indexedDB.open('/data');
      open.onerror = () => reject(open.error);
      open.onsuccess = () => {
        const get = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').get('/data/prefs.dat');
        get.onerror = () => reject(get.error);
        get.onsuccess = () => resolve(get.result ? Array.from(get.result.contents) : null);
      };
    }));
    assert.deepStrictEqual(kept, stored, 'IndexedDB does not hold the store the game wrote');
    assert.notDeepStrictEqual(over.banked, fresh.banked, 'the run banked nothing to look for after the reload');

    // A reload finds the store in IndexedDB as it was written.
    await page.reload();
    const back = await waitFor(page, 'the menu after the reload', MENU, 30000);
    assert.deepStrictEqual(back.banked, over.banked, 'the banked values after the reload');
    const files = await page.evaluate(() => FS.readdir('/data').filter((f) => f !== '.' && f !== '..'));
    assert(files.includes('prefs.dat'), 'no store after the reload: ' + files);
    assert(!files.some((f) => /\.bad-|\.tmp$/.test(f)), 'the reload set the store aside or found a torn write: ' + files);

    // New profiles (nothing in IndexedDB) start from the defaults, so the store above came
    // from there. They also try the layout: portrait phones from the smallest to a
    // 1440 x 3200 one, where the game fills the screen at the phone's pixel density, and a
    // desktop window, where it stands in the middle at 3 by 5.
    const layouts = [
      // In the browser's language, which the game takes as the system's: Japanese and
      // Arabic draw with their own subset fonts.
      { width: 360, height: 640, scale: 1, phone: true, canvas: [360, 640], locale: 'ja-JP' },
      { width: 412, height: 915, scale: 3.5, phone: true, canvas: [412, 915], locale: 'ar-SA' },
      { width: 1280, height: 720, scale: 1, phone: false, canvas: [432, 720], locale: 'en-US' },
    ];
    for (const l of layouts) {
      const other = await browser.newContext({ viewport: { width: l.width, height: l.height }, locale: l.locale,
                                               deviceScaleFactor: l.scale, hasTouch: l.phone, isMobile: l.phone });
      const otherPage = await other.newPage();
      watch(otherPage);
      await otherPage.goto(url);
      const blank = await waitFor(otherPage, `the menu of a new profile at ${l.width} x ${l.height}`, MENU, 30000);
      assert.deepStrictEqual(blank.banked, fresh.banked, 'a new profile does not start from the defaults');
      const c = await otherPage.evaluate(() => {
        const r = canvas.getBoundingClientRect();
        return { left: r.left, top: r.top, width: r.width, height: r.height, pixels: [canvas.width, canvas.height] };
      });
      const where = `at ${l.width} x ${l.height} (x${l.scale})`;
      assert.deepStrictEqual([Math.round(c.width), Math.round(c.height)], l.canvas, 'the game\'s size ' + where);
      assert.strictEqual(Math.round(c.left), (l.width - l.canvas[0]) / 2, 'the game is not in the middle ' + where);
      assert.strictEqual(c.top, 0, 'the game does not start at the top ' + where);
      assert.deepStrictEqual(c.pixels, l.canvas.map((v) => Math.floor(v * l.scale)),
                             'the game does not draw at the screen\'s pixel density ' + where);
      const picture = decodePng(await otherPage.screenshot());
      assert(distinctColours(picture) > 200, 'the menu is blank ' + where);
      await other.close();
    }

    assert.deepStrictEqual(problems, [], 'the browser console showed errors');
  } catch (e) {
    // What the page showed when it went wrong, beside the report.
    if (reportFile && lastPage)
      await lastPage.screenshot({ path: reportFile.replace(/\.json$/, '') + '-failure.png' }).catch(() => {});
    throw e;
  } finally {
    await browser.close();
    if (reportFile) fs.writeFileSync(reportFile, JSON.stringify(report, null, 2) + '\n');
  }
  console.log('web-test: passed');
}

main().catch((e) => {
  console.error('web-test: FAILED: ' + (e && e.stack ? e.stack : e));
  process.exit(1);
});
