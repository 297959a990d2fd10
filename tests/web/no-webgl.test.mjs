// A browser without WebGL gets a page that says the game cannot start, not a crash or a
// loading bar that never ends.
import {check, launch, openGame, runTest} from './harness.mjs';

runTest('no WebGL', async ({url}) => {
  const browser = await launch(['--disable-webgl']);
  try {
    const {page, errors} = await openGame(browser, url);
    await page.waitForFunction(() => /could not start/.test(document.getElementById('status').textContent),
                               {timeout: 60000});
    check(errors.some((e) => /could not start/.test(e)), 'the console says so too');
    check(!errors.some((e) => /Uncaught|abort|RuntimeError/i.test(e)), 'no crash: ' + errors.join('\n'));
    check(await page.evaluate(() => window.brinefallEvents.some(
              (e) => e.event === 'log' && /WebGL/.test(e.text))),
          'the event log names WebGL');
  } finally {
    await browser.close();
  }
});
