// The properties that configure a widget, in screen pixels. Pages get them from a Style.
#pragma once

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "gui/widgets/property_id.h"
#include "uefi/guid.h"

namespace foyer {

struct FanCurveRecord;
struct GraphDescriptor;

// Numbers, flags, image ids and enumerations are int32_t; colours are uint32_t. A widget copies a record that it is
// given.
using PropertyValue = std::variant<int32_t, uint32_t, EFI_GUID, const FanCurveRecord*, const GraphDescriptor*>;

struct Property {
    PropertyId id;
    PropertyValue value;

    // A value of another type reads as 0.
    template <typename T>
    T As() const {
        if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, uint16_t> || std::is_enum_v<T>) {
            return static_cast<T>(As<int32_t>());
        } else {
            const T* held = std::get_if<T>(&value);
            return held ? *held : T{};
        }
    }

    int Number() const { return As<int32_t>(); }
    bool Flag() const { return As<bool>(); }
    uint32_t Colour() const { return As<uint32_t>(); }
    uint16_t ImageId() const { return As<uint16_t>(); }
    EFI_GUID Guid() const { return As<EFI_GUID>(); }
};

// Applied first to last, so that a later property overrides an earlier one.
class PropertyList {
public:
    void Append(PropertyId id, const PropertyValue& value) { properties_.push_back({id, value}); }

    // Takes the place of any earlier property with this id.
    void Set(PropertyId id, const PropertyValue& value) {
        std::erase_if(properties_, [id](const Property& property) { return property.id == id; });
        Append(id, value);
    }

    bool empty() const { return properties_.empty(); }
    auto begin() const { return properties_.begin(); }
    auto end() const { return properties_.end(); }

    // The last property with this id, or null.
    const Property* Find(PropertyId id) const {
        for (auto at = properties_.rbegin(); at != properties_.rend(); ++at) {
            if (at->id == id) return &*at;
        }
        return nullptr;
    }

    // T is int, uint32_t (a colour), bool, uint16_t (an image id), an enumeration, EFI_GUID or a record pointer.
    template <typename T>
    std::optional<T> Get(PropertyId id) const {
        const Property* property = Find(id);
        return property ? std::optional(property->As<T>()) : std::nullopt;
    }

    // Stores the property in `field` when the list has it: `list.Read(PropertyId::AutoCommit, autoCommit_)`.
    template <typename T>
    bool Read(PropertyId id, T& field) const {
        const Property* property = Find(id);
        if (property) field = property->As<T>();
        return property != nullptr;
    }

private:
    std::vector<Property> properties_;
};

}  // namespace foyer
