// The main area of a page: it lays its controls out in a column, scrolls them, and moves the focus among them.
#pragma once

#include <memory>
#include <vector>

#include "textsetup/controls/record_control.h"
#include "textsetup/layout.h"

namespace foyer {

class UiFrame : public UiObject {
public:
    UiFrame(UiApplication& application, const PageRecord& page);

    // Null for a record of a type that has no control.
    RecordControl* AddControl(const ControlRecord& record);

    RecordControl* Focused() const { return focused_; }
    RecordControl* FindMainFrameControl(uint16_t questionId) const;
    bool Focus(RecordControl* control);
    void FocusFirst();

    void Draw() override;
    bool HandleAction(const ActionRecord& action) override;

private:
    // The controls that are shown just now, each with its first row in the whole column.
    struct Row {
        RecordControl* control;
        size_t top, height;
    };
    using Column = std::vector<Row>;

    void AddTemplateRows(const ControlRecord& record);
    Column LayOut() const;
    bool InView(const Row& row) const;
    void Reveal(const Column& column, const RecordControl* control);
    void StepFocus(bool down);
    void ScrollTo(size_t top, bool focusLast);
    bool Navigate(UiActionCode code);

    UiApplication& application_;
    const PageRecord& page_;
    const FrameLayout& layout_ = TextLayout()[FrameType::Main];
    std::vector<std::unique_ptr<RecordControl>> controls_;
    RecordControl* focused_ = nullptr;
    size_t scroll_ = 0;  // rows above the view
};

}  // namespace foyer
