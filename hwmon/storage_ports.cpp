#include <array>

#include "hwmon/board_info.h"

namespace foyer {
namespace {

struct StoragePort {
    std::u16string label;
    std::u16string text;
};

std::array<StoragePort, kStoragePortCount>& Ports() {
    static std::array<StoragePort, kStoragePortCount> ports;
    return ports;
}

std::u16string PortName(size_t port) {
    return port + 1 == kStoragePortCount ? u"M.2: " : u"SATA6G_" + std::u16string(1, u'1' + port) + u": ";
}

}  // namespace

void BuildStoragePortList() {
    for (size_t port = 0; port < kStoragePortCount; ++port) {
        Ports()[port] = {.label = kLabelMark + PortName(port), .text = std::u16string(kValueMark) + u"N/A"};
    }
}

std::u16string StoragePortLabel(size_t port) {
    return port < kStoragePortCount ? Ports()[port].label : std::u16string();
}

std::u16string StoragePortText(size_t port) {
    return port < kStoragePortCount ? Ports()[port].text : std::u16string();
}

}  // namespace foyer
