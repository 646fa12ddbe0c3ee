// CQuestionRowContainer: the prompt and the value of one question, on a bar that lights up with the focus and with the
// pointer over one of them.
#pragma once

#include "gui/widgets/containers/container.h"
#include "gui/widgets/layouts/field_layout.h"

namespace foyer {

class CQuestionRowContainer final : public CPanelContainer {
public:
    static constexpr KindKey kKind{"CQuestionRowContainer"};

    explicit CQuestionRowContainer(CView* parent);

    // With FitHeight the row takes the height of its children, when the update queue is flushed.
    void ApplyProperties(const PropertyList& list) override;
    bool Command(UiActionCode) override { return false; }
    void Notify(NotifyCode code) override;
    void WidthChanged() override;
    void HeightChanged() override;
    void UpdateAppearance() override;
    void PointerLeave(const PointerEvent& event) override;

private:
    void Navigate(NotifyCode code);
    void Highlight(bool& flag, bool on);
    bool PointerStaysInside() const;

    CView* bar_;
    Ref<CDateTimeFieldLayout> fields_;
    RowNavigation navigation_ = RowNavigation::None;
    bool pointerInside_ = false;
    CDeferredHandler fitHeight_;
};

}  // namespace foyer
