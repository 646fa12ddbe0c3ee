// The text-mode setup browser. Nothing in the driver starts it: setup is always the graphical one.
// Whoever does creates it after the form tables are built, and runs it. The engine holds it, and destroys it when it
// lets go of the tables (ReleaseEngineResources), since its pages point into them.
#pragma once

#include <deque>
#include <map>

#include "engine/browser/page_history.h"
#include "textsetup/hot_spots.h"
#include "textsetup/page.h"

namespace foyer {

class UiApplication : public UiObject {
public:
    // In place of any earlier one.
    static UiApplication& Create();
    ~UiApplication() override;

    // Until the user leaves. One that the engine let go of meanwhile is destroyed as this returns.
    void Run();
    void SetExit(bool exit) { exit_ = exit; }

    void Draw() override;
    bool HandleAction(const ActionRecord& action) override;

    uint16_t CurrentPage() const { return current_; }
    bool IsModalPage() const;
    bool IsPageEditing() { return Page().IsEditing(); }
    bool IsHotKey(const ActionRecord& action) const;

    // To a sub-menu, from which Esc comes back; and to another tab, from which it does not.
    void GoToPageCallback(uint16_t page, uint16_t questionId);
    void PageRequestCallback(uint16_t page);

    // The pages are made anew, without any edit in progress, before the next is drawn.
    void Invalidate() { stale_ = true; }

    bool IsReleased() const { return released_; }

private:
    friend void ReleaseTextSetup();

    UiApplication();

    UiPage& Page();
    void Rebuild();
    bool GoBack();
    void Escape();
    void TextEscapeAction();
    void ClickMainArea(const ActionRecord& action);
    void ClickNavigation(const ActionRecord& action);

    std::map<uint16_t, UiPage> pages_;  // each made when it is first shown
    std::deque<UiHotKey> hotKeys_;
    std::deque<UiHotClick> hotClicks_;
    PageHistory history_;
    uint16_t current_ = kRootPage;
    bool stale_ = false;
    bool exit_ = false;
    bool running_ = false;
    bool released_ = false;  // while it runs: it looks at no page again, and goes when its loop ends
};

}  // namespace foyer
