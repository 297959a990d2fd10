'use strict';
// The page around the game: the loading bar, fullscreen, and what the browser tests and the
// benchmark read: the engine's event log (the runner's JSON lines) and the frame times.
(function() {
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const status = document.getElementById('status');
  const progress = document.getElementById('progress');
  const mostEvents = 200000;

  window.brinefallEvents = [];
  // When each event came, in the page's milliseconds (performance.now()).
  window.brinefallEventTimes = [];
  window.brinefallFrames = {count: 0, workMs: []};
  window.brinefallPage = {
    event(line) {
      const events = window.brinefallEvents;
      if (events.length === mostEvents) {
        events.shift();
        window.brinefallEventTimes.shift();
      }
      events.push(JSON.parse(line));
      window.brinefallEventTimes.push(performance.now());
    },
    frameDone(frame, workMs) {
      const frames = window.brinefallFrames;
      frames.count = frame + 1;
      if (frames.workMs.length < 100000) frames.workMs.push(workMs);
      if (frame === 0) loading.style.display = 'none';
    },
    // What went wrong is in the event log and the console too.
    failed(reason) {
      status.textContent = reason;
      progress.style.display = 'none';
      console.error(reason);
    },
  };

  function toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else document.documentElement.requestFullscreen().catch(() => {});
    canvas.focus();
  }
  document.getElementById('fullscreen').addEventListener('click', toggleFullscreen);
  window.addEventListener('keydown', (event) => {
    if (event.key === 'F11') {
      event.preventDefault();
      toggleFullscreen();
    }
  });

  window.Module = {
    canvas,
    // The loader reports "Downloading data... (done/total)" while the data file comes in.
    setStatus(text) {
      const match = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
      if (match) progress.value = Number(match[1]) / Number(match[2]);
      if (text) status.textContent = text.replace(/\s*\(.*\)$/, '');
    },
    printErr(text) {
      console.warn(text);
    },
  };
})();
