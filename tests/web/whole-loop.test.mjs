// A whole loop through the page's own input events: taps through the menus, a run steered
// and fired with two fingers, a pause by touch and a resume by key, a game over with its
// host calls in order, a restart and the way back to the main menu.
import {at, check, events, Fingers, openMainMenu, runTest, startRun, sweepUntilGameOver, waitFrames,
        waitForEvent} from './harness.mjs';

runTest('whole loop', async ({browser, url}) => {
  const {page, errors} = await openMainMenu(browser, url);
  const fingers = new Fingers(page);
  const count = async () => (await events(page)).length;

  await startRun(page, fingers);

  // Steer with the left finger while the right one holds the fire control.
  let from = await count();
  await fingers.press(1, 320, 360);
  await fingers.press(2, 1152, 360);
  for (let step = 0; step < 20; ++step) {
    await fingers.move(1, 320, 360 - 8 * step);
    await waitFrames(page, 1);
  }
  await waitForEvent(page, (e) => e.event === 'effect_play' && /gunfire/.test(e.path), {from});
  const touches = (await events(page)).slice(from).filter((e) => e.event === 'input');
  check(touches.some((e) => e.kind === 'down' && e.id === 1 && e.x === 320 && e.y === 360),
        'the steering finger arrives in frame pixels');
  check(touches.some((e) => e.kind === 'down' && e.id === 2 && e.x === 1152),
        'the firing finger is a second touch');
  check(touches.some((e) => e.kind === 'move' && e.id === 1 && e.y < 300), 'the finger moves');
  await fingers.lift(2);
  await fingers.lift(1);

  from = await count();
  await fingers.tap(...at.pause);
  await waitForEvent(page, (e) => e.event === 'run_paused', {from});
  await page.keyboard.press('p');
  await waitForEvent(page, (e) => e.event === 'run_resumed', {from});

  from = await count();
  const over = await sweepUntilGameOver(page, fingers);
  await waitForEvent(page, (e) => e.event === 'host_callback' && e.method === 'doneRateAction', {from});
  const afterOver = (await events(page)).slice(from);
  const order = afterOver.filter((e) => e.event === 'host_call' || e.event === 'host_callback')
                         .map((e) => e.method);
  // The screen asks for the rating step as it opens, then submits the score and the run's
  // achievements; the end of the rating step comes back between frames, after all of them.
  const done = order.indexOf('doneRateAction');
  check(order[0] === 'rateApp' && order[1] === 'submitScore' && done > 2 &&
            order.slice(2, done).every((method) => /^callThroughTo(Submit|Check)Achievements$/.test(method)),
        'rating step, score, achievements, then the end of the rating step: ' + order.join(' '));
  const submitted = afterOver.find((e) => e.event === 'host_call' && e.method === 'submitScore');
  check(submitted.score === over.distance, 'the distance is the score');
  check((await page.evaluate(() => window.brinefallServices.bestScores())).includes(over.distance),
        'the services keep the score');

  await waitFrames(page, 10);
  if (afterOver.some((e) => e.event === 'host_callback' && e.method === 'doAchievementPopup') ||
      (await events(page)).slice(from).some((e) => e.method === 'doAchievementPopup')) {
    await fingers.tap(...at.popupDontShowAgain);
    await waitForEvent(page, (e) => e.method === 'callThroughToDisableAchievementsPopups', {from});
  }
  from = await count();
  await fingers.tap(...at.gameOverRestart);
  await waitForEvent(page, (e) => e.event === 'run_restart', {from});
  await waitFrames(page, 30);

  from = await count();
  await fingers.tap(...at.pause);
  await waitForEvent(page, (e) => e.event === 'run_paused', {from});
  await waitFrames(page, 5);
  await fingers.tap(...at.pauseBack);
  await waitForEvent(page, (e) => e.event === 'scene_pop', {from});
  check(errors.length === 0, 'console errors: ' + errors.join('\n'));
});
