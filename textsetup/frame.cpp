#include "textsetup/frame.h"

#include "boot/options/setup_options.h"
#include "engine/questions/conditions.h"
#include "engine/questions/control_edit.h"
#include "engine/questions/special_control.h"
#include "engine/textui/decorations.h"
#include "textsetup/application.h"
#include "textsetup/controls/date_time.h"
#include "textsetup/controls/numeric.h"
#include "textsetup/controls/option_list.h"
#include "textsetup/controls/password.h"
#include "textsetup/controls/statements.h"
#include "textsetup/controls/string_edit.h"

namespace foyer {
namespace {

constexpr size_t kScrollBarColumns = 2;

template <typename Control>
std::unique_ptr<RecordControl> Make(UiApplication& application, const ControlRecord& record) {
    return std::make_unique<Control>(application, record);
}

struct ControlClass {
    ControlType type;
    decltype(&Make<LabelControl>) make;
};

constexpr ControlClass kControlTypeMap[] = {
    {ControlType::Submenu, Make<SubmenuControl>},
    {ControlType::Label, Make<LabelControl>},
    {ControlType::Text, Make<TextControl>},
    {ControlType::String, Make<UiEdit>},
    {ControlType::Date, Make<DateControl>},
    {ControlType::Time, Make<TimeControl>},
    {ControlType::OneOf, Make<OptionListControl>},
    {ControlType::Checkbox, Make<OptionListControl>},
    {ControlType::Memo, Make<MemoControl>},
    {ControlType::Numeric, Make<NumericControl>},
    {ControlType::OrderedList, Make<OrderedListControl>},
    {ControlType::Password, Make<UiPassword>},
    {ControlType::Action, Make<ActionControl>},
    {ControlType::ResetButton, Make<ResetButtonControl>},
};

}  // namespace

UiFrame::UiFrame(UiApplication& application, const PageRecord& page) : application_(application), page_(page) {
    if (page.number == kRootPage) return;
    for (const ControlRecord& record : page.controls) {
        if (GetConditionValue(record).IsTemplate()) {
            AddTemplateRows(record);
        } else {
            AddControl(record);
        }
    }
}

RecordControl* UiFrame::AddControl(const ControlRecord& record) {
    const auto* entry = std::ranges::find(kControlTypeMap, record.type, &ControlClass::type);
    if (entry == std::end(kControlTypeMap) || !record.displayable) return nullptr;
    RecordControl* control = controls_.emplace_back(entry->make(application_, record)).get();
    if (focused_ == nullptr) Focus(control);
    return control;
}

// The language and the orders. Lists of sub-menus are the graphical setup's alone.
void UiFrame::AddTemplateRows(const ControlRecord& record) {
    if (record.type != ControlType::OneOf) return;
    const ConditionValue list = GetConditionValue(record);
    const uint16_t count = list.variable == var::kLanguageCodes ? 1 : ReadCachedValue<uint16_t>(list.variable);
    for (uint16_t entry = 0; entry < count; ++entry) {
        ControlRecord row = record;
        SetQuestionStorageOffset(row, entry * sizeof(uint16_t));
        BuildTemplateOptions(row, list.record->kind, entry);
        if (RecordControl* control = AddControl(row)) control->SetPromptNumber(entry + 1);
    }
}

RecordControl* UiFrame::FindMainFrameControl(uint16_t questionId) const {
    const auto found =
        std::ranges::find(controls_, questionId, [](const auto& control) { return control->Record().questionId; });
    return questionId != 0 && found != controls_.end() ? found->get() : nullptr;
}

bool UiFrame::Focus(RecordControl* control) {
    if (control == nullptr || !control->SetFocus(true)) return false;
    if (focused_ != nullptr && focused_ != control) focused_->SetFocus(false);
    focused_ = control;
    Reveal(LayOut(), control);
    return true;
}

void UiFrame::FocusFirst() {
    ScrollTo(0, false);
}

UiFrame::Column UiFrame::LayOut() const {
    Column column;
    size_t top = 0;
    for (const auto& control : controls_) {
        if (!control->IsShown()) continue;
        const size_t width = layout_.area.width - TextScreenLayout::kLeftMargin - kScrollBarColumns;
        control->SetDimensions(width, 1);
        control->SetDimensions(width, std::min(control->GetHeight(), layout_.area.height));
        column.push_back({control.get(), top, control->Area().height});
        top += control->Area().height;
    }
    return column;
}

bool UiFrame::InView(const Row& row) const {
    return row.top >= scroll_ && row.top + row.height <= scroll_ + layout_.area.height;
}

void UiFrame::Reveal(const Column& column, const RecordControl* control) {
    const auto row = std::ranges::find(column, control, &Row::control);
    if (row != column.end()) scroll_ = std::clamp(scroll_, Less(row->top + row->height, layout_.area.height), row->top);
}

void UiFrame::StepFocus(bool down) {
    const size_t count = controls_.size();
    size_t index = std::ranges::find(controls_, focused_, &std::unique_ptr<RecordControl>::get) - controls_.begin();
    for (size_t tried = 0; tried < count; ++tried) {
        index = (index + (down ? 1 : count - 1)) % count;
        if (index == 0) scroll_ = 0;  // so that the headings above the first question come back into view
        if (Focus(controls_[index].get())) return;
    }
}

// Moves the view, and the focus to the first or the last control in it that takes the focus.
void UiFrame::ScrollTo(size_t top, bool focusLast) {
    Column column = LayOut();
    const size_t total = column.empty() ? 0 : column.back().top + column.back().height;
    scroll_ = std::min(top, Less(total, layout_.area.height));
    if (focusLast) std::ranges::reverse(column);
    for (const Row& row : column) {
        if (InView(row) && Focus(row.control)) return;
    }
    if (focused_ != nullptr) std::exchange(focused_, nullptr)->SetFocus(false);
}

void UiFrame::Draw() {
    // An edit may have hidden or greyed the focused control, or shortened the column.
    if (focused_ == nullptr || !Focus(focused_)) ScrollTo(scroll_, false);
    const TextRect& area = layout_.area;
    const Column column = LayOut();
    const size_t total = column.empty() ? 0 : column.back().top + column.back().height;
    scroll_ = std::min(scroll_, Less(total, area.height));

    BlankArea(area, layout_.attribute);
    if (total > area.height) {
        const size_t track = area.height - 2;
        DrawScrollBar({area.left + area.width - 1, area.top, 1, area.height}, track * scroll_ / total,
                      track * (scroll_ + area.height) / total, layout_.attribute);
    }
    for (const Row& row : column) {
        if (!InView(row)) continue;
        row.control->SetPosition(area.left + TextScreenLayout::kLeftMargin, area.top + row.top - scroll_);
        if (row.control != focused_) row.control->Draw();
    }
    if (focused_ != nullptr) focused_->Draw();  // last, since it may have a popup open
}

bool UiFrame::Navigate(UiActionCode code) {
    const size_t page = layout_.area.height;
    switch (code) {
    case UiActionCode::Up: StepFocus(false); return true;
    case UiActionCode::Down: StepFocus(true); return true;
    case UiActionCode::PageUp: ScrollTo(Less(scroll_, page), false); return true;
    case UiActionCode::PageDown: ScrollTo(scroll_ + page, true); return true;
    case UiActionCode::Home: ScrollTo(0, false); return true;
    case UiActionCode::End: ScrollTo(SIZE_MAX, true); return true;
    default: return false;
    }
}

bool UiFrame::HandleAction(const ActionRecord& action) {
    if (action.Tick()) {
        bool refreshed = false;
        for (const auto& control : controls_) refreshed |= control->HandleAction(action);
        return refreshed;
    }
    if (focused_ != nullptr && (focused_->HandleAction(action) || focused_->IsEditing())) return true;
    if (action.Key() == nullptr) return false;

    // No key leads away from a page whose values contradict each other.
    const bool meansSomething = action.Code() != UiActionCode::None || application_.IsHotKey(action);
    return (meansSomething && ValidatePageConsistency(page_)) || Navigate(action.Code());
}

}  // namespace foyer
