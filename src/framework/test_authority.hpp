#pragma once
// The web view's trust in a throw-away test authority. WebKitGTK 4.1 takes no extra authority,
// only a server certificate allowed for a host, so the bundle carries the authority and the
// certificates it issued; each issued one is allowed for the hosts and addresses it names.
#include <string>

typedef struct _WebKitWebContext WebKitWebContext;

namespace quorvel::framework {

// Answers how many certificates were allowed; a bundle that cannot be read allows none.
int trust_test_authority(WebKitWebContext* context, const std::string& bundle_file);

}  // namespace quorvel::framework
