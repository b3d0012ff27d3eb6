// The first visit on a slow phone: the page shows the title and a bar of
// what has come of the module and its data while they download (both
// fetched here, once, and counted as their bytes arrive), then hands them to
// the module: the wasm compiled as it streams in, the data as the file
// packager's preloaded package. index.js runs once the data is in, so the
// packager never asks for it again; it downloads beside the rest meanwhile
// (index.html's preload). Inlined into index.html by cmake/web_site.cmake,
// with the sizes of this build's files.
'use strict';

var Module = typeof Module !== 'undefined' ? Module : {};

(function () {
  const expected = { wasm: Number('@WASM_BYTES@') || 0, data: Number('@DATA_BYTES@') || 0 };
  const arrived = { wasm: 0, data: 0 };
  const fill = document.getElementById('first-fill');

  // The share of both files that has arrived, on the bar.
  function show() {
    const whole = expected.wasm + expected.data;
    const share = whole > 0 ? Math.min(1, (arrived.wasm + arrived.data) / whole) : 0;
    if (fill) fill.style.width = (100 * share).toFixed(1) + '%';
  }
  show();

  // The response again, its bytes counted as they are read. A compressed
  // answer's Content-Length is not what arrives, so the sizes are the build's.
  function counted(response, key, type) {
    const reader = response.body.getReader();
    const body = new ReadableStream({
      async pull(controller) {
        const { done, value } = await reader.read();
        if (done) {
          controller.close();
          return;
        }
        arrived[key] += value.byteLength;
        show();
        controller.enqueue(value);
      },
      cancel(why) { return reader.cancel(why); },
    });
    return new Response(body, { headers: { 'Content-Type': type } });
  }
  const get = (file, key, type) => fetch(file, { credentials: 'same-origin' }).then((response) => {
    if (!response.ok) throw new Error(`${file}: ${response.status} ${response.statusText}`);
    return response.body ? counted(response, key, type) : response;
  });

  const compiled = get('index.wasm', 'wasm', 'application/wasm').then((response) =>
    (WebAssembly.compileStreaming
      ? WebAssembly.compileStreaming(response)
      : response.arrayBuffer().then((bytes) => WebAssembly.compile(bytes))));
  compiled.catch(() => {});  // reported when the module asks for it
  Module.instantiateWasm = (imports, receive) => {
    compiled
      .then((module) => WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module)))
      .catch((why) => {
        // As the module's own loader ends: the page says it could not start.
        if (typeof abort === 'function') abort(String(why));
        else if (Module.onAbort) Module.onAbort(String(why));
      });
    return {};
  };

  // The faces the first scene writes in (the build reads them from its
  // layout): asked for now, beside the module; the game's first picture
  // waits for them (web_page.js), and for no other.
  Module.firstFaces = '@FIRST_FACES@'.split('|');
  if (document.fonts && document.fonts.load) {
    for (const face of Module.firstFaces) document.fonts.load(face).catch(() => {});
  }

  // The data, whole, for the file packager; if it could not be had here the
  // packager asks for it itself.
  let data = null;
  Module.getPreloadedPackage = () => {
    const given = data;
    data = null;
    return given;
  };
  const start = () => {
    const script = document.createElement('script');
    script.src = 'index.js';
    document.body.appendChild(script);
  };
  get('index.data', 'data', 'application/octet-stream')
    .then((response) => response.arrayBuffer())
    .then((bytes) => { data = bytes; }, (why) => console.error('Vardelhold: ' + String(why)))
    .then(start);
})();
