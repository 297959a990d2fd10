// The page side of the browser host: the saved store in IndexedDB, the event log and the
// game services handed to the page's own scripts (page/services.js, page/page.js).
mergeInto(LibraryManager.library, {
  $brinefallStore: {folder: '/userdata', syncing: false, again: false, saves: 0},

  // Mounts the player's folder from IndexedDB, then calls brinefall_web_start.
  brinefall_storage_load__deps: ['$brinefallStore', '$IDBFS'],
  brinefall_storage_load: function() {
    FS.mkdir(brinefallStore.folder);
    FS.mount(IDBFS, {}, brinefallStore.folder);
    FS.syncfs(true, (error) => {
      if (error) console.error('Saved progress: cannot read IndexedDB: ' + error);
      Module.ccall('brinefall_web_start', null, [], []);
    });
  },

  // Writes the folder back; a save asked for while one runs follows it.
  brinefall_storage_save__deps: ['$brinefallStore'],
  brinefall_storage_save: function() {
    const store = brinefallStore;
    if (store.syncing) {
      store.again = true;
      return;
    }
    store.syncing = true;
    FS.syncfs(false, (error) => {
      store.syncing = false;
      if (error) console.error('Saved progress: cannot write IndexedDB: ' + error);
      else window.brinefallSaves = ++store.saves;
      if (store.again) {
        store.again = false;
        _brinefall_storage_save();
      }
    });
  },

  brinefall_event_line: function(line) {
    window.brinefallPage.event(UTF8ToString(line));
  },

  brinefall_page_failed: function(reason) {
    window.brinefallPage.failed(UTF8ToString(reason));
  },

  brinefall_frame_done: function(frame, workMs) {
    window.brinefallPage.frameDone(frame, workMs);
  },

  brinefall_services_call: function(method, score, idsJson) {
    const ids = JSON.parse(UTF8ToString(idsJson));
    return window.brinefallServices.call(UTF8ToString(method), score, ids) ? 1 : 0;
  },

  brinefall_services_deliver: function() {
    for (const callback of window.brinefallServices.takeCallbacks()) {
      if (callback.method === 'doAchievementPopup') {
        Module.ccall('brinefall_web_achievement_popup', null, ['string'], [callback.id]);
      } else {
        Module.ccall('brinefall_web_rate_done', null, [], []);
      }
    }
  },
});
