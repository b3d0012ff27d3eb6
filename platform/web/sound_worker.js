// The page's sound worker: every sound of the game made by the synthesiser
// (sound.wasm, compiled by the page and posted here) off the page's thread,
// one at a time in the making order both builds use (making_order.hpp), each
// handed over in buffers of its own (moved, not copied). A sound the game
// wants before its turn is made next, after the one being made.
//   page -> worker: { module }, { hurry: id }
//   worker -> page: { id, name, effect, rate, samples, tail, loopStart }, { failed: why }
'use strict';

let sound = null;  // the module's exports
const queue = [];  // ids still to make, next first
let making = false;

function start(module) {
  const instance = new WebAssembly.Instance(module, {
    env: { emscripten_notify_memory_growth() {} },
    wasi_snapshot_preview1: { proc_exit(code) { throw new Error(`the synthesiser stopped (${code})`); } },
  });
  sound = instance.exports;
  if (sound._initialize) sound._initialize();
  for (let i = 0; ; i++) {
    const id = sound.vh_sound_order(i);
    if (id < 0) break;
    queue.push(id);
  }
  next();
}

// Each sound in a task of its own, so a hurry in between is seen.
function next() {
  if (making || queue.length === 0) return;
  making = true;
  setTimeout(() => {
    making = false;
    try {
      makeOne(queue.shift());
    } catch (err) {
      fail(err);
      return;
    }
    next();
  }, 0);
}

function makeOne(id) {
  const length = sound.vh_sound_make(id);
  // The memory may have grown while making: views taken afresh.
  const memory = sound.memory.buffer;
  const samples = new Float32Array(memory, sound.vh_sound_samples(), length).slice();
  const tail = new Float32Array(memory, sound.vh_sound_tail(), sound.vh_sound_tail_length()).slice();
  const name = new TextDecoder().decode(new Uint8Array(memory, sound.vh_sound_name(id), sound.vh_sound_name_length(id)));
  postMessage({ id, name, effect: sound.vh_sound_is_effect(id) === 1, rate: sound.vh_sound_rate(), samples, tail,
                loopStart: sound.vh_sound_loop_start() }, [samples.buffer, tail.buffer]);
}

onmessage = (e) => {
  const m = e.data;
  try {
    if (m.module) start(m.module);
    else if (typeof m.hurry === 'number') {
      const at = queue.indexOf(m.hurry);
      if (at > 0) queue.unshift(...queue.splice(at, 1));
    }
  } catch (err) {
    fail(err);
  }
};

function fail(err) {
  queue.length = 0;
  postMessage({ failed: String(err && err.message ? err.message : err) });
}
