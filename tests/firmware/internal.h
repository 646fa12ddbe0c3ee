// What the in-memory firmware's service areas know of each other. Not for tests.
#pragma once

#include <string_view>
#include <vector>

#include "base/bytes.h"
#include "base/device_path.h"
#include "base/result.h"
#include "tests/firmware/clock.h"
#include "tests/firmware/faults.h"
#include "uefi/system_table.h"

namespace foyer::test {

// Each fills in its part of the tables, or installs its protocols.
void InstallMemoryServices(EFI_BOOT_SERVICES& boot);
void InstallEventServices(EFI_BOOT_SERVICES& boot);
void InstallHandleServices(EFI_BOOT_SERVICES& boot);
void InstallDriverModelServices(EFI_BOOT_SERVICES& boot);
void InstallImageServices(EFI_BOOT_SERVICES& boot);
void InstallClockServices(EFI_BOOT_SERVICES& boot, EFI_RUNTIME_SERVICES& runtime);
void InstallVariableServices(EFI_RUNTIME_SERVICES& runtime);
void InstallKeyboard(EFI_SYSTEM_TABLE& system);
void InstallTextScreen(EFI_SYSTEM_TABLE& system);
void InstallGraphics(EFI_HANDLE handle);
void InstallHiiDatabase();
void InstallHiiStrings();
void InstallHiiFont();
void InstallConfigRouting();
void InstallDevicePathText();
void InstallUnicodeCollation();
void InstallDxeServices();
EFI_HANDLE NewImageHandle();

// Ends the process over a call that real firmware would crash or hang on.
[[noreturn]] void Misuse(std::string_view what);
void RequireTplAtMost(EFI_TPL limit, std::string_view service);

// Counts the call, and gives the error that a test has ordered for it, if any.
EFI_STATUS InjectedFault(Service service, std::u16string_view subject = {});

// These serve the firmware's own needs, so they neither count as calls nor fail.
void* NewPoolBlock(size_t size);
void* NewPoolCopy(Bytes bytes);
char16_t* NewPoolText(std::u16string_view text);
EFI_HANDLE Publish(EFI_HANDLE handle, const EFI_GUID& guid, const void* interface);

template <typename Protocol>
EFI_HANDLE Publish(EFI_HANDLE handle, const Protocol& protocol) {
    return Publish(handle, Protocol::kGuid, &protocol);
}

// The ask-twice convention: sets *size, and copies if the buffer was large enough.
EFI_STATUS CopyOut(Bytes bytes, size_t* size, void* buffer);

inline Bytes BytesAt(const void* data, size_t size) {
    return {static_cast<const uint8_t*>(data), size};
}

template <typename Char>
Bytes WithTerminator(const std::basic_string<Char>& text) {
    return BytesAt(text.c_str(), (text.size() + 1) * sizeof(Char));
}

uint32_t Crc32(Bytes bytes);

// Moves the clock on behalf of code that waits; this is where a guest pauses and where a hang is caught.
inline constexpr Duration kPollTime = std::chrono::microseconds(250);
void Idle(Duration duration = kPollTime);
void FeedHangDetector();

std::optional<Duration> NextTimerDeadline();
void FireDueTimers();
void ForgetProtocolNotifications(EFI_EVENT event);

bool OnGuestThread();
void PauseGuestIfAsked();
// Neither comes back: the guest stays where it is for good.
[[noreturn]] void ResetGuest(EFI_RESET_TYPE type);
[[noreturn]] void HaltGuest();

}  // namespace foyer::test
