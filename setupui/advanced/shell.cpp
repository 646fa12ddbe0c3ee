#include "setupui/advanced/shell.h"

#include "gui/widgets/design_scale.h"
#include "setupui/model/refresh.h"
#include "setupui/run_state.h"
#include "setupui/services.h"

namespace foyer {
namespace {

using namespace theme;

// clang-format off
constexpr PageTableRow kFaqHint[] = {
    {0, Dialog(),             {Bounds(700, 609, 300, 100)}},
    {1, Image(),              {Size(300, 100), Background(0x80FFFFFF)}},
    {1, Panel(),              {Size(300, 100), Background(gfx::WithAlpha(kText, 0xE0))}},
    {2, Image(),              {Bounds(10, 10, 81, 81), ImageId(art::kFaq)}},
    {2, Label(str::kFaqHint), {Like(kNoteText), Position(101, 10), Width(190), TextColour(gfx::kBlack)}},
};
// clang-format on

Ref<ModelNode> BuildFaqHint() {
    return BuildPage(kFaqHint);
}

struct FaqHint {
    Ref<ModelNode> box = BuildFaqHint();
};

}  // namespace

void ShowLightingTip(ModelNode& button) {
    constexpr int kWidth = 295;
    constexpr int kShift = 300;
    constexpr int kGap = 3;
    const gfx::Rect area = button.GetView()->GetBounds();
    ShowToolTip(str::kLightingTip, {area.left - ScaleX(kShift), area.bottom + kGap}, kWidth);
}

// The box floats above the main page, which keeps the focus.
void ShowFaqHint() {
    ModelNode& box = *RunState<FaqHint>().box;
    box.SetDormant(false);
    UpdateNodes(box);
    box.GetView()->BringToFront();
}

void HideFaqHint() {
    RunState<FaqHint>().box->SetDormant(true);
}

}  // namespace foyer
