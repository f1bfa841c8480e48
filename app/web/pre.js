// Runs in the page before the game starts: the saved data, sound, nothing else.
//
// The game's data folder /data lives in memory and is copied to IndexedDB. It is read
// from there before main runs, and written back after every durable replace (the game
// calls Module.bruvaskStorage.persist()). One copy is one IndexedDB transaction, so a
// tab closed during a save keeps the old store or the new one whole; copies never
// overlap (a save during one asks for another after it).
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  // ?demo=run|jump|auto|top lets the game's pilot play, as BRUVASK_DEMO does on the desktop.
  var demo = new URLSearchParams(location.search).get('demo');
  if (demo && /^[a-z]+$/.test(demo)) ENV.BRUVASK_DEMO = demo;
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('bruvask-data');
  FS.syncfs(true, function (err) {
    // No store yet, or storage refused (a private window): the game starts from defaults.
    if (err) console.warn('bruvask: saved data not read: ' + err);
    removeRunDependency('bruvask-data');
  });
});

Module.bruvaskStorage = (function () {
  var running = false;
  var again = false;
  function copy() {
    running = true;
    again = false;
    FS.syncfs(false, function (err) {
      running = false;
      if (err) console.warn('bruvask: saved data not written to the browser storage: ' + err);
      if (again) copy();
    });
  }
  return {
    persist: function () {
      if (running) again = true;
      else copy();
    },
    idle: function () {
      return !running && !again;
    },
  };
})();

// Browsers start sound only after a tap or a key: every audio context the game makes is
// resumed at the first one (and at any later one, should the browser suspend it).
(function () {
  var Base = window.AudioContext || window.webkitAudioContext;
  if (!Base) return;
  var made = [];
  function Tracked(options) {
    var context = new Base(options);
    made.push(context);
    return context;
  }
  Tracked.prototype = Base.prototype;
  window.AudioContext = Tracked;
  window.webkitAudioContext = Tracked;
  function resume() {
    made.forEach(function (c) {
      if (c.state === 'suspended') c.resume();
    });
  }
  ['pointerdown', 'touchend', 'mousedown', 'keydown'].forEach(function (type) {
    document.addEventListener(type, resume, { capture: true });
  });
  Module.bruvaskAudioState = function () {
    return made.length ? made[0].state : 'none';
  };
})();
