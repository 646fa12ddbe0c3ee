// "NRXQSESetup": the engine's own settings. It holds the passwords, so it is stored without runtime access.
#pragma once

#include <cstddef>
#include <cstdint>

#include "uefi/guid.h"

namespace foyer {

inline constexpr char16_t kEngineSettingsName[] = u"NRXQSESetup";
inline constexpr EFI_GUID kEngineSettingsGuid = "3B6D91C4-58E7-4A02-B1F3-6E94A7D20C58"_guid;

inline constexpr size_t kSetupPasswordLength = 20;

enum class QuietBoot : uint8_t { TextScreen = 0, Logo = 1, LogoAtNativeResolution = 2 };

// A password is stored encoded and unterminated; all zeros means that none is set.
struct [[gnu::packed]] EngineSettings {
    char16_t userPassword[kSetupPasswordLength];
    char16_t adminPassword[kSetupPasswordLength];
    QuietBoot quietBoot;
};
static_assert(sizeof(EngineSettings) == 81);

}  // namespace foyer
