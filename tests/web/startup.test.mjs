// Start-up reaches the main menu with no console error, and the menu is drawn where the
// desktop draws it.
import {readFile} from 'node:fs/promises';
import {check, comparePictures, events, openMainMenu, runTest} from './harness.mjs';

const reference = process.argv[3];

runTest('start-up', async ({browser, url}) => {
  const {page, errors} = await openMainMenu(browser, url);
  const log = await events(page);
  const names = log.map((e) => e.event);
  check(names.indexOf('scene_run') < names.indexOf('scene_push'), 'the splash runs before the menu');
  check(log.some((e) => e.event === 'log' && e.text === 'Chose hd images'), 'hd pictures chosen');
  check(log.some((e) => e.event === 'host_call' && e.method === 'notifyFinishedSpriteLoad'),
        'the services hear that the sprites are loaded');
  const shot = await page.screenshot({encoding: 'base64'});
  const desktop = (await readFile(reference)).toString('base64');
  const {difference, spread} = await comparePictures(page, shot, desktop);
  check(spread > 20, `the menu is not blank (spread ${spread.toFixed(1)})`);
  check(difference < 12, `the menu's layout is the desktop's (difference ${difference.toFixed(1)})`);
  check(errors.length === 0, 'console errors: ' + errors.join('\n'));
});
