#include "textsetup/controls/statements.h"

#include "boot/options/special_control.h"
#include "engine/browser/callbacks.h"
#include "engine/questions/accessors.h"
#include "engine/questions/ifr_defaults.h"
#include "engine/questions/values.h"
#include "engine/textui/decorations.h"
#include "engine/variables/save.h"
#include "textsetup/application.h"
#include "textsetup/layout.h"

namespace foyer {
namespace {

// An action inside "suppress if <question> == 11" runs whenever its refresh interval ends.
constexpr uint16_t kPeriodicActionMark = 11;

// A link to another page is blue, whatever the colour scheme gives other prompts.
constexpr uint8_t kSubmenuPrompt = 0x01;

}  // namespace

bool LabelControl::HandleInput(const ActionRecord& action) {
    return action.Code() == UiActionCode::Select && Activate();
}

// Only a reset button's op names the default store to load.
bool ResetButtonControl::Activate() {
    if (!Record().op.Is(EFI_IFR_RESET_BUTTON_OP)) return false;
    ApplyDefaultStoreToPage(Record(), GetResetDefaultId(Record().op));
    return true;
}

bool ActionControl::Activate() {
    if (Record().resetRequired) ResetPending() = true;
    RouteActionQuestionConfig(Record());
    if (!Record().interactive) return true;
    ForgetQuestionOldValue();
    NotifyQuestionCallback(Record(), QuestionAction::Change);
    return true;
}

bool ActionControl::Refresh() {
    if (Record().interactive && FindSuppressIfValue(Record()) == kPeriodicActionMark) NotifyActionCallback(Record());
    return true;
}

void SubmenuControl::Draw() {
    LabelControl::Draw();
    WriteGlyphs(Area().left - TextScreenLayout::kLeftMargin, Area().top, glyph::kRight, 1, PromptAttribute());
}

uint8_t SubmenuControl::PromptAttribute() const {
    if (IsGreyed()) return kGreyedForeground | Colours().background;
    if (IsFocused()) return Colours().focusPrompt | Colours().focusBackground;
    return kSubmenuPrompt | Colours().background;
}

// The driver is told once its page has been turned to, and a refusal turns back.
bool SubmenuControl::Activate() {
    Application().GoToPageCallback(Record().destination, Record().targetQuestionId);
    if (Record().interactive) {
        const EFI_STATUS answer = NotifyQuestionCallback(Record(), QuestionAction::Change);
        if (EFI_ERROR(answer) && answer != EFI_UNSUPPORTED) {
            Application().GoToPageCallback(Record().page, 0);
            return true;
        }
    }
    // A driver-health entry finds its controller's form only now, and leads there instead.
    const uint16_t destination = Record().destination;
    if (!HandleSpecialControl(EditableRecord()) && Record().destination != destination)
        Application().GoToPageCallback(Record().destination, Record().targetQuestionId);
    return true;
}

uint8_t MemoControl::PromptAttribute() const {
    return Colours().textBackground | (IsGreyed() ? kGreyedForeground : 0);
}

std::optional<std::u16string> TextControl::ValueText() const {
    return LookupHiiString(Record().handle, GetSecondTextToken(Record().op));
}

}  // namespace foyer
