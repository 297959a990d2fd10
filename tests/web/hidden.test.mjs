// A page hidden during a run (another tab in front) sends the game to the background: the
// run stands still and the progress is saved into IndexedDB; shown again, the game comes
// back. The window's blur before it is the focus-loss pause.
import {check, events, Fingers, hide, openMainMenu, runTest, startRun, waitForEvent,
        waitForSave} from './harness.mjs';

runTest('page hidden', async ({browser, url}) => {
  const {page, errors} = await openMainMenu(browser, url);
  await startRun(page, new Fingers(page));
  const saves = await page.evaluate(() => window.brinefallSaves || 0);
  const from = (await events(page)).length;
  const other = await hide(browser);
  await waitForEvent(page, (e) => e.event === 'input' && e.kind === 'background', {from});
  await waitForSave(page, saves);
  const hidden = (await events(page)).slice(from);
  const names = hidden.map((e) => e.event);
  check(names.includes('director_pause'), 'the run stands still');
  const blur = hidden.findIndex((e) => e.event === 'input' && e.kind === 'focus_lost');
  check(blur >= 0 && names.indexOf('run_paused') > blur, 'the lost focus pauses the run');
  check(names.includes('music_pause'), 'the music pauses');
  const flush = hidden.find((e) => e.event === 'settings_flush');
  check(flush && flush.ok === 1, 'the progress is saved');

  await other.close();
  await page.bringToFront();
  await waitForEvent(page, (e) => e.event === 'director_resume', {from});
  check(errors.length === 0, 'console errors: ' + errors.join('\n'));
});
