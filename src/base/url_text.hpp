#pragma once
// Links written inside free text (log lines, panic messages) may carry sign-in codes and signed
// queries: this cuts them before the text is shown or stored.
#include <string>
#include <string_view>

namespace quorvel::base {

// Every "scheme://..." in `text` loses its query (and a fragment after it).
std::string strip_url_queries(std::string_view text);

}  // namespace quorvel::base
