// The page's game services on their own, in the browser they run in: the ten best scores,
// achievements in unlock order with a popup on a first unlock until "don't show again", the
// rating step ending at once, all kept across a reload, and a damaged entry set aside.
import {check, runTest} from './harness.mjs';

const same = (a, b) => JSON.stringify(a) === JSON.stringify(b);

runTest('services', async ({browser, url}) => {
  const page = await browser.newPage();
  // Any page of the site: the services share its storage with the game.
  const open = async () => {
    await page.goto(url + 'page.js');
    await page.addScriptTag({url: url + 'services.js'});
  };
  await open();
  const call = (method, score, ids) => page.evaluate(
      (m, s, i) => window.brinefallServices.call(m, s, i), method, score, ids);
  const callbacks = () => page.evaluate(() => window.brinefallServices.takeCallbacks());

  check(await call('gcIsAvailable', 0, null), 'the services are available');
  for (const score of [50, 900, 120, 7, 300, 300, 1, 64, 2000, 15, 44]) await call('submitScore', score, null);
  const best = [2000, 900, 300, 300, 120, 64, 50, 44, 15, 7];
  check(same(await page.evaluate(() => window.brinefallServices.bestScores()), best),
        'the ten best, best first');
  await call('submitScore', 3, null);
  check(same(await page.evaluate(() => window.brinefallServices.bestScores()), best),
        'a score under the ten best is not kept');

  await call('callThroughToSubmitAchievements', 0, ['B', 'A', 'bad\nid', ' ']);
  await call('callThroughToSubmitAchievements', 0, ['A', 'C']);
  check(same(await page.evaluate(() => window.brinefallServices.unlocked()), ['B', 'A', 'C']),
        'unlock order, unusable identifiers left out');
  check(same(await callbacks(), [{method: 'doAchievementPopup', id: 'B'},
                                 {method: 'doAchievementPopup', id: 'A'},
                                 {method: 'doAchievementPopup', id: 'C'}]),
        'a popup for each first unlock only');
  check(await call('callThroughToCheckAchievements', 0, ['A', 'B']), 'both unlocked');
  for (const ids of [['A', 'D'], [], null]) {
    check(!(await call('callThroughToCheckAchievements', 0, ids)), 'not all unlocked: ' + ids);
  }

  await call('callThroughToSubmitAchievements', 0, ['D']);
  await call('callThroughToDisableAchievementsPopups', 0, null);
  await call('callThroughToSubmitAchievements', 0, ['E']);
  await call('rateApp', 0, null);
  check(same(await callbacks(), [{method: 'doneRateAction'}]),
        'no popup after "don\'t show again", queued ones dropped; the rating step ends at once');

  await open();
  check(same(await page.evaluate(() => window.brinefallServices.bestScores()), best), 'scores kept');
  check(same(await page.evaluate(() => window.brinefallServices.unlocked()), ['B', 'A', 'C', 'D', 'E']),
        'achievements kept');
  await call('callThroughToSubmitAchievements', 0, ['F']);
  check(same(await callbacks(), []), '"don\'t show again" kept');

  await page.evaluate(() => localStorage.setItem('brinefall.services.leaderboard', '[1, "x"'));
  await open();
  check(same(await page.evaluate(() => window.brinefallServices.bestScores()), []),
        'a damaged board starts empty');
  check(await page.evaluate(() => localStorage.getItem('brinefall.services.leaderboard.damaged')) ===
            '[1, "x"', 'and is kept aside');
});
