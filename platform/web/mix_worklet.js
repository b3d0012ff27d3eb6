// The page's mix limiter, on the audio thread: every sound the page plays is
// mixed 1/headroom as loud into this node, and the game's own true-peak
// limiter (mix_limiter.cpp, in sound.wasm, the desktop's) brings the sum
// back up, turning it down only where it would pass its ceiling. Mono in and
// out; the output is the limiter's 2 ms late. The page posts the compiled
// module in processorOptions.
'use strict';

const BLOCK = 128;  // the frames of a render quantum

class MixLimiter extends AudioWorkletProcessor {
  constructor(options) {
    super();
    const instance = new WebAssembly.Instance(options.processorOptions.module, {
      env: { emscripten_notify_memory_growth() {} },
      wasi_snapshot_preview1: { proc_exit(code) { throw new Error(`the mix limiter stopped (${code})`); } },
    });
    this.sound = instance.exports;
    if (this.sound._initialize) this.sound._initialize();
    this.block = this.view(BLOCK);
  }

  // The block the limiter works on, in the module's memory.
  view(frames) {
    return new Float32Array(this.sound.memory.buffer, this.sound.vh_mix_block(frames), frames);
  }

  process(inputs, outputs) {
    const input = inputs[0], output = outputs[0][0];
    const frames = output.length;
    // Once made the block stays where it is, unless a quantum comes longer than it.
    if (this.block.length !== frames || this.block.buffer !== this.sound.memory.buffer) this.block = this.view(frames);
    const block = this.block;
    // Nothing playing is silence going in: the last 2 ms still come out.
    if (input.length > 0) block.set(input[0]);
    else block.fill(0);
    this.sound.vh_mix_limit(frames);
    output.set(block);
    return true;
  }
}

registerProcessor('vh-mix-limiter', MixLimiter);
