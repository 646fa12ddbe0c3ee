// Files that the host hands to the virtual machine with "-fw_cfg name=opt/foyer/<name>,file=<path>".
#pragma once

#include <string_view>

#include "base/buffer.h"

namespace foyer::board {

Result<Buffer> ReadHostFile(std::string_view name);

}  // namespace foyer::board
