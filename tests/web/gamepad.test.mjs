// A game controller through the Gamepad API: no real pad exists in a headless browser, so
// the page gets one standard-mapped pad whose buttons and axes the test sets; the game must
// see the desktop's controller keys and act on them.
import {check, events, openGame, runTest, waitFrames, waitForEvent} from './harness.mjs';

runTest('game controller', async ({browser, url}) => {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(() => {
    const pad = {
      id: 'test pad', index: 0, connected: true, mapping: 'standard', timestamp: 0,
      axes: [0, 0, 0, 0],
      buttons: Array.from({length: 17}, () => ({pressed: false, touched: false, value: 0})),
    };
    window.testPad = pad;
    navigator.getGamepads = () => [pad];
  });
  const {page: game, errors} = await openGame(browser, url, {page});
  await waitForEvent(game, (e) => e.event === 'scene_push' && e.layer === 'MainMenu');
  await waitFrames(game, 10);
  const from = (await events(game)).length;
  const set = (change) => game.evaluate(change);
  const pressed = (value) => ({pressed: value > 0.5, touched: value > 0, value});

  await set(() => { window.testPad.axes[1] = 0.9; });  // the stick down
  await waitFrames(game, 3);
  await set(() => { window.testPad.axes[1] = 0.4; });  // resting above the lower mark
  await waitFrames(game, 3);
  await set(() => { window.testPad.axes[1] = 0; });
  await waitFrames(game, 3);
  await game.evaluate((b) => { window.testPad.buttons[0] = b; }, pressed(1));  // south button
  await waitFrames(game, 3);
  await game.evaluate((b) => { window.testPad.buttons[0] = b; }, pressed(0));
  await waitForEvent(game, (e) => e.event === 'scene_push' && e.layer === 'CharacterMenu', {from});
  await waitForEvent(game, (e) => e.event === 'input' && e.kind === 'key_up' && e.key === 'pad_a',
                     {from});
  const keys = (await events(game)).slice(from).filter((e) => e.event === 'input')
                   .map((e) => e.kind + ' ' + e.key);
  check(JSON.stringify(keys) === JSON.stringify(
            ['key_down stick_down', 'key_up stick_down', 'key_down pad_a', 'key_up pad_a']),
        'the pad is the desktop\'s controller keys: ' + keys.join(', '));
  check(errors.length === 0, 'console errors: ' + errors.join('\n'));
});
