#include "setupui/dialogs/header_popups.h"

#include <algorithm>

#include "engine/hii/strings.h"
#include "engine/languages.h"
#include "engine/variables/cache.h"
#include "engine/variables/numbers.h"
#include "foyer/lighting_setting.h"
#include "foyer/setup_variable.h"
#include "generated/strings.h"
#include "setupui/advanced/advanced_view.h"
#include "setupui/advanced/form_navigation.h"
#include "setupui/advanced/shell.h"
#include "setupui/bridge/language.h"
#include "setupui/model/page_display.h"
#include "setupui/model/refresh.h"
#include "setupui/pages/simplified_page.h"
#include "setupui/run_state.h"
#include "setupui/services.h"

namespace foyer {
namespace {

using namespace theme;

constexpr int kGapBelowButton = 3;
constexpr int kPopupHeight = 300;
constexpr int kLanguageWidth = 250;
constexpr int kLightingWidth = 160;

constexpr Style kPopupList = {Like(kDropDownRows), FontSize(14),      TextColour(kWhite),   DrawFrameFill(),
                              FrameFill(kRaised),  DrawFrameBorder(), FrameBorder(kOutline)};

struct PopupState {
    Ref<ModelNode> popup;  // the one shown last; the next opening replaces it
};

// Below the button that opened it, as a drop-down hangs from its field.
void ShowPopup(ModelNode& button, int width, OptionTexts options, size_t chosen, void (*apply)(size_t)) {
    const CView* anchor = button.GetView();
    const int x = anchor ? anchor->GetAbsX() : 0;
    const int y = anchor ? anchor->GetAbsY() + anchor->GetHeight() + kGapBelowButton : 0;

    Ref<ModelNode> popup = MakeRef<ModelNode>(Panel(), Style{Bounds(x, y, width, kPopupHeight)});
    ModelNode& list = popup->Add(Widget(WidgetKind::OptionList, SettingValueType::Choice),
                                 {Like(kPopupList), Bounds(0, 0, width, kPopupHeight), FixedHeight(kPopupHeight)});
    list.SetOptions(std::move(options)).SetValue(OptionIndex{static_cast<int>(chosen)});
    list.OnActivate([apply](ModelNode&, WidgetAction& action) {
        if (const auto* index = std::get_if<OptionIndex>(&action.value)) apply(index->index);
    });
    RunState<PopupState>().popup = popup;
    ShowPageNode(*popup, &list);
}

// Every text of the main page is read again, in the language that may have changed. The advanced view comes back to
// its last tab, the simplified page to the button that opened the popup.
void BackToMainPage() {
    ModelNode* page = ReturnPage();
    if (page && page == &AdvancedRootNode()) {
        ShowPageNode(*page, LastTabNode());
    } else {
        ShowReturnPage();
    }
    ReloadPageModels();
    if (page) RefreshModelTree(*page);
}

void OnLanguageListEvent(size_t index) {
    const auto choice = static_cast<uint16_t>(index);
    WriteVariableCache(var::kLanguage, 0, AsBytes(choice));  // the engine stores the language at once
    AdoptCachedLanguage();
    BackToMainPage();
}

std::optional<VariableNumber> LightingVariable() {
    return FindVariableByName(kLightingSettingName, kSetupVariableGuid);
}

std::optional<LightingSetting> CachedLighting() {
    const auto number = LightingVariable();
    return number ? LoadAt<LightingSetting>(CurrentCache().Get(*number)) : std::nullopt;
}

// It reaches the store with the next save, like every other setting.
void OnLightingListEvent(size_t index) {
    const auto number = LightingVariable();
    if (auto setting = CachedLighting(); number && setting) {
        setting->mode = setting->effects = index == 0 ? LightingMode::Off : LightingMode::On;
        WriteVariableCache(*number, 0, AsBytes(*setting));
    }
    BackToMainPage();
}

ModelNode* MainPageLightingButton() {
    if (!IsAdvancedViewShown() && !IsJyxPageShown()) return nullptr;
    return FindModelNode(*ShownPage(), kLightingButtonId);
}

}  // namespace

void OpenLanguagePopup(ModelNode& button) {
    OptionTexts names;
    const auto languages = EngineLanguageList();
    for (const auto& language : languages) names.items.push_back(language.name);
    const auto current =
        std::ranges::find(languages, CurrentLanguageCode(), [](const auto& language) { return language.code; });
    const auto chosen = current != languages.end() ? static_cast<size_t>(current - languages.begin()) : 0;
    ShowPopup(button, kLanguageWidth, std::move(names), chosen, OnLanguageListEvent);
}

// A board without the lighting setting gets the popup all the same, with nothing in it.
void OpenLightingPopup(ModelNode& button) {
    const auto setting = CachedLighting();
    OptionTexts options;
    if (setting) options.items = {OwnString(str::kLightingOff), OwnString(str::kLightingOn)};
    const size_t chosen = setting && setting->mode != LightingMode::Off ? 1 : 0;
    ShowPopup(button, kLightingWidth, std::move(options), chosen, OnLightingListEvent);
}

void HotKeyLighting() {
    if (ModelNode* button = MainPageLightingButton()) OpenLightingPopup(*button);
}

}  // namespace foyer
