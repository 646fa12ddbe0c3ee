// CClockDisplay: the real-time clock's date, weekday and time, with a small button. It reports Activated.
#pragma once

#include "gui/time/timer_service.h"
#include "gui/widgets/controls/push_button.h"

namespace foyer {

class CClockDisplay final : public CReactiveWidget {
public:
    explicit CClockDisplay(CView* parent);

    const std::u16string& DateText() const { return date_->GetText(); }
    const std::u16string& TimeText() const { return time_->GetText(); }
    const std::u16string& WeekdayText() const { return weekday_->GetText(); }

    void ApplyProperties(const PropertyList& list) override;
    void SetState(WidgetState state) override;
    CView* GetContentView() const override { return date_->GetView(); }
    void Activate() override { Report({WidgetEvent::Activated}); }
    void UpdateAppearance() override;

    void Click(const PointerEvent& event) override;
    bool Command(UiActionCode action) override { return CommandActivate(action); }

private:
    void HoverChanged(const PointerEvent& event) override;
    CLabel* AddLabel(int fontSize, int width, int height) const;
    void ShowButtonPicture(const PropertyList& list) const;
    void ClockTick();

    CPushButton* const button_;
    CLabel* const date_;
    CLabel* const time_;
    CLabel* const weekday_;
    CallbackTimer timer_;
};

}  // namespace foyer
