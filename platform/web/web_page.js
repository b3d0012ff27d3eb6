// The page's side of the browser backend (linked in front of the module):
// the canvas and its drawing calls, pointer events,
// typing, Web Audio and page visibility. The C++ side is web_runtime.cpp.
'use strict';

var Module = typeof Module !== 'undefined' ? Module : {};

(function () {
  const STAGE_W = 1024, STAGE_H = 600;
  const canvas = document.getElementById('stage');
  const ctx = canvas.getContext('2d', { alpha: false });
  Module.canvas = canvas;

  const vh = {
    sceneName: '',
    redrawWanted: true,
    art: new Map(),      // class -> { state: 'loading' | 'ready' | 'missing', image }
    view: { scale: 1, x: 0, y: 0, dpr: 1 },
  };
  Module.vh = vh;

  // What a test or the page's own code may ask.
  window.vardelhold = {
    scene: () => vh.sceneName,
    // The sounds playing now, by name.
    sounds: () => [...vh.audio.playing].map((s) => s.vhName),
    // What is on screen, bottom first: each visible object's class, name,
    // text, reference point and box middle (stage px), and whether a touch
    // on its middle reaches it. Read only.
    objects: () => (Module.ccall ? JSON.parse(Module.ccall('vh_web_objects', 'string', [], [])) : []),
    // A field of the running game by name (score, lives, username, ...) as text; null if unknown.
    state: (field) => (Module.ccall ? JSON.parse(Module.ccall('vh_web_state', 'string', ['string'], [field])) : null),
    // The ops the last picture painted over the objects (the effects, the pause), as the desktop paints them.
    overlay: () => (Module.ccall ? JSON.parse(Module.ccall('vh_web_overlay', 'string', [], [])) : []),
    // Where a stage point is on the page, in CSS pixels (for touching it).
    pageOf: (x, y) => {
      const r = canvas.getBoundingClientRect(), v = vh.view;
      const k = r.width / Math.max(1, canvas.width);
      return { x: r.left + (v.x + x * v.scale) * k, y: r.top + (v.y + y * v.scale) * k };
    },
  };

  // The scene's name said to a screen reader (a polite live region; the
  // canvas itself is one picture to it). The game's own keys, in words: an
  // underscore is a space, and the few keys that are no words get a name.
  const SCENE_WORDS = { Boss: 'Boss fight 1', Boss2: 'Boss fight 2', Boss3: 'Boss fight 3',
                        Illegal_Items_2: 'Illegal items, the conveyor', Illegal_Items_3: 'Illegal items, the handheld',
                        Illegal_Items_Arcade: 'Illegal items, arcade', Ending_Game: 'The ending' };
  const sceneSaid = document.getElementById('scene-said');
  vh.sceneWords = (name) => SCENE_WORDS[name] || name.replace(/_/g, ' ');
  vh.setScene = (name) => {
    vh.sceneName = name;
    if (sceneSaid) sceneSaid.textContent = vh.sceneWords(name);
  };

  // For benchmarks, read only: the work of each animation frame of the game
  // (game frames and drawing, on the page's clock) in a ring of the latest,
  // and a performance mark at the first picture of each scene and at its
  // first picture with all its art drawn ("vardelhold first frame: NAME",
  // "vardelhold first complete frame: NAME"; once per scene name, so marks
  // never pile up).
  const RING = 4096;
  const frameLog = { start: new Float64Array(RING), work: new Float64Array(RING), ran: new Uint8Array(RING),
                     drew: new Uint8Array(RING), count: 0 };
  vh.frameDone = (startMs, workMs, framesRan, drew) => {
    const i = frameLog.count % RING;
    frameLog.start[i] = startMs;
    frameLog.work[i] = workMs;
    frameLog.ran[i] = framesRan;
    frameLog.drew[i] = drew ? 1 : 0;
    frameLog.count++;
  };
  const marked = new Set(), markedComplete = new Set();
  let artWaiting = false;
  vh.drawn = () => {
    const name = vh.sceneName;
    if (!name) return;
    if (!marked.has(name)) { marked.add(name); performance.mark('vardelhold first frame: ' + name); }
    if (!artWaiting && !markedComplete.has(name)) {
      markedComplete.add(name);
      performance.mark('vardelhold first complete frame: ' + name);
      // The page's own first picture (index.html) gives way to the game's first whole one.
      const first = document.getElementById('first');
      if (first) {
        first.remove();
        window.dispatchEvent(new Event('vardelhold-shown'));
      }
    }
    vh.keepFieldInSight();
  };
  // Whether the last picture had all its art.
  vh.pictureComplete = () => !artWaiting;
  // The frames numbered from `since` on (at most the ring's worth), and the next number to ask for.
  window.vardelhold.frames = (since) => {
    const from = Math.max(since, frameLog.count - RING), list = [];
    for (let n = from; n < frameLog.count; n++) {
      const i = n % RING;
      list.push({ start: frameLog.start[i], ms: frameLog.work[i], ran: frameLog.ran[i], drew: frameLog.drew[i] === 1 });
    }
    return { next: frameLog.count, list };
  };
  // A damaged install: the page says so instead of showing a broken game.
  vh.cannotStart = (message) => {
    console.error(message);
    const box = document.createElement('pre');
    box.id = 'cannot-start';
    box.textContent = message;
    box.style.cssText = 'position:fixed;inset:0;margin:0;padding:2em;background:#1f2a44;color:#fff;' +
      'font:16px "DejaVu Sans",sans-serif;white-space:pre-wrap;overflow:auto;z-index:1';
    document.body.appendChild(box);
  };
  vh.takeRedraw = () => { const r = vh.redrawWanted; vh.redrawWanted = false; return r; };
  // The module could not be loaded, or stopped with an error: the page says
  // so in plain words (the reason goes to the console).
  Module.onAbort = (what) => {
    console.error('Vardelhold stopped: ' + String(what));
    vh.cannotStart('Vardelhold could not start, or could not go on.\n\nPlease check the connection and load the page again.');
  };

  // ---- Before main(): the fonts. The first picture waits for the faces
  // the first scene writes in (index.html's loader has asked for them; all
  // four where it has not said); the others are asked for once it is up, so
  // they do not share the module's download. Text written before its face
  // was there is written again when it comes.
  // The saved games are web_store.js's.
  const FACES = ['24px "DejaVu Sans"', 'bold 24px "DejaVu Sans"', '24px "Quicksand"', 'bold 24px "Quicksand"'];
  Module.preInit = Module.preInit || [];
  Module.preInit.push(() => {
    if (!document.fonts || !document.fonts.load) return;
    addRunDependency('vh-fonts');
    Promise.all((Module.firstFaces || FACES).map((f) => document.fonts.load(f)))
      .catch(() => {})
      .then(() => removeRunDependency('vh-fonts'));
    window.addEventListener('vardelhold-shown', () => {
      for (const f of FACES) document.fonts.load(f).catch(() => {});
    }, { once: true });
    document.fonts.addEventListener('loadingdone', () => { vh.redrawWanted = true; });
  });

  // ---- The canvas: the whole page, the stage fitted whole and centred in it
  // at the screen's own pixels (as the desktop's platform/core/screen_fit.cpp),
  // the backdrops' bleed round it.
  function fit() {
    const dpr = window.devicePixelRatio || 1;
    const w = Math.max(1, Math.round(window.innerWidth * dpr));
    const h = Math.max(1, Math.round(window.innerHeight * dpr));
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
    }
    const scale = Math.min(w / STAGE_W, h / STAGE_H);
    // On whole pixels, so the stage's edge never blurs into the bleed.
    vh.view = { scale, x: Math.floor((w - STAGE_W * scale) / 2), y: Math.floor((h - STAGE_H * scale) / 2), dpr };
    vh.redrawWanted = true;
  }
  fit();
  window.addEventListener('resize', fit);

  const css = (rgba, alpha) =>
    `rgba(${(rgba >>> 24) & 255},${(rgba >>> 16) & 255},${(rgba >>> 8) & 255},${((rgba & 255) / 255) * alpha})`;
  const lineHeight = (size) => Math.ceil(size * 1.164);  // DejaVu Sans: ascent + descent
  const fontOf = (size, bold, family) =>
    `${bold ? 'bold ' : ''}${size}px ${family ? `"${family}", ` : ''}"DejaVu Sans", sans-serif`;

  function roundedPath(x, y, w, h, r) {
    ctx.beginPath();
    ctx.roundRect(x, y, w, h, Math.max(0, Math.min(r, w / 2, h / 2)));
  }

  // The art ships in the module's files (/assets/art, as the install check
  // sees it); the browser renders it, SVG at whatever size it is drawn.
  const ART = { '.svg': 'image/svg+xml', '.png': 'image/png' };
  function artOf(cls) {
    let a = vh.art.get(cls);
    if (a) return a;
    a = { state: 'missing', image: null };
    vh.art.set(cls, a);
    for (const ext of Object.keys(ART)) {
      const file = '/assets/art/' + cls + ext;
      if (!FS.analyzePath(file).exists) continue;
      const url = URL.createObjectURL(new Blob([FS.readFile(file)], { type: ART[ext] }));
      const image = new Image();
      image.decoding = 'async';
      image.onload = () => { a.state = 'ready'; a.image = image; vh.redrawWanted = true; };
      // A file the browser cannot draw is a placeholder, as a missing one.
      image.onerror = () => { a.state = 'missing'; URL.revokeObjectURL(url); vh.redrawWanted = true; };
      image.src = url;
      a.state = 'loading';
      break;
    }
    return a;
  }

  // The first scene's art is asked for just before main() runs (the files
  // are in by then), so the browser reads and parses it while the game
  // starts up, and the first picture comes whole. Every start opens on the
  // main menu (Game::start). A damaged layout is left to the install check.
  const FIRST_LAYOUT = '/assets/layouts/main_menu.json';
  Module.onRuntimeInitialized = () => {
    try {
      for (const o of JSON.parse(FS.readFile(FIRST_LAYOUT, { encoding: 'utf8' })).objects || []) {
        if (o && typeof o.class === 'string' && o.class !== '') artOf(o.class);
      }
    } catch (_) { /* reported by the install check */ }
  };

  // Text in the box: the block of lines centred in its height, each line
  // aligned as asked (0 left, 1 centre, 2 right).
  vh.draw = {
    begin(background) {
      ctx.restore();  // the last picture's clip, if any
      artWaiting = false;
      vh.fieldShown = null;
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.globalAlpha = 1;
      // Past the backdrops' bleed the screen is the scene's background, never black.
      ctx.fillStyle = css(background, 1);
      ctx.fillRect(0, 0, canvas.width, canvas.height);
      const v = vh.view;
      ctx.setTransform(v.scale, 0, 0, v.scale, v.x, v.y);
      ctx.save();
      vh.clipped = false;
      vh.draw.keepToStage(true);
    },
    // Whether what is drawn next is kept to the stage: all but a backdrop's
    // bleed (and the pause's dimming), which reach the screen's edges.
    keepToStage(on) {
      if (on === vh.clipped) return;
      ctx.restore();
      ctx.save();
      if (on) {
        ctx.beginPath();
        ctx.rect(0, 0, STAGE_W, STAGE_H);
        ctx.clip();
      }
      vh.clipped = on;
    },
    // 1 ready, 0 still loading (a redraw follows), -1 no art: the caller draws a placeholder.
    artState(cls) {
      const a = artOf(cls);
      if (a.state === 'loading') artWaiting = true;
      return a.state === 'ready' ? 1 : a.state === 'missing' ? -1 : 0;
    },
    // The art in its box, moved by (dx, dy) and turned by angle degrees
    // (clockwise) about the box's foot, as a step, a lean or a knock poses
    // it; mirrored if asked; washed white by flash (0..1).
    art(cls, x, y, w, h, alpha, mirrored, dx, dy, angle, flash) {
      const a = artOf(cls);
      if (a.state !== 'ready') return;
      const paint = () => {
        if (mirrored || angle !== 0) {
          ctx.save();
          ctx.translate(x + dx + w / 2, y + dy + h);
          if (angle !== 0) ctx.rotate((angle * Math.PI) / 180);
          if (mirrored) ctx.scale(-1, 1);
          ctx.drawImage(a.image, -w / 2, -h, w, h);
          ctx.restore();
        } else {
          ctx.drawImage(a.image, x + dx, y + dy, w, h);
        }
      };
      ctx.globalAlpha = alpha;
      paint();
      if (flash > 0) {
        // The art's own shape in white over it.
        ctx.save();
        ctx.filter = 'brightness(0) invert(1)';
        ctx.globalAlpha = alpha * flash;
        paint();
        ctx.restore();
      }
      ctx.globalAlpha = 1;
    },
    // The animations' shapes: a filled disc, a stroke with round ends.
    disc(x, y, r, fill, alpha) {
      if (!(r > 0) || alpha <= 0) return;
      ctx.fillStyle = css(fill, alpha);
      ctx.beginPath();
      ctx.arc(x, y, r, 0, 2 * Math.PI);
      ctx.fill();
    },
    stroke(x1, y1, x2, y2, width, colour, alpha) {
      if (alpha <= 0) return;
      ctx.strokeStyle = css(colour, alpha);
      ctx.lineWidth = width;
      ctx.lineCap = 'round';
      ctx.beginPath();
      ctx.moveTo(x1, y1);
      ctx.lineTo(x2, y2);
      ctx.stroke();
    },
    rounded(x, y, w, h, r, thickness, fill, line, alpha) {
      ctx.fillStyle = css(line, alpha);
      roundedPath(x, y, w, h, r);
      ctx.fill();
      if (w <= 2 * thickness || h <= 2 * thickness) return;
      ctx.fillStyle = css(fill, alpha);
      roundedPath(x + thickness, y + thickness, w - 2 * thickness, h - 2 * thickness, Math.max(0, r - thickness));
      ctx.fill();
    },
    rect(x, y, w, h, fill, alpha) {
      ctx.fillStyle = css(fill, alpha);
      ctx.fillRect(x, y, w, h);
    },
    // The game breaks text into the lines its box shows (measure below); here
    // each line is written where it falls.
    measure(text, size, bold, family) {
      ctx.font = fontOf(size, bold, family);
      return ctx.measureText(text).width;
    },
    lineHeight,
    text(text, x, y, w, h, size, bold, family, align, colour, alpha) {
      if (size <= 0) return;
      ctx.font = fontOf(size, bold, family);
      ctx.fillStyle = css(colour, alpha);
      ctx.textBaseline = 'middle';
      ctx.textAlign = align === 0 ? 'left' : align === 1 ? 'center' : 'right';
      const lines = text.split('\n');
      const lh = lineHeight(size);
      const top = Math.round(y + (h - lh * lines.length) / 2);
      const ax = align === 0 ? x : align === 1 ? x + w / 2 : x + w;
      lines.forEach((line, i) => ctx.fillText(line, ax, top + lh * (i + 0.5)));
    },
    // The entry in its (white) box: a long one shows its end, where the player types; the caret after it.
    field(text, x, y, w, h, size, bold, family, colour, alpha, caret) {
      vh.fieldShown = { x, y, w, h };
      const inset = 8;
      const room = Math.max(0, w - 2 * inset - 3);
      ctx.font = fontOf(size, bold, family);
      ctx.textBaseline = 'middle';
      ctx.textAlign = 'left';
      const width = text ? ctx.measureText(text).width : 0;
      const shown = Math.min(width, room);
      const cy = y + h / 2;
      if (text) {
        ctx.save();
        ctx.beginPath();
        ctx.rect(x + inset, y, room, h);
        ctx.clip();
        ctx.fillStyle = css(colour, alpha);
        ctx.fillText(text, x + inset + shown - width, cy);
        ctx.restore();
      }
      if (caret) {
        const lh = lineHeight(size);
        ctx.fillStyle = css(colour, alpha);
        ctx.fillRect(x + inset + shown + 1, Math.round(cy - lh / 2), 2, lh);
      }
    },
  };

  // ---- Pointer events: at stage coordinates through the letterbox (a touch
  // on a bar lands on the edge). The C++ side keeps to one pointer at a time.
  const PHASE = { down: 0, move: 1, up: 2, cancel: 3 };
  function stagePoint(e) {
    const r = canvas.getBoundingClientRect();
    const v = vh.view;
    const px = (e.clientX - r.left) * (canvas.width / Math.max(1, r.width));
    const py = (e.clientY - r.top) * (canvas.height / Math.max(1, r.height));
    return {
      x: Math.min(STAGE_W, Math.max(0, (px - v.x) / v.scale)),
      y: Math.min(STAGE_H, Math.max(0, (py - v.y) / v.scale)),
    };
  }
  function pointer(phase) {
    return (e) => {
      if (phase === PHASE.down) {
        if (e.pointerType === 'mouse' && e.button !== 0) return;
        try { canvas.setPointerCapture(e.pointerId); } catch (_) { /* already gone */ }
      }
      e.preventDefault();
      if (!Module._vh_web_pointer) return;
      const p = stagePoint(e);
      Module._vh_web_pointer(phase, e.pointerId, p.x, p.y);
    };
  }
  canvas.addEventListener('pointerdown', pointer(PHASE.down));
  canvas.addEventListener('pointermove', pointer(PHASE.move));
  canvas.addEventListener('pointerup', pointer(PHASE.up));
  canvas.addEventListener('pointercancel', pointer(PHASE.cancel));
  // Touches must not turn into emulated mouse events (every tap would come
  // twice), scrolling or zooming. Only what can be cancelled is: a touch the
  // browser already made uncancellable (one that began while a scroll ran)
  // would only draw a warning.
  for (const type of ['touchstart', 'touchmove', 'touchend', 'touchcancel']) {
    canvas.addEventListener(type, (e) => { if (e.cancelable) e.preventDefault(); }, { passive: false });
  }
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  canvas.addEventListener('wheel', (e) => {
    e.preventDefault();
    if (!Module._vh_web_wheel || e.deltaY === 0) return;
    // Towards the player (down the page) goes to later rows.
    const perStep = e.deltaMode === 1 ? 3 : e.deltaMode === 2 ? 1 : 100;
    const steps = Math.sign(e.deltaY) * Math.max(1, Math.round(Math.abs(e.deltaY) / perStep));
    const p = stagePoint(e);
    Module._vh_web_wheel(p.x, p.y, steps);
  }, { passive: false });

  // ---- Typing: a hidden input brings up the phone's keyboard for the one field.
  const typing = document.getElementById('typing');
  let textWanted = false;
  vh.textInput = (on) => {
    textWanted = on;
    if (!typing) return;
    if (on) typing.focus({ preventScroll: true });
    else typing.blur();
    vh.keepFieldInSight();
  };
  // A phone brings up its keyboard only for a focus in the player's own
  // gesture: every touch while the field wants typing focuses it again.
  const refocus = () => { if (textWanted && typing && document.activeElement !== typing) typing.focus({ preventScroll: true }); };
  canvas.addEventListener('touchend', refocus);
  canvas.addEventListener('pointerup', refocus);
  // The phone's keyboard leaves a smaller visual viewport (the layout stays
  // as it is: interactive-widget=resizes-visual): while the field has the
  // keyboard, the stage from a little above the field down to its foot (the
  // field, NEXT, BACK, HOME) is moved into what is left of the screen, made
  // smaller only if it would not fit. A transform of the canvas: the
  // letterbox, the picture and where a touch lands (through the canvas's
  // rectangle) stay as they are. It goes back when the keyboard goes.
  const FIELD_ROOM = 24, EDGE = 8;  // stage px above the field; CSS px from the viewport's edge
  let sightTransform = '';
  vh.keepFieldInSight = () => {
    const vv = window.visualViewport, f = vh.fieldShown, v = vh.view;
    let transform = '';
    const shrunk = vv && (vv.height < window.innerHeight - 1 || vv.width < window.innerWidth - 1);
    if (shrunk && f && typing && document.activeElement === typing) {
      const k = canvas.clientWidth / Math.max(1, canvas.width);
      const left = v.x * k, right = (v.x + STAGE_W * v.scale) * k;
      const top = (v.y + Math.max(0, f.y - FIELD_ROOM) * v.scale) * k, bottom = (v.y + STAGE_H * v.scale) * k;
      const T = vv.offsetTop + EDGE, B = vv.offsetTop + vv.height - EDGE;
      const L = vv.offsetLeft, R = vv.offsetLeft + vv.width;
      if (top < T || bottom > B || left < L - 0.5 || right > R + 0.5) {
        const s = Math.min(1, (R - L) / (right - left), (B - T) / (bottom - top));
        const dx = (L + R) / 2 - (s * (left + right)) / 2, dy = B - s * bottom;
        transform = `translate(${dx}px, ${dy}px) scale(${s})`;
      }
    }
    if (transform !== sightTransform) {
      sightTransform = transform;
      canvas.style.transform = transform;
    }
  };
  if (window.visualViewport) {
    window.visualViewport.addEventListener('resize', () => vh.keepFieldInSight());
    window.visualViewport.addEventListener('scroll', () => vh.keepFieldInSight());
  }
  if (typing) {
    typing.addEventListener('focus', () => vh.keepFieldInSight());
    typing.addEventListener('blur', () => vh.keepFieldInSight());
    typing.addEventListener('input', () => {
      if (typing.value && Module.ccall) Module.ccall('vh_web_text', null, ['string'], [typing.value]);
      typing.value = '';
    });
    typing.addEventListener('keydown', (e) => {
      if (e.key === 'Backspace' && Module._vh_web_erase) {
        e.preventDefault();
        Module._vh_web_erase();
      }
      // Enter sends the name as NEXT does; once per press, not while an
      // input method is still composing the word.
      if (e.key === 'Enter' && !e.repeat && !e.isComposing && Module._vh_web_submit) {
        e.preventDefault();
        Module._vh_web_submit();
      }
    });
  }

  // ---- The screen stays on while the game runs.
  let wakeLock = null;
  vh.keepAwake = () => {
    if (!navigator.wakeLock || document.hidden) return;
    navigator.wakeLock.request('screen').then((l) => { wakeLock = l; }).catch(() => {});
  };

  // ---- A short buzz on a mistake, where the phone vibrates.
  vh.buzz = (ms) => {
    if (typeof navigator.vibrate === 'function') navigator.vibrate(ms);
  };

  // ---- The player's wish for less motion: no shakes or flashes.
  const lessMotion = window.matchMedia ? window.matchMedia('(prefers-reduced-motion: reduce)') : null;
  vh.reduceMotion = () => (lessMotion !== null && lessMotion.matches ? 1 : 0);

  // ---- Sound: Web Audio plays the PCM the synthesiser made in the sound
  // worker (sound_worker.js). A sound is its place in the synthesiser's
  // table, as the game hands it over. Every sound is mixed 1/headroom as
  // loud into the mix limiter (mix_worklet.js: the desktop's, from the same
  // module), which brings the sum back up and is the page's final node.
  const audio = {
    context: null,
    rate: 0,        // the synthesiser's, set by the game
    headroom: 1,
    count: 0,       // of the sounds in its table
    mix: null,      // where every sound goes
    output: null,   // the limiter, the last node before the speakers
    worker: null,
    started: false,
    unheard: [],    // made before the limiter was there: told to the game once it is
    buffers: [],
    names: [],
    tails: [],
    partWays: new Map(),
    playing: new Set(),
    setup(rate, headroom, count) {
      this.rate = rate;
      this.headroom = headroom;
      this.count = count;
    },
    ctx() {
      if (!this.context) {
        const AC = window.AudioContext || window.webkitAudioContext;
        if (!AC) return null;
        // At the synthesiser's rate, so the sounds and the limiter's 2 ms are as made.
        try {
          this.context = this.rate ? new AC({ sampleRate: this.rate }) : new AC();
        } catch (_) {
          this.context = new AC();
        }
      }
      return this.context;
    },
    // The first picture is up: the module fetched and compiled (off the
    // page's thread), handed to the worker that makes the sounds and to the
    // limiter on the audio thread.
    start() {
      if (this.started) return;
      this.started = true;
      // In a task of its own: opening the audio device takes a while on a slow phone.
      setTimeout(() => this.open(), 0);
    },
    open() {
      const c = this.ctx();
      const fail = (why) => {
        console.warn('Vardelhold plays without sound: ' + why);
        this.unheard = [];
        if (Module._vh_web_sound_failed) Module._vh_web_sound_failed();
      };
      if (!c || typeof Worker === 'undefined' || !window.WebAssembly) return fail('this browser has no Web Audio, workers or WebAssembly');
      const wasm = WebAssembly.compileStreaming
        ? WebAssembly.compileStreaming(fetch('sound.wasm'))
        : fetch('sound.wasm').then((r) => r.arrayBuffer()).then((b) => WebAssembly.compile(b));
      wasm.then((module) => {
        this.worker = new Worker('sound_worker.js');
        this.worker.onmessage = (e) => (e.data.failed ? fail(e.data.failed) : this.made(e.data));
        this.worker.onerror = (e) => fail(e.message || 'the sound worker failed');
        this.worker.postMessage({ module });
        return this.limit(c, module);
      }).catch((e) => fail(String(e && e.message ? e.message : e)));
    },
    // The mix and its limiter; without audio worklets, the mix at full level, unlimited.
    limit(c, module) {
      const mix = c.createGain();
      const ready = () => {
        this.mix = mix;
        const told = this.unheard;
        this.unheard = [];
        for (const id of told) Module._vh_web_sound_made(id);
      };
      if (!c.audioWorklet || typeof AudioWorkletNode === 'undefined') {
        console.warn('Vardelhold: no audio worklet here, the mix goes unlimited');
        mix.connect(c.destination);
        this.output = mix;
        return ready();
      }
      return c.audioWorklet.addModule('mix_worklet.js').then(() => {
        const limiter = new AudioWorkletNode(c, 'vh-mix-limiter', {
          numberOfInputs: 1, numberOfOutputs: 1, outputChannelCount: [1],
          channelCount: 1, channelCountMode: 'explicit', channelInterpretation: 'speakers',
          processorOptions: { module },
        });
        mix.gain.value = 1 / this.headroom;
        mix.connect(limiter).connect(c.destination);
        this.output = limiter;
        ready();
      });
    },
    // A sound from the worker: its samples are the worker's own buffer, moved here.
    made(m) {
      this.add(m.id, m.name, m.samples, m.rate, m.tail, m.loopStart);
      if (!this.mix) this.unheard.push(m.id);
      else Module._vh_web_sound_made(m.id);
    },
    hurry(id) {
      if (this.worker) this.worker.postMessage({ hurry: id });
    },
    // Float samples, full scale 1 (16-bit ones are taken too).
    add(id, name, samples, rate, tail, loopStart) {
      const c = this.ctx();
      if (!c || samples.length === 0) return;
      const pcm = samples instanceof Float32Array ? samples : Float32Array.from(samples, (v) => v / 32768);
      const buffer = c.createBuffer(1, pcm.length, rate);
      buffer.copyToChannel(pcm, 0);
      this.buffers[id] = buffer;
      this.names[id] = name;
      // What rings past a tune's loop, folded in where a loop starts
      // elsewhere than its own start (the tune itself has it there).
      this.tails[id] = tail && tail.length > 0
        ? { tail: tail instanceof Float32Array ? tail : Float32Array.from(tail, (v) => v / 32768), loopStart }
        : undefined;
    },
    // The buffer a loop from `from` frames plays: the sound's own, or from
    // another bar line a copy from there with the tail folded in, made once.
    loopBuffer(id, from) {
      const buffer = this.buffers[id];
      const t = this.tails[id];
      if (!buffer || !t || from === t.loopStart || from <= 0 || from >= buffer.length) return { buffer, from };
      const key = `${id}@${from}`;
      let copy = this.partWays.get(key);
      if (!copy) {
        // Copies nothing plays any more are let go first, so they don't pile up scene after scene.
        const inUse = new Set([...this.playing].map((s) => s.buffer));
        for (const old of [...this.partWays.keys()]) {
          if (!inUse.has(this.partWays.get(old))) this.partWays.delete(old);
        }
        copy = this.context.createBuffer(1, buffer.length - from, buffer.sampleRate);
        const out = copy.getChannelData(0);
        out.set(buffer.getChannelData(0).subarray(from));
        for (let i = 0; i < t.tail.length && i < out.length; i++) out[i] = Math.max(-1, Math.min(1, out[i] + t.tail[i]));
        this.partWays.set(key, copy);
      }
      return { buffer: copy, from: 0 };
    },
    // Starts offsetMs in and plays it `times` times, each repeat going back to offsetMs.
    play(id, offsetMs, times) {
      const c = this.ctx();
      const whole = this.buffers[id];
      if (!c || !whole || !this.mix) return;
      if (offsetMs / 1000 >= whole.duration) return;
      const { buffer, from } = this.loopBuffer(id, Math.floor((offsetMs * whole.sampleRate) / 1000));
      const offset = from / buffer.sampleRate;
      const source = c.createBufferSource();
      source.vhName = this.names[id];
      source.buffer = buffer;
      // Every sound goes through a gain of its own, which a stop fades out.
      const gain = c.createGain();
      if (offsetMs > 0) {
        // A start part-way in fades in (5 ms), so it does not begin with a jump.
        gain.gain.setValueAtTime(0, c.currentTime);
        gain.gain.linearRampToValueAtTime(1, c.currentTime + 0.005);
      }
      source.connect(gain).connect(this.mix);
      source.vhGain = gain.gain;
      if (times > 1) {
        source.loop = true;
        source.loopStart = offset;
        source.loopEnd = buffer.duration;
      }
      source.onended = () => this.playing.delete(source);
      this.playing.add(source);
      source.start(0, offset);
      const total = (buffer.duration - offset) * times;
      if (times > 1) source.stop(c.currentTime + total);
      // The end of the last repeat fades out as a stop does: a tune's loop
      // ends mid-wave, running on into its start.
      if (total >= 0.02) gain.gain.setValueCurveAtTime(this.stopFade, c.currentTime + total - 0.01, 0.01);
    },
    // A sound cut off mid-wave clicks: each fades out over 10 ms, from a
    // moment ahead that the audio thread has not played yet, and then stops.
    // The fade is the desktop's, (1 - u)^2, which lands on silence flat.
    stopFade: Float32Array.from({ length: 65 }, (_, i) => (1 - i / 64) ** 2),
    stopAll() {
      const c = this.context;
      for (const s of this.playing) {
        try {
          const g = s.vhGain;
          const from = c.currentTime + 0.005, tick = 1 / c.sampleRate;
          const level = g.value;  // 1 unless it is still fading in
          if (g.cancelAndHoldAtTime) g.cancelAndHoldAtTime(from);
          else g.cancelScheduledValues(from);
          g.setValueAtTime(level, from);
          g.setValueCurveAtTime(this.stopFade.map((v) => v * level), from + tick, 0.01);
          s.stop(from + 0.01 + 2 * tick);
        } catch (_) { /* not started */ }
      }
      this.playing.clear();
    },
    held: false,  // hidden or paused: the player's touch must not start it again
    pause(paused) {
      this.held = paused;
      const c = this.context;
      if (!c) return;
      if (paused) c.suspend().catch(() => {});
      else c.resume().catch(() => {});
    },
  };
  vh.audio = audio;
  // A phone lets sound start only from the player's gesture, set in touchend.
  const unlock = () => {
    const c = audio.ctx();
    if (c && c.state !== 'running' && !document.hidden && !audio.held) c.resume().catch(() => {});
  };
  for (const type of ['touchend', 'pointerup', 'keydown']) window.addEventListener(type, unlock, true);

  // ---- On a phone or tablet the game takes the whole screen, turned
  // landscape, from the first touch (browsers allow both only from a
  // gesture, and some not at all: then it plays in the page as it is).
  const wholeScreen = () => {
    window.removeEventListener('touchend', wholeScreen, true);
    const root = document.documentElement;
    if (document.fullscreenElement || !root.requestFullscreen) return;
    root.requestFullscreen({ navigationUI: 'hide' })
      .then(() => (screen.orientation && screen.orientation.lock ? screen.orientation.lock('landscape') : null))
      .catch(() => {});
  };
  if (window.matchMedia && window.matchMedia('(pointer: coarse)').matches) {
    window.addEventListener('touchend', wholeScreen, true);
  }

  // ---- Escape or P pauses a stage or fight in play, or resumes it (not
  // while typing a name: the field wants its letters).
  window.addEventListener('keydown', (e) => {
    if (e.repeat || (e.key !== 'Escape' && e.key !== 'p' && e.key !== 'P')) return;
    if (typing && document.activeElement === typing) return;
    if (Module._vh_web_pause_key && Module._vh_web_pause_key() !== 0) e.preventDefault();
  });

  // ---- A phone held upright: the stage would be a strip across the middle,
  // too small to play, so the game holds (as when hidden) and the turn
  // screen asks for the phone sideways. A touch screen is a phone or tablet
  // here when its main pointer is a finger, or it has no fine pointer at
  // all; a desktop window taller than wide keeps its letterbox and plays.
  const turn = document.getElementById('turn');
  const media = (q) => (window.matchMedia ? window.matchMedia(q) : null);
  const coarse = media('(pointer: coarse)'), fine = media('(any-pointer: fine)');
  const byTouch = () => (coarse !== null && coarse.matches) || (navigator.maxTouchPoints > 0 && !(fine !== null && fine.matches));
  vh.upright = () => byTouch() && window.innerHeight > window.innerWidth;
  // No frames and no sound while the page is hidden or the phone upright
  // (the runtime asks at its start too: the page may open either way).
  vh.away = () => document.hidden || vh.upright();
  const held = () => {
    const upright = vh.upright();
    if (turn) turn.hidden = !upright;
    // Before the module runs its exports are not there yet (the runtime asks at its start).
    if (Module.calledRun && Module._vh_web_hidden) Module._vh_web_hidden(vh.away() ? 1 : 0);
  };
  held();
  window.addEventListener('resize', held);
  for (const q of [coarse, media('(orientation: portrait)')]) if (q && q.addEventListener) q.addEventListener('change', held);

  // ---- Page visibility: no frames and no sound while the page is hidden.
  document.addEventListener('visibilitychange', () => {
    held();
    if (!document.hidden && wakeLock !== null) vh.keepAwake();
  });
})();
