// What every browser test shares: the built page served on 127.0.0.1, the system's headless
// Chromium (SwiftShader's WebGL, no display needed) driven through puppeteer-core, and the
// engine's event log that the page exposes.
import {createServer} from 'node:http';
import {readFile} from 'node:fs/promises';
import {extname, join, normalize} from 'node:path';
import puppeteer from 'puppeteer-core';

const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png',
};

// A static server of `site` on a free port of 127.0.0.1.
export async function serve(site) {
  const server = createServer(async (request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
    const file = join(site, path === '/' ? 'index.html' : path);
    try {
      const body = await readFile(file);
      response.writeHead(200, {'Content-Type': types[extname(file)] || 'application/octet-stream',
                               'Cache-Control': 'no-store'});
      response.end(body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close()};
}

export async function launch(extraArgs = []) {
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    // Audio keeps the browsers' rule: it may start only with the player's first tap or key.
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
           '--disable-dev-shm-usage', ...extraArgs],
  });
}

// The pages opened, so that a failed test can show how far each got.
const openedPages = [];

// A page of the game at 1280 x 720 CSS pixels, its console errors collected.
// `page` may be one the test prepared.
export async function openGame(browser, url,
                               {width = 1280, height = 720, scale = 1, page = null} = {}) {
  page ||= await browser.newPage();
  openedPages.push(page);
  const errors = [];
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  page.on('pageerror', (error) => errors.push(String(error)));
  await page.setViewport({width, height, deviceScaleFactor: scale, hasTouch: true});
  await page.goto(url);
  return {page, errors};
}

// Waits until an event matching `test` is in the log (after `from` events), and answers it.
export async function waitForEvent(page, test, {from = 0, timeout = 60000} = {}) {
  const handle = await page.waitForFunction(
      (source, start) => {
        const match = new Function('e', 'return (' + source + ')(e)');
        return (window.brinefallEvents || []).slice(start).find(match) || null;
      },
      {timeout, polling: 50}, test.toString(), from);
  return handle.jsonValue();
}

export async function events(page) {
  return page.evaluate(() => window.brinefallEvents.slice());
}

export async function frameCount(page) {
  return page.evaluate(() => window.brinefallFrames.count);
}

export async function waitFrames(page, frames) {
  const start = await frameCount(page);
  await page.waitForFunction((until) => window.brinefallFrames.count >= until,
                             {timeout: 60000, polling: 20}, start + frames);
}

// Fingers on the screen through the browser's own input pipeline (real DOM touch events):
// `points` are the fingers down after this step, {id, x, y} in CSS pixels.
export class Fingers {
  constructor(page) {
    this.page = page;
    this.down = new Map();
  }
  async session() {
    this.client ||= await this.page.createCDPSession();
    return this.client;
  }
  async send(type, points) {
    const client = await this.session();
    await client.send('Input.dispatchTouchEvent', {
      type, touchPoints: points.map(({id, x, y}) => ({id, x, y, radiusX: 1, radiusY: 1, force: 1})),
    });
  }
  async press(id, x, y) {
    this.down.set(id, {id, x, y});
    await this.send('touchStart', [...this.down.values()]);
  }
  async move(id, x, y) {
    this.down.set(id, {id, x, y});
    await this.send('touchMove', [...this.down.values()]);
  }
  async lift(id) {
    this.down.delete(id);
    await this.send('touchEnd', [...this.down.values()]);
  }
  async tap(x, y) {
    await this.press(99, x, y);
    await waitFrames(this.page, 2);
    await this.lift(99);
    await waitFrames(this.page, 2);
  }
}

// The screenshot and a reference picture of the same size, each averaged over a 32 x 18 grid of
// cells: the mean difference of the cells' colours (0 to 255), and how much the screenshot's
// cells differ from each other (0 for a picture of one colour).
export async function comparePictures(page, screenshot, reference) {
  return page.evaluate(async (a, b) => {
    const cells = async (base64) => {
      const image = new Image();
      image.src = 'data:image/png;base64,' + base64;
      await image.decode();
      const canvas = document.createElement('canvas');
      canvas.width = 32;
      canvas.height = 18;
      const context = canvas.getContext('2d');
      context.imageSmoothingQuality = 'high';
      context.drawImage(image, 0, 0, 32, 18);
      return context.getImageData(0, 0, 32, 18).data;
    };
    const [shot, ref] = [await cells(a), await cells(b)];
    let difference = 0, sum = 0, squares = 0, n = 0;
    for (let i = 0; i < shot.length; i += 4) {
      for (let c = 0; c < 3; ++c) {
        difference += Math.abs(shot[i + c] - ref[i + c]);
        sum += shot[i + c];
        squares += shot[i + c] * shot[i + c];
        ++n;
      }
    }
    const mean = sum / n;
    return {difference: difference / n, spread: Math.sqrt(squares / n - mean * mean)};
  }, screenshot, reference);
}

