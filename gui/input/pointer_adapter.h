// GuiPointerAdapter: reads the platform's pointer driver for the toolkit's loops.
#pragma once

#include <functional>
#include <optional>

#include "foyer/pointer_driver.h"
#include "gui/gfx/geometry.h"

namespace foyer {

struct PointerRecord {
    gfx::Point position;
    PointerState state = PointerState::Released;

    friend bool operator==(const PointerRecord&, const PointerRecord&) = default;
};

class GuiPointerAdapter {
public:
    // Gives the driver the screen's size as its range, and starts it.
    GuiPointerAdapter(PointerDriverProtocol& driver, int screenWidth, int screenHeight);

    // A report, when the position or the buttons changed.
    std::optional<PointerRecord> PollPointer();
    void EndOfPass();

    // Where another component has the pointer, the toolkit sees it move with every button released.
    void SetForeignArea(std::function<bool(gfx::Point)> contains) { isForeign_ = std::move(contains); }

    // Before another program gets the screen, and after it has given it back.
    void PointerOff();
    void PointerOn();
    bool IsBusy() const;
    PointerDriverProtocol& Driver() const { return driver_; }

private:
    gfx::Point ReadPosition();
    PointerState ReadState();

    PointerDriverProtocol& driver_;
    PointerRecord last_;
    std::function<bool(gfx::Point)> isForeign_;
};

}  // namespace foyer
