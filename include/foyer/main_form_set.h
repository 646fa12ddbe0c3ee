// The board's main form set, and the forms of it that the driver knows by number.
#pragma once

#include <cstdint>

#include "uefi/guid.h"

namespace foyer {

inline constexpr EFI_GUID kMainFormSetGuid = "7B59104A-C00D-4158-87FF-F04D6396A915"_guid;
inline constexpr uint16_t kMainFormSetClass = 1;

namespace form {

inline constexpr uint16_t kTabContainer = 10001;

inline constexpr uint16_t kFavorites = 10003;
inline constexpr uint16_t kMain = 10004;
inline constexpr uint16_t kTuning = 10009;
inline constexpr uint16_t kAdvanced = 10010;
inline constexpr uint16_t kMonitor = 10013;
inline constexpr uint16_t kBoot = 10015;
inline constexpr uint16_t kTools = 10017;
inline constexpr uint16_t kExit = 10018;

inline constexpr uint16_t kTextModeOnly = 10005;  // never made into a graphical page
inline constexpr uint16_t kUnlisted = 10019;      // holds the questions that only conditions refer to
inline constexpr uint16_t kCpuConfiguration = 10037;
inline constexpr uint16_t kMemoryInformation = 10082;  // a table of texts, with columns of its own
inline constexpr uint16_t kBootConfiguration = 10089;
inline constexpr uint16_t kMemoryTimings = 10411;

}  // namespace form
}  // namespace foyer
