#include "setupui/dialogs/message_box.h"

#include "base/text.h"
#include "generated/strings.h"
#include "setupui/dialogs/dialog.h"

namespace foyer {
namespace {

using namespace theme;

enum : ItemId { kTitle = 1, kMessage, kFirstButton, kSecondButton };

constexpr int kLoneButtonX = 480;

constexpr PageTableRow kRows[] = {
    {0, Label(), {Like(kDialogTitle), Position(225, 239), Width(600)}, kTitle},
    {0, Label(), {Like(kDialogText), Position(225, 279), Width(600)}, kMessage},
    {0, Button(str::kOk), {Like(kDialogButton), Position(520, 534)}, kFirstButton},
    {0, Button(str::kCancel), {Like(kDialogButton), Position(660, 534)}, kSecondButton},
};

Ref<ModelNode> BuildMessageBoxModel(std::u16string title, std::u16string text, BoxType type,
                                    const std::function<void()>& onYes, const std::function<void()>& onNo) {
    Ref<ModelNode> box = BuildDialog(kRows, kBandHeight, DialogOverlay::Hidden);
    DialogPart(*box, kTitle).SetText(std::move(title));
    DialogPart(*box, kMessage).SetText(std::move(text));
    ModelNode& first = DialogPart(*box, kFirstButton).OnActivate(onYes);
    ModelNode& second = DialogPart(*box, kSecondButton).OnActivate(onNo);
    if (type == BoxType::Ok) {
        first.Restyle({X(kLoneButtonX)});
        second.Remove();
    } else if (type == BoxType::YesNo) {
        first.SetText(str::kYes);
        second.SetText(str::kNo);
    }
    return box;
}

}  // namespace

void ShowMessageBox(const Confirmation& texts, MessageBoxAction action) {
    const auto yes = [action] { MessageBoxYes(action); };
    const auto no = [action] { MessageBoxNo(action); };
    ShowDialog(BuildMessageBoxModel(OwnString(texts.title), OwnString(texts.text), BoxType::OkCancel, yes, no));
}

bool RunMessageBox(std::u16string title, std::u16string text, BoxType type) {
    bool agreed = false;
    const auto agree = [&agreed] {
        agreed = true;
        CloseDialog();
    };
    RunModalPage(*BuildMessageBoxModel(std::move(title), std::move(text), type, agree, CloseDialog));
    return agreed;
}

bool MessageBoxTokenText(uint16_t title, std::u16string text, BoxType type) {
    return RunMessageBox(OwnString(title), std::move(text), type);
}

bool MessageBoxTokens(uint16_t title, uint16_t text, BoxType type) {
    return MessageBoxTokenText(title, OwnString(text), type);
}

EFI_STATUS EFIAPI MessageBoxStrings(const char16_t* title, const char16_t* message, BoxType type, uint8_t* result) {
    // The high bits align the text of the text-mode box.
    constexpr uint8_t kButtonsMask = 0x0F;
    const auto buttons = static_cast<BoxType>(static_cast<uint8_t>(type) & kButtonsMask);
    const bool agreed =
        RunMessageBox(std::u16string(TextOrEmpty(title)), std::u16string(TextOrEmpty(message)), buttons);
    if (result != nullptr) *result = agreed ? 0 : 1;
    return EFI_SUCCESS;
}

}  // namespace foyer
