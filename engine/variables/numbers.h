// A setup variable is named by its position in the variable list. The setup-data section puts the engine's own
// variables at the fixed positions below.
#pragma once

#include <cstdint>
#include <span>

namespace foyer {

using VariableNumber = uint32_t;

namespace var {

inline constexpr VariableNumber kLanguage = 1;        // stored as a code, read and written as an index
inline constexpr VariableNumber kBootTimeout = 2;     // seconds
inline constexpr VariableNumber kUserDefaults = 3;    // a snapshot of the other variables
inline constexpr VariableNumber kTextTable = 4;       // prompts and help texts of generated rows
inline constexpr VariableNumber kEngineSettings = 5;  // "NRXQSESetup": passwords and quiet boot
inline constexpr VariableNumber kDriveSecurity = 6;
inline constexpr VariableNumber kBootOrder = 7;
inline constexpr VariableNumber kLegacyDevOrder = 8;
inline constexpr VariableNumber kDeleteBootOption = 9;
inline constexpr VariableNumber kAddBootOption = 10;
inline constexpr VariableNumber kBootOptionCount = 11;
inline constexpr VariableNumber kBootEntryCount = 12;  // a legacy option counts once for each of its devices
inline constexpr VariableNumber kLanguageCodes = 13;
inline constexpr VariableNumber kBbsGroupCount = 14;
inline constexpr VariableNumber kBbsDeviceCount = 15;  // of the legacy group being edited
inline constexpr VariableNumber kDynamicPageCount = 18;
inline constexpr VariableNumber kDriverOptionCount = 22;
inline constexpr VariableNumber kDriverOrder = 23;
inline constexpr VariableNumber kAddDriverOption = 24;
inline constexpr VariableNumber kDeleteDriverOption = 25;

// One variable, or a run of them with both ends included.
struct Range {
    VariableNumber first;
    VariableNumber last = first;
};

constexpr bool IsAmong(VariableNumber number, std::span<const Range> ranges) {
    for (const Range& range : ranges) {
        if (number >= range.first && number <= range.last) return true;
    }
    return false;
}

// Variables that are stored in one form and edited in another, and so move only as a whole.
constexpr bool IsConverted(VariableNumber number) {
    return number == kLanguage || number == kBootOrder || number == kLegacyDevOrder || number == kDriverOrder;
}

}  // namespace var
}  // namespace foyer
