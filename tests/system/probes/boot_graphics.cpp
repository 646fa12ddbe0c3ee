// Finds the boot-graphics table as an operating system would, and logs it.
#include "base/byte_reader.h"
#include "base/firmware.h"
#include "board/log.h"
#include "uefi/acpi.h"

using namespace foyer;

namespace {

Bytes TableAt(uint64_t address) {
    const auto* header = reinterpret_cast<const EFI_ACPI_DESCRIPTION_HEADER*>(address);
    return {reinterpret_cast<const uint8_t*>(header), header->Length};
}

}  // namespace

extern "C" EFI_STATUS ImageMain(EFI_HANDLE, EFI_SYSTEM_TABLE*) {
    const auto* root =
        static_cast<EFI_ACPI_ROOT_SYSTEM_DESCRIPTION_POINTER*>(FindConfigurationTable(EFI_ACPI_20_TABLE_GUID));
    for (ByteReader in(TableAt(root->XsdtAddress).subspan(sizeof(EFI_ACPI_DESCRIPTION_HEADER))); !in.AtEnd();) {
        const Bytes table = TableAt(in.U64());
        if (std::memcmp(table.data(), "BGRT", 4) == 0) board::Log("BGRT %s", board::HexText(table).c_str());
    }
    return EFI_ABORTED;
}
