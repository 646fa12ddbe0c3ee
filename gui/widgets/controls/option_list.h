// COptionList: a question's options as rows, at most ten at a time. It is the body of the list popup and the combo
// box's drop-down.
//
// Its options are OptionTexts and its value is an OptionIndex. The arrow keys move only the cursor. A choice is
// reported as Activated, with the index as both argument and value; Escape is reported as Cancelled.
#pragma once

#include "gui/widgets/controls/list_item.h"

namespace foyer {

class CScrollView;

class COptionList final : public CWidget {
public:
    explicit COptionList(CView* parent);

    void ApplyProperties(const PropertyList& list) override;
    // The part of the properties that a combo box passes on.
    void ReadListColours(const PropertyList& list);
    void SetOptions(WidgetOptions options) override;
    void SetValue(SettingValue value) override;
    CView* GetContentView() const override { return panel_; }

    int GetCursor() const { return cursor_; }
    std::span<CListItem* const> Rows() const { return rows_; }
    // Puts the cursor on the selected row, and that row in view.
    void ShowSelection();

    bool Command(UiActionCode action) override;
    void Click(const PointerEvent&) override {}
    void OutsideRelease(const PointerEvent& event) override;
    void FocusGained() override;
    void FocusLost() override;
    void WidthChanged() override;
    void HeightChanged() override;

private:
    int RowCount() const { return static_cast<int>(rows_.size()); }
    int VisibleRows() const;
    int RowWidth() const;
    CListItem* RowAt(int index) const { return index >= 0 && index < RowCount() ? rows_[index] : nullptr; }
    void BuildOptionRows(std::span<const std::u16string> texts);
    CListItem& AddRow();
    void FillRow(CListItem& row, std::u16string_view text);
    void FitToRows();
    void PlaceViewport();

    void Highlight(CListItem* row);
    void MoveCursor(int index, Motion motion = Motion::Glide);
    void MoveByPage(int direction);
    void StepSelection(int direction);
    void OnRowChosen(int index);
    void ReportChoice(int index);
    void ReportCancelled();

    CScrollView* const scroll_;
    CView* const panel_;
    std::vector<CListItem*> rows_;
    CListItem* highlighted_ = nullptr;
    int selected_ = 0;
    int cursor_ = 0;
    ByLook<Colour> rowText_;
    ByLook<Colour> rowBackground_;
    bool fitsRows_ = true;  // the list takes the height of its first rows
    bool closesOnOutsideRelease_ = false;
};

}  // namespace foyer
