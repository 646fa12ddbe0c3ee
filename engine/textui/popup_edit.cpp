#include "engine/textui/popup_edit.h"

#include <algorithm>

#include "engine/console/text_layout.h"

namespace foyer {
namespace {

constexpr size_t kPadding = 4;
constexpr size_t kScreenMargin = 10;

}  // namespace

UiPopupEdit::UiPopupEdit(std::u16string prompt, size_t maxLength)
    : UiPopup(Layout::Prompt, std::move(prompt)), editor_(maxLength, Masking::Off) {
    const size_t wanted = std::max(TextColumns(Title()), maxLength) + kPadding;
    const size_t room = ConsoleSize().columns - kScreenMargin;
    const size_t width = std::min(wanted, room);
    // A box held to the screen's width grows by the rows that it lost across, or more where its title wraps further.
    const size_t titleRows = std::max((wanted + room - 1) / room, WrapText(Title(), width - 3).size());
    // Rows enough for the longest text inside the frame, as long as the box stays on the screen.
    fieldRows_ = std::min(maxLength / (width - 2) + 1, ConsoleSize().rows / 2);
    SetDimensions(width, std::min(titleRows, ConsoleSize().rows / 4) + fieldRows_ + 1);
}

void UiPopupEdit::SetText(std::u16string_view text) {
    editor_.SetText(text);
    given_ = editor_.Text();
}

TextRect UiPopupEdit::Field() const {
    return {Area().left + 1, Area().top + Area().height - 1 - fieldRows_, Area().width - 2, fieldRows_};
}

void UiPopupEdit::Draw() {
    UiPopup::Draw();
    const TextRect field = Field();
    BlankArea(field, Attribute());

    // The rows that end with the cursor's. Breaking anywhere keeps every typed blank on the screen.
    const std::u16string text = editor_.ShownText();
    std::vector<std::u16string_view> lines;
    std::u16string_view rest = text;
    do {
        lines.push_back(rest.substr(0, CharsFittingColumns(rest, field.width)));
        rest.remove_prefix(lines.back().size());
    } while (!rest.empty() || TextColumns(lines.back()) == field.width);
    const auto shown = std::span(lines).last(std::min(lines.size(), field.height));
    for (size_t row = 0; row < shown.size(); ++row) WriteTextAt(field.left, field.top + row, shown[row], Attribute());

    FlushShadowScreen();
    // In the cell where the next character will appear.
    cursor_.Place(field.left + TextColumns(shown.back()), field.top + shown.size() - 1, Attribute());
}

bool UiPopupEdit::HandleAction(const ActionRecord& action) {
    if (action.Tick()) return false;
    const UiActionCode code = action.Code();
    // A click on the box's shadow is still on the box.
    const TextRect reach = {Area().left, Area().top, Area().width + 1, Area().height + 1};
    const bool clickedOutside = action.Mouse() && !Contains(reach, *action.Mouse()) &&
                                (code == UiActionCode::MouseClick || code == UiActionCode::Select);
    if (clickedOutside || code == UiActionCode::Escape) {
        editor_.SetText(AsText(given_));
        state_ = State::Cancelled;
    } else if (code == UiActionCode::Select) {
        state_ = State::Accepted;
    } else {
        editor_.Edit(action);
    }
    return true;
}

std::optional<SecretText> RunPopupEdit(std::u16string prompt, std::u16string_view text, size_t maxLength,
                                       Masking masking) {
    UiPopupEdit popup(std::move(prompt), maxLength);
    popup.SetText(text);
    popup.SetMasking(masking);
    RunModal(popup, [&popup] { return popup.GetState() != UiPopupEdit::State::Editing; });
    if (popup.GetState() == UiPopupEdit::State::Cancelled) return std::nullopt;
    return popup.Text();
}

}  // namespace foyer
