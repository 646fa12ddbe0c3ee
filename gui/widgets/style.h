// A style is a constant list of properties in design pixels, written in the words of style_words.h.
#pragma once

#include <initializer_list>
#include <span>
#include <variant>

#include "gui/widgets/property.h"

namespace foyer {

struct StyleEntry;

// Like any initializer list it only refers to its entries: keep styles in constants, or pass them straight on.
using Style = std::initializer_list<StyleEntry>;

struct StyleEntry {
    // For properties with consecutive ids, starting at `id`.
    struct Lengths {
        int32_t values[4];
        int count;
    };

    PropertyId id;
    std::variant<PropertyValue, Lengths, const Style*> content;
};

// The style's properties with its lengths and font sizes scaled to the screen.
PropertyList BuildPropertyList(Style style);
void AppendStyle(PropertyList& list, std::span<const StyleEntry> style);

}  // namespace foyer
