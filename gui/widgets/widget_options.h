// What a widget needs to know besides its value: the choices, the range or the allowed length.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "gui/widgets/setting_value.h"

namespace foyer {

// Which options the page model builds for a node. Widgets go by the record alone.
enum class OptionKind : uint32_t {
    None = 0,
    NumberField = 111,  // a part of a date, a time or an address
    Lengths = 201,
    List = 202,
    ListItem = 203,
    Int8Range = 204,
    Int16Range = 205,
    Int32Range = 206,
    Int64Range = 207,
    Uint8Range = 208,
    Uint16Range = 209,
    Uint32Range = 210,
    Uint64Range = 211,
    Progress = 212,
};

// In characters, for strings and passwords.
struct LengthLimits {
    size_t minimum = 0, maximum = 0;
    bool operator==(const LengthLimits&) const = default;
};

struct OptionTexts {
    std::vector<std::u16string> items{};
    std::optional<std::u16string> title{};  // a combo box shows it in place of the chosen item
    bool operator==(const OptionTexts&) const = default;
};

// The limits are bits, like a number value: the widget's value type says whether they compare as signed.
struct NumberRange {
    int64_t minimum = 0, maximum = 0;
    uint64_t step = 0;
    NumberFormat format = NumberFormat::SignedDecimal;
    bool operator==(const NumberRange&) const = default;
};

using WidgetOptions = std::variant<std::monostate, LengthLimits, OptionTexts, NumberRange>;

}  // namespace foyer
