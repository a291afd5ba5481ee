#pragma once
// The app's own scheme: the embedded interface served with its content-security policy, and
// the answer of any request of the scheme. Main thread only.
#include <initializer_list>
#include <utility>

#include "framework/config.hpp"

typedef struct _GInputStream GInputStream;
typedef struct _WebKitURISchemeRequest WebKitURISchemeRequest;

namespace quorvel::framework {

// Answers a scheme request with `stream`. These headers replace the response's own, so the
// content type stands among them too.
void finish_scheme_request(WebKitURISchemeRequest* request, GInputStream* stream, long long size,
                           const char* content_type, unsigned status, const char* reason,
                           std::initializer_list<std::pair<const char*, const char*>> headers);

// Answers a request for an asset of the interface: the file, the page itself for a route of
// the interface (a path without an extension), else 404. Only pages of the app's origin get
// files.
void serve_asset(WebKitURISchemeRequest* request, const Context& context);

}  // namespace quorvel::framework
