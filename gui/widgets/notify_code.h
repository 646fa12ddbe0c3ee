// What widgets tell the containers above them. A posted code goes to the nearest ancestor view that has a component.
#pragma once

#include <cstdint>

namespace foyer {

enum class NotifyCode : uint32_t {
    RestoreOrder = 3,  // views were raised (for a drop-down): each container relinks its siblings

    // Navigation keys that the focused widget had no use for.
    Left = 0x9006,
    Right = 0x9007,
    Up = 0x9008,
    Down = 0x9009,
    Tab = 0x900D,
    PageUp = 0x9010,
    PageDown = 0x9011,
    Home = 0x9012,
    End = 0x9013,

    RevealFocus = 0x900C,  // scroll the focused widget into view at once
    Collapse = 0x900E,     // for tree nodes
    Expand = 0x900F,

    FocusGained = 0x10001,
    FocusLost = 0x10002,
    PointerEntered = 0x10003,
    PointerLeft = 0x10004,
    ChildResized = 0x10009,  // a drop-down closed: the pages above it repaint
};

}  // namespace foyer
