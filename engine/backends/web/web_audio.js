// The page side of WebAudioBackend: decoded sounds by path, one music source, effect sources
// by handle. A file is read from the data package once and decoded once.
mergeInto(LibraryManager.library, {
  $brinefallAudio: {
    context: null,
    gains: {},
    // Maps made by brinefall_audio_open: the library's objects are copied as plain text.
    buffers: null,
    music: null,
    effects: null,
    volumes: {music: 1, effects: 1},
    decode: function(path) {
      if (!this.buffers.has(path)) {
        const bytes = FS.readFile(path);
        this.buffers.set(path, this.context.decodeAudioData(bytes.slice().buffer).catch((error) => {
          console.error('Audio: cannot decode ' + path + ': ' + error);
          return null;
        }));
      }
      return this.buffers.get(path);
    },
    // Browsers let audio start only inside the player's first tap or key.
    start: function() {
      if (this.context) return;
      this.context = new AudioContext();
      for (const kind of ['music', 'effects']) {
        this.gains[kind] = this.context.createGain();
        this.gains[kind].gain.value = this.volumes[kind];
        this.gains[kind].connect(this.context.destination);
      }
      if (this.music) this.startMusic(this.music);
    },
    startMusic: function(music) {
      if (!this.context || music.paused) return;
      this.decode(music.path).then((buffer) => {
        if (!buffer || this.music !== music || music.paused || music.source) return;
        const source = this.context.createBufferSource();
        source.buffer = buffer;
        source.loop = music.loop;
        source.connect(this.gains.music);
        source.onended = () => {
          if (this.music === music && music.source === source && !music.loop) music.ended = true;
        };
        source.start(0, music.offset % buffer.duration);
        music.source = source;
        music.startedAt = this.context.currentTime - music.offset;
      });
    },
    haltMusic: function(music) {
      if (!music.source) return;
      music.offset = this.context.currentTime - music.startedAt;
      music.source.onended = null;
      music.source.stop();
      music.source = null;
    },
  },
  brinefall_audio_open__deps: ['$brinefallAudio'],
  brinefall_audio_open: function() {
    brinefallAudio.buffers = new Map();
    brinefallAudio.effects = new Map();
    const start = () => brinefallAudio.start();
    for (const event of ['pointerdown', 'touchend', 'keydown', 'mousedown']) {
      window.addEventListener(event, start, {capture: true});
    }
  },
  brinefall_audio_close__deps: ['$brinefallAudio'],
  brinefall_audio_close: function() {
    if (brinefallAudio.context) brinefallAudio.context.close();
    brinefallAudio.context = null;
  },
  brinefall_audio_play_music__deps: ['$brinefallAudio', 'brinefall_audio_stop_music'],
  brinefall_audio_play_music: function(path, loop) {
    _brinefall_audio_stop_music();
    brinefallAudio.music = {path: UTF8ToString(path), loop: loop !== 0, paused: false,
                            ended: false, offset: 0, source: null};
    brinefallAudio.startMusic(brinefallAudio.music);
  },
  brinefall_audio_stop_music__deps: ['$brinefallAudio'],
  brinefall_audio_stop_music: function() {
    if (brinefallAudio.music) brinefallAudio.haltMusic(brinefallAudio.music);
    brinefallAudio.music = null;
  },
  brinefall_audio_pause_music__deps: ['$brinefallAudio'],
  brinefall_audio_pause_music: function() {
    const music = brinefallAudio.music;
    if (!music || music.paused) return;
    brinefallAudio.haltMusic(music);
    music.paused = true;
  },
  brinefall_audio_resume_music__deps: ['$brinefallAudio'],
  brinefall_audio_resume_music: function() {
    const music = brinefallAudio.music;
    if (!music || !music.paused) return;
    music.paused = false;
    brinefallAudio.startMusic(music);
  },
  brinefall_audio_music_playing__deps: ['$brinefallAudio'],
  brinefall_audio_music_playing: function() {
    const music = brinefallAudio.music;
    return music && !music.paused && !music.ended ? 1 : 0;
  },
  brinefall_audio_preload__deps: ['$brinefallAudio'],
  brinefall_audio_preload: function(path) {
    if (brinefallAudio.context) brinefallAudio.decode(UTF8ToString(path));
  },
  brinefall_audio_play_effect__deps: ['$brinefallAudio'],
  brinefall_audio_play_effect: function(handle, path, loop) {
    const audio = brinefallAudio;
    if (!audio.context) return;
    audio.decode(UTF8ToString(path)).then((buffer) => {
      if (!buffer) return;
      const source = audio.context.createBufferSource();
      source.buffer = buffer;
      source.loop = loop !== 0;
      source.connect(audio.gains.effects);
      source.onended = () => audio.effects.delete(handle);
      audio.effects.set(handle, source);
      source.start();
    });
  },
  brinefall_audio_stop_effect__deps: ['$brinefallAudio'],
  brinefall_audio_stop_effect: function(handle) {
    const source = brinefallAudio.effects.get(handle);
    if (source) source.stop();
  },
  brinefall_audio_stop_all_effects__deps: ['$brinefallAudio'],
  brinefall_audio_stop_all_effects: function() {
    for (const source of brinefallAudio.effects.values()) source.stop();
  },
  brinefall_audio_set_volume__deps: ['$brinefallAudio'],
  brinefall_audio_set_volume: function(music, volume) {
    const kind = music ? 'music' : 'effects';
    brinefallAudio.volumes[kind] = volume;
    if (brinefallAudio.gains[kind]) brinefallAudio.gains[kind].gain.value = volume;
  },
});
