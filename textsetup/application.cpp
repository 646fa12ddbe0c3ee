#include "textsetup/application.h"

#include "boot/ports.h"
#include "engine/forms/package_changes.h"
#include "engine/forms/refresh_groups.h"
#include "engine/forms/tables.h"
#include "engine/ports.h"
#include "engine/post_state.h"
#include "engine/questions/conditions.h"
#include "engine/textui/message_box.h"
#include "engine/variables/save.h"
#include "generated/strings.h"

namespace foyer {
namespace {

// The lines of the navigation frame that can be clicked.
enum class NavigationLine : size_t { GeneralHelp = 4, PreviousValues, OptimizedDefaults, SaveAndExit, Exit };

constexpr size_t kMaxHandshakeDepth = 2;

enum class HotClickAction { MainArea, None, Navigation };

struct HotClickRow {
    TextRect area;
    HotClickAction action;
};

// From the left, top, right and bottom cells, all of them inside.
constexpr TextRect Bounds(size_t left, size_t top, size_t right, size_t bottom) {
    return {left, top, right - left + 1, bottom - top + 1};
}

// Each reaches one column and row past its frame, onto the border; a click on the help frame does nothing.
constexpr HotClickRow kWideHotClicks[] = {
    {Bounds(1, 3, 65, 29), HotClickAction::MainArea},
    {Bounds(67, 3, 99, 14), HotClickAction::None},
    {Bounds(67, 16, 99, 29), HotClickAction::Navigation},
};
constexpr HotClickRow kNarrowHotClicks[] = {
    {Bounds(1, 3, 52, 21), HotClickAction::MainArea},
    {Bounds(54, 3, 78, 11), HotClickAction::None},
    {Bounds(54, 13, 78, 21), HotClickAction::Navigation},
};

std::unique_ptr<UiApplication> holder;

// The one whose pages may still be looked at.
UiApplication* Live() {
    return holder && !holder->IsReleased() ? holder.get() : nullptr;
}

uint16_t FirstPage() {
    const std::vector<uint16_t> tabs = TopLevelPages();
    return tabs.empty() ? kRootPage : tabs.front();
}

bool HasForm(uint16_t page) {
    return GetPageRecord(page) != nullptr && GetPageRecord(page)->handle != nullptr;
}

}  // namespace

UiApplication& UiApplication::Create() {
    holder.reset();
    holder.reset(new UiApplication());
    return *holder;
}

UiApplication::UiApplication() : current_(FirstPage()) {
    SelectTextScreenLayout();
    for (const GuiHotKey& hotKey : GuiHotKeyTable()) hotKeys_.emplace_back(hotKey);
    for (const HotClickRow& row : IsWideTextScreen() ? std::span(kWideHotClicks) : std::span(kNarrowHotClicks)) {
        hotClicks_.emplace_back(row.area, [this, action = row.action](const ActionRecord& click) {
            if (action == HotClickAction::MainArea) ClickMainArea(click);
            if (action == HotClickAction::Navigation) ClickNavigation(click);
        });
    }
}

UiApplication::~UiApplication() = default;

void UiApplication::Run() {
    running_ = true;
    RunModal(*this, [this] { return exit_ || released_; });
    running_ = false;
    if (released_) holder.reset();  // this object is gone
}

UiPage& UiApplication::Page() {
    return pages_.try_emplace(current_, *this, Tables().pages[current_]).first->second;
}

bool UiApplication::IsModalPage() const {
    return foyer::IsModalPage(current_);
}

bool UiApplication::IsHotKey(const ActionRecord& action) const {
    return std::ranges::any_of(hotKeys_, [&action](const UiHotKey& hotKey) { return hotKey.Matches(action); });
}

void UiApplication::Draw() {
    if (FormChangesPending() && !IsPageEditing()) {
        DrainFormNotifyQueue();
        Invalidate();
    }
    if (QuestionRefreshesPending() && !IsPageEditing()) RefreshSignalledQuestions();
    if (std::exchange(stale_, false)) Rebuild();
    Page().Draw();
}

void UiApplication::Rebuild() {
    const RecordControl* focused = Page().MainFrame().Focused();
    const uint16_t questionId = focused != nullptr ? focused->Record().questionId : 0;
    pages_.clear();
    if (!HasForm(current_)) return PageRequestCallback(FirstPage());
    GoToPageCallback(current_, questionId);
}

bool UiApplication::HandleAction(const ActionRecord& action) {
    if (released_) return true;
    // The page before the hot keys, so that a control's open popup or edit keeps every key.
    if (Page().HandleAction(action)) return true;
    if (action.Tick()) return stale_ || FormChangesPending() || QuestionRefreshesPending();
    if (IsModalPage()) return true;
    // The hot key of the same row is the graphical setup's.
    if (action.Key() && action.Code() == UiActionCode::Escape) {
        Escape();
        return true;
    }

    const auto takes = [&action](UiObject& hotSpot) { return hotSpot.HandleAction(action); };
    return std::ranges::any_of(hotKeys_, takes) || std::ranges::any_of(hotClicks_, takes) || action.Key();
}

void UiApplication::GoToPageCallback(uint16_t page, uint16_t questionId) {
    if (!HasForm(page)) return;
    history_.RecordPageHistory(std::exchange(current_, page), page);
    UiFrame& frame = Page().MainFrame();
    frame.Focus(frame.FindMainFrameControl(questionId));
}

void UiApplication::PageRequestCallback(uint16_t page) {
    current_ = page;
    history_.Clear();
}

bool UiApplication::GoBack() {
    const uint16_t previous = history_.FindHistoryEntry(current_).value_or(Tables().pages[current_].parent);
    if (!HasForm(previous)) return false;
    Page().MainFrame().FocusFirst();
    GoToPageCallback(previous, 0);
    return true;
}

// Back the way the user came. On a tab's page, where that way has run out, it asks to leave setup.
void UiApplication::Escape() {
    if (!GoBack() && Tables().pages[current_].parent == kRootPage) exit_ = ExitWithoutSaving();
}

void UiApplication::TextEscapeAction() {
    const PageRecord& page = Tables().pages[current_];
    if (page.parent == kRootPage) {
        exit_ = ExitWithoutSaving();
    } else if (!ValidatePageConsistency(page)) {
        GoBack();
    }
}

void UiApplication::ClickMainArea(const ActionRecord& action) {
    if (action.Mouse()->event == kMouseCancel) exit_ = ExitWithoutSaving();
}

void UiApplication::ClickNavigation(const ActionRecord& action) {
    if (action.Code() != UiActionCode::MouseClick && action.Code() != UiActionCode::Select) return;
    const NavigationLine line{action.Mouse()->row - TextLayout()[FrameType::Navigation].area.top};
    if (current_ == kRootPage && line < NavigationLine::SaveAndExit) return;
    switch (line) {
    case NavigationLine::GeneralHelp:
        RunTextMessageBox(str::kTextGeneralHelp, str::kTextGeneralHelpKeys,
                          WithAlignment(BoxType::Ok, TextAlignment::Left));
        break;
    case NavigationLine::PreviousValues: LoadPreviousValues(Ask::Yes); break;
    case NavigationLine::OptimizedDefaults:
        HookLoadDefaults(StandardDefaults(),
                         Confirmation{str::kLoadOptimizedDefaults, str::kLoadOptimizedDefaultsQuestion});
        break;
    case NavigationLine::SaveAndExit:
        exit_ = SaveChanges(Confirmation{str::kSaveAndExit, str::kSaveAndExitQuestion});
        if (exit_) SavedWithReset() = true;
        break;
    case NavigationLine::Exit: TextEscapeAction(); break;
    }
}

std::optional<uint16_t> TextSetupPage() {
    return Live() != nullptr ? std::optional(Live()->CurrentPage()) : std::nullopt;
}

void RedrawTextSetup() {
    if (Live() != nullptr) InvalidateShownScreen();
}

void TextSetupValuesReplaced() {
    if (Live() != nullptr) Live()->Invalidate();
}

void SetTextSetupExit(bool exit) {
    if (Live() != nullptr) Live()->SetExit(exit);
}

// A hand-shake nested this deep runs inside the text setup, which is to be returned to: it only takes back its exit.
// One that is running ends at its next action, without looking at its pages again.
void ReleaseTextSetup() {
    if (!holder) return;
    if (Post().handshakeDepth > kMaxHandshakeDepth) return holder->SetExit(false);
    if (!holder->running_) return holder.reset();
    holder->released_ = true;
}

}  // namespace foyer
