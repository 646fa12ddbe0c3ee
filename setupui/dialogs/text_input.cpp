#include "setupui/dialogs/text_input.h"

#include <algorithm>
#include <optional>

#include "engine/hii/strings.h"
#include "generated/strings.h"
#include "setupui/dialogs/dialog.h"

namespace foyer {
namespace {

using namespace theme;

enum : ItemId { kTitle = 1, kPrompt, kField };

// What the field committed, which the caller gets; nothing after Cancel.
std::optional<std::u16string> entered;

// Enter in the field, or Ok, commits it and ends the dialog.
void TakeEntry(ModelNode&, WidgetAction& action) {
    if (const auto* text = std::get_if<std::u16string>(&action.value)) entered = *text;
    CloseDialog();
}

void Accept(ModelNode& button) {
    if (CWidget* field = DialogPart(button.Root(), kField).GetWidget()) field->Command(UiActionCode::Select);
    if (!entered) CloseDialog();  // a text that the field refused
}

void Cancel() {
    entered.reset();
    CloseDialog();
}

constexpr Style kInputField = {Like(kEditField), Bounds(222, 475, 522, 30)};

constexpr PageTableRow kRows[] = {
    {0, Label(), {Like(kDialogTitle), FontSize(18), Position(222, 239), Width(512)}, kTitle},
    {0, Label(), {Like(kDialogText), FontSize(14), Position(222, 275), Width(512)}, kPrompt},
    {0, Edit(SettingValueType::Text, nullptr, nullptr, TakeEntry), {Like(kInputField)}, kField},
    {0, Button(str::kOk, Accept), {Like(kDialogButton), Position(470, 526)}},
    {0, Button(str::kCancel, Cancel), {Like(kDialogButton), Position(610, 526)}},
};

// A caller's own texts, or ours where it names none. Ours are never overwritten, so a later call still finds them.
std::u16string TextOf(HiiHandle strings, uint16_t token, uint16_t own) {
    return strings == nullptr ? OwnString(own) : LookupHiiString(static_cast<EFI_HII_HANDLE>(strings), token);
}

}  // namespace

EFI_STATUS RunTextInput(HiiHandle strings, uint16_t titleToken, uint16_t promptToken, std::span<char16_t> text) {
    if (text.empty()) return EFI_INVALID_PARAMETER;
    const size_t maxLength = text.size() - 1;
    const std::u16string initial(text.begin(), std::find(text.begin(), text.end() - 1, u'\0'));

    Ref<ModelNode> dialog = BuildDialog(kRows, 400);
    DialogPart(*dialog, kTitle).SetText(TextOf(strings, titleToken, str::kTextInputTitle));
    DialogPart(*dialog, kPrompt).SetText(TextOf(strings, promptToken, str::kTextInputPrompt));
    ModelNode& field = DialogPart(*dialog, kField);
    field.SetOptions(LengthLimits{0, maxLength}).SetValue(initial);
    entered.reset();
    RunModalPage(*dialog, &field);

    if (entered) {
        const size_t length = std::min(entered->size(), maxLength);
        std::copy_n(entered->begin(), length, text.begin());
        text[length] = u'\0';
    }
    entered.reset();
    return EFI_SUCCESS;
}

}  // namespace foyer