// The colours (red, green, blue) of a screenshot at the given device pixels: the page as
// shown, which WebGL's drawing buffer no longer holds once a frame is presented.
export async function screenshotPixels(page, points) {
  const shot = await page.screenshot({encoding: 'base64'});
  return page.evaluate(async (base64, at) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + base64;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    return at.map(([x, y]) => Array.from(context.getImageData(x, y, 1, 1).data.slice(0, 3)));
  }, shot, points);
}

// Runs `body` with a served page in a fresh browser; a failure prints and exits non-zero.
export async function runTest(name, body) {
  const site = process.argv[2];
  const server = await serve(site);
  const browser = await launch();
  let failed = false;
  try {
    await body({browser, url: server.url, site});
    console.log(name + ': passed');
  } catch (error) {
    failed = true;
    console.error(name + ': FAILED\n' + (error && error.stack || error));
    for (const page of openedPages) {
      const last = await page.evaluate(() => (window.brinefallEvents || []).slice(-30)).catch(() => []);
      console.error('last events of the page:\n' + last.map((e) => JSON.stringify(e)).join('\n'));
    }
  } finally {
    await browser.close();
    server.close();
  }
  process.exit(failed ? 1 : 0);
}

export function check(condition, message) {
  if (!condition) throw new Error(message);
}

// The main menu, once its first frames are drawn.
export async function openMainMenu(browser, url, options) {
  const game = await openGame(browser, url, options);
  await waitForEvent(game.page, (e) => e.event === 'scene_push' && e.layer === 'MainMenu');
  await waitFrames(game.page, 10);
  return game;
}

// Places on the 1280 x 720 page (the frame's pixels): the visible area is 569 x 320 points.
export const at = {
  start: [640, 461], characterContinue: [1127, 619], pause: [1216, 72],
  pauseBack: [460, 360], gameOverRestart: [820, 540], popupDontShowAgain: [640, 506],
};

// From the main menu through the character selection into a run.
export async function startRun(page, fingers) {
  const from = (await events(page)).length;
  await fingers.tap(...at.start);
  await waitForEvent(page, (e) => e.event === 'scene_push' && e.layer === 'CharacterMenu', {from});
  await waitFrames(page, 10);
  await fingers.tap(...at.characterContinue);
  await waitForEvent(page, (e) => e.event === 'scene_push' && e.layer === 'GameFieldBaseScene',
                     {from});
  await waitFrames(page, 30);
}

// Steers up and down, not firing, until something flies into the character: the game_over
// event.
export async function sweepUntilGameOver(page, fingers) {
  const from = (await events(page)).length;
  await fingers.press(1, 320, 360);
  let over = null;
  for (let step = 0; !over && step < 6000; ++step) {
    await fingers.move(1, 320, 360 + 250 * Math.sin(step / 15));
    await waitFrames(page, 1);
    if (step % 10 === 0) over = (await events(page)).slice(from).find((e) => e.event === 'game_over');
  }
  await fingers.lift(1);
  check(over, 'the run ended');
  return over;
}

// Hides the page as switching to another tab does, and shows it again.
export async function hide(browser) {
  const other = await browser.newPage();
  await other.bringToFront();
  return other;
}

// Every file of the saved store, base64, by name.
export async function savedFiles(page) {
  return page.evaluate(() => {
    const files = {};
    for (const name of Module.FS.readdir('/userdata')) {
      if (name === '.' || name === '..') continue;
      const bytes = Module.FS.readFile('/userdata/' + name);
      files[name] = btoa(String.fromCharCode(...bytes));
    }
    return files;
  });
}

export async function waitForSave(page, after) {
  await page.waitForFunction((count) => (window.brinefallSaves || 0) > count,
                             {timeout: 30000, polling: 50}, after);
}
