#include "setupui/dialogs/progress_box.h"

#include <algorithm>

#include "base/firmware.h"
#include "base/text.h"
#include "engine/hii/strings.h"
#include "generated/strings.h"
#include "gui/gui_state.h"
#include "gui/input/pointer_adapter.h"
#include "gui/render/render_manager.h"
#include "setupui/dialogs/dialog.h"
#include "setupui/run_state.h"

namespace foyer {
namespace {

using namespace theme;

enum : ItemId { kTitle = 1, kMessage, kPercentage, kBar };

constexpr size_t kComplete = 100;
constexpr size_t kMostDots = 3;

constexpr PageTableRow kRows[] = {
    {0, Label(), {Like(kDialogTitle), Position(225, 254), Width(600)}, kTitle},
    {0, Label(), {Like(kDialogText), Position(225, 304), Width(600)}, kMessage},
    {0, Label(), {Like(kDialogText), Position(300, 404), Width(400)}, kPercentage},
    {0, Widget(WidgetKind::LevelBar, SettingValueType::Int64), {Bounds(300, 450, 400, 30)}, kBar},
};

// The user can neither close the box nor open anything over it.
Ref<ModelNode> BuildProgressBoxModel() {
    Ref<ModelNode> page = BuildDialog(kRows);
    page->On(WidgetEvent::Cancelled, [] {}).On(kUnusedKeyEvent, [] {});
    return page;
}

struct ProgressBox {
    Ref<ModelNode> page = BuildProgressBoxModel();
    Ref<ModelNode> coveredDialog;  // the modal dialog from which the operation was started
    size_t dots = 0;
};

ProgressBox& Box() {
    return RunState<ProgressBox>();
}

// The operation is not over until its caller closes the box: the number stops short, and dots show that work goes on.
std::u16string PercentageLine(size_t percent) {
    std::u16string line = OwnString(str::kProgressPrefix) + UnsignedText(std::min(percent, kComplete - 1)) + u"%";
    if (percent >= kComplete) line.append(Box().dots++ % (kMostDots + 1), u'.');
    return line;
}

void SetCursorShown(bool shown) {
    if (CView* cursor = CRenderManager::GetInstance().GetCursorView()) cursor->SetVisible(shown);
    if (const GuiPointerAdapter* pointer = CGuiState::GetInstance().GetPointerAdapter()) {
        PointerDriverProtocol& driver = pointer->Driver();
        driver.SetMode(&driver, shown ? PointerMode::DrawnByCaller : PointerMode::Hidden);
    }
}

void Draw(const char16_t* title, const char16_t* message, std::u16string percentageLine, size_t percent) {
    ModelNode& page = *Box().page;
    DialogPart(page, kTitle).SetText(std::u16string(TextOrEmpty(title)));
    DialogPart(page, kMessage).SetText(std::u16string(TextOrEmpty(message)));
    DialogPart(page, kPercentage).SetText(std::move(percentageLine));
    DialogPart(page, kBar).SetValue(static_cast<int64_t>(std::min(percent, kComplete)));

    if (ModalDialogOpen() && ShownPage() != &page) Box().coveredDialog = ShownPage();
    ShowPageNode(page);
    CGuiState::GetInstance().ForgetLeftDown();
    CGuiState::GetInstance().ModalOnePass();
}

// A modal dialog under the box is still waiting for its answer: showing the return page would hide it from the user.
void Close() {
    SetCursorShown(true);
    if (CView* view = Box().page->GetView()) view->SendToBack();
    if (const Ref<ModelNode> dialog = std::exchange(Box().coveredDialog, nullptr)) {
        ShowPageNode(*dialog);
    } else {
        ShowReturnPage();
    }
}

}  // namespace

EFI_STATUS EFIAPI ProgressBoxService(ProgressOperation operation, const char16_t* title, const char16_t* message,
                                     const char16_t*, size_t percent, void**, PostKey* key) {
    if (SystemTable().ConOut == nullptr) return EFI_NOT_READY;
    switch (operation) {
    case ProgressOperation::Open:
        SetCursorShown(false);
        Draw(title, message, {}, percent);
        break;
    case ProgressOperation::Update:
        if (key == nullptr) return EFI_UNSUPPORTED;
        Draw(title, message, PercentageLine(percent), percent);
        break;
    case ProgressOperation::Close: Close(); break;
    }
    return EFI_SUCCESS;
}

}  // namespace foyer
