// The canvas at the device's pixel ratio, resized and clicked with the mouse: the frame of
// start-up keeps its size (so the layout stays), the picture is scaled into the new shape,
// and the page's positions still land on the same buttons.
import {at, check, events, openGame, runTest, screenshotPixels, waitFrames,
        waitForEvent} from './harness.mjs';

runTest('screen', async ({browser, url}) => {
  // 640 x 360 CSS pixels at ratio 2: the 1280 x 720 frame the other tests have.
  const {page, errors} = await openGame(browser, url, {width: 640, height: 360, scale: 2});
  await waitForEvent(page, (e) => e.event === 'scene_push' && e.layer === 'MainMenu');
  check((await events(page)).some((e) => e.event === 'log' && /frame 1280 x 720 pixels/.test(e.text)),
        'the frame has the device pixels');

  // Twice as wide: the picture keeps its shape in the middle, with bars at the sides.
  await page.setViewport({width: 1280, height: 360, deviceScaleFactor: 2, hasTouch: true});
  await waitFrames(page, 10);
  const size = await page.evaluate(() => [canvas.width, canvas.height]);
  check(size[0] === 2560 && size[1] === 720, 'the canvas follows the page: ' + size);
  const [bar, picture] = await screenshotPixels(page, [[100, 360], [1280, 600]]);
  check(bar.every((c) => c < 8), 'black bars beside the picture: ' + bar);
  check(picture.some((c) => c > 40), 'the picture in the middle: ' + picture);

  // The Start button is now 320 CSS pixels further right (the bar), at half the frame's pixels.
  const from = (await events(page)).length;
  await page.mouse.click(320 + at.start[0] / 2, at.start[1] / 2);
  await waitForEvent(page, (e) => e.event === 'scene_push' && e.layer === 'CharacterMenu', {from});
  const press = (await events(page)).slice(from).find((e) => e.event === 'input' && e.kind === 'down');
  check(press.id === 0 && Math.abs(press.x - at.start[0]) <= 1 && Math.abs(press.y - at.start[1]) <= 1,
        'the mouse is touch 0 at the frame position: ' + JSON.stringify(press));
  check(errors.length === 0, 'console errors: ' + errors.join('\n'));
});
