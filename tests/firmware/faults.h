// Making the firmware's services fail, and counting calls to them.
#pragma once

#include <cstdint>
#include <string>

#include "uefi/status.h"

namespace foyer::test {

enum class Service {
    AllocatePool,
    AllocatePages,
    CreateEvent,
    SetTimer,
    InstallProtocol,
    RegisterProtocolNotify,
    ConnectController,
    DisconnectController,
    LoadImage,
    StartImage,
    GetTime,
    SetTime,
    GetVariable,
    SetVariable,
    NewPackageList,
    UpdatePackageList,
    ExportPackageLists,
    RegisterPackageNotify,
    NewString,
    GetString,
    SetString,
    ExtractConfig,
    RouteConfig,
    StringToImage,
    SetTextMode,
    SetVideoMode,
    Blt,
    ReadSection,
    OpenVolume,
    OpenFile,
    ReadFile,
    WriteFile,
    FlushFile,
};

struct FaultScope {
    std::u16string subject{};  // only calls about this variable, or this file (its name without the folders)
    size_t skip = 0;           // how many such calls succeed first
    size_t times = SIZE_MAX;
};

// FailCalls(Service::SetVariable, EFI_DEVICE_ERROR, {.subject = u"Setup", .times = 1});
void FailCalls(Service service, EFI_STATUS error, FaultScope scope = {});
void StopFailingCalls();

// Since power-on, failed ones included.
size_t CallCount(Service service);

}  // namespace foyer::test
