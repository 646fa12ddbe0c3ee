#include "setupui/dialogs/dialog.h"

#include "setupui/run_state.h"

namespace foyer {
namespace {

using namespace theme;

constexpr PageTableRow kBackdrop[] = {
    {0, Dialog(), {Like(kFullScreen)}},
    {1, Image(), {Like(kDimLayer)}},
};
// The boxes that ask a question of their own put the on-screen keyboard away until they are answered.
constexpr PageTableRow kCoveringBackdrop[] = {
    {0, Dialog().HidesOverlay(), {Like(kFullScreen)}},
    {1, Image(), {Like(kDimLayer)}},
};

struct ShownDialog {
    Ref<ModelNode> page;
};

}  // namespace

Ref<ModelNode> BuildDialog(std::span<const PageTableRow> rows, int bandHeight, DialogOverlay overlay) {
    Ref<ModelNode> dialog = BuildPage(overlay == DialogOverlay::Hidden ? kCoveringBackdrop : kBackdrop);
    if (bandHeight != 0) dialog->Add(Image(), {Like(kDialogBand), Height(bandHeight)});
    dialog->Add(rows);
    return dialog;
}

void ShowDialog(Ref<ModelNode> dialog, ModelNode* focus) {
    // A dialog that another one opens would otherwise show through it.
    Ref<ModelNode>& kept = RunState<ShownDialog>().page;
    if (kept && kept == ShownPage()) ShowReturnPage();
    kept = dialog;
    ShowPageNode(*dialog, focus);
}

ModelNode& DialogPart(ModelNode& dialog, ItemId id) {
    return *FindModelNode(dialog, id);
}

void SetListLines(ModelNode& list, std::vector<std::u16string> lines) {
    list.SetOptions(OptionTexts{std::move(lines)}).SetValue(OptionIndex{0});
}

}  // namespace foyer
