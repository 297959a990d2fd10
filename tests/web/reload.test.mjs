// What a run left in the saved store and the services comes back after a reload byte for
// byte: the store through IndexedDB, the scores through the services' own storage.
import {check, Fingers, hide, openMainMenu, runTest, savedFiles, startRun, sweepUntilGameOver,
        waitForSave, waitForEvent} from './harness.mjs';

runTest('reload', async ({browser, url}) => {
  const {page, errors} = await openMainMenu(browser, url);
  const fingers = new Fingers(page);
  await startRun(page, fingers);
  const over = await sweepUntilGameOver(page, fingers);
  // The game saves its progress when it goes to the background; M changes a setting too.
  await page.keyboard.press('m');
  const saves = await page.evaluate(() => window.brinefallSaves || 0);
  const other = await hide(browser);
  await waitForSave(page, saves);
  await other.close();
  await page.bringToFront();
  const before = await savedFiles(page);
  const scores = await page.evaluate(() => window.brinefallServices.bestScores());
  check(Object.keys(before).length > 0, 'the store has files');
  check(scores.includes(over.distance), 'the run is on the leaderboard');

  await page.reload();
  await waitForEvent(page, (e) => e.event === 'scene_push' && e.layer === 'MainMenu');
  const after = await savedFiles(page);
  check(JSON.stringify(after) === JSON.stringify(before),
        'the store is the same: ' + Object.keys(before).join(', '));
  check(JSON.stringify(await page.evaluate(() => window.brinefallServices.bestScores())) ===
            JSON.stringify(scores), 'the scores are the same');
  check((await page.evaluate(() => window.brinefallEvents))
            .some((e) => e.event === 'music_volume' && e.volume === 0),
        'the muted sound is remembered');
  check(errors.length === 0, 'console errors: ' + errors.join('\n'));
});
