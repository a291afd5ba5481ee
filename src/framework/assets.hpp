#pragma once
#include <memory>

#include "framework/config.hpp"

namespace quorvel::framework {

// The web interface compiled into the executable.
std::shared_ptr<const AssetStore> embedded_assets();

}  // namespace quorvel::framework
