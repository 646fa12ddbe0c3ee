// The controls that choose from a question's options, in a popup list or with '+' and '-'.
#pragma once

#include "engine/questions/options.h"
#include "engine/textui/popup_list.h"
#include "textsetup/controls/record_control.h"

namespace foyer {

// A one-of or a check box.
class OptionListControl : public QuestionControl {
public:
    using QuestionControl::QuestionControl;

    bool IsEditing() const override { return popup_ != nullptr; }
    void Draw() override;

protected:
    // The options as the popup lists them.
    virtual QuestionOptions Options() const { return GetQuestionOptions(Record()); }
    virtual size_t CurrentIndex(const QuestionOptions& options) const;
    virtual void MendStoredValue();
    virtual bool Step(bool forward);
    virtual bool EditInPopup(const ActionRecord& action) { return popup_->HandleAction(action); }
    virtual void Accept();
    // The popup has closed, with Enter when `chosen`.
    virtual void Finish(bool chosen) {
        if (chosen) Accept();
    }

    std::optional<std::u16string> ValueText() const override;
    std::u16string FitValueToRow(std::u16string_view value, size_t columns) const override;
    // A list of options stands on the text background.
    uint8_t Background() const override { return Colours().textBackground; }
    void FillPopup(size_t selected);

    std::unique_ptr<UiPopupList> popup_;
    QuestionOptions listed_;  // while the popup is open

private:
    bool Edit(const ActionRecord& action) final;
    std::optional<uint16_t> NeighbourInOrder(bool earlier) const;
};

// Its popup moves the selected entry with '+' and '-'.
class OrderedListControl : public OptionListControl {
public:
    using OptionListControl::OptionListControl;

private:
    QuestionOptions Options() const override;
    // The entry last selected in the popup, where it opens again.
    size_t CurrentIndex(const QuestionOptions& options) const override {
        return selected_ < options.items.size() ? selected_ : 0;
    }
    void MendStoredValue() override {}
    bool Step(bool) override { return false; }
    bool EditInPopup(const ActionRecord& action) override;
    void Accept() override;
    // Esc as well as Enter ends the moving, and the order stands as it was left.
    void Finish(bool) override { Accept(); }
    std::optional<std::u16string> ValueText() const override;
    // Each entry is already cut to the value column.
    std::u16string FitValueToRow(std::u16string_view value, size_t) const override { return std::u16string(value); }

    UiActionCode DragCode(const ActionRecord& action);

    bool dragging_ = false;
    size_t selected_ = 0;
};

}  // namespace foyer
