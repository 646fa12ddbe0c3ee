// The input is a profile file from a USB drive. Its checksum is set right and it claims this machine, so that the
// fuzzer reaches the entries rather than stopping at the first check.
#include <cstring>
#include <zlib.h>

#include "board/profile/profile_file.h"
#include "tests/firmware/machine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace foyer::board;
    static const bool started = [] {
        foyer::test::PowerOn();
        return true;
    }();
    (void)started;
    std::vector<uint8_t> file(data, data + size);
    ProfileIdentity identity;
    if (file.size() >= sizeof(ProfileFileHeader)) {
        ProfileFileHeader header;
        std::memcpy(&header, file.data(), sizeof header);
        identity = {header.platform, header.cpuFamily, header.controlVersion};
        header.checksum = 0;
        std::memcpy(file.data(), &header, sizeof header);
        header.checksum = static_cast<uint32_t>(crc32(0, file.data(), static_cast<uInt>(file.size())));
        std::memcpy(file.data(), &header, sizeof header);
    }
    (void)ParseProfileFile(file, identity);
    return 0;
}
