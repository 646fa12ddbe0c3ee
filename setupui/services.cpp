#include "setupui/services.h"

#include "base/variable.h"
#include "engine/forms/tables.h"
#include "engine/hii/strings.h"
#include "engine/variables/cache.h"
#include "gui/gui_state.h"
#include "gui/input/pointer_adapter.h"
#include "setupui/model/model_node.h"
#include "setupui/run_state.h"

namespace foyer {
namespace {

constexpr size_t kMaxRunTimeText = 1023;

struct Switches {
    BoardItemControl items = ReadVariableAs<BoardItemControl>(kBoardItemControlName, kBoardItemControlGuid).ValueOr({});
};

}  // namespace

std::optional<VariableNumber> FindSetupVariable(std::u16string_view name, const EFI_GUID& vendor) {
    const auto& variables = Tables().variables;
    for (VariableNumber number = 0; number < variables.size(); ++number) {
        if (variables[number].guid == vendor && variables[number].name == name) return number;
    }
    return std::nullopt;
}

SetupVariable CachedSetupVariable() {
    const std::optional<VariableNumber> number = FindSetupVariable(kSetupVariableName, kSetupVariableGuid);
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

EFI_STATUS SetHiiStringAllLanguages(EFI_HII_HANDLE strings, EFI_STRING_ID token, std::u16string_view text) {
    const std::u16string cut(text.substr(0, kMaxRunTimeText));
    const std::string languages = GetPackageLanguages(strings);
    if (languages.empty()) return EFI_NOT_FOUND;

    for (std::string_view rest = languages; !rest.empty();) {
        const std::string_view language = rest.substr(0, rest.find(';'));
        if (SetHiiString(strings, token, language, cut) == kNoString) return EFI_DEVICE_ERROR;
        rest.remove_prefix(std::min(language.size() + 1, rest.size()));
    }
    return EFI_SUCCESS;
}

bool PointerIsBusy() {
    const GuiPointerAdapter* pointer = CGuiState::GetInstance().GetPointerAdapter();
    return pointer && pointer->IsBusy();
}

}  // namespace foyer
