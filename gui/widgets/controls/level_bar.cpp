#include "gui/widgets/controls/level_bar.h"

namespace foyer {
namespace {

constexpr int kFull = 100;
constexpr int kRim = 1;
constexpr Colour kFillColour = 0xFFF08040;

int Percentage(Level level) {
    const uint64_t percent = uint64_t{level.value} * kFull / (level.fullScale != 0 ? level.fullScale : kFull);
    return static_cast<int>(std::min<uint64_t>(percent, kFull));
}

}  // namespace

CLevelBar::CLevelBar(CView* parent) : CWidget(parent), fill_(Content()->AddView()) {
    GetView()->SetBackgroundColour(gfx::kWhite);
    fill_->SetPosition(kRim, kRim);
}

void CLevelBar::ApplyProperties(const PropertyList& list) {
    ApplyWidgetProperties(list);
    if (const Colour background = Looks().background[Look::Normal]; background != 0) fillColour_ = background;
    ShowFill();
}

void CLevelBar::SetValue(SettingValue value) {
    CWidget::SetValue(std::move(value));
    if (const auto* level = std::get_if<Level>(&GetValue())) {
        percent_ = Percentage(*level);
    } else if (const auto* number = std::get_if<int64_t>(&GetValue())) {
        percent_ = Percentage({static_cast<uint32_t>(*number), kFull});
    } else {
        return;
    }
    fillColour_ = kFillColour;
    ShowFill();
}

void CLevelBar::SetState(WidgetState state) {
    CWidget::SetState(state);
    ShowFill();
}

// The fill keeps its percentage through a new size, and a disabled bar keeps its colour through a new value. One
// enabled again takes its own colour back, which would otherwise stay disabled for good.
void CLevelBar::ShowFill() {
    SetLength(fill_, Axis::Horizontal, std::max(0, Content()->GetWidth() - 2 * kRim) * percent_ / kFull);
    SetLength(fill_, Axis::Vertical, std::max(0, Content()->GetHeight() - 2 * kRim));
    const Colour disabled = GetState() == WidgetState::Disabled ? Looks().background[Look::Disabled] : 0;
    ShowBackground(fill_, disabled != 0 ? disabled : fillColour_);
}

void CLevelBar::WidthChanged() {
    CWidget::WidthChanged();
    ShowFill();
}

void CLevelBar::HeightChanged() {
    CWidget::HeightChanged();
    ShowFill();
}

}  // namespace foyer
