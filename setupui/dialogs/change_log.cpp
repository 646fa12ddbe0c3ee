#include "setupui/dialogs/change_log.h"

#include "engine/hii/strings.h"
#include "generated/strings.h"
#include "setupui/actions/change_list.h"
#include "setupui/actions/saving.h"
#include "setupui/dialogs/dialog.h"
#include "setupui/setup_entry.h"

namespace foyer {
namespace {

using namespace theme;

enum : ItemId { kTitle = 1, kNote, kLines, kOkButton, kCancelButton };

constexpr int kTallBand = 410;

constexpr PageTableRow kRows[] = {
    {0, Row(), {Bounds(kDialogColumnX, 239, kDialogColumnWidth, 360)}},
    {1, Label(), {Like(kDialogTitle), Width(kDialogColumnWidth)}, kTitle},
    {1, Label(), {Like(kDialogText), Width(kDialogColumnWidth)}, kNote},
    {1, Separator(), {Like(kDialogSeparator)}},
    {1,
     Widget(WidgetKind::OptionList, SettingValueType::Choice),
     {Like(kDialogList), Size(kDialogColumnWidth, 240), FixedHeight(240)},
     kLines},
    {0, Button(str::kOk, SaveChangesAction), {Like(kDialogButton), Position(498, 594)}, kOkButton},
    {0, Button(str::kCancel, ShowReturnPage), {Like(kDialogButton), Position(638, 594)}, kCancelButton},
};

Ref<ModelNode> BuildChangesDialog(uint16_t title, uint16_t note, std::vector<std::u16string> lines) {
    if (lines.empty()) lines.push_back(OwnString(str::kNoChanges));
    Ref<ModelNode> dialog = BuildDialog(kRows, kTallBand);
    DialogPart(*dialog, kTitle).SetText(title);
    DialogPart(*dialog, kNote).SetText(note);
    SetListLines(DialogPart(*dialog, kLines), std::move(lines));
    return dialog;
}

Ref<ModelNode> BuildSaveReviewModel() {
    return BuildChangesDialog(str::kSaveAndReset, str::kSaveAndResetQuestion, BuildChangeList(VariableSnapshot()));
}

Ref<ModelNode> BuildEventLogPage() {
    Ref<ModelNode> log = BuildChangesDialog(str::kLastModifiedTitle, str::kLastModifiedText, StoredChangeLog());
    DialogPart(*log, kOkButton).Remove();
    return log;
}

}  // namespace

void OpenSaveReview() {
    const auto review = BuildSaveReviewModel();
    ShowDialog(review, &DialogPart(*review, kOkButton));
}

void OpenChangeLog() {
    const auto log = BuildEventLogPage();
    ShowDialog(log, &DialogPart(*log, kCancelButton));
}

}  // namespace foyer
