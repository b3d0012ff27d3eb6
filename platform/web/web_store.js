// The player's saved games in the browser (linked in front of the module,
// after web_page.js): the files of /vardelhold kept in IndexedDB, in the
// records the earlier builds' IDBFS wrote (database '/vardelhold', store
// 'FILE_DATA', one record a file by its path), so saved games made before
// are read as they are.
//
// - One tab at a time owns them (Web Locks); another shows "Vardelhold is
//   open in another tab" with "Play here", which takes them over.
// - They are read into the module's files only once its memory exists (a
//   run dependency taken in preRun), however early IndexedDB answers.
// - A change is written back at once, each write its own transaction, so a
//   write in flight never holds a later one back; leaving the page flushes.
// - Every IndexedDB failure reaches the game (vh_web_storage_refused) and is
//   tried again at the next save; a store deleted or cleared under the page
//   is opened again and written whole.
// - Only records of the game's own shape are read; anything else is left in
//   the store as it is, and a damaged data file is never written over.
'use strict';

var Module = typeof Module !== 'undefined' ? Module : {};

(function () {
  const vh = Module.vh;
  const FOLDER = '/vardelhold';
  const DB_NAME = '/vardelhold', DB_VERSION = 21, STORE = 'FILE_DATA';
  const LOCK = 'vardelhold saved games';
  const PLAY_HERE = 'vardelhold play here';  // sessionStorage: take over once loaded again
  // A file of the folder: a plain name, nothing that climbs out of it.
  const FILE_KEY = /^\/vardelhold\/[A-Za-z0-9][A-Za-z0-9._-]{0,99}$/;
  // SQLite's side files exist only inside a statement, never between frames
  // when the folder is written: one in the store is stale, and read in it
  // would be rolled into the data file. None is ever written or read.
  const SIDE_FILE = /-(journal|wal|shm)$/;
  // How long a tab asking to play waits for the owner to hand over before
  // it takes the saved games anyway (the owner frozen in the background).
  const HANDOVER_MS = 3000;

  const why = (err) => (err && err.name && err.message ? `${err.name}: ${err.message}` : String(err || 'unknown error'));
  const shown = (key) => JSON.stringify(String(key).slice(0, 80));

  const store = {
    owned: false,
    read: false,      // the store was read this session: writing it back loses nothing
    refused: '',      // why the last attempt failed ('' while the saved games are kept)
    held: '',         // why this session writes nothing at all (a damaged data file)
    heldKeys: new Set(),  // keys of damaged files: never written over
    notes: [],        // what the read found, for the game's log
    damaged: [],      // and the keys of the game's files it found damaged
    db: null,
    writing: 0,
    written: [],      // callbacks waiting for the writes in flight
    lastFailed: false,
    dirty: false,     // a file of the folder changed since the last write began
    writesDone: 0,    // for the page's tests: writes that reached the disk,
    lastWriteMs: 0,   // and how long the last one took from the game's asking
  };
  vh.store = store;

  // ---- The connection: opened on demand, closed when the store is to be
  // deleted (so the delete is not blocked), opened again after it.
  let opening = null;
  function connection() {
    if (store.db) return Promise.resolve(store.db);
    if (opening) return opening;
    opening = new Promise((resolve, reject) => {
      let request;
      try {
        request = indexedDB.open(DB_NAME, DB_VERSION);
      } catch (e) {
        reject(e);
        return;
      }
      request.onupgradeneeded = () => {
        const db = request.result;
        const files = db.objectStoreNames.contains(STORE)
          ? request.transaction.objectStore(STORE) : db.createObjectStore(STORE);
        if (!files.indexNames.contains('timestamp')) files.createIndex('timestamp', 'timestamp', { unique: false });
      };
      request.onsuccess = () => {
        const db = request.result;
        const lost = () => {
          if (store.db !== db) return;
          store.db = null;
          // Deleted or cleared under the page: what this tab holds goes back whole.
          if (store.owned && store.read && !store.held) setTimeout(() => write(0), 0);
        };
        db.onversionchange = () => { db.close(); lost(); };
        db.onclose = lost;
        store.db = db;
        resolve(db);
      };
      request.onerror = (e) => {
        if (e && e.preventDefault) e.preventDefault();
        reject(request.error || new DOMException('IndexedDB did not open', 'UnknownError'));
      };
      request.onblocked = () => reject(new DOMException('IndexedDB is held open elsewhere', 'InvalidStateError'));
    }).finally(() => { opening = null; });
    return opening;
  }

  function transaction(db, mode) {
    // A write is reported done only once it is on disk.
    return mode === 'readwrite' ? db.transaction(STORE, mode, { durability: 'strict' }) : db.transaction(STORE, mode);
  }

  // Every record of the store, read with care: the game's files, and notes
  // on whatever else is there (left as it is).
  function readStore() {
    return connection().then((db) => new Promise((resolve, reject) => {
      const found = { files: [], damaged: [], notes: [] };
      let tx;
      try {
        tx = transaction(db, 'readonly');
      } catch (e) {
        reject(e);
        return;
      }
      const cursor = tx.objectStore(STORE).openCursor();
      cursor.onsuccess = () => {
        const c = cursor.result;
        if (!c) return;
        const key = c.key, value = c.value;
        const contents = value && typeof value === 'object' ? value.contents : undefined;
        if (key === FOLDER) {
          // The folder's own record: nothing to read.
        } else if (typeof key !== 'string' || !FILE_KEY.test(key) || SIDE_FILE.test(key)) {
          found.notes.push(`left in the saved games' store: ${shown(key)}, not one of the game's files`);
        } else if (!(contents instanceof Uint8Array)) {
          found.damaged.push(key);
          found.notes.push(`left in the saved games' store: ${shown(key)}, a record with no file in it`);
        } else {
          found.files.push({ key, contents });
        }
        c.continue();
      };
      tx.oncomplete = () => resolve(found);
      tx.onerror = (e) => { if (e && e.preventDefault) e.preventDefault(); };
      tx.onabort = () => reject(tx.error || new DOMException('reading the store was aborted', 'AbortError'));
    }));
  }

  function tellGame(failed) {
    if (failed) {
      if (Module.ccall) Module.ccall('vh_web_storage_refused', null, ['string'], [store.refused]);
    } else if (Module._vh_web_storage_kept) {
      Module._vh_web_storage_kept();
    }
  }

  // A session that could not read the store at start must not write over
  // saved games it never saw: it reads it first, and writes only into a
  // store that holds none of the game's files.
  function readBeforeWriting() {
    if (store.read) return Promise.resolve(true);
    return readStore().then((found) => {
      if (found.files.length > 0 || found.damaged.length > 0) {
        store.held = 'the store holds saved games this page could not read when it started';
        return false;
      }
      store.read = true;
      return true;
    });
  }

  // The folder's files as they are now, one record each.
  function snapshot() {
    const records = [];
    let names = [];
    try { names = FS.readdir(FOLDER); } catch (_) { return records; }
    const now = new Date();
    for (const name of names) {
      const key = FOLDER + '/' + name;
      if (!FILE_KEY.test(key) || SIDE_FILE.test(key) || store.heldKeys.has(key)) continue;
      let stat;
      try { stat = FS.stat(key); } catch (_) { continue; }
      if (!FS.isFile(stat.mode)) continue;
      records.push({ key, record: { timestamp: now, mode: stat.mode, contents: FS.readFile(key) } });
    }
    return records;
  }

  // Every change to a file of the folder marks it for writing back (the
  // file system's times are whole seconds: too coarse to tell two saves
  // apart). Wrapped once the file system exists.
  function watchFolder() {
    const inFolder = (p) => typeof p === 'string' && p.startsWith(FOLDER + '/');
    const pathOf = (node) => { try { return FS.getPath(node); } catch (_) { return ''; } };
    const changes = {
      write: (stream) => stream && stream.path,
      truncate: (target) => (typeof target === 'string' ? target : pathOf(target)),
      unlink: (p) => p,
      rename: (from, to) => (inFolder(from) ? from : to),
    };
    // (No destructuring in the loop's head: the packaged emcc's minifier drops it.)
    for (const name of Object.keys(changes)) {
      const changed = changes[name], original = FS[name];
      FS[name] = function () {
        const result = original.apply(this, arguments);
        if (inFolder(changed.apply(null, arguments))) store.dirty = true;
        return result;
      };
    }
  }

  // Writes the folder back now, if anything in it changed: called by the
  // game the moment its data file is written, after every frame it ran,
  // and when the page is left.
  vh.storeWriteIfChanged = () => {
    if (!store.dirty) return;
    store.dirty = false;
    write();
  };

  // A store deleted or cleared under the page is opened again while the
  // browser may still be at it: the rewrite is tried again a few times,
  // later each time, before the game hears of a failure.
  const REWRITE_MS = [50, 250, 1000, 4000];

  // `rewrite`: which try of the rewrite after a loss this is (none: a save).
  function write(rewrite) {
    if (!store.owned || store.held) return;
    const records = snapshot();
    if (records.length === 0) return;
    const asked = performance.now();
    store.writing++;
    const put = (db) => new Promise((resolve, reject) => {
      const tx = transaction(db, 'readwrite');
      const files = tx.objectStore(STORE);
      for (const r of records) files.put(r.record, r.key);
      tx.oncomplete = resolve;
      tx.onerror = (e) => { if (e && e.preventDefault) e.preventDefault(); };
      tx.onabort = () => reject(tx.error || new DOMException('the write was aborted', 'AbortError'));
      // Sent now, not when the task ends: the page may be gone by then.
      if (typeof tx.commit === 'function') tx.commit();
    });
    // With the store open and known, the write is asked for in this very
    // task: a browser closed right after a save has it already.
    const done = store.read && store.db ? put(store.db) : readBeforeWriting()
      .then((allowed) => {
        if (!allowed) throw new DOMException(store.held, 'InvalidStateError');
        return connection();
      })
      .then(put);
    done
      .then(() => {
        store.writesDone++;
        store.lastWriteMs = performance.now() - asked;
        const wasFailing = store.lastFailed;
        store.lastFailed = false;
        store.refused = '';
        if (wasFailing) tellGame(false);
      }, (err) => {
        if (rewrite !== undefined && rewrite < REWRITE_MS.length) {
          setTimeout(() => write(rewrite + 1), REWRITE_MS[rewrite]);
          return;
        }
        store.lastFailed = true;
        store.refused = why(err);
        tellGame(true);
      })
      .finally(() => {
        if (--store.writing === 0) store.written.splice(0).forEach((f) => f());
      });
  }

  // Leaving the page: whatever changed goes now, and a failed write is tried once more.
  const flush = () => {
    if (store.dirty || (store.lastFailed && store.writing === 0)) {
      store.dirty = false;
      write();
    }
  };
  const whenWritten = () => new Promise((resolve) => {
    if (store.writing === 0) resolve();
    else store.written.push(resolve);
  });

  // The game found the data file damaged: nothing of this session is written back.
  vh.storeHold = (reason) => { store.held = reason; };

  // ---- One tab at a time: the Web Locks API. A tab that owns the saved
  // games holds the lock until it hands them over or is closed.
  const locks = navigator.locks;
  const channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel('vardelhold') : null;
  let release = null;   // lets go of the lock held now
  let holder = null;    // the request that holds it
  let started = false;  // the module has been given the files (it runs, or would)
  let granted = null;   // tells a tab that waits to play that it owns the saved games now

  const elsewhere = document.getElementById('elsewhere');
  const playHere = document.getElementById('play-here');
  const showElsewhere = (on) => { if (elsewhere) elsewhere.hidden = !on; };
  const gameRuns = () => started && Module.calledRun && Module._vh_web_stop;

  function take(options) {
    return new Promise((resolve) => {
      const mine = {};
      locks.request(LOCK, options, (lock) => {
        if (!lock) { resolve(false); return null; }
        holder = mine;
        store.owned = true;
        resolve(true);
        return new Promise((r) => { release = r; });
      }).catch((err) => {
        // Taken by a tab that could not wait for this one to hand it over.
        if (holder === mine && store.owned) lose(why(err));
        resolve(false);
      });
    });
  }

  // This tab stops playing: the game halts and writes nothing more, and the
  // page says where the saved games are now.
  function lose(reason) {
    store.owned = false;
    release = null;
    holder = null;
    if (gameRuns()) Module._vh_web_stop(0);
    store.dirty = false;
    console.log(`saved games: now played in another tab (${reason})`);
    showElsewhere(true);
  }

  // Another tab asks to play: the game halts, what it changed is written,
  // and only then does the lock go.
  function handOver() {
    if (!store.owned || !release) return;
    if (gameRuns()) Module._vh_web_stop(1);
    flush();
    whenWritten().then(() => {
      const r = release;
      store.owned = false;
      release = null;
      holder = null;
      console.log('saved games: handed over to another tab');
      showElsewhere(true);
      if (r) r();
    });
  }
  if (channel) channel.onmessage = (e) => { if (e.data === 'take over') handOver(); };

  // Asked to play here: the owner is asked to hand over; if it has not in
  // time, the saved games are taken from it.
  function takeOver() {
    if (channel) channel.postMessage('take over');
    const waiting = new AbortController();
    const asked = take({ signal: waiting.signal });
    const late = new Promise((r) => setTimeout(() => r(null), HANDOVER_MS));
    return Promise.race([asked, late]).then((ok) => {
      if (ok !== null || store.owned) return ok === null ? true : ok;
      waiting.abort();
      return take({ steal: true });
    });
  }

  if (playHere) {
    playHere.addEventListener('click', () => {
      if (started) {
        // This page has its files from before: it starts again from the store, as a new tab would.
        try { sessionStorage.setItem(PLAY_HERE, '1'); } catch (_) { /* private mode: asked again after the load */ }
        location.reload();
        return;
      }
      playHere.disabled = true;
      takeOver().then((ok) => {
        playHere.disabled = false;
        if (ok && granted) granted();
      });
    });
  }

  // Resolves once this tab owns the saved games.
  function own() {
    if (!locks || typeof locks.request !== 'function') {
      store.owned = true;  // no way to tell other tabs: as a single tab
      return Promise.resolve();
    }
    let again = false;
    try {
      again = sessionStorage.getItem(PLAY_HERE) === '1';
      sessionStorage.removeItem(PLAY_HERE);
    } catch (_) { /* no session storage */ }
    return new Promise((resolve) => {
      let done = false;
      granted = () => {
        if (done) return;
        done = true;
        granted = null;
        showElsewhere(false);
        resolve();
      };
      (again ? takeOver() : take({ ifAvailable: true })).then((ok) => {
        if (ok) { granted(); return; }
        showElsewhere(true);
        // The other tab may have closed meanwhile: looking again costs nothing.
        document.addEventListener('visibilitychange', () => {
          if (!document.hidden && !done && !store.owned) take({ ifAvailable: true }).then((mine) => { if (mine && granted) granted(); });
        });
      });
    });
  }

  // ---- Before main(): own the saved games, read the store (while the
  // module still downloads and compiles), then, once the module's memory
  // exists, put the files in its folder.
  let reading = null;
  Module.preInit = Module.preInit || [];
  Module.preInit.push(() => {
    FS.mkdir(FOLDER);
    watchFolder();
    reading = own().then(readStore).then((found) => {
      store.read = true;
      return found;
    }, (err) => {
      store.refused = why(err);
      store.lastFailed = true;
      return { files: [], damaged: [], notes: [] };
    });
  });
  Module.preRun = Module.preRun || [];
  Module.preRun.push(() => {
    addRunDependency('vh-storage');
    reading.then((found) => {
      for (const f of found.files) {
        try {
          FS.writeFile(f.key, f.contents);
        } catch (e) {
          found.notes.push(`saved file ${shown(f.key)} not read: ${why(e)}`);
        }
      }
      store.dirty = false;  // what was just read in is what the store holds
      for (const key of found.damaged) store.heldKeys.add(key);
      store.notes = found.notes;
      store.damaged = found.damaged;
      started = true;
      // Taken over while it read: this page does not start (Play here loads it again).
      if (store.owned) removeRunDependency('vh-storage');
    });
  });

  // What the game asks at start: why the store was refused, which of the
  // game's files were damaged in it, and what was left in it.
  vh.storeState = () => JSON.stringify({ refused: store.refused, damaged: store.damaged, notes: store.notes });

  // For the page's tests, read only: whether this tab owns the saved games,
  // whether they are kept, and the writes done.
  window.vardelhold.storage = () => ({
    owned: store.owned, kept: !store.refused && !store.held, held: store.held, refused: store.refused,
    writing: store.writing, writesDone: store.writesDone, lastWriteMs: store.lastWriteMs,
  });

  // Leaving, or being frozen in the background: nothing that changed waits.
  window.addEventListener('pagehide', flush);
  document.addEventListener('freeze', flush);
  document.addEventListener('visibilitychange', () => { if (document.hidden) flush(); });
})();
