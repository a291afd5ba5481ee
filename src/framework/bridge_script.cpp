/*
 * Builds the JavaScript and JSON texts that cross between native code and the page. In the page,
 * `invoke` posts a JSON text and parses the envelope that comes back, resolving with its value or
 * rejecting with its error. Events go the other way: a generated script calls `__emit`, which runs
 * the listeners the page registered for that name. Values and payloads are pasted in as finished
 * JSON, while event names and error texts are quoted here.
 */
#include "framework/bridge_script.hpp"

namespace quorvel::framework {
using namespace quorvel::base;
namespace {

// Calls go out as one JSON text; the native side answers with an envelope text, so that a
// rejection reaches the page as the plain error string and nothing else.
constexpr std::string_view kScript = R"JS((function () {
  'use strict';
  if (window.__QUORVEL_IPC__) return;
  var handler = window.webkit && window.webkit.messageHandlers &&
      window.webkit.messageHandlers.quorvel;
  var listeners = new Map();
  var nextId = 1;
  function send(message) {
    if (!handler) return Promise.reject('Native bridge is not available');
    return handler.postMessage(message).then(function (reply) {
      var envelope = JSON.parse(reply);
      if (envelope.ok) return envelope.value;
      throw envelope.error;
    });
  }
  function invoke(cmd, args) {
    var message;
    if (args instanceof ArrayBuffer || ArrayBuffer.isView(args)) {
      var view = args instanceof ArrayBuffer ? new Uint8Array(args)
          : new Uint8Array(args.buffer, args.byteOffset, args.byteLength);
      message = JSON.stringify({ cmd: String(cmd), bytes: Array.from(view) });
    } else {
      message = JSON.stringify({ cmd: String(cmd), args: args === undefined ? {} : args });
    }
    return send(message);
  }
  // The native side hears of each listener: a link the program was started with waits for
  // the first listener of the link event.
  function listen(event, handlerFn) {
    var id = nextId++;
    var set = listeners.get(event);
    if (!set) { set = new Map(); listeners.set(event, set); }
    set.set(id, handlerFn);
    function unlisten() {
      var current = listeners.get(event);
      if (current && current.delete(id)) {
        invoke('plugin:event|unlisten', { event: String(event), eventId: id })
          .catch(function () {});
      }
    }
    var done = function () { return unlisten; };
    return invoke('plugin:event|listen', { event: String(event) }).then(done, done);
  }
  function emit(event, payload) {
    var set = listeners.get(event);
    if (!set) return;
    Array.from(set.entries()).forEach(function (entry) {
      try { entry[1]({ event: event, id: entry[0], payload: payload }); }
      catch (e) { setTimeout(function () { throw e; }); }
    });
  }
  Object.defineProperty(window, '__QUORVEL_IPC__', {
    value: Object.freeze({ invoke: invoke, listen: listen, os: Object.freeze(__OS__),
                           __emit: emit }),
    writable: false, configurable: false
  });
})();)JS";

}  // namespace

std::string bridge_script(const Json& os_facts) {
  std::string script(kScript);
  const std::string marker = "__OS__";
  // The marker must stay in the script, and its first occurrence must be the one meant for the
  // facts: without it, find() gives npos and replace() throws. The dumped JSON serves directly as
  // a JavaScript expression, and invalid UTF-8 in it is replaced rather than thrown on.
  script.replace(script.find(marker), marker.size(),
                 os_facts.dump(-1, ' ', false, Json::error_handler_t::replace));
  return script;
}

std::string event_script(std::string_view event, std::string_view payload_json) {
  // The leading check makes the script do nothing in a page where the bridge object is not
  // defined. Event "tick" with payload 5 ends in `__emit("tick",5);`. An empty payload text would
  // leave a missing argument value after the comma, so pass `null` for no payload.
  return "window.__QUORVEL_IPC__&&window.__QUORVEL_IPC__.__emit(" + Json(event).dump() + "," +
         std::string(payload_json) + ");";
}

std::string ok_envelope(std::string_view value_json) {
  // `value_json` must be one complete JSON value, since the page parses the whole envelope: 7
  // gives {"ok":true,"value":7}, but an empty text makes the parse fail and the call reject.
  return "{\"ok\":true,\"value\":" + std::string(value_json) + "}";
}

std::string error_envelope(std::string_view error) {
  // The error is plain text, not JSON, so it is quoted and escaped here. Replacing invalid UTF-8
  // lets an error with broken bytes still reach the page.
  return "{\"ok\":false,\"error\":" +
         Json(error).dump(-1, ' ', false, Json::error_handler_t::replace) + "}";
}

}  // namespace quorvel::framework
