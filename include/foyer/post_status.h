// Lets other drivers poll the power-on hot keys during long work.
#pragma once

#include "foyer/boot_variables.h"

namespace foyer {

struct PostStatusProtocol {
    static constexpr EFI_GUID kGuid = "206D4072-36BA-42AB-AA56-4EAAA7E3E879"_guid;

    // EFI_NOT_READY while neither setup nor a boot flow has been asked for.
    EFI_STATUS(EFIAPI* PollSetupRequest)(bool* setupRequested, BootFlowCode* bootFlow);
    EFI_STATUS(EFIAPI* StopHotKeyPolling)();
    void(EFIAPI* FreezeDriveSecurity)();
};

}  // namespace foyer
