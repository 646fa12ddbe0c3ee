#include "board/forms/system_facts.h"

#include "base/buffer.h"
#include "base/firmware.h"
#include "base/hardware.h"
#include "base/text.h"

namespace foyer::board {

std::u16string ProcessorName() {
    constexpr uint32_t kBrandLeaf = 0x80000002;
    const CpuidResult brand[] = {Cpuid(kBrandLeaf), Cpuid(kBrandLeaf + 1), Cpuid(kBrandLeaf + 2)};
    std::string name = AsciiIn(AsBytes(brand));
    name.erase(0, name.find_first_not_of(' '));
    name.erase(name.find_last_not_of(' ') + 1);
    return Widen(name);
}

}  // namespace foyer::board
