// CDateEditor and CTimeEditor: a date or a time as one line of text, which Enter opens into three fields with arrows.
//
// The value is a DateTime. They report Timer with kEditorOpened and kEditorClosed; and in between Activated, with the
// new value for "Set" and with none for "Cancel".
#pragma once

#include <array>

#include "gui/widgets/controls/push_button.h"

namespace foyer {

class CDateTimeFieldLayout;

enum class DateTimeField { Day, Month, Year, Hour, Minute, Second };

class CDateTimeEditor : public CTextWidget {
public:
    void ApplyProperties(const PropertyList& list) override;
    void SetValue(SettingValue value) override;
    CView* GetContentView() const override { return Content(); }
    void UpdateAppearance() override;
    bool IsOpen() const { return open_; }

    bool Command(UiActionCode action) override;
    void OutsideRelease(const PointerEvent& event) override;
    void Click(const PointerEvent&) override {}
    void PointerEnter(const PointerEvent&) override {}
    void PointerLeave(const PointerEvent&) override {}
    void WidthChanged() override;
    void HeightChanged() override;

protected:
    static constexpr size_t kFieldCount = 3;

    CDateTimeEditor(CView* parent, const std::array<DateTimeField, kFieldCount>& kinds);

private:
    struct Field {
        DateTimeField kind;
        CPushButton* up;
        CLabel* label;
        CPushButton* down;
    };

    void StyleButtons(const PropertyList& list, gfx::Point fieldSize);
    std::array<CView*, kFieldCount> FieldViews() const;
    bool Open();
    void Close();
    void Commit();
    void Cancel();
    void Navigate(UiActionCode arrow);
    void FocusField(size_t index);
    void StepField(size_t index, int direction);
    void ShowFields() const;

    CView* const panel_;
    Ref<CDateTimeFieldLayout> layout_;
    std::array<Field, kFieldCount> fields_{};
    CPushButton* set_ = nullptr;
    CPushButton* cancel_ = nullptr;
    DateTime edited_;
    size_t current_ = 0;
    int closedHeight_ = 0;
    bool open_ = false;
};

class CDateEditor final : public CDateTimeEditor {
public:
    explicit CDateEditor(CView* parent);
};

class CTimeEditor final : public CDateTimeEditor {
public:
    explicit CTimeEditor(CView* parent);
};

}  // namespace foyer
