#include "setupui/dialogs/dialog.h"

#include "setupui/run_state.h"

namespace foyer {
namespace {

using namespace theme;

constexpr PageTableRow kBackdrop[] = {
    {0, Dialog().HidesOverlay(), {Like(kFullScreen)}},
    {1, Image(), {Like(kDimLayer)}},
};

struct ShownDialog {
    Ref<ModelNode> page;
};

}  // namespace

Ref<ModelNode> BuildDialog(std::span<const PageTableRow> rows, int bandHeight) {
    Ref<ModelNode> dialog = BuildPage(kBackdrop);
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
