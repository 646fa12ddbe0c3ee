#include "tests/support/paths.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace foyer::test {

std::string SourcePath(std::string_view relative) {
    return std::string(SOURCE_FOLDER "/").append(relative);
}

std::string BuildPath(std::string_view relative) {
    return std::string(BUILD_FOLDER "/").append(relative);
}

std::vector<uint8_t> ReadHostFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        std::abort();
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(file.tellg()));
    file.seekg(0).read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

}  // namespace foyer::test
