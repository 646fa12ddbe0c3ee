// GuiPointerAdapter: reads the platform's pointer driver for the toolkit's loops.
#pragma once

#include <functional>
#include <optional>

#include "foyer/pointer_driver.h"
#include "gui/gfx/geometry.h"

namespace foyer {

// The flags that stand for a driver's button code, as the adapter reports them.
PointerRecord MakePointerRecord(gfx::Point position, PointerState button);

// Its record is what the pointer driver is handed at the end of each pass; the toolkit keeps the rest to itself.
class GuiPointerAdapter : private PointerAdapterRecord {
public:
    // Gives the driver the screen's size as its range, and starts it.
    GuiPointerAdapter(PointerDriverProtocol& driver, int screenWidth, int screenHeight);
    GuiPointerAdapter(const GuiPointerAdapter&) = delete;
    GuiPointerAdapter& operator=(const GuiPointerAdapter&) = delete;

    // A report, when the position or the buttons changed.
    std::optional<PointerRecord> PollPointer();
    void EndOfPass();

    // Where another component has the pointer, the toolkit sees it move with every button released.
    void SetForeignArea(std::function<bool(gfx::Point)> contains) { isForeign_ = std::move(contains); }

    // Before another program gets the screen, and after it has given it back.
    void PointerOff();
    void PointerOn();
    bool IsBusy() const;
    PointerDriverProtocol& Driver() const { return *driver; }

private:
    static EFI_STATUS EFIAPI Read(PointerAdapterRecord* adapter, PointerRecord* report);
    static const PointerAdapterOperations kOperations;
    gfx::Point ReadPosition() const;
    PointerState ReadButton() const;

    std::function<bool(gfx::Point)> isForeign_;
};

}  // namespace foyer
