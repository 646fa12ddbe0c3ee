#include "setupui/services.h"

#include "base/variable.h"
#include "engine/forms/tables.h"
#include "engine/variables/cache.h"
#include "gui/gui_state.h"
#include "gui/input/pointer_adapter.h"
#include "setupui/model/model_node.h"
#include "setupui/run_state.h"

namespace foyer {
namespace {

struct Switches {
    BoardItemControl items = ReadVariableAs<BoardItemControl>(kBoardItemControlName, kBoardItemControlGuid).ValueOr({});
};

}  // namespace

std::optional<VariableNumber> FindVariableByName(std::u16string_view name, const EFI_GUID& vendor) {
    const auto& variables = Tables().variables;
    for (VariableNumber number = 0; number < variables.size(); ++number) {
        if (variables[number].guid == vendor && variables[number].name == name) return number;
    }
    return std::nullopt;
}

SetupVariable CachedSetupVariable() {
    const std::optional<VariableNumber> number = FindVariableByName(kSetupVariableName, kSetupVariableGuid);
    return number ? ReadCachedValue<SetupVariable>(*number) : SetupVariable{};
}

bool PageTransitionEnabled() {
    return CachedSetupVariable().pageTransitionsOff == 0;
}

const BoardItemControl& BoardItems() {
    return RunState<Switches>().items;
}

void RemoveLogoIfHidden(ModelNode& logo) {
    if (BoardItems().hideLogo != 0) logo.Remove();
}

bool PointerIsBusy() {
    const GuiPointerAdapter* pointer = CGuiState::GetInstance().GetPointerAdapter();
    return pointer && pointer->IsBusy();
}

}  // namespace foyer
