// CCursor: the pointer's picture. The top-left corner of its view is the hot spot.
#pragma once

#include "gui/view/control.h"

namespace foyer {

// The values are the ids of the pictures.
enum class CursorShape : uint16_t { Arrow = 2560, Hand = 2561 };

class CCursor final : public CControl {
public:
    static constexpr int kSize = 32;

    explicit CCursor(CView* parent);

    void SetShape(CursorShape shape);
};

}  // namespace foyer
