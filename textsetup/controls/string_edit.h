// A string question, edited in a popup.
#pragma once

#include "textsetup/controls/record_control.h"

namespace foyer {

class UiEdit : public QuestionControl {
public:
    using QuestionControl::QuestionControl;

private:
    bool Edit(const ActionRecord& action) override;
    std::optional<std::u16string> ValueText() const override;
};

}  // namespace foyer
