#include "gui/widgets/style.h"

#include "gui/widgets/design_scale.h"

namespace foyer {
namespace {

int32_t ScaleToScreen(PropertyId id, int32_t number) {
    switch (id) {
    case PropertyId::X:
    case PropertyId::Width:
    case PropertyId::MarginX:
    case PropertyId::TextX:
    case PropertyId::TextRightMargin:
    case PropertyId::FixedHeight:
    case PropertyId::TitleX:
    case PropertyId::TitleY:
    case PropertyId::IconSize:
    case PropertyId::ButtonWidth:
    case PropertyId::DropButtonWidth:
    case PropertyId::FieldWidth:
    case PropertyId::PlotWidth:
    case PropertyId::PlotHeight:
    case PropertyId::PlotOffsetX:
    case PropertyId::PlotOffsetY: return ScaleX(number);
    case PropertyId::Y:
    case PropertyId::Height:
    case PropertyId::MarginY:
    case PropertyId::FontSize:
    case PropertyId::DropButtonHeight:
    case PropertyId::FieldHeight: return ScaleY(number);
    default: return number;
    }
}

void AppendScaled(PropertyList& list, PropertyId id, const PropertyValue& value) {
    const auto* number = std::get_if<int32_t>(&value);
    list.Append(id, number ? PropertyValue{ScaleToScreen(id, *number)} : value);
}

}  // namespace

void AppendStyle(PropertyList& list, std::span<const StyleEntry> style) {
    for (const StyleEntry& entry : style) {
        if (const auto* value = std::get_if<PropertyValue>(&entry.content)) {
            AppendScaled(list, entry.id, *value);
        } else if (const auto* lengths = std::get_if<StyleEntry::Lengths>(&entry.content)) {
            for (int i = 0; i < lengths->count; ++i) {
                AppendScaled(list, static_cast<PropertyId>(static_cast<int>(entry.id) + i), lengths->values[i]);
            }
        } else if (const auto* other = std::get_if<const Style*>(&entry.content)) {
            AppendStyle(list, **other);
        }
    }
}

PropertyList BuildPropertyList(Style style) {
    PropertyList list;
    AppendStyle(list, style);
    return list;
}

}  // namespace foyer
