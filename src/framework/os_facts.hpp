#pragma once
#include "base/json.hpp"

namespace quorvel::framework {

// What the page knows of the operating system without a call (window.__QUORVEL_IPC__.os) and
// what the os service answers: platform, arch, version, family, os_type, locale (or null).
base::Json os_facts();

}  // namespace quorvel::framework
