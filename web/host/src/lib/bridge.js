// The bridge's call protocol between the packaged interface and the host, the same everywhere: a
// function expression the core (bridge.cpp) calls with the platform's post, the per-run nonce and
// the content origin, injected at document start. Its API (window.__ZARN__) is in the host README.
//
// Decisions:
// - window.__ZARN__ is frozen and non-writable; __deliver (the host's way to a channel) is not
//   enumerable. post is captured before any page script runs, so a page cannot swap it; without a
//   message channel no bridge is installed. Only the content origin's top frame gets it (checked
//   here again).
// - The nonce lives only in this closure and goes with every call; the host refuses plugin
//   commands without it. The platform keeps its channel out of every frame's reach besides (on
//   Linux a relay in a script world of its own, reporting the calling frame's origin), so the
//   nonce is the second line, not the only one.
// - Every rejection is a string (failed post, non-JSON reply, bad argument), as the interface
//   expects; raw bodies travel as Base64, since a message channel may not carry typed arrays.
// - A throwing channel callback is rethrown on a fresh task: delivery goes on, the page reports it.
(function installBridge(post, NONCE, ORIGIN) {
  'use strict';
  if (typeof post !== 'function') return;
  if (window.top !== window || `${location.protocol}//${location.host}` !== ORIGIN) return;
  const channels = new Map();
  let nextChannel = 1;

  const toBase64 = (bytes) => {
    if (typeof bytes.toBase64 === 'function') return bytes.toBase64();
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    }
    return btoa(text);
  };

  const bodyBytes = async (body) => {
    if (body === undefined || body === null) return null;
    if (body instanceof Uint8Array) return body;
    if (body instanceof ArrayBuffer) return new Uint8Array(body);
    if (ArrayBuffer.isView(body)) return new Uint8Array(body.buffer, body.byteOffset, body.byteLength);
    if (typeof Blob !== 'undefined' && body instanceof Blob) return new Uint8Array(await body.arrayBuffer());
    throw 'тело вызова должно быть байтами (Uint8Array, ArrayBuffer или Blob)';
  };

  const headerObject = (headers) => {
    if (headers === undefined || headers === null) return null;
    const out = {};
    const entries = typeof Headers !== 'undefined' && headers instanceof Headers
      ? Array.from(headers.entries()) : Object.entries(headers);
    for (const [name, value] of entries) {
      if (typeof value !== 'string') throw `заголовок «${name}» должен быть строкой`;
      out[name] = value;
    }
    return out;
  };

  const invoke = async (cmd, args, options) => {
    if (typeof cmd !== 'string' || cmd === '') throw 'нет имени команды';
    if (args !== undefined && args !== null && (typeof args !== 'object' || Array.isArray(args))) {
      throw `аргументы команды «${cmd}» должны быть объектом`;
    }
    const envelope = { cmd, args: args ?? {}, nonce: NONCE };
    try {
      const headers = headerObject(options && options.headers);
      if (headers) envelope.headers = headers;
      const bytes = await bodyBytes(options && options.body);
      if (bytes) envelope.body = toBase64(bytes);
    } catch (e) {
      throw typeof e === 'string' ? e : String(e && e.message || e);
    }
    let text;
    try {
      text = JSON.stringify(envelope);
    } catch (e) {
      throw `аргументы команды «${cmd}» не переводятся в JSON: ${e && e.message || e}`;
    }
    let reply;
    try {
      reply = JSON.parse(await post(text));
    } catch (e) {
      throw `хост не ответил на команду «${cmd}»: ${e && e.message || e}`;
    }
    if (reply && reply.ok === true) return reply.value;
    throw reply && typeof reply.error === 'string' ? reply.error : `хост отклонил команду «${cmd}»`;
  };

  class Channel {
    #id;
    constructor(onmessage) {
      this.#id = nextChannel++;
      this.onmessage = typeof onmessage === 'function' ? onmessage : () => {};
      channels.set(this.#id, this);
    }
    get id() { return this.#id; }
    close() { channels.delete(this.#id); }
    toJSON() { return `__CHANNEL__:${this.#id}`; }
  }

  const deliver = (id, message) => {
    const channel = channels.get(id);
    if (!channel) return;
    let value = message;
    try { value = JSON.parse(message); } catch (_) { /* keep the text */ }
    try { channel.onmessage(value); } catch (e) { setTimeout(() => { throw e; }); }
  };

  const api = { invoke, Channel };
  Object.defineProperty(api, '__deliver', { value: deliver, enumerable: false });
  Object.freeze(api);
  Object.defineProperty(window, '__ZARN__', { value: api, writable: false, configurable: false, enumerable: false });
})
