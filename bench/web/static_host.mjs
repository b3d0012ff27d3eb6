// The site served as a static host with compression serves it: brotli or
// gzip (whichever the browser takes, brotli first) for every file but the
// pictures already compressed, an ETag and a ten-minute max-age as GitHub
// Pages gives, 304 for a request that has the file. It counts the bytes it
// sends, body as encoded plus the headers, so a benchmark can sum what a
// visit cost.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { types } from '../../tests/web/browser_kit.mjs';

const stored = new Set(['.png', '.jpg', '.webp', '.woff2']);

export function serveCompressed(root) {
  const encoded = new Map();  // file + encoding -> { body, etag }
  const sent = { bytes: 0, responses: 0, byFile: new Map() };
  const encode = (file, how) => {
    const key = `${file}|${how}`;
    let e = encoded.get(key);
    if (!e) {
      const raw = fs.readFileSync(file);
      const body = how === 'br'
        ? zlib.brotliCompressSync(raw, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 } })
        : how === 'gzip' ? zlib.gzipSync(raw, { level: 9 }) : raw;
      e = { body, etag: `"${fs.statSync(file).mtimeMs.toString(36)}-${raw.length.toString(36)}-${how}"` };
      encoded.set(key, e);
    }
    return e;
  };
  // Compressed ahead, as a host does when the site is put up, not while the page waits.
  const walk = (dir) => fs.readdirSync(dir, { withFileTypes: true })
    .flatMap((d) => (d.isDirectory() ? walk(path.join(dir, d.name)) : [path.join(dir, d.name)]));
  for (const file of walk(root)) {
    if (stored.has(path.extname(file))) continue;
    encode(file, 'br');
    encode(file, 'gzip');
  }
  const server = http.createServer((req, res) => {
    const url = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = path.join(root, url.endsWith('/') ? url + 'index.html' : url);
    const count = (bytes) => {
      sent.bytes += bytes;
      sent.responses += 1;
      sent.byFile.set(url, (sent.byFile.get(url) || 0) + bytes);
    };
    if (!file.startsWith(root) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end();
      count(0);
      return;
    }
    const accepted = String(req.headers['accept-encoding'] || '');
    const how = stored.has(path.extname(file)) ? 'identity'
      : /\bbr\b/.test(accepted) ? 'br' : /\bgzip\b/.test(accepted) ? 'gzip' : 'identity';
    const e = encode(file, how);
    const headers = {
      'Content-Type': types[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': 'max-age=600',
      ETag: e.etag,
      Vary: 'Accept-Encoding',
    };
    if (req.headers['if-none-match'] === e.etag) {
      res.writeHead(304, headers).end();
    } else {
      if (how !== 'identity') headers['Content-Encoding'] = how;
      headers['Content-Length'] = e.body.length;
      res.writeHead(200, headers).end(e.body);
    }
    // What went on the wire for this response: its status line and headers, then the body.
    const head = Object.entries(headers).reduce((n, [k, v]) => n + k.length + String(v).length + 4, 17);
    count(head + (res.statusCode === 200 ? e.body.length : 0));
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve({ server, sent })));
}
