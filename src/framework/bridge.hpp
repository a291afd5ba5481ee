#pragma once
// The command bridge on the native side: the page's calls (the script message of the JSON form
// and the byte path of the app's scheme) are taken on the main thread, decoded on a worker and
// handed to the handler their name belongs to; each reply goes back on the main thread.
#include <functional>
#include <string>
#include <string_view>

#include "base/command.hpp"

typedef struct _JSCValue JSCValue;
typedef struct _WebKitScriptMessageReply WebKitScriptMessageReply;
typedef struct _WebKitURISchemeRequest WebKitURISchemeRequest;

namespace quorvel::framework {

// Offered every call; returns false when the call is not its to answer.
using CallHandler = std::function<bool(base::Call&)>;

// The private path of the app's scheme that takes a command's bytes as a request body.
inline constexpr std::string_view kBytePath = "/__bridge/bytes";

// The text a call gets when no handler took it.
std::string command_not_found(std::string_view name);

// Where a call came from: the window of ours that shows the page (null: none of ours) and the
// page's address (null: unknown).
struct CallOrigin {
  const std::string* window_label = nullptr;
  const char* page = nullptr;
};

class Bridge {
 public:
  // `invoke` takes the commands, `service` the "plugin:" calls (on the main thread).
  Bridge(CallHandler invoke, CallHandler service);

  // Main thread. Every call is answered, also one refused for coming from outside our pages.
  void take_script_message(base::EventSinkPtr app, CallOrigin origin, JSCValue* value,
                           WebKitScriptMessageReply* reply) const;
  // The byte path: a POST from our own page whose body is the bytes of one argument (a list
  // of parts, split by the given sizes) and whose query `call` carries the rest of the message.
  // The bytes never pass through JSON, and the command that runs is the same as for the JSON
  // form, with the same answers. Of the platform services it carries "plugin:fs|write_file"
  // alone, through the same permission and scope checks. Main thread.
  void take_byte_call(base::EventSinkPtr app, CallOrigin origin,
                      WebKitURISchemeRequest* request) const;

 private:
  void route_message(std::string_view text, base::Call call) const;

  CallHandler invoke_;
  CallHandler service_;
};

}  // namespace quorvel::framework
