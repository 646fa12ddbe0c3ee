#include "engine/questions/options.h"

#include "engine/hii/strings.h"
#include "engine/questions/conditions.h"
#include "generated/strings.h"

namespace foyer {

namespace {

// The options that their conditions leave in.
std::vector<QuestionOption> CollectOneOfOptions(const ControlRecord& control) {
    std::vector<QuestionOption> items;
    for (const IfrOp op : control.op.Scope()) {
        if (!op.Is(EFI_IFR_ONE_OF_OPTION_OP)) continue;
        if (OptionConditionState(control, op) == ConditionState::Suppressed) continue;
        const auto option = op.As<EFI_IFR_ONE_OF_OPTION>();
        const size_t width = option.Type <= EFI_IFR_TYPE_NUM_SIZE_64 ? IfrTypeWidth(option.Type) : 1;
        items.push_back({.token = option.Option, .value = op.Unsigned(sizeof option, width)});
    }
    return items;
}

}  // namespace

QuestionOptions GetQuestionOptions(const ControlRecord& control) {
    if (control.op.Is(EFI_IFR_CHECKBOX_OP)) {
        return {.handle = OwnHiiHandle(), .items = {{str::kDisabled, false}, {str::kEnabled, true}}};
    }
    return {.handle = control.handle, .items = CollectOneOfOptions(control)};
}

}  // namespace foyer
