// A widget's colours and pictures for each of the five ways it can look.
#pragma once

#include <array>
#include <optional>

#include "gui/gfx/colour.h"
#include "gui/images/image_cache.h"
#include "gui/widgets/property.h"

namespace foyer {

class CView;

enum class Look { Normal, Focused, Disabled, Hover, HoverFocused };

// In the order of Look.
template <typename T>
struct ByLook {
    std::array<T, 5> values{};

    T& operator[](Look look) { return values[static_cast<size_t>(look)]; }
    const T& operator[](Look look) const { return values[static_cast<size_t>(look)]; }
};

// A firmware file if one is named, else a picture of a package if its id is not 0.
struct WidgetImage {
    std::optional<EFI_GUID> file{};
    ImageRef packaged{};

    bool IsSet() const { return file || packaged.id != 0; }
    // Has the view draw the picture. False, and the view is left alone, when there is none.
    bool ShowOn(CView* view) const;
    // Takes whichever of the three properties the list has.
    void Read(const PropertyList& list, PropertyId fileProperty, PropertyId packageProperty, PropertyId idProperty);
};

// A colour of 0 is not set: it never replaces the colour that is showing.
struct WidgetLooks {
    static constexpr Colour kDefaultText = 0xFF404040;
    static constexpr Colour kActiveBorder = 0xFFF2B700;
    static constexpr Colour kEnabledFill = 0x33FFFFFF;
    static constexpr Colour kDisabledFill = 0x0CFFFFFF;

    ByLook<Colour> text{{kDefaultText}};
    ByLook<Colour> background;
    ByLook<Colour> frameBorder{{gfx::kWhite, kActiveBorder, 0, kActiveBorder, 0}};
    ByLook<Colour> frameFill{{kEnabledFill, kEnabledFill, kDisabledFill, kEnabledFill, 0}};
    Colour selectedText = 0;
    ByLook<WidgetImage> face;  // no property sets the disabled one
    ByLook<WidgetImage> icon;

    void Read(const PropertyList& list);
};

// Each repaints only for a colour that is set and differs from the view's.
void ShowTextColour(CView* view, Colour colour);
void ShowBackground(CView* view, Colour colour);
// The background for `look`. The normal one counts even when it is 0, which takes the others away again.
void ShowBackground(CView* view, const ByLook<Colour>& backgrounds, Look look);

}  // namespace foyer
