// Where a test finds its inputs and leaves its pictures.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace foyer::test {

std::string SourcePath(std::string_view relative);
std::string BuildPath(std::string_view relative);  // "foyer.fv", "generated/strings.hii"

// Ends the test when the file cannot be read.
std::vector<uint8_t> ReadHostFile(const std::string& path);

}  // namespace foyer::test
