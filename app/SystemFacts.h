#pragma once
// The facts the surprise item reads from the running system.
#include <optional>
#include <string>

#include "info/Surprise.h"

namespace app {

// Empty when the system cannot tell.
std::optional<info::MemoryFigures> queryMemoryStatus();

// 0 Win32s, 1 the 95/98/Me family, 2 the NT family; empty off Windows or on failure.
std::optional<int> queryPlatformFamily();

// The running system as it names itself for people (the PRETTY_NAME of /etc/os-release on
// Linux, "macOS Sonoma (14.0)"); "Linux" on a Linux that does not say; empty elsewhere.
std::string querySystemName();

}  // namespace app
