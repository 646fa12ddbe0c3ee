// The plainest boot popup: a fixed window of eight entries that needs none of the post manager's services.
#include <algorithm>

#include "boot/options/boot_popup.h"
#include "engine/console/graphics_screen.h"
#include "engine/keys.h"
#include "engine/textui/action_source.h"
#include "engine/textui/decorations.h"
#include "engine/textui/ui_object.h"

namespace foyer {
namespace {

constexpr TextRect kTitleBox = {17, 7, 35, 3};
constexpr size_t kTitleColumn = 30;
constexpr size_t kListTop = kTitleBox.top + kTitleBox.height - 1;
constexpr size_t kNameColumn = 20;
constexpr size_t kNameWidth = 28;
constexpr size_t kArrowColumn = 50;
constexpr size_t kMaxRows = 8;

class BbsMenu : public UiObject {
public:
    explicit BbsMenu(std::span<const BootPopupItem> items) : items_(items), rows_(std::min(items.size(), kMaxRows)) {}

    void Draw() override {
        DrawTextBox({kTitleBox.left, kTitleBox.top, kTitleBox.width, kTitleBox.height + rows_ + 1}, kNormalText,
                    {.frame = true});
        DrawSeparator(kTitleBox, kListTop);
        WriteTextAt(kTitleColumn, kTitleBox.top + 1, u"BBS MENU", kBrightText);
        for (size_t row = 0; row < rows_; ++row) {
            const std::u16string name = Ellipsize(items_[first_ + row].name.value_or(u""), kNameWidth);
            WriteTextAt(kNameColumn, kListTop + 1 + row, name, first_ + row == cursor_ ? kBrightText : kNormalText);
        }
        if (first_ > 0) PutShadowChar(kArrowColumn, kListTop + 1, glyph::kUp);
        if (first_ + rows_ < items_.size()) PutShadowChar(kArrowColumn, kListTop + rows_, glyph::kDown);
        MarkScreenDirty();
    }

    bool HandleAction(const ActionRecord& action) override {
        const UiActionCode code = action.Code();
        if (code == UiActionCode::Up) cursor_ = Less(cursor_, 1);
        if (code == UiActionCode::Down && cursor_ + 1 < items_.size()) ++cursor_;
        if (code == UiActionCode::Select || code == UiActionCode::Escape) ending_ = code;
        if (rows_ != 0) first_ = std::clamp(first_, Less(cursor_ + 1, rows_), cursor_);
        return action.Key() != nullptr;
    }

    bool IsDone() const { return ending_ != UiActionCode::None; }
    std::optional<size_t> Choice() const {
        return ending_ == UiActionCode::Select ? std::optional(cursor_) : std::nullopt;
    }

private:
    std::span<const BootPopupItem> items_;
    size_t rows_;
    size_t first_ = 0;
    size_t cursor_ = 0;
    UiActionCode ending_ = UiActionCode::None;
};

}  // namespace

void BbsPopupMenu() {
    if (SystemTable().ConOut == nullptr) return;
    SelectTextMode();
    ClearGopScreen();
    ClearTextScreen();

    BbsMenu menu(BootPopup().items);
    UiActionSource source;
    while (!menu.IsDone()) {
        menu.Draw();
        FlushShadowScreen();
        // Only a key pressed once the window shows counts, not one typed ahead before it came.
        if (KeyCodeProtocol* keys = ConsoleKeyCodes()) {
            while (TakeKey(*keys)) continue;
        }
        while (!menu.HandleAction(source.NextAction())) continue;
    }
    BootPopup().chosenEntry = menu.Choice().value_or(0);
    if (!menu.Choice()) HookProceedToBoot();
}

}  // namespace foyer
