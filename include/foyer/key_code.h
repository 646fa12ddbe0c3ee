// The platform's key input protocol, found on the console-in handle.
#pragma once

#include "uefi/types.h"

namespace foyer {

struct KeyCodeRecord {
    uint16_t scanCode;
    char16_t character;
    uint32_t shiftState;  // the standard's shift bits; Shift is clear where it only chose the printable character
    uint8_t toggleState;
    uint8_t reserved[3];
    uint32_t physicalKey;  // an EFI_KEY
    uint32_t reserved2;
};
static_assert(sizeof(KeyCodeRecord) == 20);

struct KeyCodeProtocol {
    static constexpr EFI_GUID kGuid = "296B5ED5-F219-43A2-BB19-82C9791A2C39"_guid;

    EFI_STATUS(EFIAPI* Reset)(KeyCodeProtocol* self, bool extendedVerification);
    // EFI_NOT_READY when no key waits.
    EFI_STATUS(EFIAPI* ReadKey)(KeyCodeProtocol* self, KeyCodeRecord* key);
    EFI_EVENT WaitForKey;
};

}  // namespace foyer
