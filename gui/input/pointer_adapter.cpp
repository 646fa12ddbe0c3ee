#include "gui/input/pointer_adapter.h"

namespace foyer {

const PointerAdapterOperations GuiPointerAdapter::kOperations = {.Read = Read};

PointerRecord MakePointerRecord(gfx::Point position, PointerState button) {
    return {.x = position.x,
            .y = position.y,
            .left = button == PointerState::Left,
            .right = button == PointerState::Right,
            .third = button == PointerState::Third,
            .wheelUp = button == PointerState::WheelUp,
            .wheelDown = button == PointerState::WheelDown};
}

GuiPointerAdapter::GuiPointerAdapter(PointerDriverProtocol& driver, int screenWidth, int screenHeight)
    : PointerAdapterRecord{.operations = &kOperations,
                           .driver = &driver,
                           .lastButton = PointerState::Released,
                           .lastX = 0,
                           .lastY = 0,
                           .screenWidth = screenWidth,
                           .screenHeight = screenHeight} {
    driver.SetRange(&driver, 0, 0, screenWidth, screenHeight);
    driver.Start(&driver, PointerDriverProtocol::kSetupSpeed);
    driver.SetMode(&driver, PointerMode::DrawnByCaller);
    const gfx::Point position = ReadPosition();
    lastX = position.x;
    lastY = position.y;
    lastButton = ReadButton();
}

gfx::Point GuiPointerAdapter::ReadPosition() const {
    gfx::Point position = {lastX, lastY};
    int32_t z = 0;
    driver->Update(driver);
    driver->GetPosition(driver, &position.x, &position.y, &z);
    return position;
}

PointerState GuiPointerAdapter::ReadButton() const {
    PointerState button = PointerState::Released;
    driver->GetState(driver, &button);
    return button;
}

EFI_STATUS EFIAPI GuiPointerAdapter::Read(PointerAdapterRecord* record, PointerRecord* report) {
    if (record == nullptr || record->driver == nullptr || report == nullptr) return EFI_NOT_FOUND;
    auto& adapter = *static_cast<GuiPointerAdapter*>(record);
    const gfx::Point position = adapter.ReadPosition();
    const bool foreign = adapter.isForeign_ && adapter.isForeign_(position);
    const PointerState button = foreign ? PointerState::Released : adapter.ReadButton();
    if (!foreign && position.x == adapter.lastX && position.y == adapter.lastY && button == adapter.lastButton) {
        return EFI_NOT_READY;
    }
    adapter.lastX = position.x;
    adapter.lastY = position.y;
    adapter.lastButton = button;
    *report = MakePointerRecord(position, button);
    return EFI_SUCCESS;
}

std::optional<PointerRecord> GuiPointerAdapter::PollPointer() {
    PointerRecord report{};
    if (EFI_ERROR(operations->Read(this, &report))) return std::nullopt;
    return report;
}

void GuiPointerAdapter::EndOfPass() {
    driver->EndOfPass(this);
}

void GuiPointerAdapter::PointerOff() {
    driver->Suspend(driver);
    driver->Stop(driver);
}

void GuiPointerAdapter::PointerOn() {
    driver->Start(driver, PointerDriverProtocol::kSetupSpeed);
    driver->Resume(driver);
}

bool GuiPointerAdapter::IsBusy() const {
    return driver->IsBusy(driver);
}

}  // namespace foyer
