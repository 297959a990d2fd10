// The browser version against the desktop runner in the same run: start-up to the main menu
// and the game's own time per frame over a steered run, medians of REPEAT page loads.
//   node web_bench.mjs SITE RUNNER ASSETS TOUCHES REPEAT
// Run by bench/web_bench.sh from the folder that holds puppeteer-core and harness.mjs.
import {execFileSync} from 'node:child_process';
import {statSync} from 'node:fs';
import {join} from 'node:path';
import {Fingers, launch, openMainMenu, serve, startRun, waitFrames} from './harness.mjs';

const [site, runner, assets, touches, repeatText] = process.argv.slice(2);
const repeat = Number(repeatText || 5);
const runFrames = 600;
const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function browserFigures(browser, url) {
  const {page} = await openMainMenu(browser, url);
  const startUp = await page.evaluate(() => {
    const index = window.brinefallEvents.findIndex(
        (e) => e.event === 'scene_push' && e.layer === 'MainMenu');
    return window.brinefallEventTimes[index];
  });
  const fingers = new Fingers(page);
  await startRun(page, fingers);
  const first = await page.evaluate(() => window.brinefallFrames.workMs.length);
  const began = await page.evaluate(() => [window.brinefallFrames.count, performance.now()]);
  await fingers.press(1, 320, 360);
  await fingers.press(2, 1152, 360);
  for (let step = 0; step < runFrames; step += 2) {
    await fingers.move(1, 320, 360 + 200 * Math.sin(step / 30));
    await waitFrames(page, 2);
  }
  const work = await page.evaluate((from) => window.brinefallFrames.workMs.slice(from), first);
  const ended = await page.evaluate(() => [window.brinefallFrames.count, performance.now()]);
  await page.close();
  return {startUp, frame: median(work), fps: (ended[0] - began[0]) / ((ended[1] - began[1]) / 1000)};
}

// The runner headless on the same machine: to the main menu (frame 6 or so) and a run
// steered by the recorded touches.
function desktopSeconds(frames) {
  const start = process.hrtime.bigint();
  execFileSync(runner, ['--assets', assets, '--headless', '--no-jvm', '--size', '1280x720',
                        '--seed', '1000', '--frames', String(frames), '--script', touches],
               {stdio: 'ignore'});
  return Number(process.hrtime.bigint() - start) / 1e6;
}

const server = await serve(site);
const browser = await launch();
const web = {startUp: [], frame: [], fps: []};
const desktop = {startUp: [], frame: []};
for (let i = 0; i < repeat; ++i) {
  const figures = await browserFigures(browser, server.url);
  web.startUp.push(figures.startUp);
  web.frame.push(figures.frame);
  web.fps.push(figures.fps);
  const menu = desktopSeconds(8);
  desktop.startUp.push(menu);
  desktop.frame.push((desktopSeconds(40 + runFrames) - desktopSeconds(40)) / runFrames);
}
await browser.close();
server.close();

const size = (file) => (statSync(join(site, file)).size / 1048576).toFixed(2) + ' MiB';
const ms = (value) => value.toFixed(2) + ' ms';
console.log(`start-up to the main menu: browser ${ms(median(web.startUp))} (page load to the` +
            ` menu's scene), desktop ${ms(median(desktop.startUp))} (runner process, 8 frames)`);
console.log(`ratio browser / desktop start-up = ${(median(web.startUp) / median(desktop.startUp)).toFixed(2)}`);
console.log(`game's own time per frame of a run: browser ${ms(median(web.frame))} (median frame,` +
            ` with WebGL calls), desktop ${ms(median(desktop.frame))} (headless, no drawing)`);
console.log(`ratio browser / desktop frame = ${(median(web.frame) / median(desktop.frame)).toFixed(2)}`);
console.log(`frames per second in the browser during the run: ${median(web.fps).toFixed(1)}`);
console.log(`sizes: brinefall.wasm ${size('brinefall.wasm')}, brinefall.data ${size('brinefall.data')},` +
            ` brinefall.js ${size('brinefall.js')}`);
