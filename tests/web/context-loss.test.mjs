// A lost WebGL context and its restoring go through the engine's graphics recovery, after
// which the menu draws again as before.
import {readFile} from 'node:fs/promises';
import {check, comparePictures, events, openMainMenu, runTest, waitFrames,
        waitForEvent} from './harness.mjs';

const reference = process.argv[3];

runTest('context loss', async ({browser, url}) => {
  const {page, errors} = await openMainMenu(browser, url);
  const from = (await events(page)).length;
  await page.evaluate(() => {
    window.loseContext = document.getElementById('canvas').getContext('webgl')
                             .getExtension('WEBGL_lose_context');
    window.loseContext.loseContext();
  });
  await page.waitForFunction(() => document.getElementById('canvas').getContext('webgl').isContextLost());
  await page.evaluate(() => window.loseContext.restoreContext());
  await waitForEvent(page, (e) => e.event === 'log' && e.text === 'Native init', {from});
  await waitFrames(page, 10);
  const shot = await page.screenshot({encoding: 'base64'});
  const desktop = (await readFile(reference)).toString('base64');
  const {difference, spread} = await comparePictures(page, shot, desktop);
  check(spread > 20, `frames draw again (spread ${spread.toFixed(1)})`);
  check(difference < 12, `the menu is drawn as before (difference ${difference.toFixed(1)})`);
  const after = (await events(page)).slice(from);
  check(!after.some((e) => e.event === 'scene_run' || e.event === 'scene_push'),
        'the game carried on: no scene was rebuilt');
  check(errors.length === 0, 'console errors: ' + errors.join('\n'));
});
