#include "setupui/dialogs/text_input.h"

#include <algorithm>
#include <optional>

#include "base/scope_exit.h"
#include "base/secret.h"
#include "engine/hii/strings.h"
#include "generated/strings.h"
#include "setupui/dialogs/dialog.h"
#include "setupui/run_state.h"

namespace foyer {
namespace {

using namespace theme;

enum : ItemId { kTitle = 1, kPrompt, kField };

// The title or the prompt of the last call in this run of setup: a caller without strings of its own gets our own
// "Edit Box" and "Please input", never an earlier caller's words, and a text of the caller's that cannot be read leaves
// the one before it.
struct LastText {
    uint16_t own;
    std::optional<std::u16string> text;

    std::u16string Take(HiiHandle strings, uint16_t token) {
        if (strings == nullptr) {
            text = OwnString(own);
        } else if (std::u16string looked = LookupHiiString(static_cast<EFI_HII_HANDLE>(strings), token);
                   !looked.empty()) {
            text = std::move(looked);
        }
        return text ? *text : OwnString(own);
    }
};

// What the open dialog's field committed, which its caller gets; nothing after Cancel. Each call has its own, so a
// text input opened over another one leaves the outer one's entry alone.
using Entry = std::optional<SecretText>;

struct TextInputState {
    LastText title{str::kTextInputTitle, {}};
    LastText prompt{str::kTextInputPrompt, {}};
    Entry* entry = nullptr;
};

TextInputState& State() {
    return RunState<TextInputState>();
}

// Enter in the field, or Ok, commits it and ends the dialog.
void TakeEntry(ModelNode&, WidgetAction& action) {
    Entry* entry = State().entry;
    if (const auto* text = std::get_if<std::u16string>(&action.value); text && entry) *entry = MakeSecret(*text);
    CloseDialog();
}

void TextInputOk(ModelNode& button) {
    if (CWidget* field = DialogPart(button.Root(), kField).GetWidget()) field->Command(UiActionCode::Select);
    if (State().entry && !*State().entry) CloseDialog();  // a text that the field refused
}

void Cancel() {
    if (State().entry) State().entry->reset();
    CloseDialog();
}

constexpr Style kInputField = {
    TextColour(kWhite), FocusColour(kAccent), DisabledColour(kDialogDisabled), Bounds(222, 475, 522, 30), Margins(5, 5),
    TextX(5),           FontSize(16),         FontFamily(kRegularFontGuid),
};

constexpr PageTableRow kRows[] = {
    {0, Label(), {Like(kDialogTitle), Position(222, 239), Width(512)}, kTitle},
    {0, Label(), {Like(kDialogText), FontSize(14), Position(222, 275), Width(512)}, kPrompt},
    {0, Edit(SettingValueType::Text, nullptr, nullptr, TakeEntry), {Like(kInputField)}, kField},
    {0, Button(str::kOk, TextInputOk), {Like(kDialogButton), Position(470, 526)}},
    {0, Button(str::kCancel, Cancel), {Like(kDialogButton), Position(610, 526)}},
};

}  // namespace

EFI_STATUS RunTextInput(HiiHandle strings, uint16_t titleToken, uint16_t promptToken, std::span<char16_t> text) {
    if (text.empty()) return EFI_INVALID_PARAMETER;
    const size_t maxLength = text.size() - 1;
    const std::u16string initial(text.begin(), std::find(text.begin(), text.end() - 1, u'\0'));

    Ref<ModelNode> dialog = BuildDialog(kRows, 400);
    TextInputState& state = State();
    DialogPart(*dialog, kTitle).SetText(state.title.Take(strings, titleToken));
    DialogPart(*dialog, kPrompt).SetText(state.prompt.Take(strings, promptToken));
    ModelNode& field = DialogPart(*dialog, kField);
    field.SetOptions(LengthLimits{0, maxLength}).SetValue(initial);
    Entry entered;
    const ScopedValue current(state.entry, &entered);
    RunModalPage(*dialog, &field);

    if (entered) {
        const size_t length = std::min(entered->size(), maxLength);
        std::copy_n(entered->begin(), length, text.begin());
        text[length] = u'\0';
    }
    return EFI_SUCCESS;
}

}  // namespace foyer
