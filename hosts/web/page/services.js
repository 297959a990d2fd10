'use strict';
// The game services of the browser, as the desktop host class has them: always available,
// sign-in succeeds, the ten best scores and the unlocked achievements (in unlock order) kept
// in the browser's localStorage, a popup announced on a first unlock until the player says
// "don't show again", and the rating step ending at once. Callbacks to the game wait in a
// queue that the game takes between frames.
(function() {
  const leaderboardSize = 10;
  // A long session keeps only its latest calls.
  const recordedCalls = 4096;
  const keys = {
    scores: 'brinefall.services.leaderboard',
    achievements: 'brinefall.services.achievements',
    popupsOff: 'brinefall.services.popups-off',
  };

  // A damaged entry is set aside under ".damaged" and the services start without it.
  function read(key, valid, empty) {
    const text = localStorage.getItem(key);
    if (text === null) return empty;
    try {
      const value = JSON.parse(text);
      if (valid(value)) return value;
    } catch (error) {
      // set aside below
    }
    console.warn('game services: ' + key + ' is damaged; kept as ' + key + '.damaged');
    localStorage.setItem(key + '.damaged', text);
    localStorage.removeItem(key);
    return empty;
  }
  const isList = (check) => (value) => Array.isArray(value) && value.every(check);
  // Identifiers with control characters or only blanks are not kept.
  const usableId = (id) => typeof id === 'string' && id.trim() !== '' && !/[\u0000-\u001f\u007f]/.test(id);

  const scores = read(keys.scores, isList(Number.isInteger), []);
  scores.sort((a, b) => b - a);
  scores.length = Math.min(scores.length, leaderboardSize);
  const unlocked = read(keys.achievements, isList(usableId), []);
  let popupsOff = read(keys.popupsOff, (value) => value === true, false);
  let signedIn = false;
  const pending = [];
  const calls = [];

  const save = (key, value) => localStorage.setItem(key, JSON.stringify(value));
  const show = (what) => console.log('game services: ' + what);

  function recordScore(score) {
    let place = 0;
    while (place < scores.length && scores[place] >= score) ++place;
    if (place >= leaderboardSize) return false;
    scores.splice(place, 0, score);
    scores.length = Math.min(scores.length, leaderboardSize);
    save(keys.scores, scores);
    return true;
  }

  const methods = {
    gcIsAvailable: () => true,
    playerLogin() {
      if (!signedIn) show('signed in as the browser player');
      signedIn = true;
    },
    showLeaderboard() {
      show(scores.length ? 'leaderboard: ' + scores.map((s, i) => i + 1 + '. ' + s).join(' ')
                         : 'leaderboard: no scores yet');
    },
    showAchievements: () => show('achievements screen'),
    submitScore(score) {
      if (recordScore(score)) show('score ' + score + ' is on the leaderboard');
    },
    morePage: () => show("page of the maker's other games"),
    gotoTarnwick: () => show("the maker's page"),
    rateApp() {
      show('rating prompt');
      pending.push({method: 'doneRateAction'});
    },
    notifyFinishedSpriteLoad() {},
    callThroughToSubmitAchievements(score, ids) {
      for (const id of (ids || []).filter(usableId)) {
        if (unlocked.includes(id)) continue;
        unlocked.push(id);
        save(keys.achievements, unlocked);
        if (!popupsOff) pending.push({method: 'doAchievementPopup', id});
      }
    },
    callThroughToCheckAchievements(score, ids) {
      const listed = (ids || []).filter(usableId);
      return listed.length > 0 && listed.every((id) => unlocked.includes(id));
    },
    callThroughToDisableAchievementsPopups() {
      popupsOff = true;
      save(keys.popupsOff, true);
      // Announcements still queued would arrive after the player said no.
      for (let i = pending.length - 1; i >= 0; --i) {
        if (pending[i].method === 'doAchievementPopup') pending.splice(i, 1);
      }
    },
  };

  window.brinefallServices = {
    // One host call of the game; the answer matters for the two questions only.
    call(method, score, ids) {
      if (calls.length === recordedCalls) calls.shift();
      calls.push({method, score, ids});
      const answer = methods[method] ? methods[method](score, ids) : false;
      return answer === true;
    },
    takeCallbacks() {
      return pending.splice(0, pending.length);
    },
    // For the tests: what was asked, and what is kept.
    calls: () => calls.slice(),
    bestScores: () => scores.slice(),
    unlocked: () => unlocked.slice(),
  };
})();
