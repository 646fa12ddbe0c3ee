#include "setupui/dialogs/list_popup.h"

#include "generated/strings.h"
#include "setupui/dialogs/dialog.h"
#include "setupui/dialogs/message_box.h"

namespace foyer {
namespace {

using namespace theme;

enum : ItemId { kTitle = 1, kHelp, kList, kCancelButton };

// The band grows with the help text.
constexpr Style kGrowingBand = {
    Position(0, kBandTop), Width(1024), FitHeight(), Background(kBand), LeftMargin(kDialogColumnX), TopMargin(5),
};

constexpr PageTableRow kRows[] = {
    {0, Row(), {Like(kGrowingBand)}},
    {1, Label(), {Like(kDialogTitle), Width(kDialogColumnWidth)}, kTitle},
    {1, Label(), {Like(kDialogText), Width(kDialogColumnWidth)}, kHelp},
    {1, Separator(), {Like(kDialogSeparator)}},
    {1, Panel(), {Size(kDialogColumnWidth, 360)}},
    {2,
     Widget(WidgetKind::OptionList, SettingValueType::Choice),
     {Like(kDialogList), Bounds(0, 0, kDialogColumnWidth, 300), FixedHeight(300)},
     kList},
    {2, Button(str::kOk, CloseDialog), {Like(kDialogButton), Position(240, 315)}},
    {2, Button(str::kCancel, CloseDialog), {Like(kDialogButton), Position(380, 315)}, kCancelButton},
};

// The caller sees which of its items were left out.
std::vector<uint16_t> ShownItems(std::span<PostMenuItem> items) {
    std::vector<uint16_t> shown;
    for (size_t index = 0; index < items.size(); ++index) {
        PostMenuItem& item = items[index];
        if (item.state == MenuItemState::Hidden || item.state == MenuItemState::ExitKey) continue;
        if (item.token == PostMenuItem::kHiddenToken) {
            item.state = MenuItemState::Hidden;
        } else {
            shown.push_back(static_cast<uint16_t>(index));
        }
    }
    return shown;
}

}  // namespace

std::optional<size_t> RunListPopup(std::u16string title, std::u16string help, std::vector<std::u16string> entries,
                                   EmptyList empty) {
    if (entries.empty() && empty == EmptyList::Refused) {
        if (ModalDialogOpen()) {
            MessageBoxTokens(str::kError, str::kNoValidFile);
        } else {
            ShowMessageBox({str::kError, str::kNoValidFile}, MessageBoxAction::EmptyList);
        }
        return std::nullopt;
    }

    const Ref<ModelNode> popup = BuildDialog(kRows, 0, DialogOverlay::Hidden);
    DialogPart(*popup, kTitle).SetText(std::move(title));
    DialogPart(*popup, kHelp).SetText(std::move(help));
    ModelNode& list = DialogPart(*popup, kList);
    ModelNode& focus = entries.empty() ? DialogPart(*popup, kCancelButton) : list;
    SetListLines(list, std::move(entries));

    std::optional<size_t> choice;
    list.OnActivate([&choice](ModelNode&, WidgetAction& action) {
        if (const auto* entry = std::get_if<OptionIndex>(&action.value)) choice = entry->index;
        CloseDialog();
    });
    // Ok and Cancel end it as the Escape key does: the page that was in front comes back, with its focus.
    RunModalPage(*popup, &focus);
    return choice;
}

EFI_STATUS EFIAPI PostMenuChoice(HiiHandle strings, uint16_t titleToken, uint16_t helpToken, PostMenuItem* items,
                                 uint16_t itemCount, uint16_t* selected) {
    if (items == nullptr || selected == nullptr) return EFI_INVALID_PARAMETER;
    const auto text = [strings](uint16_t token, uint16_t fallback) {
        return token == kNoString ? OwnString(fallback) : LookupHiiString(strings ? strings : kOwnStrings, token);
    };

    const std::vector<uint16_t> shown = ShownItems({items, itemCount});
    std::vector<std::u16string> entries;
    for (const uint16_t index : shown) entries.push_back(text(items[index].token, str::kEmpty));

    const auto choice = RunListPopup(text(titleToken, str::kSelectFileSystem), text(helpToken, str::kEmpty), entries);
    // The chosen entry's own place, even where an earlier item has the same text: that one was not chosen.
    *selected = shown.empty() ? 0 : shown[choice.value_or(0)];
    return choice ? EFI_SUCCESS : EFI_UNSUPPORTED;
}

}  // namespace foyer
