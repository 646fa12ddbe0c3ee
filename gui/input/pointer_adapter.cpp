#include "gui/input/pointer_adapter.h"

namespace foyer {

GuiPointerAdapter::GuiPointerAdapter(PointerDriverProtocol& driver, int screenWidth, int screenHeight)
    : driver_(driver) {
    driver_.SetRange(&driver_, 0, 0, screenWidth, screenHeight);
    driver_.Start(&driver_, PointerDriverProtocol::kSetupSpeed);
    driver_.SetMode(&driver_, PointerMode::DrawnByCaller);
    last_.position = ReadPosition();
    last_.state = ReadState();
}

gfx::Point GuiPointerAdapter::ReadPosition() {
    gfx::Point position = last_.position;
    int32_t z = 0;
    driver_.Update(&driver_);
    driver_.GetPosition(&driver_, &position.x, &position.y, &z);
    return position;
}

PointerState GuiPointerAdapter::ReadState() {
    PointerState state = PointerState::Released;
    driver_.GetState(&driver_, &state);
    return state;
}

std::optional<PointerRecord> GuiPointerAdapter::PollPointer() {
    PointerRecord report{ReadPosition()};
    if (!isForeign_ || !isForeign_(report.position)) {
        report.state = ReadState();
        if (report == last_) return std::nullopt;
    }
    return last_ = report;
}

void GuiPointerAdapter::EndOfPass() {
    driver_.EndOfPass(this);
}

void GuiPointerAdapter::PointerOff() {
    driver_.Suspend(&driver_);
    driver_.Stop(&driver_);
}

void GuiPointerAdapter::PointerOn() {
    driver_.Start(&driver_, PointerDriverProtocol::kSetupSpeed);
    driver_.Resume(&driver_);
}

bool GuiPointerAdapter::IsBusy() const {
    return driver_.IsBusy(&driver_);
}

}  // namespace foyer
