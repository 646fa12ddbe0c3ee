// The engine's controls as widgets see them: a prompt, a value, options and a state.
#pragma once

#include <functional>

#include "engine/forms/records.h"
#include "gui/widgets/widget.h"

namespace foyer {

// The control behind a row: one of the form tables', or a copy made from a template.
class Question final : public RefCounted {
public:
    using PromptSource = std::function<std::u16string()>;

    explicit Question(const ControlRecord& control) : control_(&control) {}
    Question(ControlRecord copy, PromptSource prompt)
        : copy_(std::move(copy)), control_(&*copy_), prompt_(std::move(prompt)) {}

    const ControlRecord& Control() const { return *control_; }
    // For a special control that sends its row elsewhere (a driver-health entry, to its driver's form). What a row
    // stands for is the row's own copy or a record of the form tables, never a constant.
    ControlRecord& EditableControl() const { return const_cast<ControlRecord&>(*control_); }
    std::u16string Prompt() const;

private:
    std::optional<ControlRecord> copy_;
    const ControlRecord* control_;
    PromptSource prompt_;
};

std::u16string QuestionPrompt(const ControlRecord& control);
std::u16string QuestionHelp(const ControlRecord& control);

WidgetState ConditionToWidgetState(const ControlRecord& control);

SettingValueType QuestionValueType(const ControlRecord& control);
WidgetOptions BuildQuestionOptions(const ControlRecord& control);

// A password is never read back. A one-of whose stored value is none of its options is first set to its default, or
// else to its smallest option.
SettingValue ReadQuestionSetting(const ControlRecord& control);

// The page's title behind those of the pages above it, as "Advanced\CPU Configuration". At most `levels` titles.
std::u16string BuildPageTitlePath(const PageRecord& page, size_t levels = SIZE_MAX);

// A page that has a tab, or could have one.
bool IsTopLevelPage(const PageRecord& page);

}  // namespace foyer
