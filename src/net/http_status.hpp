#pragma once
// The standard reason phrases of HTTP status codes; each caller chooses what an unknown code shows.
#include <string_view>

namespace quorvel::net {

// "Not Found" for 404; empty for a code without a standard phrase.
std::string_view reason_phrase(long status);

}  // namespace quorvel::net
